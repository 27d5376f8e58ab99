#pragma once
// One page of a prepared report as primitives that every renderer (screen, printer, image) draws
// alike. Positions and sizes are millimetres from the page's top-left corner; font sizes are points.
#include <QRectF>
#include <QString>

#include <vector>

struct PageText {
    QRectF rect;
    QString text;
    QString fontName;
    double fontSize = 10;
    bool bold = false;
    int alignment = 0; // Qt::Alignment flags
    bool wordWrap = false;
    bool operator==(const PageText&) const = default;
};

struct PageLine {
    QPointF from;
    QPointF to;
    double width = 0.2;
    bool operator==(const PageLine&) const = default;
};

struct PageRect {
    QRectF rect;
    double width = 0.2;
    bool operator==(const PageRect&) const = default;
};

struct PreparedPage {
    double width = 210;
    double height = 297;
    std::vector<PageText> texts;
    std::vector<PageLine> lines;
    std::vector<PageRect> rects;
    bool operator==(const PreparedPage&) const = default;
};

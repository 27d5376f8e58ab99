#pragma once
// A report template as the engine holds it: pages of bands of objects, plus the template's own
// dictionary of variables. Lengths are millimetres; font sizes are points.
#include <QString>

#include <utility>
#include <vector>

// A band's role in the layout of a page.
enum class BandKind { ReportTitle, PageHeader, MasterData, ReportSummary, PageFooter };

// Sides of a text object that carry a frame line.
enum FrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8 };

struct TemplateObject {
    enum class Kind { Text, Line, Frame };
    Kind kind = Kind::Text;
    // Relative to the band's top and the page's left margin; a line runs from the top-left corner
    // to the bottom-right corner of its rectangle.
    double left = 0, top = 0, width = 0, height = 0;
    QString text; // literal text with [expressions]
    QString fontName = QStringLiteral("宋体");
    double fontSize = 10;
    bool bold = false;
    int alignment = 0; // Qt::Alignment flags
    bool wordWrap = false;
    int frame = 0;          // FrameSide flags
    double lineWidth = 0.2; // millimetres, for lines, frames and text frames
};

struct TemplateBand {
    BandKind kind = BandKind::MasterData;
    double height = 0;
    QString dataset; // the adapter's component name, master data bands only
    std::vector<TemplateObject> objects;
};

struct TemplatePage {
    double width = 210, height = 297;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    std::vector<TemplateBand> bands;
};

struct ReportTemplate {
    std::vector<TemplatePage> pages;
    // Name and expression of each variable the template defines; first definition of a name wins.
    std::vector<std::pair<QString, QString>> dictionary;
};

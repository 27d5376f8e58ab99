/*
 * Renders a named colour as a QColor: black and white are fixed, and each system colour is read
 * from the application's palette at the time of the call, so it follows later palette changes.
 */
#include "platform/forms/TColor.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColorToRGB(TColor color) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case clBlack:
        return Qt::black;
    case clWhite:
        return Qt::white;
    case clBtnFace:
        return palette.color(QPalette::Button);
    case clBtnHighlight:
        return palette.color(QPalette::Light);
    case clBtnShadow:
        return palette.color(QPalette::Dark);
    case clGrayText:
        // Uses the Disabled group's text colour, not the active one.
        return palette.color(QPalette::Disabled, QPalette::Text);
    case clHighlight:
        return palette.color(QPalette::Highlight);
    case clHighlightText:
        return palette.color(QPalette::HighlightedText);
    case clWindow:
        return palette.color(QPalette::Base);
    case clWindowText:
        return palette.color(QPalette::Text);
    }
    // Reached only by a value outside the enumerators, which falls back to black.
    return Qt::black;
}

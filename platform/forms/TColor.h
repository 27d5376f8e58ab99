#pragma once
#include "platform/rtl/PlatformApi.h"
// The platform's named colours: the system colours rendered from the application's palette.
#include <QColor>

enum TColor {
    clBlack,
    clWhite,
    clBtnFace,
    clBtnHighlight,
    clBtnShadow,
    clGrayText,
    clHighlight,
    clHighlightText,
    clWindow,
    clWindowText,
};

// The colour as it shows now.
PLATFORM_API QColor ColorToRGB(TColor color);

#pragma once
// What the report asks of its preview: the zoom it opens at and the buttons it offers.
#include <QFlags>

// The zoom the preview opens at; pzDefault is the zoom last chosen in a preview, 100 % before any.
enum TfrPreviewZoom { pzDefault, pzPageWidth, pzOnePage };

enum TfrPreviewButton {
    pbZoom = 0x01,
    pbLoad = 0x02,
    pbSave = 0x04,
    pbPrint = 0x08,
    pbFind = 0x10,
    pbHelp = 0x20,
    pbExit = 0x40,
    pbPageSetup = 0x80,
};
Q_DECLARE_FLAGS(TfrPreviewButtons, TfrPreviewButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrPreviewButtons)

#pragma once
// A zoom of the preview: a fixed factor or a fit of the page to the window.
struct PreviewZoom {
    enum class Mode { Factor, PageWidth, WholePage };
    Mode mode = Mode::Factor;
    double factor = 1.0; // 1.0 is the page at its real size on the screen
    bool operator==(const PreviewZoom&) const = default;
};

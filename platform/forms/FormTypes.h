#pragma once
// The small value types that the window classes share: border, placement, alignment, modal results
// and the event handler signature.
#include <functional>

class TComponent;

// A handler of a component's event; Sender is the component that raised it.
using TNotifyEvent = std::function<void(TComponent* Sender)>;

// The frame of a window.
enum TBorderStyle { bsNone, bsSizeable, bsDialog };

// The boxes of a window's title bar, combined as a set of bits.
enum TBorderIcon : unsigned { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4 };
using TBorderIcons = unsigned;

// Where a window is placed when it is shown.
enum TPosition { poDesigned, poMainFormCenter };

// How a control fills its parent: stacked at the top or bottom edge, or taking the rest.
enum TAlign { alNone, alTop, alBottom, alClient };

// The result of a modal run; any value other than mrNone ends it.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

// The Qt property under which a control keeps its place in the tab order.
inline constexpr const char* TabOrderProperty = "TabOrder";

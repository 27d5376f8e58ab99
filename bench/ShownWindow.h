#pragma once
// A window with the document list and the current document's lines, as the window scenarios see
// it: ours or the stock one built from Qt's parts.
class QAbstractItemView;

class ShownWindow {
public:
    virtual ~ShownWindow() = default;

    // Shows the window (which opens the lists) and lets it paint its first screen.
    virtual void Show() = 0;
    virtual QAbstractItemView* DocumentView() const = 0;
    // Documents read so far, the current one's row and its lines.
    virtual int DocumentsRead() const = 0;
    virtual int CurrentDocument() const = 0;
    virtual int LineCount() const = 0;
};

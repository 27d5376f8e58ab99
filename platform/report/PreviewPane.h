#pragma once
// The scrolling view of the preview: the prepared pages one below the other at the chosen zoom,
// with the text that a find has found highlighted.
#include "platform/report/PreparedPage.h"
#include "platform/report/PreviewZoom.h"

#include <QAbstractScrollArea>

class PreviewPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewPane(QWidget* parent = nullptr);

    void setPages(std::vector<PreparedPage> pages);
    const std::vector<PreparedPage>& pages() const { return m_pages; }

    void setZoom(const PreviewZoom& zoom);
    const PreviewZoom& zoom() const { return m_zoom; }
    // Screen pixels per millimetre at the current zoom and window size.
    double pixelsPerMm() const;

    // Finds the next text containing `text` (without regard to case) after the last one found,
    // wrapping round once; highlights it and scrolls to it. False when no text contains it.
    bool findNext(const QString& text);
    // The page and text index of the text last found; -1 when none.
    int foundPage() const { return m_foundPage; }
    int foundText() const { return m_foundText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets the scroll ranges for the pages' size at the current zoom.
    void relayout();
    // Where a page lies in the scrolled content, in pixels.
    QRectF pageRect(int page) const;

    std::vector<PreparedPage> m_pages;
    PreviewZoom m_zoom;
    int m_foundPage = -1;
    int m_foundText = -1;
};

/*
 * Lays the prepared pages out one below another inside a scroll area, centres each one across, and
 * paints only the pages that meet the viewport. pixelsPerMm turns the zoom into a scale that
 * pageRect and relayout both use. A change of pages, zoom or window size therefore goes through
 * relayout, which resets the scroll ranges before the next paint. findNext stores a page and text
 * index that paintEvent reads to highlight one text, and setPages clears that index.
 */
#include "platform/report/PreviewPane.h"

#include "platform/report/PageRenderer.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int Gap = 12; // pixels around and between pages
} // namespace

PreviewPane::PreviewPane(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void PreviewPane::setPages(std::vector<PreparedPage> pages) {
    m_pages = std::move(pages);
    // The old indexes could name texts that the new pages lack, so the next search starts from the
    // first text.
    m_foundPage = m_foundText = -1;
    relayout();
}

void PreviewPane::setZoom(const PreviewZoom& zoom) {
    m_zoom = zoom;
    relayout();
}

double PreviewPane::pixelsPerMm() const {
    // Logical dots per inch over 25.4 mm per inch gives screen pixels per millimetre; 96 dpi gives
    // about 3.78.
    const double screen = logicalDpiX() / 25.4;
    // With no pages there is nothing to fit, so the factor applies whatever the mode; the fit
    // modes measure only the first page.
    if (m_pages.empty() || m_zoom.mode == PreviewZoom::Mode::Factor)
        return screen * m_zoom.factor;
    const PreparedPage& first = m_pages.front();
    // The viewport width less a gap on each side, kept at least 1, over the page width in mm; an
    // 800-pixel viewport and a 210 mm page give 776 / 210 ≈ 3.70.
    const double byWidth = std::max(1, viewport()->width() - 2 * Gap) / first.width;
    if (m_zoom.mode == PreviewZoom::Mode::PageWidth)
        return byWidth;
    // Whole page takes the smaller of the two fits, so the first page fits both across and down.
    return std::min(byWidth, std::max(1, viewport()->height() - 2 * Gap) / first.height);
}

QRectF PreviewPane::pageRect(int page) const {
    const double scale = pixelsPerMm();
    double top = Gap;
    // Sums the heights and gaps of all earlier pages, so the cost grows with the page index.
    for (int i = 0; i < page; ++i)
        top += m_pages[static_cast<size_t>(i)].height * scale + Gap;
    const PreparedPage& current = m_pages[static_cast<size_t>(page)];
    const double width = current.width * scale;
    // Pages narrower than the viewport are centred; wider ones start at the gap, and the
    // horizontal scroll bar reaches the rest.
    const double left = std::max<double>(Gap, (viewport()->width() - width) / 2);
    return {left, top, width, current.height * scale};
}

void PreviewPane::relayout() {
    double width = 0;
    double height = Gap;
    const double scale = pixelsPerMm();
    for (const PreparedPage& page : m_pages) {
        width = std::max(width, page.width * scale + 2 * Gap);
        height += page.height * scale + Gap;
    }
    // The range is how far the content exceeds the viewport, clamped at 0 so content smaller than
    // the window does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(width) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(height) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    viewport()->update();
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PreviewPane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Negating the scroll values maps content coordinates to viewport coordinates.
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRectF visible(viewport()->rect());
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
        const QRectF target = pageRect(i).translated(offset);
        if (!target.intersects(visible))
            continue;
        painter.fillRect(target, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(target);
        // Only the page of the last find passes an index, so at most one text is highlighted.
        const std::vector<int> highlighted =
            i == m_foundPage ? std::vector<int>{m_foundText} : std::vector<int>{};
        PageRenderer::paint(painter, m_pages[static_cast<size_t>(i)], target, highlighted);
    }
}

bool PreviewPane::findNext(const QString& text) {
    if (text.isEmpty() || m_pages.empty())
        return false;
    // Texts in page order; the walk starts after the last text found and may come round to it.
    std::vector<std::pair<int, int>> order;
    for (int page = 0; page < static_cast<int>(m_pages.size()); ++page)
        for (int index = 0; index < static_cast<int>(m_pages[static_cast<size_t>(page)].texts.size());
             ++index)
            order.emplace_back(page, index);
    const auto last = std::find(order.begin(), order.end(), std::make_pair(m_foundPage, m_foundText));
    // A last find that is not among the texts, including the initial -1, -1, starts at the first
    // text; otherwise the search starts at the text after it, so repeating a search moves on.
    const size_t start = last == order.end() ? 0 : static_cast<size_t>(last - order.begin()) + 1;
    for (size_t step = 0; step < order.size(); ++step) {
        // The modulo wraps past the end; with 5 texts and start 3 the order is 3, 4, 0, 1, 2, and
        // the last text found comes last.
        const auto [page, index] = order[(start + step) % order.size()];
        const PageText& candidate = m_pages[static_cast<size_t>(page)].texts[static_cast<size_t>(index)];
        if (!candidate.text.contains(text, Qt::CaseInsensitive))
            continue;
        m_foundPage = page;
        m_foundText = index;
        const QRectF pageArea = pageRect(page);
        const double scale = pixelsPerMm();
        // Text rects are in millimetres within the page, so they are scaled and offset by the
        // page's top-left to give content pixels.
        const QRectF found(pageArea.topLeft() + candidate.rect.topLeft() * scale,
                           candidate.rect.size() * scale);
        // Centres the found text in the viewport; the scroll bars clamp values that fall outside
        // their ranges.
        verticalScrollBar()->setValue(static_cast<int>(found.center().y() - viewport()->height() / 2.0));
        horizontalScrollBar()->setValue(static_cast<int>(found.center().x() - viewport()->width() / 2.0));
        viewport()->update();
        return true;
    }
    return false;
}

#include "platform/report/ReportPreparer.h"

#include "platform/report/PrepareContext.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/TfrDataset.h"

namespace {

// The frame sides of a text object as lines, so renderers draw nothing but primitives.
void addFrame(PreparedPage& page, const QRectF& rect, int sides, double width) {
    if (sides & FrameLeft)
        page.lines.push_back({rect.topLeft(), rect.bottomLeft(), width});
    if (sides & FrameTop)
        page.lines.push_back({rect.topLeft(), rect.topRight(), width});
    if (sides & FrameRight)
        page.lines.push_back({rect.topRight(), rect.bottomRight(), width});
    if (sides & FrameBottom)
        page.lines.push_back({rect.bottomLeft(), rect.bottomRight(), width});
}

void placeBand(PreparedPage& page, const TemplatePage& layout, const TemplateBand& band, double top,
               PrepareContext& context) {
    context.band = band.kind;
    for (const TemplateObject& object : band.objects) {
        const QRectF rect(layout.leftMargin + object.left, top + object.top, object.width, object.height);
        switch (object.kind) {
        case TemplateObject::Kind::Text: {
            const QString text = ReportExpression::expand(object.text, context);
            if (!text.isEmpty())
                page.texts.push_back({rect, text, object.fontName, object.fontSize, object.bold,
                                      object.alignment, object.wordWrap});
            addFrame(page, rect, object.frame, object.lineWidth);
            break;
        }
        case TemplateObject::Kind::Line:
            page.lines.push_back({rect.topLeft(), rect.bottomRight(), object.lineWidth});
            break;
        case TemplateObject::Kind::Frame:
            page.rects.push_back({rect, object.lineWidth});
            break;
        }
    }
}

// Lays out the bands of one template page onto as many pages as they need.
class PageFlow {
public:
    PageFlow(const TemplatePage& layout, PrepareContext& context, std::vector<PreparedPage>& pages,
             size_t& placed)
        : m_layout(layout), m_context(context), m_pages(pages), m_placed(placed) {
        for (const TemplateBand& band : layout.bands)
            if (band.kind == BandKind::PageFooter)
                m_footerHeight += band.height;
    }

    void start(bool first) {
        if (static_cast<int>(m_pages.size()) >= ReportPreparer::MaxPages)
            throw ReportError("报表页数过多");
        ++m_context.pageNumber;
        m_context.startPage();
        m_page = PreparedPage{m_layout.width, m_layout.height, {}, {}, {}};
        m_top = m_layout.topMargin;
        m_freshTop = m_top;
        if (first)
            placeAll(BandKind::ReportTitle);
        placeAll(BandKind::PageHeader);
        m_freshTop = m_top;
    }

    // Starts a new page when the band does not fit below the last one; a band too tall for any page
    // goes on a fresh page as it is, so the layout always moves on.
    void makeRoom(const TemplateBand& band) {
        if (m_top + band.height > bottom() && m_top > m_freshTop) {
            finish();
            start(false);
        }
    }

    // Places a band below the last one, on a new page when it does not fit.
    void place(const TemplateBand& band) {
        makeRoom(band);
        placeCounted(band, m_top);
        m_top += band.height;
    }

    void placeAll(BandKind kind) {
        for (const TemplateBand& band : m_layout.bands)
            if (band.kind == kind)
                place(band);
    }

    void finish() {
        double top = bottom();
        for (const TemplateBand& band : m_layout.bands) {
            if (band.kind != BandKind::PageFooter)
                continue;
            placeCounted(band, top);
            top += band.height;
        }
        m_pages.push_back(std::move(m_page));
    }

private:
    // Places a band, within a bound on the objects of the whole report, so memory stays in bounds.
    void placeCounted(const TemplateBand& band, double top) {
        m_placed += band.objects.size();
        if (m_placed > ReportPreparer::MaxObjectsPlaced)
            throw ReportError("报表内容过多");
        placeBand(m_page, m_layout, band, top, m_context);
    }

    double bottom() const { return m_layout.height - m_layout.bottomMargin - m_footerHeight; }

    const TemplatePage& m_layout;
    PrepareContext& m_context;
    std::vector<PreparedPage>& m_pages;
    PreparedPage m_page;
    double m_footerHeight = 0;
    double m_top = 0;
    double m_freshTop = 0;
    size_t& m_placed;
};

} // namespace

ReportPreparer::ReportPreparer(const ReportTemplate& report, DatasetLookup datasets,
                               const TfrVariables& variables, const TFormatSettings& settings)
    : m_report(report), m_datasets(std::move(datasets)), m_variables(variables), m_settings(settings) {}

std::optional<std::vector<PreparedPage>> ReportPreparer::prepare(const Progress& progress) {
    PrepareContext context(m_report, m_datasets, m_variables, m_settings);
    std::vector<PreparedPage> pages;
    size_t placed = 0;
    int rows = 0;
    for (const TemplatePage& layout : m_report.pages) {
        // Bands above the data (the title, the page header) read the first row of the data, as the
        // adapters stand at their first row before the walk.
        for (const TemplateBand& band : layout.bands)
            if (band.kind == BandKind::MasterData)
                context.dataset(band.dataset).First();
        context.watchAggregates(layout);
        PageFlow flow(layout, context, pages, placed);
        flow.start(true);
        for (const TemplateBand& band : layout.bands) {
            if (band.kind != BandKind::MasterData)
                continue;
            TfrDataset& dataset = context.dataset(band.dataset);
            context.lineNumber = 0;
            for (dataset.First(); !dataset.Eof(); dataset.Next()) {
                ++context.lineNumber;
                // The row counts towards the totals of the page it lands on, and its own band's
                // aggregates include it.
                flow.makeRoom(band);
                context.accumulate();
                flow.place(band);
                if (progress && !progress(++rows))
                    return std::nullopt;
            }
        }
        flow.placeAll(BandKind::ReportSummary);
        flow.finish();
    }
    return pages;
}

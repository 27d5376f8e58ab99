#pragma once
#include "platform/rtl/PlatformApi.h"
// The report component: holds a template loaded from a file, prepares it over its dataset adapters
// and shows the prepared pages in the modal preview.
#include "platform/report/PreparedPage.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TfrPreviewOptions.h"
#include "platform/rtl/TComponent.h"

#include <string>

class TfrDataset;

// rtSimple builds the report once; rtMultiple is not offered by this engine.
enum TfrReportType { rtSimple };

class PLATFORM_API TfrReport : public TComponent {
public:
    explicit TfrReport(TComponent* owner = nullptr);

    // The report's own dataset adapter; a data band may also name any adapter its owner holds.
    TfrDataset* Dataset = nullptr;
    TfrPreviewZoom InitialZoom = pzDefault;
    TfrPreviewButtons PreviewButtons = {pbZoom, pbLoad, pbSave, pbPrint, pbFind, pbHelp, pbExit, pbPageSetup};
    TfrReportType ReportType = rtSimple;
    bool ShowProgress = true;

    // Reads the template file in place of the held template. False when the file does not exist or
    // is empty (the held template stays); EFOpenError when it exists but cannot be opened. Unusable
    // content is reported in the engine's error box: damaged content leaves a single empty page, an
    // unknown object kind what was read before it, a later format version the template held before.
    bool LoadFromFile(const std::string& fileName);

    // Builds the pages, with the progress window when it takes a while. False when an expression or a
    // data band is wrong (reported in the engine's error box) or when the user cancelled.
    bool PrepareReport();
    // Prepares the report, then shows its pages in the modal preview; shows nothing when the report
    // yields no page. Returns when the user closes the preview.
    void ShowReport();
    // Shows the pages of the last PrepareReport in the modal preview.
    void ShowPreparedReport();

    const ReportTemplate& Template() const { return m_template; }
    const std::vector<PreparedPage>& PreparedPages() const { return m_pages; }

private:
    TfrDataset* findDataset(const QString& name) const;

    ReportTemplate m_template;
    std::vector<PreparedPage> m_pages;
};

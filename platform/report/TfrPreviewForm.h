#pragma once
#include "platform/rtl/PlatformApi.h"
// The engine's modal preview: the prepared pages with the buttons the report asks for (zoom, open,
// save, print, find, page setup, help, close).
#include "platform/forms/TForm.h"
#include "platform/report/PreparedPage.h"
#include "platform/report/PreviewZoom.h"
#include "platform/report/TfrPreviewOptions.h"

#include <QPrinter>

#include <map>
#include <vector>

class PreviewPane;
class QLabel;
class QToolButton;

class PLATFORM_API TfrPreviewForm : public TForm {
    Q_OBJECT
public:
    // A preview owned by the report, showing the pages with the buttons and initial zoom it asks for.
    TfrPreviewForm(TComponent* owner, TfrPreviewButtons buttons, TfrPreviewZoom initialZoom,
                   std::vector<PreparedPage> pages);

    // Shows the pages in a new preview, modally; the preview is freed when the user has closed it.
    static void Execute(TComponent* owner, TfrPreviewButtons buttons, TfrPreviewZoom initialZoom,
                        const std::vector<PreparedPage>& pages);

    PreviewPane* Pane() const { return m_pane; }
    // The button of that kind; null when the report's PreviewButtons leave it out.
    QToolButton* Button(TfrPreviewButton kind) const;
    // The zoom chosen last in any preview of the library's life; 100 % before any choice.
    static PreviewZoom LastChosenZoom();

    // The commands behind the buttons, also for callers that drive the preview directly.
    void ChooseZoom(const PreviewZoom& zoom);
    bool LoadPreparedReport(const QString& fileName);
    bool SavePreparedReport(const QString& fileName) const;
    bool Find(const QString& text);
    // The page setup dialog; once it is accepted, the paper chosen stays for every report the
    // preview shows or opens. False when the user cancelled.
    bool PageSetup();
    // The print dialog, then the chosen pages on the paper of the page setup; false when cancelled.
    bool Print();
    // The printer that the page setup sets up and the print command prints on.
    QPrinter& Printer() { return m_printer; }

protected:
    // Esc closes the preview, as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* addButton(TfrPreviewButton kind, const QString& caption, TfrPreviewButtons offered);
    void setPages(std::vector<PreparedPage> pages);
    void buildZoomMenu(QToolButton* button);
    void openFile();
    void saveFile();
    void askFind();
    void showHelp();

    PreviewPane* m_pane;
    std::map<TfrPreviewButton, QToolButton*> m_buttons;
    QLabel* m_pageCount;
    QPrinter m_printer;
    bool m_paperChosen = false;
    QString m_findText;
};

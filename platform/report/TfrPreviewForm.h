#pragma once
// The engine's modal preview: the prepared pages with the buttons the report asks for (zoom, open,
// save, print, find, page setup, help, close).
#include "platform/report/PreviewZoom.h"
#include "platform/report/TfrReport.h"

#include <QDialog>
#include <QPrinter>

#include <map>

class PreviewPane;
class QToolButton;

class TfrPreviewForm : public QDialog {
    Q_OBJECT
public:
    TfrPreviewForm(const TfrReport& report, std::vector<PreparedPage> pages, QWidget* parent = nullptr);

    // Shows the pages modally and returns when the user has closed the preview.
    static void Execute(const TfrReport& report, const std::vector<PreparedPage>& pages);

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

private:
    QToolButton* addButton(TfrPreviewButton kind, const QString& caption, const TfrReport& report);
    void buildZoomMenu(QToolButton* button);
    void openFile();
    void saveFile();
    void print();
    void pageSetup();
    void askFind();
    void showHelp();

    PreviewPane* m_pane;
    std::map<TfrPreviewButton, QToolButton*> m_buttons;
    QPrinter m_printer;
    QString m_findText;
};

#pragma once
// The main audit window as a host shows it: a host window that owns it, a data module over a small
// database of known documents, the window at a given client size, and an answerer of message boxes.
#include "data/mocuna_dm.h"
#include "tests/support/Eventually.h"
#include "tests/support/MessageBoxAnswerer.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TestDatabase.h"
#include "workspace/CallObjects.h"
#include "workspace/mocuna_main.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>

class TdxDBGrid;
class TSpeedButton;

class MainWindowTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window for a company in an access mode ("R" read-only) with a working date, at 1000 x 600,
    // in place of the one shown before.
    void showWindow(const std::string& company, const std::string& access = "",
                    const std::string& workingDate = "");
    // Frees the window and the data module and starts a fresh answerer, for the next case of a table.
    void closeWindow();
    // Makes the document of that number current by clicking its row in the document grid.
    void selectDocument(double number);
    // Clicks a command button as the user does.
    static void click(TSpeedButton* button);
    // Presses a key on the focused widget of the line grid (its cell editor when one is open).
    void pressOnLines(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types text into the line grid's open cell editor.
    void typeIntoEditor(const QString& text);
    // Clicks the audit button; in the audit dialog the user presses OK, and Cancel when the dialog is
    // still open once the boxes are answered. Returns how often the user pressed a dialog button.
    int auditPressingOkThenCancel();

    // The shown text of a cell of a grid, by row and shown column.
    static QString cellText(TdxDBGrid* grid, int row, int column);
    // The texts of one shown column of a grid, top to bottom.
    static QStringList columnTexts(TdxDBGrid* grid, int column);
    // The enabled flags of sb_edit, sb_save, sb_cancel, sb_Audit, sb_CancelAudi, in that order.
    std::string documentButtons() const;
    // The texts of every message box seen so far.
    QStringList boxTexts() const;

    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<CallObjects> m_call;
    Tfm_main* m_window = nullptr;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;

private:
    // Frees the window and the data module, as the end of a call does.
    void freeWindow();
};

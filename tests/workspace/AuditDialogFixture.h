#pragma once
// The audit dialog over a small host database with the real FUNC_MOCUNA, on every driver: a data
// module with its document list open, a scripted user who works the dialog once it is shown, and
// an answerer that records every message box and presses its OK button.
#include "data/mocuna_dm.h"
#include "platform/db/Variant.h"
#include "platform/rtl/TDateTime.h"
#include "tests/support/TestDatabase.h"
#include "workspace/CallObjects.h"

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Tfm_date;

// A date and time of the platform's scale.
TDateTime at(int year, int month, int day, int hour = 0, int min = 0, int sec = 0, int msec = 0);

// One message box as the user saw it, with the picker's value at that moment.
struct SeenBox {
    QString caption;
    QMessageBox::Icon icon;
    QString text;
    TDateTime pickerValue;
};

// One call of FUNC_MOCUNA as the function's audit trail holds it.
struct FunctionCall {
    double bj;
    std::string ywgsdm;
    std::string dh;
    std::string shry00;
    std::string shrymc;
    Variant shrq00;
};

class AuditDialogTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The working date as the host passes it: the locale's short date (with four-digit years), then the
    // time when it has one.
    static std::string workingDateText(TDateTime value, bool withTime = true);
    // Makes the document of that number the current one of the list.
    void selectDocument(double number);

    // Runs the audit dialog as the audit command does. user works it once it is shown and no
    // message box is open; a dialog that user leaves open is closed afterwards, and the
    // result says whether that was needed.
    bool runDialog(const std::function<void(Tfm_date& dialog)>& user);

    // The calls of FUNC_MOCUNA so far, oldest first.
    std::vector<FunctionCall> functionCalls();

    // Every message box shown since SetUp, in order.
    std::vector<SeenBox> m_boxes;
    // Runs as each box is seen, before it is answered.
    std::function<void(const SeenBox&)> m_onBox;
    std::unique_ptr<CallObjects> m_call;
    // The first document of the list as opened.
    double m_firstDocument = 0;

private:
    void answerBox();

    QTimer m_answerer;
};

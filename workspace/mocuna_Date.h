#pragma once
// The audit-date dialog: proposes the host's working date, keeps the audit date at or after the
// document date, runs the audit function for the current document and reads the list again.
#include "platform/forms/TForm.h"

#include <string>

class TButton;
class TDateTimePicker;
class TLabel;

class Tfm_date : public TForm {
    Q_OBJECT
public:
    // Builds the dialog with its controls, owned by owner (the application object).
    explicit Tfm_date(TComponent* owner);

    TLabel* Label1;
    TButton* Button1;
    TButton* Button2;
    TDateTimePicker* Dtp_shrq;

    // Cancel: closes the dialog; nothing is run.
    void Button2Click(TComponent* Sender);
    // Presets the picker with the working date (HostContext entry 4).
    void FormShow(TComponent* Sender);
    // OK: refuses a day before the document's day, else audits the current document with the
    // picker's date and time, shows the function's text, reads the list again and closes.
    void Button1Click(TComponent* Sender);
    // Puts the document date back when the user chose a date and time before it.
    void Dtp_shrqChange(TComponent* Sender);

private:
    void createControls();
    // One of the two buttons of the dialog's bottom row.
    TButton* createButton(const std::string& name, const std::string& caption, int left, int tabOrder);
};

// The dialog while the audit command runs it; null otherwise.
extern Tfm_date* fm_date;

// The audit command's dialog run: creates the dialog owned by the application object, shows it
// modally and frees it, also when an error leaves the modal run.
void RunAuditDialog();

// Sets the parameters of func_mocuna that the audit and its withdrawal both send, in this order:
// BJ (0 audit, 1 withdrawal) as an integer, the company code, the current document's number as
// text, the auditor's code and name.
void SetDocumentCallParams(int bj);
// Runs func_mocuna with the parameters as set, shows the text it returns, then reads the document list
// again: the common end of the audit and its withdrawal.
void RunDocumentCall();

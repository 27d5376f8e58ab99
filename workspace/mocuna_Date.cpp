/*
 * Builds the audit-date dialog in code and runs the audit through func_mocuna. Showing the dialog
 * presets the picker from the host context. Both the picker's change handler and the OK button
 * hold the audit date back to the document date. OK fills the shared parameters, adds the date and
 * ends through RunDocumentCall, which the withdrawal also uses. fm_date points at the dialog only
 * while RunAuditDialog runs it.
 */
#include "workspace/mocuna_Date.h"

#include "data/CommonFunc.h"
#include "data/mocuna_dm.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TStoredProc.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TColor.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/forms/TLabel.h"
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/StrToDateTime.h"

#include <memory>

Tfm_date* fm_date = nullptr;

namespace {

// One text serves both refusals: a picker change before the document's date and time, and OK on a
// day before the document's day.
const char* const kBeforeDocumentDate = "审核日期不能小于制单日期！";
// The picker's value in the dialog's design: 9 March 2003, 15:11:13.955.
constexpr TDateTime kDesignedDate = 37689.6328004051;

// The document date of the current document; 0 when it has none.
TDateTime documentDate() {
    return dm->qry_xstgjfp1->FieldByName("CKRQ00")->AsDateTime();
}

} // namespace

Tfm_date::Tfm_date(TComponent* owner) : TForm(owner) {
    SetName("fm_date");
    SetCaption("请选择审核日期");
    SetBorderIcons(0);
    SetColor(ColorToRGB(clWindow));
    setFont(MakeFont("宋体", 12));
    SetPosition(poMainFormCenter);
    SetBounds(353, 315, 283, 160);
    createControls();
    // Set after createControls, since FormShow writes to Dtp_shrq.
    OnShow = [this](TComponent* sender) { FormShow(sender); };
}

void Tfm_date::createControls() {
    Label1 = new TLabel(this, this);
    Label1->SetName("Label1");
    Label1->SetCaption("审核日期：");
    Label1->SetBounds(41, 31, 60, 12);

    // Tab order runs OK 0, cancel 1, picker 2.
    Button1 = createButton("Button1", "确定(&O)", 33, 0);
    Button1->OnClick = [this](TComponent* sender) { Button1Click(sender); };
    Button2 = createButton("Button2", "取消(&C)", 167, 1);
    Button2->OnClick = [this](TComponent* sender) { Button2Click(sender); };

    Dtp_shrq = new TDateTimePicker(this, this);
    Dtp_shrq->SetName("Dtp_shrq");
    Dtp_shrq->SetBounds(113, 27, 121, 20);
    Dtp_shrq->SetDateMode(dmComboBox);
    Dtp_shrq->SetTabOrder(2);
    // This is only a start value; FormShow replaces it when the dialog shows.
    Dtp_shrq->SetDateTime(kDesignedDate);
    Dtp_shrq->OnChange = [this](TComponent* sender) { Dtp_shrqChange(sender); };
}

TButton* Tfm_date::createButton(const std::string& name, const std::string& caption, int left, int tabOrder) {
    auto* button = new TButton(this, this);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetBounds(left, 75, 75, 25);
    button->SetTabOrder(tabOrder);
    return button;
}

void Tfm_date::Button2Click(TComponent*) {
    Close();
}

void Tfm_date::FormShow(TComponent*) {
    Dtp_shrq->SetDateTime(StrToDateTime(HostContext[4]));
}

void Tfm_date::Button1Click(TComponent*) {
    // Only the day counts here: a time of day before the document's on the same day passes.
    if (DateTimeToDays(Dtp_shrq->DateTime()) < DateTimeToDays(documentDate())) {
        ShowPrompt(kBeforeDocumentDate);
        // The picker is put back to the document date, and the dialog stays open for another OK.
        Dtp_shrq->SetDateTime(documentDate());
        return;
    }
    // BJ 0 marks an audit, and the audit date is the one parameter added to the shared ones.
    SetDocumentCallParams(0);
    dm->func_mocuna->ParamByName("shrq00").SetAsDateTime(Dtp_shrq->DateTime());
    RunDocumentCall();
    Close();
}

void Tfm_date::Dtp_shrqChange(TComponent*) {
    // Compares date and time, which is stricter than OK's day check. For example, 10:00 is reset
    // when the document is dated 11:00 on the same day.
    if (documentDate() > Dtp_shrq->DateTime()) {
        Dtp_shrq->SetDateTime(documentDate());
        ShowPrompt(kBeforeDocumentDate);
    }
}

void RunAuditDialog() {
    // The unique_ptr owns the dialog and frees it on return or on an exception.
    const std::unique_ptr<Tfm_date> dialog(new Tfm_date(Application()));
    fm_date = dialog.get();
    // Declared after dialog, so it is destroyed first and fm_date is null again before the dialog
    // is freed.
    struct Forget {
        ~Forget() { fm_date = nullptr; }
    } forget;
    dialog->ShowModal();
}

void SetDocumentCallParams(int bj) {
    TStoredProc* const function = dm->func_mocuna;
    // A null number is sent as an empty DH text.
    const TField* const number = dm->qry_xstgjfp1->FieldByName("dhao00");
    function->ParamByName("BJ").SetAsInteger(bj);
    function->ParamByName("YWGSDM").SetAsString(HostContext[0]);
    // The function finds the document by every digit of its number, which a 16-digit date and
    // sequence has more of than the general 15-digit text.
    function->ParamByName("DH").SetAsString(number->IsNull() ? std::string()
                                                             : FloatToStrWholeDigits(number->AsFloat()));
    function->ParamByName("shry00").SetAsString(HostContext[2]);
    function->ParamByName("shrymc").SetAsString(HostContext[3]);
}

void RunDocumentCall() {
    // If ExecProc fails, the error leaves before the prompt and the reopening, so the list keeps
    // its row.
    dm->func_mocuna->ExecProc();
    ShowPrompt(dm->func_mocuna->ParamByName("result").AsString());
    // Close then Open rereads the list and puts the cursor on its first row.
    dm->qry_xstgjfp1->Close();
    dm->qry_xstgjfp1->Open();
}

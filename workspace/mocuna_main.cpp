// The handlers of the main audit window.
#include "workspace/mocuna_main.h"

#include "data/CommonFunc.h"
#include "data/mocuna_dm.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridCurrencyColumn.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/Text.h"
#include "workspace/mocuna_Date.h"

namespace {

// The line grid's columns by shown index: where the walk enters a line, the quantity it steps over.
constexpr int kPriceColumn = 2;
constexpr int kQuantityColumn = 3;
constexpr int kEnterKey = 13;

// An unopened list counts as empty.
bool holdsNoDocument() {
    return dm->qry_xstgjfp1->IsEmpty();
}

// Empty list first; the audit date is read only when there is a document.
bool auditedOrEmpty() {
    return holdsNoDocument() || !dm->qry_xstgjfp1->FieldByName("ywrq00")->AsString().empty();
}

} // namespace

void Tfm_main::FormShow(TComponent*) {
    // The read-only mode is applied even when an open fails, before the error is reported.
    auto applyAccessMode = [this] {
        if (UpperCase(HostContext[5]) != "R")
            return;
        sb_Audit->SetEnabled(false);
        sb_edit->SetEnabled(false);
        sb_save->SetEnabled(false);
        sb_cancel->SetEnabled(false);
        sb_CancelAudi->SetEnabled(false);
    };
    try {
        dm->qry_xstgjfp1->Open();
        dm->qry_xstgjfp2->Open();
    } catch (...) {
        applyAccessMode();
        throw;
    }
    applyAccessMode();
}

void Tfm_main::Sb_ExitClick(TComponent*) {
    Close();
}

void Tfm_main::sb_editClick(TComponent*) {
    if (auditedOrEmpty()) {
        ShowPrompt("该记录已审核或为空，不能被编辑！");
        return;
    }
    // The line query first: when it cannot edit, the window stays wholly in browse mode.
    dm->qry_xstgjfp2->Edit();
    setEditMode(true);
    sb_save->SetEnabled(true);
    sb_Audit->SetEnabled(false);
    sb_CancelAudi->SetEnabled(false);
    sb_cancel->SetEnabled(true);
    sb_edit->SetEnabled(false);
    dbg_xstgjfp2->SetFocusedColumn(kPriceColumn);
}

void Tfm_main::sb_saveClick(TComponent*) {
    // The save always posts the current line, so it needs one in edit or insert state.
    dm->qry_xstgjfp2->Edit();
    SaveQueryUpdates(dm->qry_xstgjfp2);
    enableBrowseButtons();
    ShowPrompt("保存成功！");
    setEditMode(false);
}

void Tfm_main::sb_cancelClick(TComponent*) {
    dm->qry_xstgjfp2->CancelUpdates();
    setEditMode(false);
    enableBrowseButtons();
}

void Tfm_main::enableBrowseButtons() {
    sb_save->SetEnabled(false);
    sb_cancel->SetEnabled(false);
    sb_edit->SetEnabled(true);
    sb_Audit->SetEnabled(true);
    sb_CancelAudi->SetEnabled(true);
}

void Tfm_main::setEditMode(bool editing) {
    TdxDBGridOptionsView view = dbg_xstgjfp2->OptionsView();
    if (editing)
        view = view - edgoRowSelect + edgoInvertSelect;
    else
        view = view + edgoRowSelect - edgoInvertSelect;
    dbg_xstgjfp2->SetOptionsView(view);
    dbg_xstykfp1->setEnabled(!editing);
}

void Tfm_main::dbg_xstgjfp2KeyDown(TComponent*, int& Key, Qt::KeyboardModifiers) {
    if (Key != kEnterKey)
        return;
    Key = 0;
    TdxDBGrid* grid = dbg_xstgjfp2;
    // The focused column is read afresh before each step: writing it may close the price editor,
    // whose recalculation runs inside that write.
    if (grid->FocusedColumn() == grid->ColumnCount() - 1) {
        dm->qry_xstgjfp2->Next();
        grid->SetFocusedColumn(kPriceColumn);
        if (dm->qry_xstgjfp2->Eof())
            dm->qry_xstgjfp2->First();
    } else {
        grid->SetFocusedColumn(grid->FocusedColumn() + 1);
    }
    if (grid->FocusedColumn() == kQuantityColumn)
        grid->SetFocusedColumn(grid->FocusedColumn() + 1);
}

void Tfm_main::dbg_xstgjfp2Edited(TComponent*, TdxTreeListNode*) {
    if (dbg_xstgjfp2->FocusedColumn() != kPriceColumn)
        return;
    TQuery* lines = dm->qry_xstgjfp2;
    lines->Edit();
    // The host runs the floating-point unit at extended precision: the product and the tax are
    // formed at that precision and rounded to double only when stored.
    const long double price = lines->FieldByName("DJIA00")->AsFloat();
    const long double quantity = lines->FieldByName("SL0000")->AsFloat();
    lines->FieldByName("JE0000")->SetAsFloat(static_cast<double>(quantity * price));
    const long double amount = lines->FieldByName("JE0000")->AsFloat();
    lines->FieldByName("SE0000")->SetAsFloat(static_cast<double>(amount / 100 * 17));
}

void Tfm_main::sb_AuditClick(TComponent*) {
    if (auditedOrEmpty()) {
        ShowPrompt("该记录已审核或为空，不能审核！");
        return;
    }
    RunAuditDialog();
}

void Tfm_main::sb_CancelAudiClick(TComponent*) {
    if (holdsNoDocument()) {
        ShowPrompt("空记录不能被弃审！");
        return;
    }
    SetDocumentCallParams(1);
    RunDocumentCall();
}

void Tfm_main::sb_printClick(TComponent*) {
    dm->qry_xsvgjfp0->Close();
    dm->qry_xsvgjfp0->Open();
    if (!frReport1->LoadFromFile("kvo_xstgjfp.frf")) {
        ShowPrompt("没有调到报表文件(kvo_xstgjfp.frf)！");
        return;
    }
    const long double quantity = dbg_xstgjfp2->SummaryFooterValue(dbg_xstgjfp2SL0000);
    const long double amount = dbg_xstgjfp2->SummaryFooterValue(dbg_xstgjfp2JE0000);
    frVariables().SetValue("SL_JIAN", static_cast<double>(quantity / 50));
    frVariables().SetValue("SL_TIAO", static_cast<double>(quantity));
    frVariables().SetValue("JE", static_cast<double>(amount));
    frReport1->ShowReport();
}

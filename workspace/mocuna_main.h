#pragma once
// The main audit window: the command buttons, the document grid, the line grid with its footer of
// totals, and the report that prints the current document.
#include "platform/forms/TForm.h"
#include "platform/grid/TdxTreeListNode.h"

#include <string>

class TdxDBGrid;
class TdxDBGridColumn;
class TdxDBGridCurrencyColumn;
class TdxDBGridDateColumn;
class TdxDBGridLookupColumn;
class TdxDBGridMaskColumn;
class TfrDBDataSet;
class TfrReport;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TXPMenu;

class Tfm_main : public TForm {
    Q_OBJECT
public:
    // Creates the window with every component, bound to the data module "dm", which must exist.
    explicit Tfm_main(TComponent* owner);

    TPanel* Panel2;
    TSpeedButton* sb_edit;
    TSpeedButton* sb_save;
    TSpeedButton* sb_cancel;
    TSpeedButton* sb_Audit;
    TSpeedButton* sb_CancelAudi;
    TSpeedButton* sb_print;
    TSpeedButton* Sb_Exit;
    TdxDBGrid* dbg_xstykfp1;
    TdxDBGridLookupColumn* dbg_xstykfp1DHAO00;
    TdxDBGridDateColumn* dbg_xstykfp1DWDM00;
    TdxDBGridDateColumn* dbg_xstykfp1DWMC00;
    TdxDBGridColumn* dbg_xstykfp1CKRQ00;
    TdxDBGridColumn* dbg_xstykfp1CKRYMC;
    TdxDBGridDateColumn* dbg_xstykfp1YWRQ00;
    TdxDBGridMaskColumn* dbg_xstykfp1YWRYMC;
    TdxDBGridColumn* dbg_xstykfp1GJBJ00;
    TdxDBGridColumn* dbg_xstykfp1FPHAO0;
    TdxDBGrid* dbg_xstgjfp2;
    TdxDBGridMaskColumn* dbg_xstgjfp2SPDM00;
    TdxDBGridMaskColumn* dbg_xstgjfp2SPMC00;
    TdxDBGridCurrencyColumn* dbg_xstgjfp2DJIA00;
    TdxDBGridColumn* dbg_xstgjfp2SL0000;
    TdxDBGridCurrencyColumn* dbg_xstgjfp2JE0000;
    TdxDBGridCurrencyColumn* dbg_xstgjfp2SE0000;
    TStatusBar* StatusBar1;
    TXPMenu* XPMenu1;
    TfrReport* frReport1;
    TfrDBDataSet* frDBDataSet1;

    // Opens the documents and their lines, then applies the read-only mode of the host context.
    void FormShow(TComponent* Sender);
    void Sb_ExitClick(TComponent* Sender);
    // Line editing: enter edit mode, save the line cache, drop it.
    void sb_editClick(TComponent* Sender);
    void sb_saveClick(TComponent* Sender);
    void sb_cancelClick(TComponent* Sender);
    // The Enter walk through the line cells, and the recalculation after a price change.
    void dbg_xstgjfp2KeyDown(TComponent* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbg_xstgjfp2Edited(TComponent* Sender, TdxTreeListNode* Node);
    void sb_AuditClick(TComponent* Sender);
    void sb_CancelAudiClick(TComponent* Sender);
    void sb_printClick(TComponent* Sender);

private:
    void createButtonPanel();
    TSpeedButton* createButton(const char* name, const char* caption, int left, int width,
                               const QColor& fontColor, const char* glyph,
                               void (Tfm_main::*handler)(TComponent*));
    void createDocumentGrid();
    void createLineGrid();
    void createReport();
    // Browse mode: the line grid selects whole lines. Edit mode: single cells with cell editors, and
    // the document list keeps its current document so that cached line edits are never dropped by a
    // move in the list.
    void setEditMode(bool editing);
    // The buttons of browse mode after a completed save or a cancel.
    void enableBrowseButtons();
};

// The main window of the running call of showdll; null outside a call.
extern Tfm_main* fm_main;

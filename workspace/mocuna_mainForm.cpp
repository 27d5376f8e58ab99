// The components of the main audit window and their settings, as its form declares them.
#include "workspace/mocuna_main.h"

#include "data/mocuna_dm.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TQuery.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TColor.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TXPMenu.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridCurrencyColumn.h"
#include "platform/grid/TdxDBGridDateColumn.h"
#include "platform/grid/TdxDBGridLookupColumn.h"
#include "platform/grid/TdxDBGridMaskColumn.h"
#include "platform/report/TfrDBDataSet.h"
#include "platform/report/TfrReport.h"
#include "platform/rtl/Exceptions.h"

#include <QPixmap>

// Builds the main audit window in code: the form, a top panel of seven speed buttons, the document
// grid, the line grid with its footer totals, a status bar, a menu and the report. Grids and the
// report find their data sources in the data module "dm" by name, so that module must exist before
// construction, or the constructor throws and no window results. Button clicks and the line grid's
// key and edit events are routed by lambdas to the handlers in mocuna_main.cpp. The queries are
// not opened here: FormShow opens them when the window is shown.
Tfm_main* fm_main = nullptr;

namespace {

// One font and height shared by the form, both grids with their headers, and every button.
constexpr const char* kFontName = "宋体";
constexpr int kFontHeight = 12;

// The browse-mode view of both grids.
const TdxDBGridOptionsView kBrowseView{edgoAutoWidth, edgoBandHeaderWidth, edgoRowSelect, edgoUseBitmap};

// A component of the data module, found by its name when the window is created.
template <class T> T* dataModuleComponent(const char* name) {
    // Throws with "Cannot find dm.<name>" when the module is absent, the name is unknown, or the
    // component is not of type T, because the dynamic_cast then yields null.
    TDataModule* module = FindDataModule("dm");
    T* component = module ? dynamic_cast<T*>(module->FindComponent(name)) : nullptr;
    if (!component)
        throw Exception(std::string("Cannot find dm.") + name);
    return component;
}

// The column's name is the grid's name plus the suffix, e.g. "dbg_xstgjfp2" + "DJIA00" gives
// "dbg_xstgjfp2DJIA00", the same as the member that receives it.
template <class Column>
Column* addColumn(TComponent* owner, TdxDBGrid* grid, const std::string& name, const char* caption,
                  const char* field, int width) {
    auto* column = new Column(owner, grid);
    column->SetName(grid->Name() + name);
    column->SetCaption(caption);
    column->SetFieldName(field);
    column->SetWidth(width);
    column->SetHeaderAlignment(taCenter);
    return column;
}

// Font, colours and the settings both grids share.
TdxDBGrid* createGrid(TComponent* owner, QWidget* parent, const char* name, const char* source,
                      const char* keyField) {
    // A missing data source throws out of createGrid, which stops the constructor.
    auto* grid = new TdxDBGrid(owner, parent);
    grid->SetName(name);
    grid->SetDataSource(dataModuleComponent<TDataSource>(source));
    grid->SetKeyField(keyField);
    grid->SetFont(MakeFont(kFontName, kFontHeight));
    grid->SetHeaderFont(MakeFont(kFontName, kFontHeight));
    grid->SetHeaderColor(ColorToRGB(clWindow));
    // Both grids start in browse view; setEditMode later adds or removes edgoRowSelect and
    // edgoInvertSelect on the line grid only.
    grid->SetOptionsView(kBrowseView);
    return grid;
}

} // namespace

Tfm_main::Tfm_main(TComponent* owner) : TForm(owner) {
    SetName("fm_main");
    SetBorderStyle(bsNone);
    SetCaption("Fm_main");
    SetClientWidth(800);
    SetClientHeight(466);
    SetLeft(122);
    SetTop(148);
    SetColor(ColorToRGB(clBtnHighlight));
    setFont(MakeFont(kFontName, kFontHeight));
    createButtonPanel();
    createDocumentGrid();
    createLineGrid();
    StatusBar1 = new TStatusBar(this, this);
    StatusBar1->SetName("StatusBar1");
    XPMenu1 = new TXPMenu(this);
    XPMenu1->SetName("XPMenu1");
    createReport();
    // Set last, so FormShow can run only once every component exists.
    OnShow = [this](TComponent* sender) { FormShow(sender); };
}

void Tfm_main::createButtonPanel() {
    Panel2 = new TPanel(this, this);
    Panel2->SetName("Panel2");
    Panel2->SetColor(QColor(98, 151, 168));
    Panel2->setCursor(Qt::PointingHandCursor);
    // The panel is 29 high, enough for buttons 28 high placed at top 1.
    SetAlign(Panel2, alTop, 29);
    const QColor white = ColorToRGB(clWhite);
    const QColor window = ColorToRGB(clWindow);
    // Each button starts 56 after the previous one and is 57 wide, so neighbours share one pixel
    // column: sb_edit spans 0 to 56 and sb_save starts at 56.
    sb_edit = createButton("sb_edit", "编辑", 0, 57, white, "edit", &Tfm_main::sb_editClick);
    sb_save = createButton("sb_save", "保存", 56, 57, white, "save", &Tfm_main::sb_saveClick);
    sb_cancel = createButton("sb_cancel", "取消", 112, 57, window, "cancel", &Tfm_main::sb_cancelClick);
    sb_Audit = createButton("sb_Audit", "审核", 168, 57, window, "audit", &Tfm_main::sb_AuditClick);
    sb_CancelAudi =
        createButton("sb_CancelAudi", "弃审", 224, 57, window, "withdraw", &Tfm_main::sb_CancelAudiClick);
    sb_print = createButton("sb_print", "打印", 280, 65, white, "print", &Tfm_main::sb_printClick);
    Sb_Exit = createButton("Sb_Exit", "退出", 344, 65, white, "exit", &Tfm_main::Sb_ExitClick);
    // Browse mode at start, the same states enableBrowseButtons restores after a save or cancel.
    sb_save->SetEnabled(false);
    sb_cancel->SetEnabled(false);
}

TSpeedButton* Tfm_main::createButton(const char* name, const char* caption, int left, int width,
                                     const QColor& fontColor, const char* glyph,
                                     void (Tfm_main::*handler)(TComponent*)) {
    auto* button = new TSpeedButton(this, Panel2);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetBounds(left, 1, width, 28);
    button->setFont(MakeFont(kFontName, kFontHeight));
    button->SetFontColor(fontColor);
    // The glyph comes from the Qt resource path, e.g. "edit" gives ":/glyphs/edit.png".
    button->SetGlyph(QPixmap(QString(":/glyphs/%1.png").arg(glyph)));
    // The member-function pointer is captured, so one lambda form serves every button, passing the
    // sender through.
    button->OnClick = [this, handler](TComponent* sender) { (this->*handler)(sender); };
    return button;
}

void Tfm_main::createDocumentGrid() {
    dbg_xstykfp1 = createGrid(this, this, "dbg_xstykfp1", "ds_xstgjfp1", "DHAO00");
    // Unlike the line grid, this grid gets no behaviour options and no insert or delete options.
    dbg_xstykfp1->SetOptionsDB({edgoCancelOnExit, edgoUseBookmarks});
    SetAlign(dbg_xstykfp1, alTop, 188);
    TdxDBGrid* grid = dbg_xstykfp1;
    dbg_xstykfp1DHAO00 = addColumn<TdxDBGridLookupColumn>(this, grid, "DHAO00", "购进单号", "DHAO00", 82);
    dbg_xstykfp1DWDM00 = addColumn<TdxDBGridDateColumn>(this, grid, "DWDM00", "供货单位代码", "DWDM00", 114);
    dbg_xstykfp1DWMC00 = addColumn<TdxDBGridDateColumn>(this, grid, "DWMC00", "供货单位名称", "DWMC00", 128);
    dbg_xstykfp1CKRQ00 = addColumn<TdxDBGridColumn>(this, grid, "CKRQ00", "制单日期", "CKRQ00", 76);
    dbg_xstykfp1CKRYMC = addColumn<TdxDBGridColumn>(this, grid, "CKRYMC", "制单人员", "CKRYMC", 76);
    dbg_xstykfp1YWRQ00 = addColumn<TdxDBGridDateColumn>(this, grid, "YWRQ00", "审核日期", "YWRQ00", 85);
    dbg_xstykfp1YWRYMC = addColumn<TdxDBGridMaskColumn>(this, grid, "YWRYMC", "审核人员", "YWRYMC", 92);
    dbg_xstykfp1GJBJ00 = addColumn<TdxDBGridColumn>(this, grid, "GJBJ00", "购进标记", "GJBJ00", 66);
    dbg_xstykfp1FPHAO0 = addColumn<TdxDBGridColumn>(this, grid, "FPHAO0", "发票号", "FPHAO0", 63);
}

void Tfm_main::createLineGrid() {
    dbg_xstgjfp2 = createGrid(this, this, "dbg_xstgjfp2", "ds_xstgjfp2", "SPDM00");
    dbg_xstgjfp2->SetOptionsDB({edgoCancelOnExit, edgoCanDelete, edgoCanInsert, edgoCanNavigation,
                                edgoConfirmDelete, edgoLoadAllRecords, edgoUseBookmarks});
    // Enter itself is consumed by dbg_xstgjfp2KeyDown, which moves between cells.
    dbg_xstgjfp2->SetOptionsBehavior({edgoDragScroll, edgoEditing, edgoEnterShowEditor, edgoImmediateEditor,
                                      edgoMouseScroll, edgoTabThrough, edgoVertThrough});
    dbg_xstgjfp2->SetShowSummaryFooter(true);
    SetAlign(dbg_xstgjfp2, alClient, 0);
    TdxDBGrid* grid = dbg_xstgjfp2;
    // The order of these calls sets the shown indices that mocuna_main.cpp relies on: SPDM00 0,
    // SPMC00 1, DJIA00 2 as the price column, SL0000 3 as the quantity column.
    dbg_xstgjfp2SPDM00 = addColumn<TdxDBGridMaskColumn>(this, grid, "SPDM00", "商品代码", "SPDM00", 108);
    dbg_xstgjfp2SPMC00 = addColumn<TdxDBGridMaskColumn>(this, grid, "SPMC00", "商品名称", "SPMC00", 114);
    dbg_xstgjfp2DJIA00 = addColumn<TdxDBGridCurrencyColumn>(this, grid, "DJIA00", "单价（条）", "DJIA00", 93);
    dbg_xstgjfp2DJIA00->SetDisplayFormat(",0.000000;-,0.000000");
    dbg_xstgjfp2DJIA00->SetDecimalPlaces(6);
    dbg_xstgjfp2DJIA00->SetNullable(false);
    // The price footer shows a count of lines, with "合计：" as its format.
    dbg_xstgjfp2DJIA00->SetSummaryFooterType(cstCount);
    dbg_xstgjfp2DJIA00->SetSummaryFooterFormat("合计：");
    dbg_xstgjfp2DJIA00->SetSummaryType(cstCount);
    dbg_xstgjfp2SL0000 = addColumn<TdxDBGridColumn>(this, grid, "SL0000", "数量（条）", "SL0000", 178);
    // sb_printClick reads this footer sum and divides it by 50 for SL_JIAN, so 150 gives 3.
    dbg_xstgjfp2SL0000->SetSummaryFooterType(cstSum);
    dbg_xstgjfp2SL0000->SetSummaryFooterField("SL0000");
    dbg_xstgjfp2SL0000->SetSummaryFooterFormat(" 0.00");
    dbg_xstgjfp2JE0000 = addColumn<TdxDBGridCurrencyColumn>(this, grid, "JE0000", "金额", "JE0000", 153);
    dbg_xstgjfp2SE0000 = addColumn<TdxDBGridCurrencyColumn>(this, grid, "SE0000", "税额", "SE0000", 152);
    for (TdxDBGridCurrencyColumn* money : {dbg_xstgjfp2JE0000, dbg_xstgjfp2SE0000}) {
        money->SetDisplayFormat(",0.00;-,0.00");
        money->SetNullable(false);
        money->SetSummaryFooterType(cstSum);
        // Each money column sums its own field; the JE0000 total is the JE report variable.
        money->SetSummaryFooterField(money->FieldName());
    }
    dbg_xstgjfp2->OnKeyDown = [this](TComponent* sender, int& key, Qt::KeyboardModifiers shift) {
        dbg_xstgjfp2KeyDown(sender, key, shift);
    };
    dbg_xstgjfp2->OnEdited = [this](TComponent* sender, TdxTreeListNode* node) {
        dbg_xstgjfp2Edited(sender, node);
    };
}

void Tfm_main::createReport() {
    frDBDataSet1 = new TfrDBDataSet(this);
    frDBDataSet1->SetName("frDBDataSet1");
    frDBDataSet1->DataSet = dataModuleComponent<TQuery>("qry_xsvgjfp0");
    // The report does not open its data set; sb_printClick closes and reopens qry_xsvgjfp0 itself
    // before showing the report.
    frDBDataSet1->OpenDataSource = false;
    frReport1 = new TfrReport(this);
    frReport1->SetName("frReport1");
    frReport1->Dataset = frDBDataSet1;
    frReport1->InitialZoom = pzDefault;
    frReport1->PreviewButtons = {pbZoom, pbLoad, pbSave, pbPrint, pbFind, pbExit, pbPageSetup};
}

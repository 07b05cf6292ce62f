/*
 * Builds three screens of the toolkit's data grids over the house and client tables, each returned
 * as a TScreen holding the window and an optional callback. Each grid is the Qt parent of its
 * record set, so it frees the set when it is destroyed. For each grid, fields are declared, then
 * the query is opened, and only then does the grid receive the data set. HouseGrid is shared by
 * two screens: one shows the grid alone, and the other adds a callback that opens the grid's popup
 * menu and hands back that menu as the widget to capture.
 */
#include "ToolkitScreens.h"

#include "core/data/RecordSet.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyGridcx.h"

#include <QMenu>

namespace {

// A record set living as long as the grid that shows it.
TRecordSet* OwnedRecordSet(QWidget* owner) {
    // The set is returned already parented, so callers must not delete it themselves; it goes away
    // with the owner widget.
    auto* set = new TRecordSet;
    set->setParent(owner);
    return set;
}

TRecordSet* HouseRows(QWidget* owner) {
    TRecordSet* set = OwnedRecordSet(owner);
    // Fields are declared in the same order as the select list below; Id alone passes false and
    // has no caption.
    set->AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    set->AddField(TFieldKind::WideString, QStringLiteral("Code"), 10, true, QStringLiteral("编号"));
    set->AddField(TFieldKind::WideString, QStringLiteral("District"), 6, true,
                  QStringLiteral("区域"));
    set->AddField(TFieldKind::WideString, QStringLiteral("HouseName"), 10, true,
                  QStringLiteral("楼盘"));
    set->AddField(TFieldKind::Integer, QStringLiteral("Room"), -1, true, QStringLiteral("室"))
        ->SetDisplayWidth(3);
    set->AddField(TFieldKind::Integer, QStringLiteral("Hall"), -1, true, QStringLiteral("厅"))
        ->SetDisplayWidth(3);
    set->AddField(TFieldKind::Float, QStringLiteral("BuildArea"), -1, true, QStringLiteral("面积"))
        ->SetDisplayWidth(7);
    set->AddField(TFieldKind::Float, QStringLiteral("Fund"), -1, true, QStringLiteral("售价(万元)"))
        ->SetDisplayFormat(QStringLiteral("0.0"));
    set->AddField(TFieldKind::WideString, QStringLiteral("DealType"), 4, true,
                  QStringLiteral("交易"));
    set->AddField(TFieldKind::WideString, QStringLiteral("State"), 4, true, QStringLiteral("状态"));
    set->AddField(TFieldKind::WideString, QStringLiteral("Broker"), 6, true,
                  QStringLiteral("经纪人"));
    set->AddField(TFieldKind::DateTime, QStringLiteral("BillTime"), -1, true,
                  QStringLiteral("登记时间"));
    // The filter abs(IsRecycle)=0 drops recycled rows, and order by Id makes the starting row
    // order the same on every run.
    set->Open(QStringLiteral("select Id, Code, District, HouseName, Room, Hall, BuildArea, Fund, "
                             "DealType, State, Broker, BillTime from house "
                             "where abs(IsRecycle)=0 order by Id"));
    return set;
}

TzyDBGrid* HouseGrid() {
    auto* grid = new TzyDBGrid;
    grid->SetDataSet(HouseRows(grid)->DataSet());
    // Fund gets a summed footer, so the footer holds the total price of all listed houses.
    grid->SumFooter(QStringLiteral("Fund"));
    // Sorted by price, highest first, to show the title markers.
    const int fund = grid->Model()->ColumnOfField(QStringLiteral("Fund"));
    // Two clicks on the same title are needed to reach the descending order noted above.
    grid->TitleClick(fund);
    grid->TitleClick(fund);
    grid->resize(820, 300);
    return grid;
}

} // namespace

TScreen HouseGridScreen() {
    return TScreen{std::unique_ptr<QWidget>(HouseGrid()), {}};
}

TScreen HouseGridMenuScreen() {
    TzyDBGrid* grid = HouseGrid();
    // The lambda keeps a plain pointer to the grid, which stays valid only while the TScreen's
    // window still owns it; the lambda must run before the screen is destroyed.
    return TScreen{std::unique_ptr<QWidget>(grid), [grid] {
                       QMenu* menu = grid->PopupMenuZy();
                       // The menu pops up 40 pixels right of and below the grid's top-left corner,
                       // mapped to screen coordinates, so it appears over the grid.
                       menu->popup(grid->mapToGlobal(QPoint(40, 40)));
                       return static_cast<QWidget*>(menu);
                   }};
}

TScreen ClientGridcxScreen() {
    auto* grid = new TzyGridcx;
    TRecordSet* set = OwnedRecordSet(grid);
    set->AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    set->AddField(TFieldKind::WideString, QStringLiteral("Code"), 8, true, QStringLiteral("编号"));
    set->AddField(TFieldKind::WideString, QStringLiteral("Linkman"), 8, true,
                  QStringLiteral("联系人"));
    set->AddField(TFieldKind::WideString, QStringLiteral("Sex"), 4, true, QStringLiteral("性别"));
    set->AddField(TFieldKind::WideString, QStringLiteral("LinkTel"), 12, true,
                  QStringLiteral("电话"));
    set->AddField(TFieldKind::WideString, QStringLiteral("DealType"), 4, true,
                  QStringLiteral("交易"));
    set->AddField(TFieldKind::Integer, QStringLiteral("Room1"), -1, true, QStringLiteral("室(从)"));
    set->AddField(TFieldKind::Integer, QStringLiteral("Room2"), -1, true, QStringLiteral("室(到)"));
    set->AddField(TFieldKind::WideString, QStringLiteral("District"), 6, true,
                  QStringLiteral("区域"));
    set->AddField(TFieldKind::WideString, QStringLiteral("State"), 6, true, QStringLiteral("状态"));
    set->Open(QStringLiteral("select Id, Code, Linkman, Sex, LinkTel, DealType, Room1, Room2, "
                             "District, State from client where abs(IsRecycle)=0 order by Id"));
    grid->SetDataSet(set->DataSet());
    // The layout names the columns to show; Room1 and Room2 stay hidden.
    grid->SetLayout(QStringLiteral("Code=True70\r\nLinkman=True80\r\nSex=True50\r\n"
                                   "LinkTel=True110\r\nDealType=True60\r\nDistrict=True70\r\n"
                                   "State=True70\r\n"));
    // The current row is set to 2 before the grid is shown, so the capture starts on that row
    // rather than the first.
    set->DataSet()->SetCurrentRow(2);
    grid->resize(640, 260);
    return TScreen{std::unique_ptr<QWidget>(grid), {}};
}

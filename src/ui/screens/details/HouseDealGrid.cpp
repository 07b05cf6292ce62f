/*
 * Shows the deals of the current house and reloads them at each row the manager moves to. The add,
 * change and delete commands all go to the manager's deal handlers.
 */
#include "ui/screens/details/HouseDealGrid.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/details/DetailLayouts.h"

THouseDealGrid::THouseDealGrid(THouseMgr& houses, QWidget* parent)
    : TFollowingGrid(dlHouseDeals, parent) {
    SetDeals(houses.Deals());
    LoadStoredLayout();
    SetCommands({{QStringLiteral("添加"), [&houses] { houses.DealAddClick(); }},
                 {QStringLiteral("修改"), [&houses] { houses.DealEditClick(); }},
                 {QStringLiteral("删除"), [&houses] { houses.DealDeleteClick(); }}});
    // A double-click does the same as 修改.
    OnDoubleClick([&houses] { houses.DealEditClick(); });
    Follow(houses, [&houses] { houses.Deals()->OpenByHouse(houses.CurrentId()); });
}

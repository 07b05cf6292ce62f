/*
 * Sets up the change-log grid under the house list. It gives the grid the manager's change set and
 * reloads it for the house at each row the manager moves to.
 */
#include "ui/screens/details/HouseChangeGrid.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/details/DetailLayouts.h"

THouseChangeGrid::THouseChangeGrid(THouseMgr& houses, QWidget* parent)
    : TFollowingGrid(dlHouseChanges, parent) {
    SetHouseChanges(houses.Changes());
    LoadStoredLayout();
    SetChangeCommands(houses);
    Follow(houses, [&houses] { houses.Changes()->OpenByHouse(houses.CurrentId()); });
}

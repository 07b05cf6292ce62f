/*
 * Shows the follow-ups of the current house, reloaded at each row the manager moves to, with the
 * shared visit commands.
 */
#include "ui/screens/details/HouseVisitGrid.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/details/DetailLayouts.h"

THouseVisitGrid::THouseVisitGrid(THouseMgr& houses, QWidget* parent)
    : TFollowingGrid(dlHouseVisits, parent) {
    SetVisits(houses.Visits());
    LoadStoredLayout();
    SetVisitCommands(houses);
    Follow(houses, [&houses] { houses.Visits()->OpenByHouse(houses.CurrentId()); });
}

/*
 * Binds the match set as a client grid and applies its stored layout. It then follows the house
 * manager's current row.
 */
#include "ui/screens/details/ClientMathGrid.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/details/DetailLayouts.h"

TClientMathGrid::TClientMathGrid(THouseMgr& houses, TOpenByIdEvent openClient, QWidget* parent)
    : TMatchGrid(dlClientMatches, std::move(openClient), parent) {
    SetClientSet(Matches());
    LoadStoredLayout();
    FollowMatches(houses);
}

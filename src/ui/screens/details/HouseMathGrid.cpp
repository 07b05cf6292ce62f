/*
 * Gives the matching-houses grid under the client list its own record set and matches that set to
 * each current client.
 */
#include "ui/screens/details/HouseMathGrid.h"

#include "core/operations/ClientMgr.h"
#include "ui/screens/details/DetailLayouts.h"

THouseMathGrid::THouseMathGrid(TClientMgr& clients, TOpenByIdEvent openHouse, QWidget* parent)
    : TMatchGrid(dlHouseMatches, std::move(openHouse), parent) {
    SetHouseSet(Matches());
    LoadStoredLayout();
    FollowMatches(clients);
}

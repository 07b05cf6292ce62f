/*
 * A grid of the client manager's changes with its stored layout and commands; the callback given
 * to Follow reopens the changes for the current client.
 */
#include "ui/screens/details/ClientChangeGrid.h"

#include "core/operations/ClientMgr.h"
#include "ui/screens/details/DetailLayouts.h"

TClientChangeGrid::TClientChangeGrid(TClientMgr& clients, QWidget* parent)
    : TFollowingGrid(dlClientChanges, parent) {
    SetClientChanges(clients.Changes());
    LoadStoredLayout();
    SetChangeCommands(clients);
    Follow(clients, [&clients] { clients.Changes()->OpenByClient(clients.CurrentId()); });
}

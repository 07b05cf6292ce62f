/*
 * Binds the client follow-up set, applies its stored layout and adds the follow-up commands. It
 * then reloads the follow-ups for the client manager's current id on every row change.
 */
#include "ui/screens/details/ClientVisitGrid.h"

#include "core/operations/ClientMgr.h"
#include "ui/screens/details/DetailLayouts.h"

TClientVisitGrid::TClientVisitGrid(TClientMgr& clients, QWidget* parent)
    : TFollowingGrid(dlClientVisits, parent) {
    SetClientVisits(clients.Visits());
    LoadStoredLayout();
    SetVisitCommands(clients);
    Follow(clients, [&clients] { clients.Visits()->OpenByClient(clients.CurrentId()); });
}

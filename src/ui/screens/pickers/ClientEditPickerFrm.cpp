/*
 * Sets up the client edit picker; the record button and the follow-up entry call the client
 * manager.
 */
#include "ui/screens/pickers/ClientEditPickerFrm.h"

#include "core/operations/ClientMgr.h"
#include "ui/screens/details/DetailGrid.h"

TClientEditPickerFrm::TClientEditPickerFrm(TClientMgr& clients, QWidget* parent)
    : TEdtPickerFrm(QStringLiteral("修改"), parent) {
    setObjectName(QStringLiteral("ClientEditPickerFrm"));
    TClientMgr* mgr = &clients;
    // Must come before ShowFirstEntry, which binds the grid to mgr->Visits() at once.
    mgr->RefreshDetails();
    SetRecordCommand(QStringLiteral("修改客户信息"), [mgr] { mgr->EditClick(); });
    AddEntry(
        QStringLiteral("跟踪记录"),
        [mgr](TDetailGrid& grid) { grid.SetClientVisits(mgr->Visits()); },
        [mgr] { mgr->VisitEditClick(); });
    ShowFirstEntry();
}

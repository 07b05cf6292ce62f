/*
 * Sets up the client delete picker, whose record button and single follow-up entry call the client
 * manager.
 */
#include "ui/screens/pickers/ClientDropPickerFrm.h"

#include "core/operations/ClientMgr.h"
#include "ui/screens/details/DetailGrid.h"

TClientDropPickerFrm::TClientDropPickerFrm(TClientMgr& clients, QWidget* parent)
    : TEdtPickerFrm(QStringLiteral("删除"), parent) {
    setObjectName(QStringLiteral("ClientDropPickerFrm"));
    TClientMgr* mgr = &clients;
    // Runs before ShowFirstEntry, whose binding of the first entry reads mgr->Visits() into the
    // grid.
    mgr->RefreshDetails();
    SetRecordCommand(QStringLiteral("删除客户及其相关信息"), [mgr] { mgr->DropClick(); });
    AddEntry(
        QStringLiteral("跟踪记录"),
        [mgr](TDetailGrid& grid) { grid.SetClientVisits(mgr->Visits()); },
        [mgr] { mgr->VisitDeleteClick(); });
    ShowFirstEntry();
}

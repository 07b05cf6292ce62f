/*
 * Sets up the house edit picker: the record button edits the current house, and the follow-up and
 * deal entries bind the grid to mgr->Visits() or mgr->Deals().
 */
#include "ui/screens/pickers/HouseEditPickerFrm.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/details/DetailGrid.h"

THouseEditPickerFrm::THouseEditPickerFrm(THouseMgr& houses, QWidget* parent)
    : TEdtPickerFrm(QStringLiteral("修改"), parent) {
    setObjectName(QStringLiteral("HouseEditPickerFrm"));
    THouseMgr* mgr = &houses;
    // Comes first because ShowFirstEntry binds the follow-ups at once.
    mgr->RefreshDetails();
    SetRecordCommand(QStringLiteral("修改房源信息"), [mgr] { mgr->EditClick(); });
    AddEntry(
        QStringLiteral("跟踪记录"), [mgr](TDetailGrid& grid) { grid.SetVisits(mgr->Visits()); },
        [mgr] { mgr->VisitEditClick(); });
    AddEntry(
        QStringLiteral("成交记录"), [mgr](TDetailGrid& grid) { grid.SetDeals(mgr->Deals()); },
        [mgr] { mgr->DealEditClick(); });
    ShowFirstEntry();
}

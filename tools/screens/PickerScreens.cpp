/*
 * Creates the editor, add-dialog, picker and house finder windows filled with sample values, and
 * registers each one under a screens_ name. A window that needs records gets a newly allocated
 * manager opened on the live rows, and the manager is then parented to the window so it is freed
 * with it. Pickers open only records that have rows in a given detail table, and each screen
 * chooses which entry index is selected. Two screens use the registry's template Add, which takes
 * the window type instead of a factory.
 */
#include "PickerScreens.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "ui/screens/editors/AttentionEditorFrm.h"
#include "ui/screens/editors/ContactFrm.h"
#include "ui/screens/editors/DealEditorFrm.h"
#include "ui/screens/editors/NotesEditorFrm.h"
#include "ui/screens/editors/VisitEditorFrm.h"
#include "ui/screens/lists/HouseFinderFrm.h"
#include "ui/screens/pickers/BrokerPickerFrm.h"
#include "ui/screens/pickers/ClientAddDlgFrm.h"
#include "ui/screens/pickers/ClientDropPickerFrm.h"
#include "ui/screens/pickers/ClientEditPickerFrm.h"
#include "ui/screens/pickers/HouseAddDlgFrm.h"
#include "ui/screens/pickers/HouseDropPickerFrm.h"
#include "ui/screens/pickers/HouseEditPickerFrm.h"

#include <QListWidget>
#include <QTabWidget>

namespace {

// The live records of a manager; the window showing them takes it over.
template <class TMgr> TMgr* LiveRecords(const QString& table) {
    auto* mgr = new TMgr;
    // abs(IsRecycle)=0 keeps rows that are not in the recycle box. Ordering by Id makes the first
    // row the same each run.
    mgr->Open(QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(table));
    return mgr;
}

template <class TDlg, class TMgr> TScreen AddDialog(const QString& table) {
    TMgr* mgr = LiveRecords<TMgr>(table);
    auto* dlg = new TDlg(*mgr);
    // The manager becomes the dialog's child only after the dialog has been built around it, so
    // the two are freed together.
    mgr->setParent(dlg);
    // The tool frees the dialog itself.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    return TScreen{std::unique_ptr<QWidget>(dlg), {}};
}

// The returned screen takes ownership of a window made with new, and it has no callback.
TScreen Window(QWidget* window) {
    return TScreen{std::unique_ptr<QWidget>(window), {}};
}

TScreen VisitEditor() {
    auto* dlg = new TVisitEditorFrm;
    dlg->SetProperty("Handman", QStringLiteral("lily"));
    dlg->SetProperty("VizType", QStringLiteral("电话"));
    dlg->SetProperty("Details", QStringLiteral("业主同意周六上午带客户看房，价格可小幅商量。"));
    // Midnight three days from today, so the value depends on the day the screen is made.
    dlg->SetProperty("HintDate", QDate::currentDate().addDays(3).startOfDay());
    return Window(dlg);
}

TScreen DealEditor() {
    auto* dlg = new TDealEditorFrm;
    dlg->SetProperty("HouseCode", QStringLiteral("FY0012"));
    dlg->SetProperty("ClientName", QStringLiteral("陈先生"));
    dlg->SetProperty("ClientTel", QStringLiteral("13905710012"));
    dlg->SetProperty("ClientNote", QStringLiteral("首付五成，按揭二十年"));
    dlg->SetProperty("Content", QStringLiteral("总价 128 万元，下月 15 日前办理过户。"));
    dlg->SetProperty("Handman", QStringLiteral("lily"));
    return Window(dlg);
}

TScreen ContactCard() {
    auto* dlg = new TContactFrm;
    dlg->SetProperty("LoginId", QStringLiteral("lily"));
    dlg->SetProperty("Name", QStringLiteral("李丽"));
    dlg->SetProperty("Contact", QStringLiteral("13905710001"));
    dlg->SetProperty("Note", QStringLiteral("城东门店经纪人"));
    return Window(dlg);
}

TScreen NotesEditor() {
    auto* dlg = new TNotesEditorFrm;
    dlg->SetProperty("Notes", QStringLiteral("业主要求调价，已电话确认。"));
    return Window(dlg);
}

// A picker over the first live record that has rows in `details`, showing
// detail kind `entry`.
template <class TPicker, class TMgr>
TScreen Picker(const QString& table, const QString& details, const QString& parentKey, int entry) {
    auto* mgr = new TMgr;
    mgr->Open(QStringLiteral("select * from %1 where abs(IsRecycle)=0 and Id in (select %3 from "
                             "%2) order by Id")
                  .arg(table, details, parentKey));
    auto* picker = new TPicker(*mgr);
    mgr->setParent(picker);
    // entry is a row index in the picker's entry list. The deals picker passes 1 (the second row)
    // and the others pass 0.
    picker->Entries()->setCurrentRow(entry);
    return Window(picker);
}

TScreen HouseFinder(int page) {
    auto* dlg = new THouseFinderFrm;
    // Page 0 is used for the basic screen and page 1 for the inner one, matching the two names
    // registered below.
    dlg->Pages()->setCurrentIndex(page);
    dlg->SetProperty("Room", QStringLiteral("3"));
    dlg->SetProperty("FloorFrom", QStringLiteral("-1"));
    dlg->SetProperty("BillDateOn", true);
    return Window(dlg);
}

} // namespace

void RegisterPickerScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("screens_VisitEditorFrm"), VisitEditor);
    registry.Add(QStringLiteral("screens_DealEditorFrm"), DealEditor);
    registry.Add<TAttentionEditorFrm>(QStringLiteral("screens_AttentionEditorFrm"));
    registry.Add(QStringLiteral("screens_NotesEditorFrm"), NotesEditor);
    registry.Add(QStringLiteral("screens_ContactFrm"), ContactCard);
    registry.Add(QStringLiteral("screens_HouseAddDlgFrm"),
                 [] { return AddDialog<THouseAddDlgFrm, THouseMgr>(QStringLiteral("house")); });
    registry.Add(QStringLiteral("screens_ClientAddDlgFrm"),
                 [] { return AddDialog<TClientAddDlgFrm, TClientMgr>(QStringLiteral("client")); });
    registry.Add<TBrokerPickerFrm>(QStringLiteral("screens_BrokerPickerFrm"));
    // The [=] lambdas copy these strings, so each factory keeps its own values after this function
    // returns.
    const QString house = QStringLiteral("house"), client = QStringLiteral("client");
    const QString houseVisits = QStringLiteral("housevisits"), houseKey = QStringLiteral("HouseId");
    const QString clientVisits = QStringLiteral("clientvisits"),
                  clientKey = QStringLiteral("ClientId");
    registry.Add(QStringLiteral("screens_HouseEditPickerFrm_deals"), [=] {
        return Picker<THouseEditPickerFrm, THouseMgr>(house, QStringLiteral("deals"), houseKey, 1);
    });
    registry.Add(QStringLiteral("screens_HouseDropPickerFrm"), [=] {
        return Picker<THouseDropPickerFrm, THouseMgr>(house, houseVisits, houseKey, 0);
    });
    registry.Add(QStringLiteral("screens_ClientEditPickerFrm"), [=] {
        return Picker<TClientEditPickerFrm, TClientMgr>(client, clientVisits, clientKey, 0);
    });
    registry.Add(QStringLiteral("screens_ClientDropPickerFrm"), [=] {
        return Picker<TClientDropPickerFrm, TClientMgr>(client, clientVisits, clientKey, 0);
    });
    registry.Add(QStringLiteral("screens_HouseFinderFrm_basic"), [] { return HouseFinder(0); });
    registry.Add(QStringLiteral("screens_HouseFinderFrm_inner"), [] { return HouseFinder(1); });
}

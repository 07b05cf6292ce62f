#pragma once

// The set-up and checks the house and client manager tests share: both managers
// run add, recycle, delete, follow-ups and reports through the same mechanism.

#include "MgrTestSupport.h"
#include "ScriptedMessenger.h"

#include "core/app/Error.h"
#include "core/data/KeyValue.h"

#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <initializer_list>

// A delivered agency, the three switches as a new agency has them except typed
// codes, and "li" logged in with right 0.
inline void StartManagerTest() {
    FreshAgency();
    SetSwitch(TKeyValue::kBrokerMayEdit, true);
    SetSwitch(TKeyValue::kOperatorAsBroker, true);
    SetSwitch(TKeyValue::kAutomaticCodes, false);
    LogIn("li", ",0,");
}

// The live rows of the manager's table, in Id order.
template <class TMgr> void OpenLive(TMgr& mgr) {
    mgr.Open(
        QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(mgr.TableName()));
}

inline void CheckTablesEmpty(std::initializer_list<const char*> tables) {
    for (const char* table : tables)
        QVERIFY2(Count(QLatin1String(table)) == 0, table);
}

// What `print` hands to the report engine.
inline TRecordingReportPrinter RecordReports(const std::function<void()>& print) {
    TRecordingReportPrinter printer;
    SetReportPrinter(&printer);
    const auto restore = qScopeGuard([] { SetReportPrinter(nullptr); });
    print();
    return printer;
}

// The manager of the recycle box puts its one row back without asking.
template <class TMgr> void CheckRestoredWithoutAsking(TScriptedMessenger& m) {
    m.Clear();
    TMgr box;
    box.OpenRecycled();
    QCOMPARE(box.DataSet()->RecordCount(), 1);
    box.PutinRecycleClick();
    QCOMPARE(m.shown, QStringList());
    QCOMPARE(Count(box.TableName(), QStringLiteral("abs(IsRecycle)=0")), 1);
    QVERIFY(box.DataSet()->IsEmpty());
}

// Without right 4, the follow-ups of another operator's row cannot be added,
// changed or deleted; each refusal is shown once.
template <class TMgr> void CheckVisitsOfOthersRefused(TMgr& mgr, TScriptedMessenger& m) {
    QVERIFY_THROWS_EXCEPTION(EAbort, mgr.VisitAddClick());
    mgr.VisitEditClick();
    mgr.VisitDeleteClick();
    QCOMPARE(m.shown, QStringList({Denied(4), Info("您不是该记录的所有者,不能进行修改操作."),
                                   Info("您不是该记录的所有者,不能进行该项操作.")}));
}

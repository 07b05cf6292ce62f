#pragma once

// What one seat of the multi-seat tests does, shared by the test and the seat
// program it starts several times: it registers houses and clients through the
// managers on its own connection, with generated codes, a follow-up and an edit
// (one change line) for each, and records every message it was shown.

#include "ScriptedEditors.h"
#include "ScriptedMessenger.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"

#include <QStringList>
#include <QVariantMap>

struct TSeatWork {
    int houses = 0;
    int clients = 0;
    bool details = true; // a follow-up and a change line for each record
};

struct TSeatReport {
    QStringList errors;   // every box and status note the seat was shown
    int editorsShown = 0; // the editors opened: one per step when nothing failed
    int steps = 0;        // the steps taken: add, follow-up, edit
};

// What an operator types into the house editor; the unit is the seat's own.
inline QVariantMap SeatHouse(int seat, int n) {
    return {{"HouseName", QStringLiteral("多席花园")},
            {"Seat", QStringLiteral("%1栋").arg(seat)},
            {"Floor", 1 + n % 30},
            {"FloorB", 0},
            {"FloorCount", 30},
            {"DoorNo", QStringLiteral("S%1-%2").arg(seat).arg(n)},
            {"District", QStringLiteral("东区")},
            {"Linkman", QStringLiteral("王先生")},
            {"LinkTel", QStringLiteral("1390000%1").arg(n, 4, 10, QLatin1Char('0'))},
            {"BuildArea", 60 + n % 80},
            {"DealType", QStringLiteral("出售")},
            {"Fund", 100 + n},
            {"Room", 1 + n % 4}};
}

inline QVariantMap SeatClient(int seat, int n) {
    return {{"Linkman", QStringLiteral("客户%1-%2").arg(seat).arg(n)},
            {"LinkTel", QStringLiteral("1380000%1").arg(n, 4, 10, QLatin1Char('0'))},
            {"DealType", QStringLiteral("求购")},
            {"District", QStringLiteral("西区")},
            {"Room1", 2},
            {"Room2", 3},
            {"Fund1", 80},
            {"Fund2", 120 + n}};
}

template <class TMgr>
void RegisterThroughManager(TMgr& mgr, TEditorScript& editor, TEditorScript& visits,
                            const QVariantMap& values, const QString& changedField,
                            const QVariant& changedValue, bool details, TSeatReport& report) {
    editor.Ok(values);
    mgr.AddClick();
    ++report.steps;
    if (!details)
        return;
    visits.Ok({{"VizType", QStringLiteral("电话")}, {"Details", QStringLiteral("回访")}});
    mgr.VisitAddClick();
    editor.Ok({{changedField, changedValue}});
    mgr.EditClick();
    report.steps += 2;
}

// Runs on the calling thread with a connection of its own. The editors and
// messages are the calling thread's when `ownThread`, the program's otherwise.
inline TSeatReport RunSeat(const QString& connection, int seat, const TSeatWork& work,
                           bool ownThread) {
    TSeatReport report;
    TScriptedMessenger messenger(ownThread);
    TScriptedEditorFactory editors(ownThread);
    {
        TDatabase db;
        if (db.Connect(connection)) {
            THouseMgr houses(&db);
            TClientMgr clients(&db);
            houses.Open(QStringLiteral("select * from house where Id=0"));
            clients.Open(QStringLiteral("select * from client where Id=0"));
            try {
                for (int n = 0; n < qMax(work.houses, work.clients); ++n) {
                    if (n < work.houses)
                        RegisterThroughManager(houses, editors.house, editors.visit,
                                               SeatHouse(seat, n), QStringLiteral("Fund"), 500 + n,
                                               work.details, report);
                    if (n < work.clients)
                        RegisterThroughManager(clients, editors.client, editors.visit,
                                               SeatClient(seat, n), QStringLiteral("Note"),
                                               QStringLiteral("改%1").arg(n), work.details, report);
                }
            } catch (const EOrbelError& e) {
                messenger.shown << QStringLiteral("raised: ") + e.Message();
            }
        }
    }
    report.errors = messenger.shown + messenger.statuses;
    report.editorsShown = editors.house.shown + editors.client.shown + editors.visit.shown;
    return report;
}

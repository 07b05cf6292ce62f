#include "core/records/DeliveredDatabase.h"

#include "core/data/Database.h"
#include "core/records/ContactLog.h"
#include "core/records/Schema.h"
#include "core/records/SearchIndexes.h"
#include "core/records/delivered/DeliveredCompany.h"
#include "core/records/delivered/DeliveredOperators.h"
#include "core/records/delivered/DeliveredOptions.h"
#include "core/records/delivered/DeliveredRates.h"
#include "core/records/delivered/DeliveredReportDesigns.h"
#include "core/records/delivered/DeliveredReports.h"
#include "core/records/delivered/DeliveredSwitches.h"
#include "core/records/delivered/DeliveredTaxes.h"
#include "core/records/delivered/DemoAgency.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// The reached step lives in keyvalue under a key no switch uses.
constexpr int kStepKey = 9000;

void CreateTables(TDatabase& db) {
    for (const QString& sql : TSchema::CreateStatements(db.Dialect()))
        db.Execute(sql);
}

// The steps in the order they run. A later version appends its steps; a step
// never changes once delivered. Demonstration steps belong to a brand-new
// database only: installing the settings passes over them.
struct TStep {
    int number;
    bool demo;
    void (*run)(TDatabase&);
};
const TStep kSteps[] = {
    {1, false, CreateTables},
    {2, false, TDeliveredOptions::Install},
    {3, false, TDeliveredSwitches::Install},
    {4, false, TDeliveredRates::Install},
    {5, false, TDeliveredTaxes::Install},
    {6, false, TDeliveredOperators::Install},
    {7, false, TDeliveredCompany::Install},
    {8, false, TDeliveredReports::Install},
    {9, true, TDemoAgency::Install},
    {11, false, TDeliveredReportDesigns::Install},
    {12, false, TSearchIndexes::Create},
    {13, false, TDeliveredOperators::HashPlainPasswords},
    {14, false, TContactLog::CreateTable},
    {15, false, TSearchIndexes::Create},
};

// The key of the server's advisory lock that lets one seat at a time run steps.
constexpr qint64 kStepLockKey = 0x6f7262656c0001;

void SetStep(TDatabase& db, int step) {
    db.Execute(QStringLiteral("delete from keyvalue where KeyId=:KeyId"),
               {Param(QStringLiteral("KeyId"), kStepKey)});
    db.Execute(QStringLiteral("insert into keyvalue(KeyId, Vint) values (:KeyId, :Vint)"),
               {Param(QStringLiteral("KeyId"), kStepKey), Param(QStringLiteral("Vint"), step)});
}

bool Pending(const TStep& step, int reached, bool withDemo) {
    return step.demo ? withDemo : step.number > reached;
}

// Makes the running transaction the only one that runs steps: on the server an
// advisory lock held until it ends; on the embedded engine the write lock, taken
// by a write before anything is read, so the reached step read next cannot be
// changed by another program before this transaction ends.
void LockSteps(TDatabase& db, bool tables) {
    if (db.IsSqlServer())
        db.Execute(QStringLiteral("select pg_advisory_xact_lock(:LockKey)"),
                   {Param(QStringLiteral("LockKey"), kStepLockKey)});
    else if (tables)
        db.Execute(QStringLiteral("update keyvalue set Vint=Vint where KeyId=:KeyId"),
                   {Param(QStringLiteral("KeyId"), kStepKey)});
}

// Runs one step in its own transaction, storing the reached step with it, unless
// another seat ran it meanwhile. A failure rolls the step back whole and is
// raised with the step the database stays at.
void RunStep(TDatabase& db, const TStep& step, bool withDemo) {
    const bool tables = TSchema::Exists(db);
    TTransaction transaction(db);
    LockSteps(db, tables);
    const int reached = TDeliveredDatabase::CurrentStep(db);
    if (!Pending(step, reached, withDemo))
        return;
    try {
        step.run(db);
        SetStep(db, std::max(reached, step.number));
        transaction.Commit();
    } catch (const EOrbelError& e) {
        throw EOrbelError(QStringLiteral("数据库升级到第 %1 步时失败, 数据库保持在第 %2 步"
                                         "(本程序的最新步骤为第 %3 步).\r\n%4")
                              .arg(step.number)
                              .arg(reached)
                              .arg(TDeliveredDatabase::LatestStep())
                              .arg(e.Message()));
    }
}

// Runs each step after the reached one, so a failure leaves the database at the
// last complete step. Settings steps may follow a demonstration step that
// installing the settings passed over; the demonstration guards itself (it goes
// only into a database without houses and clients), so asking for it runs it
// whatever step was reached, and the reached step never goes back. Nothing is
// written when no step is missing.
void RunSteps(TDatabase& db, bool withDemo) {
    int reached = TDeliveredDatabase::CurrentStep(db);
    for (const TStep& step : kSteps) {
        if (!Pending(step, reached, withDemo))
            continue;
        RunStep(db, step, withDemo);
        reached = TDeliveredDatabase::CurrentStep(db);
    }
}

} // namespace

int TDeliveredDatabase::LatestStep() {
    return std::end(kSteps)[-1].number;
}

int TDeliveredDatabase::CurrentStep(TDatabase& db) {
    if (!TSchema::Exists(db))
        return 0;
    // Tables without a stored step were made elsewhere: they count as step 1.
    QSqlQuery query(db.EnsureOpen());
    db.Exec(query, QStringLiteral("select Vint from keyvalue where KeyId=:KeyId"),
            {Param(QStringLiteral("KeyId"), kStepKey)});
    return query.next() ? query.value(0).toInt() : 1;
}

void TDeliveredDatabase::InstallSettings(TDatabase& db) {
    RunSteps(db, false);
}

void TDeliveredDatabase::InstallAll(TDatabase& db) {
    RunSteps(db, true);
}

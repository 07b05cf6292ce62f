// The same few statements run many times with new values, as the lists, the
// detail pages and the editors do: a row read by Id into a record set, a row
// updated by Id, and a search with a pattern and a bound number. Each is timed
// through the program's connection and against a plain QSqlQuery that is
// prepared once and only re-bound, in one run on one generated SQLite file.

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/records/ClientSet.h"
#include "core/records/Schema.h"

#include "BenchData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

int Setting(const char* name, int fallback) {
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}
const int kClients = Setting("ORBEL_BENCH_ROWS", 20000);
const int kRuns = Setting("ORBEL_BENCH_RUNS", 3000);
const int kRounds = Setting("ORBEL_BENCH_ROUNDS", 5);

const QString kReadSql = QStringLiteral("select * from client where Id=:Id");
const QString kUpdateSql = QStringLiteral("update client set [Note]=:Note where Id=:Id");
const QString kSearchSql = QStringLiteral(
    "select top 20 * from client where Linkman like :Linkman and Fund1>=:Fund order by Id desc");

int IdOf(int run) {
    return 1 + (run * 7919) % kClients;
}

double Millis(const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

void ProgramReads(TClientSet& set) {
    for (int i = 0; i < kRuns; ++i)
        set.Open(kReadSql, {Param(QStringLiteral("Id"), IdOf(i))});
}

void ProgramUpdates() {
    for (int i = 0; i < kRuns; ++i)
        DbConnection().Execute(kUpdateSql, {Param(QStringLiteral("Note"), QString::number(i)),
                                            Param(QStringLiteral("Id"), IdOf(i))});
}

void ProgramSearches(TClientSet& set) {
    for (int i = 0; i < kRuns; ++i)
        set.Open(kSearchSql, {Param(QStringLiteral("Linkman"), QStringLiteral("%%%1%").arg(i % 10)),
                              Param(QStringLiteral("Fund"), i % 50)});
}

// The raw engine: one prepared query, re-bound and stepped through every row.
void RawRuns(const QString& sql, const std::function<void(QSqlQuery&, int)>& bind, bool read) {
    QSqlQuery q(DbConnection().EnsureOpen());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        qFatal("prepare failed");
    for (int i = 0; i < kRuns; ++i) {
        bind(q, i);
        if (!q.exec())
            qFatal("exec failed");
        while (read && q.next())
            q.value(0);
    }
}

// Each statement against the raw engine; the limits hold when a statement is
// neither rendered nor prepared again on every run.
struct TCase {
    const char* name;
    std::function<void()> program;
    std::function<void()> raw;
    double limit;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    TDatabase& db = DbConnection();
    db.SetCreateMissingFile(true);
    if (!db.Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file)))
        return 1;
    try {
        TSchema::Create(db);
        db.Close();
        FillClients(file, kClients);
        db.SetConnected(true);
        TClientSet reads;
        TClientSet searches;
        const TCase cases[] = {
            {"read one row by Id", [&] { ProgramReads(reads); },
             [] {
                 RawRuns(
                     QStringLiteral("select * from client where Id=?"),
                     [](QSqlQuery& q, int i) { q.bindValue(0, IdOf(i)); }, true);
             },
             4.0},
            {"update one row by Id", [] { ProgramUpdates(); },
             [] {
                 RawRuns(
                     QStringLiteral("update client set \"Note\"=? where Id=?"),
                     [](QSqlQuery& q, int i) {
                         q.bindValue(0, QString::number(i));
                         q.bindValue(1, IdOf(i));
                     },
                     false);
             },
             1.5},
            {"search with a pattern", [&] { ProgramSearches(searches); },
             [] {
                 RawRuns(
                     QStringLiteral("select * from client where Linkman like ? and "
                                    "Fund1>=? order by Id desc LIMIT 20"),
                     [](QSqlQuery& q, int i) {
                         q.bindValue(0, QStringLiteral("%%%1%").arg(i % 10));
                         q.bindValue(1, i % 50);
                     },
                     true);
             },
             1.6},
        };
        std::printf("%d clients, %d runs of each statement, best of %d rounds\n", kClients, kRuns,
                    kRounds);
        for (const TCase& c : cases) {
            double program = 1e300;
            double raw = 1e300;
            // Updates go into one transaction per round, as a batch of saves would.
            for (int round = 0; round < kRounds; ++round) {
                TTransaction t(db);
                program = std::min(program, Millis(c.program));
                raw = std::min(raw, Millis(c.raw));
                t.Commit();
            }
            std::printf("%-24s program %8.1f ms, prepared QSqlQuery %8.1f ms, %6.1f us a run\n",
                        c.name, program, raw, program * 1000 / kRuns);
            std::printf("%-24s program / raw %8.2f  (goal <= %.2f)\n", c.name, program / raw,
                        c.limit);
        }
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}

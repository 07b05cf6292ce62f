// Counting 200,000 houses by every topic of the statistics window: TCountSet::CountBy
// against the same statement prepared and stepped through the sqlite3 C API, in
// one run on one generated SQLite file. The houses are spread over 40 districts
// and some have no state. Prints the best of several rounds of each and, per
// topic, the ratio. When ORBEL_TEST_PG names a PostgreSQL server ("host=… port=…
// user=… dbname=…"), the same on a throw-away database of that server against
// the statement run through libpq.

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/records/Schema.h"
#include "core/statistics/CountSet.h"

#include "BenchData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

// ORBEL_BENCH_ROWS and ORBEL_BENCH_ROUNDS shrink the run for a profiler.
int Setting(const char* name, int fallback) {
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}
const int kHouses = Setting("ORBEL_BENCH_ROWS", 200000);
const int kRounds = Setting("ORBEL_BENCH_ROUNDS", 5);

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("%s: %s", what, sqlite3_errmsg(db));
}

// 40 districts of different sizes, and no state on every 13th house.
void Spread(const QString& file) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.toUtf8().constData(), &db), db, "open");
    Check(sqlite3_exec(
              db,
              "update house set District='第' || (((Id * 7) % 40 + Id % 3) % 40 + 1) || '区', "
              "State=case when Id % 13 = 0 then null when Id % 5 = 0 then '已售' "
              "else '正常' end, Broker='broker' || (Id % 25)",
              nullptr, nullptr, nullptr),
          db, "update");
    sqlite3_close(db);
}

// Steps the statement and returns the sum of its counts.
qint64 SqliteCount(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr), db, "prepare");
    qint64 total = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The group as text, as the record set reads it.
        (void)sqlite3_column_text16(st, 0);
        total += sqlite3_column_int64(st, 1);
    }
    Check(rc, db, "step");
    sqlite3_finalize(st);
    return total;
}

template <class F> double TimedMs(F run, qint64& check) {
    QElapsedTimer t;
    t.start();
    check = run();
    return t.nsecsElapsed() / 1e6;
}

// Times every house topic through CountBy and through `raw` (which runs the
// rendered statement and returns the sum of its counts); prints the lines and
// returns the worst ratio.
template <class Raw> double CompareTopics(const char* engine, TDatabase& db, Raw raw) {
    TCountSet counts;
    TDataSet* catalogue = counts.Catalogue();
    double worst = 0;
    for (const QString& topic : counts.Topics(TCountSet::kHouses)) {
        catalogue->Locate(QStringLiteral("TypeId;AlName"), {int(TCountSet::kHouses), topic});
        QString sql = catalogue->FieldByName(QStringLiteral("SqlText"))->AsString();
        sql.replace(QStringLiteral("%s"), QString());
        const QByteArray rendered = db.Dialect().Render(sql).toUtf8();
        double best[2] = {1e300, 1e300};
        qint64 checks[2] = {0, 0};
        raw(rendered); // warm the caches
        // Rounds alternate so that a busy machine slows both alike.
        for (int round = 0; round < kRounds; ++round) {
            best[0] = std::min(best[0], TimedMs(
                                            [&] {
                                                counts.CountBy(TCountSet::kHouses, topic);
                                                return counts.Total();
                                            },
                                            checks[0]));
            best[1] = std::min(best[1], TimedMs([&] { return raw(rendered); }, checks[1]));
        }
        if (checks[0] != checks[1])
            qFatal("%s: %lld counted, %lld by the engine", qPrintable(topic),
                   static_cast<long long>(checks[0]), static_cast<long long>(checks[1]));
        const double ratio = best[0] / best[1];
        worst = std::max(worst, ratio);
        std::printf("%-8s %3d groups  CountBy %7.1f ms  %s %7.1f ms\n", qPrintable(topic),
                    counts.DataSet()->RecordCount(), best[0], engine, best[1]);
        std::printf("CountBy / %s (%s)  %8.2f  (goal <= 1.50)\n", engine, qPrintable(topic), ratio);
    }
    return worst;
}

// Runs one statement through libpq and returns the sum of its second column.
qint64 PqCount(PGconn* conn, const QByteArray& sql) {
    PGresult* r = PQexec(conn, sql.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        qFatal("libpq: %s", PQerrorMessage(conn));
    qint64 total = 0;
    for (int row = 0; row < PQntuples(r); ++row) {
        (void)QString::fromUtf8(PQgetvalue(r, row, 0)); // the group as text
        total += QByteArray(PQgetvalue(r, row, 1)).toLongLong();
    }
    PQclear(r);
    return total;
}

PGconn* PqConnect(const QByteArray& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) != CONNECTION_OK)
        qFatal("libpq: %s", PQerrorMessage(conn));
    return conn;
}

void PqRun(PGconn* conn, const QByteArray& sql) {
    PGresult* r = PQexec(conn, sql.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        qFatal("libpq: %s", PQerrorMessage(conn));
    PQclear(r);
}

// The same houses made on the server by one statement, counted the same way.
void ServerBench(const QString& settings) {
    QHash<QString, QString> s;
    for (const QString& part : settings.split(u' ', Qt::SkipEmptyParts))
        s.insert(part.section(u'=', 0, 0), part.section(u'=', 1));
    const QString name =
        QStringLiteral("orbel_bench_stat_%1").arg(QCoreApplication::applicationPid());
    PGconn* admin = PqConnect(settings.toUtf8());
    PqRun(
        admin,
        QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(name).toUtf8());
    QString conninfo = settings;
    conninfo.replace(QRegularExpression(QStringLiteral("dbname=\\S+")),
                     QStringLiteral("dbname=") + name);
    if (!conninfo.contains(QStringLiteral("dbname=")))
        conninfo += QStringLiteral(" dbname=") + name;
    TDatabase& db = DbConnection();
    try {
        if (!db.Connect(QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=%2;Initial "
                                       "Catalog=%3;Data Source=%4,%5")
                            .arg(s.value(QStringLiteral("user")),
                                 s.value(QStringLiteral("password")), name,
                                 s.value(QStringLiteral("host"), QStringLiteral("localhost")),
                                 s.value(QStringLiteral("port"), QStringLiteral("5432")))))
            qFatal("cannot connect to %s", qPrintable(name));
        TSchema::Create(db);
        PGconn* conn = PqConnect(conninfo.toUtf8());
        QElapsedTimer fill;
        fill.start();
        PqRun(conn,
              QStringLiteral(
                  "insert into house(Id, IsRecycle, Code, District, DealType, State, "
                  "ComeFrom, Purpose, HouseType, Addor, Broker, AddTime) "
                  "select g, case when g % 50 = 0 then 1 else 0 end, 'FY' || g, "
                  "'第' || (((g * 7) % 40 + g % 3) % 40 + 1) || '区', "
                  "(array['出售','出租','租售'])[g % 3 + 1], "
                  "case when g % 13 = 0 then null when g % 5 = 0 then '已售' else '正常' end, "
                  "'上门', '自住', '住宅', 'sa', 'broker' || (g % 25), "
                  "timestamp '2012-07-01 10:00:00' + (g % 28) * interval '1 day' "
                  "from generate_series(1, %1) g")
                  .arg(kHouses)
                  .toUtf8());
        PqRun(conn, "analyze house");
        std::printf("filled %d houses on the server in %.0f ms\n", kHouses,
                    fill.nsecsElapsed() / 1e6);
        const double worst =
            CompareTopics("libpq", db, [&](const QByteArray& sql) { return PqCount(conn, sql); });
        std::printf("worst CountBy / libpq        %8.2f  (goal <= 1.50)\n", worst);
        PQfinish(conn);
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
    }
    db.Close();
    PqRun(admin, QStringLiteral("drop database if exists %1").arg(name).toUtf8());
    PQfinish(admin);
}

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
        QElapsedTimer fill;
        fill.start();
        FillHouses(file, kHouses);
        Spread(file);
        std::printf("filled %d houses in %.0f ms\n", kHouses, fill.nsecsElapsed() / 1e6);
        db.SetConnected(true);

        sqlite3* raw = nullptr;
        Check(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), raw,
              "open");
        const double worst = CompareTopics(
            "sqlite3", db, [&](const QByteArray& sql) { return SqliteCount(raw, sql); });
        TCountSet counts;
        // A count with both days, the to day taken whole.
        const QDate from(2012, 7, 3), to(2012, 7, 20);
        qint64 bounded = 0;
        const double ms = TimedMs(
            [&] {
                counts.CountBy(TCountSet::kHouses, QStringLiteral("区域"), from, to);
                return counts.Total();
            },
            bounded);
        std::printf("区域 from %s to %s: %lld houses in %.1f ms\n",
                    qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)),
                    static_cast<long long>(bounded), ms);
        std::printf("worst CountBy / sqlite3      %8.2f  (goal <= 1.50)\n", worst);
        sqlite3_close(raw);
        db.Close();
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    const QString server = qEnvironmentVariable("ORBEL_TEST_PG");
    if (!server.isEmpty())
        ServerBench(server);
    return 0;
}

// The list searches and matches on a large agency: 200,000 houses and 100,000
// clients. Each search runs through its record set (FindHouses, FindClients,
// MatchClients, MatchHouses) and the very statement it ran, with the same values,
// is stepped through the raw engine in the same run: the sqlite3 C API on a
// generated SQLite file and, when ORBEL_TEST_PG names a PostgreSQL server
// ("host=… port=… user=… dbname=…"), libpq on a throw-away database of that
// server holding the same rows. Unlimited searches are also compared with a plain
// forward-only QSqlQuery loop. Prints the best of several rounds, the ratios and
// each statement's query plan. The loose matches (exact matches and the nearest
// misses within the margins) are timed against the exact matches they extend.

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/records/ClientMatches.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseMatches.h"
#include "core/records/HouseSet.h"
#include "core/records/Schema.h"
#include "core/records/SearchBuilder.h"

#include "BenchData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// ORBEL_BENCH_ROWS (houses; clients are half) and ORBEL_BENCH_ROUNDS shrink the
// run for a profiler.
int Setting(const char* name, int fallback) {
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}
const int kHouses = Setting("ORBEL_BENCH_ROWS", 200000);
const int kClients = kHouses / 2;
const int kRounds = Setting("ORBEL_BENCH_ROUNDS", 5);

// ORBEL_BENCH_ONLY runs only the searches whose name holds it, for a profiler.
bool Chosen(const char* name) {
    const QByteArray only = qgetenv("ORBEL_BENCH_ONLY");
    return only.isEmpty() || QByteArray(name).contains(only);
}

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("%s: %s", what, sqlite3_errmsg(db));
}

// A statement as the data layer sends it: rendered for the engine, with '?' for
// each placeholder and the values in their order, as the engine stores them.
struct TStatement {
    QString sql;
    QVariantList values;
};

// One search: runs its record set and returns the number of rows read. `params`
// are the values the search binds, by name, for stepping its statement raw.
struct TSearch {
    const char* name;
    bool limited; // at most 50 rows
    std::function<int()> run;
    TRecordSet* set;
    TDBParameters params;
};

// The statement the search's record set ran, with the search's values in the
// order of its placeholders.
TStatement StatementOf(const TSearch& search) {
    TDatabase& db = search.set->Database();
    const TPositionalSql positional = ToPositional(db.Dialect().Render(search.set->SqlText()));
    TStatement st{positional.sql, {}};
    for (const QString& name : positional.names) {
        const auto p =
            std::find_if(search.params.begin(), search.params.end(), [&](const TDBParameter& p) {
                return p.Name.compare(name, Qt::CaseInsensitive) == 0;
            });
        if (p == search.params.end())
            qFatal("%s: no value for %s", search.name, qPrintable(name));
        st.values << db.Dialect().BindValue(p->Value);
    }
    return st;
}

// ---- the embedded engine -------------------------------------------------

sqlite3_stmt* SqlitePrepare(sqlite3* db, const QByteArray& sql, const QVariantList& values) {
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr), db, "prepare");
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                   v.typeId() == QMetaType::Bool) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    return st;
}

// Steps the statement, reading every value as the record set does (texts as
// UTF-16), and returns the number of rows.
int SqliteRows(sqlite3* db, const TStatement& s) {
    sqlite3_stmt* st = SqlitePrepare(db, s.sql.toUtf8(), s.values);
    const int columns = sqlite3_column_count(st);
    int rows = 0;
    qint64 seen = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                seen += sqlite3_column_int64(st, c) != 0;
                break;
            case SQLITE_FLOAT:
                seen += sqlite3_column_double(st, c) != 0;
                break;
            case SQLITE_TEXT:
                seen += sqlite3_column_bytes16(st, c) > 0 && sqlite3_column_text16(st, c);
                break;
            case SQLITE_BLOB:
                seen += sqlite3_column_bytes(st, c);
                break;
            default:
                break;
            }
        }
    }
    Check(rc, db, "step");
    sqlite3_finalize(st);
    return seen >= 0 ? rows : -1;
}

QStringList SqlitePlan(sqlite3* db, const TStatement& s) {
    sqlite3_stmt* st = SqlitePrepare(db, "explain query plan " + s.sql.toUtf8(), s.values);
    QStringList lines;
    while (sqlite3_step(st) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
}

// ---- the server engine ---------------------------------------------------

// '?' placeholders as libpq's $1, $2, … (none stand inside quotes in these
// statements, but quoted text is passed over all the same).
QByteArray Numbered(const QString& sql) {
    QString out;
    bool quoted = false;
    int n = 0;
    for (const QChar ch : sql) {
        if (ch == u'\'')
            quoted = !quoted;
        if (ch == u'?' && !quoted)
            out += QStringLiteral("$%1").arg(++n);
        else
            out += ch;
    }
    return out.toUtf8();
}

PGresult* PqExec(PGconn* conn, const QByteArray& sql, const QVariantList& values) {
    std::vector<QByteArray> texts;
    std::vector<const char*> params;
    for (const QVariant& v : values)
        texts.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
    for (size_t i = 0; i < texts.size(); ++i)
        params.push_back(values[int(i)].isNull() ? nullptr : texts[i].constData());
    PGresult* r = PQexecParams(conn, sql.constData(), int(params.size()), nullptr, params.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        qFatal("libpq: %s", PQerrorMessage(conn));
    return r;
}

// Runs the statement and reads every value as text, as the driver hands them on.
int PqRows(PGconn* conn, const TStatement& s) {
    PGresult* r = PqExec(conn, Numbered(s.sql), s.values);
    const int rows = PQntuples(r);
    const int columns = PQnfields(r);
    qint64 seen = 0;
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            if (!PQgetisnull(r, row, c))
                seen += QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)).size();
        }
    }
    PQclear(r);
    return seen >= 0 ? rows : -1;
}

QStringList PqPlan(PGconn* conn, const TStatement& s) {
    PGresult* r = PqExec(conn, "explain " + Numbered(s.sql), s.values);
    QStringList lines;
    for (int row = 0; row < PQntuples(r); ++row)
        lines << QString::fromUtf8(PQgetvalue(r, row, 0));
    PQclear(r);
    return lines;
}

PGconn* PqConnect(const QByteArray& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) != CONNECTION_OK)
        qFatal("libpq: %s", PQerrorMessage(conn));
    return conn;
}

void PqRun(PGconn* conn, const QByteArray& sql) {
    PQclear(PqExec(conn, sql, {}));
}

// Copies one table of the generated file to the server with COPY, in text form.
void CopyTable(sqlite3* from, PGconn* to, const char* table) {
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(from, QByteArray("select * from ") + table, -1, &st, nullptr), from,
          "prepare");
    const int columns = sqlite3_column_count(st);
    QByteArrayList names;
    for (int c = 0; c < columns; ++c)
        names << sqlite3_column_name(st, c);
    PGresult* start =
        PQexec(to, ("copy " + QByteArray(table) + "(" + names.join(',') + ") from stdin").data());
    if (PQresultStatus(start) != PGRES_COPY_IN)
        qFatal("libpq: %s", PQerrorMessage(to));
    PQclear(start);
    QByteArray line;
    while (sqlite3_step(st) == SQLITE_ROW) {
        line.clear();
        for (int c = 0; c < columns; ++c) {
            if (c)
                line += '\t';
            if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                line += "\\N";
                continue;
            }
            QByteArray value(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            value.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n");
            line += value.replace('\r', "\\r");
        }
        line += '\n';
        if (PQputCopyData(to, line.constData(), int(line.size())) != 1)
            qFatal("libpq: %s", PQerrorMessage(to));
    }
    sqlite3_finalize(st);
    if (PQputCopyEnd(to, nullptr) != 1)
        qFatal("libpq: %s", PQerrorMessage(to));
    PGresult* r;
    while ((r = PQgetResult(to)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            qFatal("libpq: %s", PQerrorMessage(to));
        PQclear(r);
    }
}

// ---- timing --------------------------------------------------------------

double TimedMs(const std::function<int()>& run, int& rows) {
    QElapsedTimer t;
    t.start();
    rows = run();
    return t.nsecsElapsed() / 1e6;
}

// The statement through a forward-only QSqlQuery, every value read.
int QueryLoopRows(TDatabase& db, const TStatement& s) {
    QSqlQuery q(db.EnsureOpen());
    q.setForwardOnly(true);
    if (!q.prepare(s.sql))
        qFatal("prepare failed");
    for (int i = 0; i < s.values.size(); ++i)
        q.bindValue(i, s.values[i]);
    if (!q.exec())
        qFatal("query failed");
    const int columns = q.record().count();
    int rows = 0;
    qint64 seen = 0;
    while (q.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            seen += q.value(c).isNull() ? 0 : 1;
    }
    return seen >= 0 ? rows : -1;
}

// The searches of one engine's run, with their goals.
struct TEngineRun {
    const char* engine;
    std::function<int(const TStatement&)> raw;
    std::function<QStringList(const TStatement&)> plan;
};

// Times each search against the raw engine (and, for unlimited ones, a QSqlQuery
// loop); rounds alternate so a busy machine slows all alike. Returns the number
// of goals missed.
int Compare(TDatabase& db, const TEngineRun& run, const std::vector<TSearch>& searches) {
    int missed = 0;
    for (const TSearch& search : searches) {
        if (!Chosen(search.name))
            continue;
        int rows[3] = {0, 0, 0};
        search.run(); // warm the caches and learn the statement
        const TStatement st = StatementOf(search);
        const std::function<int()> ways[3] = {search.run, [&] { return run.raw(st); },
                                              [&] { return QueryLoopRows(db, st); }};
        double best[3] = {1e300, 1e300, 1e300};
        for (int round = 0; round < kRounds; ++round) {
            for (int w = 0; w < 3; ++w) {
                // Only the search is timed: the rows of the last one are freed before.
                search.set->Close();
                best[w] = std::min(best[w], TimedMs(ways[w], rows[w]));
            }
        }
        if (rows[0] != rows[1] || rows[0] != rows[2])
            qFatal("%s: %d rows in the record set, %d through %s, %d through QSqlQuery",
                   search.name, rows[0], rows[1], run.engine, rows[2]);
        std::printf("\n%s: %d rows\n  %s\n", search.name, rows[0], qPrintable(st.sql));
        for (const QString& line : run.plan(st))
            std::printf("  plan: %s\n", qPrintable(line));
        std::printf("  record set %8.2f ms  %s %8.2f ms  QSqlQuery %8.2f ms\n", best[0], run.engine,
                    best[1], best[2]);
        const double ratio = best[0] / best[1];
        if (search.limited) {
            std::printf("%s / %s  %8.2f  (goal <= 1.50)\n", search.name, run.engine, ratio);
            missed += ratio > 1.5;
        } else {
            const double loop = best[0] / best[2];
            std::printf("%s / %s  %8.2f\n", search.name, run.engine, ratio);
            std::printf("%s / QSqlQuery  %8.2f  (goal <= 1.30)\n", search.name, loop);
            missed += loop > 1.3;
        }
    }
    return missed;
}

// Each loose match against its exact match, through the same record set, with
// the default margins and every district taken (the most rows to weigh): at most
// twice the time. Returns the number of goals missed.
int CompareLoose() {
    THouseMatches houses;
    TClientMatches clients;
    TMatchMargins margins;
    margins.IgnoreDistrict = true;
    const TMatchWish wish{2, 3, 80, 120, 1000000, 2000000, QStringLiteral("南区")};
    const TMatchOffer offer{3, 100, 1500000, 3000, QStringLiteral("南区")};
    struct TPair {
        const char* name;
        TRecordSet* set;
        std::function<int()> exact;
        std::function<int()> loose;
    };
    const TPair pairs[] = {
        {"MatchHouses", &houses,
         [&] { return houses.MatchHouses(2, 3, 80, 120, 1000000, 2000000); },
         [&] { return houses.MatchLoose(wish, margins); }},
        {"MatchClients", &clients, [&] { return clients.MatchClients(3, 100, 1500000, 3000); },
         [&] { return clients.MatchLoose(offer, margins); }},
    };
    int missed = 0;
    for (const TPair& pair : pairs) {
        if (!Chosen("loose"))
            continue;
        int rows[2] = {pair.exact(), pair.loose()}; // warm the caches
        double best[2] = {1e300, 1e300};
        for (int round = 0; round < kRounds; ++round) {
            for (int w = 0; w < 2; ++w) {
                pair.set->Close();
                best[w] = std::min(best[w], TimedMs(w ? pair.loose : pair.exact, rows[w]));
            }
        }
        std::printf("\n%s loose: %d rows (exact %d)\n  exact %8.2f ms  loose %8.2f ms\n", pair.name,
                    rows[1], rows[0], best[0], best[1]);
        const double ratio = best[1] / best[0];
        std::printf("%s loose / %s  %8.2f  (goal <= 2)\n", pair.name, pair.name, ratio);
        missed += ratio > 2;
    }
    return missed;
}

std::vector<TSearch> Searches(THouseSet& houses, TClientSet& clients) {
    auto find = [&houses](std::function<void(THouseCriteria&)> set) {
        return [&houses, set] {
            THouseCriteria c;
            set(c);
            houses.FindHouses(c);
            return houses.DataSet()->RecordCount();
        };
    };
    auto p = [](const char* name, const QVariant& value) {
        return Param(QString::fromLatin1(name), value);
    };
    return {
        {"FindHouses (no criterion)", true, find([](THouseCriteria&) {}), &houses, {}},
        {"FindHouses (district)",
         true,
         find([](THouseCriteria& c) { c.District = QStringLiteral("南区"); }),
         &houses,
         {p("District", QStringLiteral("南区"))}},
        {"FindHouses (HouseName)",
         true,
         find([](THouseCriteria& c) { c.HouseName = QStringLiteral("花园3"); }),
         &houses,
         {p("HouseName", TSearchBuilder::Contains(QStringLiteral("花园3")))}},
        {"FindHouses (price, rooms)",
         true,
         find([](THouseCriteria& c) {
             c.FundFrom = 100;
             c.FundTo = 120;
             c.Room = 3;
         }),
         &houses,
         {p("FundFrom", 100.0), p("FundTo", 120.0), p("Room", 3)}},
        {"FindClients (price)",
         false,
         [&clients] {
             TClientCriteria c;
             c.Price = 1500000;
             clients.FindClients(c);
             return clients.DataSet()->RecordCount();
         },
         &clients,
         {p("Price", 1500000.0)}},
        // A three-room flat of 100 m² for 1.5 million yuan or 3,000 yuan a month.
        {"MatchClients",
         false,
         [&clients] { return clients.MatchClients(3, 100, 1500000, 3000); },
         &clients,
         {p("Room1", 3), p("Room2", 3), p("Area1", 100.0), p("Area2", 100.0), p("Fund1", 1500000.0),
          p("Fund2", 1500000.0), p("RentFund1", 3000.0), p("RentFund2", 3000.0)}},
        // Two or three rooms, 80 to 120 m², 1 to 2 million yuan (100 to 200 in the
        // listings' 10,000 yuan).
        {"MatchHouses",
         false,
         [&houses] { return houses.MatchHouses(2, 3, 80, 120, 1000000, 2000000); },
         &houses,
         {p("Room1", 2), p("Room2", 3), p("Area1", 80.0), p("Area2", 120.0), p("Fund1", 100.0),
          p("Fund2", 200.0), p("RentFund1", 1000000.0), p("RentFund2", 2000000.0)}},
    };
}

int SqliteBench(const QString& file) {
    sqlite3* raw = nullptr;
    Check(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), raw,
          "open");
    THouseSet houses;
    TClientSet clients;
    const TEngineRun run{"sqlite3", [raw](const TStatement& s) { return SqliteRows(raw, s); },
                         [raw](const TStatement& s) { return SqlitePlan(raw, s); }};
    std::printf("=== SQLite\n");
    int missed = Compare(DbConnection(), run, Searches(houses, clients));
    missed += CompareLoose();
    sqlite3_close(raw);
    return missed;
}

// The same rows on a throw-away database of the server, searched the same way.
int ServerBench(const QString& settings, const QString& file) {
    QHash<QString, QString> s;
    for (const QString& part : settings.split(u' ', Qt::SkipEmptyParts))
        s.insert(part.section(u'=', 0, 0), part.section(u'=', 1));
    const QString name =
        QStringLiteral("orbel_bench_search_%1").arg(QCoreApplication::applicationPid());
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
    int missed = 0;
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
        sqlite3* from = nullptr;
        Check(sqlite3_open_v2(file.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr),
              from, "open");
        QElapsedTimer fill;
        fill.start();
        CopyTable(from, conn, "house");
        CopyTable(from, conn, "client");
        sqlite3_close(from);
        PqRun(conn, "analyze house");
        PqRun(conn, "analyze client");
        std::printf("\n=== PostgreSQL: copied the rows to the server in %.0f ms\n",
                    fill.nsecsElapsed() / 1e6);
        {
            THouseSet houses;
            TClientSet clients;
            const TEngineRun run{"libpq", [conn](const TStatement& st) { return PqRows(conn, st); },
                                 [conn](const TStatement& st) { return PqPlan(conn, st); }};
            missed = Compare(db, run, Searches(houses, clients));
        }
        missed += CompareLoose();
        PQfinish(conn);
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        ++missed;
    }
    db.Close();
    PqRun(admin, QStringLiteral("drop database if exists %1").arg(name).toUtf8());
    PQfinish(admin);
    return missed;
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
    int missed = 0;
    try {
        TSchema::Create(db);
        db.Close();
        QElapsedTimer fill;
        fill.start();
        FillHouses(file, kHouses);
        FillClients(file, kClients);
        std::printf("filled %d houses and %d clients in %.0f ms\n", kHouses, kClients,
                    fill.nsecsElapsed() / 1e6);
        db.SetConnected(true);
        missed += SqliteBench(file);
        db.Close();
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    const QString server = qEnvironmentVariable("ORBEL_TEST_PG");
    if (!server.isEmpty())
        missed += ServerBench(server, file);
    std::printf("\ngoals missed: %d\n", missed);
    return 0;
}

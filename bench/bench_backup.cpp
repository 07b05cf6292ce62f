// Backup and restore of a 200,000-house database. Embedded engine: the program's
// backup (page copy, checksums, verification) against VACUUM INTO of the same file.
// Server engine (when ORBEL_TEST_PG names a server): the program's backup against
// pg_dump -Fc of the same database. Restores against the backup of the same engine.
// Prints the best of several rounds of each. The machine the bench runs on may be
// shared, so processor time (of this process and of the programs it runs) is
// compared; wall time is printed beside it.

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupFile.h"
#include "core/maintenance/BackupWriter.h"
#include "core/maintenance/Restorer.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/Schema.h"

#include "BenchData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Builds a SQLite file of kHouses generated houses and times the program's backup writer against
// VACUUM INTO of that file. It then times the backup's verification steps on their own and the
// restore into a second file. If ORBEL_TEST_PG is set, it creates a throwaway PostgreSQL database
// named after the process id and fills it by restoring the embedded backup. It then times pg_dump
// against the server backup, verify and restore, and drops the database. Every measurement goes
// through Best, and each printed ratio divides the program's processor time by that of its
// comparison.
int Setting(const char* name, int fallback) {
    // An unset, non-numeric, zero or negative variable reads as 0 or below, so the fallback is
    // taken; ORBEL_BENCH_ROWS=abc gives 200000.
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}
const int kHouses = Setting("ORBEL_BENCH_ROWS", 200000);
const int kRounds = Setting("ORBEL_BENCH_ROUNDS", 3);

// Processor time (user and system) of this process and of its waited-for
// children, in seconds.
double CpuSeconds() {
    double seconds = 0;
    // RUSAGE_CHILDREN is added so that pg_dump runs count, but only once they have been waited
    // for.
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        // Microseconds are summed before dividing: 700000 user plus 600000 system gives 1.3 s.
        seconds += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

struct TTiming {
    // Starts huge so that the first round's time always replaces it.
    double cpu = 1e99;
    double wall = 1e99;
};

// Processor and wall minima are kept separately, so they may come from different rounds; both are
// differences of cumulative counters taken around one call.
TTiming Best(const std::function<void()>& run) {
    TTiming best;
    for (int r = 0; r < kRounds; ++r) {
        const double cpu = CpuSeconds();
        QElapsedTimer t;
        t.start();
        run();
        best.wall = std::min(best.wall, t.nsecsElapsed() / 1e9);
        best.cpu = std::min(best.cpu, CpuSeconds() - cpu);
    }
    return best;
}

void Connect(TDatabase& db, const QString& conn) {
    // Set before Connect so that a missing SQLite file is created rather than refused.
    db.SetCreateMissingFile(true);
    if (!db.Connect(conn))
        qFatal("cannot connect %s", qPrintable(conn));
}

void VacuumInto(const QString& source, const QString& target) {
    // VACUUM INTO fails when the target already exists with content, so each round removes the
    // last round's copy.
    QFile::remove(target);
    sqlite3* db = nullptr;
    sqlite3_open_v2(source.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &st, nullptr);
    const QByteArray name = target.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the name, so the QByteArray need only outlive the bind.
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("vacuum into: %s", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// PRAGMA integrity_check of a database file, on a connection of its own with
// the memory settings the backup's own verification uses.
void IntegrityCheck(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("open: %s", sqlite3_errmsg(db));
    // A negative cache_size is in KiB, so -65536 is 64 MiB; mmap allows up to 1 GiB.
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    // Only the first result row is read; anything but a single "ok" aborts.
    if (sqlite3_step(st) != SQLITE_ROW ||
        qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") != 0)
        qFatal("integrity check failed");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A line without a goal: what one step the backup must take costs alone.
void Floor(const char* what, const TTiming& step, const TTiming& raw) {
    // The ratio is processor time only: 0.4 s against 0.8 s prints 0.50.
    std::printf("%-38s %8.3f s / %8.3f s = %6.2f\n", what, step.cpu, raw.cpu, step.cpu / raw.cpu);
}

QHash<QString, QString> PgSettings() {
    QHash<QString, QString> s;
    // The variable holds space-separated key=value pairs. section(u'=', 1) keeps everything after
    // the first '=', so "host=db port=5433 user=bench" gives three entries.
    for (const QString& part :
         qEnvironmentVariable("ORBEL_TEST_PG").split(u' ', Qt::SkipEmptyParts))
        s.insert(part.section(u'=', 0, 0), part.section(u'=', 1));
    return s;
}

void Report(const char* what, const TTiming& mine, const TTiming& raw, double goal) {
    // Wall time is printed for reference; the goal applies to the processor ratio on the next
    // line.
    std::printf("%-38s wall %8.3f s / %8.3f s\n", what, mine.wall, raw.wall);
    std::printf("%-38s %8.3f s / %8.3f s = %6.2f  (goal <= %.2f)\n", what, mine.cpu, raw.cpu,
                mine.cpu / raw.cpu, goal);
    // Flushed so the lines appear before any output of later child programs.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.db"));
    try {
        {
            // Settings are installed, and the connection closed, before FillHouses writes the
            // houses into the same file.
            TDatabase db;
            Connect(db, QStringLiteral("Provider=SQLite;Data Source=%1;").arg(source));
            TDeliveredDatabase::InstallSettings(db);
            db.Close();
        }
        FillHouses(source, kHouses);
        std::printf("houses: %d, file %.1f MB\n", kHouses, QFile(source).size() / 1048576.0);

        TDatabase db;
        Connect(db, QStringLiteral("Provider=SQLite;Data Source=%1;").arg(source));
        const QString bak = dir.filePath(QStringLiteral("embedded.bak"));
        const TTiming vacuum =
            Best([&] { VacuumInto(source, dir.filePath(QStringLiteral("vacuum.db"))); });
        // Each round overwrites embedded.bak, and the restores below read that last copy.
        const TTiming backup = Best([&] { TBackupWriter(db).Write(bak); });
        Report("embedded backup / VACUUM INTO", backup, vacuum, 1.5);
        // The verification the backup owes before it says it succeeded, each step
        // alone: the integrity check of the written file, and the whole verify.
        const TTiming check =
            Best([&] { IntegrityCheck(dir.filePath(QStringLiteral("vacuum.db"))); });
        Floor("integrity_check alone / VACUUM INTO", check, vacuum);
        const TTiming verify = Best([&] { TBackupFile::Verify(bak); });
        Floor("verify of the backup alone / VACUUM INTO", verify, vacuum);

        TDatabase target;
        Connect(target, QStringLiteral("Provider=SQLite;Data Source=%1;")
                            .arg(dir.filePath(QStringLiteral("target.db"))));
        // The schema is created once; every restore round writes into this same target.
        TSchema::Create(target);
        const TTiming restore = Best([&] { TRestorer(target).Restore(bak); });
        Report("embedded restore / backup", restore, backup, 3.0);

        const auto pg = PgSettings();
        if (pg.isEmpty()) {
            std::printf("server engine: ORBEL_TEST_PG not set, skipped\n");
            return 0;
        }
        // The process id keeps concurrent runs from sharing a database.
        const QString name =
            QStringLiteral("orbel_bench_backup_%1").arg(QCoreApplication::applicationPid());
        {
            QSqlDatabase admin =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
            admin.setHostName(pg.value(QStringLiteral("host")));
            admin.setPort(pg.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
            admin.setUserName(pg.value(QStringLiteral("user")));
            admin.setDatabaseName(pg.value(QStringLiteral("dbname"), QStringLiteral("postgres")));
            if (!admin.open())
                qFatal("cannot reach the server");
            // Using template0 lets UTF8 be chosen whatever encoding template1 has.
            QSqlQuery(admin).exec(
                QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(name));
        }
        TDatabase server;
        Connect(
            server,
            QStringLiteral(
                "Provider=PostgreSQL;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=;")
                .arg(pg.value(QStringLiteral("host")),
                     pg.value(QStringLiteral("port"), QStringLiteral("5432")), name,
                     pg.value(QStringLiteral("user"))));
        // The server gets the same houses by restoring the embedded backup; vacuum analyze then
        // refreshes its statistics before the timings.
        TRestorer(server).Restore(bak);
        QSqlQuery(server.EnsureOpen()).exec(QStringLiteral("vacuum analyze"));
        const QString dump = dir.filePath(QStringLiteral("dump.fc"));
        // A fixed install path is preferred; otherwise pg_dump is looked up on PATH.
        const QString pgDump = QFile::exists(QStringLiteral("/usr/lib/postgresql/15/bin/pg_dump"))
                                   ? QStringLiteral("/usr/lib/postgresql/15/bin/pg_dump")
                                   : QStringLiteral("pg_dump");
        const TTiming pgdump = Best([&] {
            QProcess p;
            p.start(pgDump,
                    {QStringLiteral("-Fc"), QStringLiteral("-h"), pg.value(QStringLiteral("host")),
                     QStringLiteral("-p"), pg.value(QStringLiteral("port"), QStringLiteral("5432")),
                     QStringLiteral("-U"), pg.value(QStringLiteral("user")), QStringLiteral("-f"),
                     dump, name});
            // Waiting without a timeout is what makes pg_dump's processor time show up under
            // RUSAGE_CHILDREN.
            if (!p.waitForFinished(-1) || p.exitCode() != 0)
                qFatal("pg_dump failed: %s", p.readAllStandardError().constData());
        });
        const QString serverBak = dir.filePath(QStringLiteral("server.bak"));
        const TTiming serverBackup = Best([&] { TBackupWriter(server).Write(serverBak); });
        Report("server backup / pg_dump -Fc", serverBackup, pgdump, 1.5);
        const TTiming serverVerify = Best([&] { TBackupFile::Verify(serverBak); });
        Floor("verify of the backup alone / pg_dump", serverVerify, pgdump);
        // The restore writes back into the database the backup was taken from.
        const TTiming serverRestore = Best([&] { TRestorer(server).Restore(serverBak); });
        Report("server restore / backup", serverRestore, serverBackup, 3.0);
        // PostgreSQL refuses to drop a database that has open connections, so the program's own
        // connection is closed first.
        server.Close();
        QSqlQuery(QSqlDatabase::database(QStringLiteral("admin")))
            .exec(QStringLiteral("drop database %1").arg(name));
    } catch (const EOrbelError& e) {
        // Program errors end the bench through qFatal, which aborts instead of returning.
        qFatal("%s", qPrintable(e.Message()));
    }
    return 0;
}

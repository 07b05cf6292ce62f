/*
 * Provides test databases on SQLite and, when ORBEL_TEST_PG is set, on a PostgreSQL test server.
 * RunOnEngines runs a whole test object once per engine and sets the engine that NewDatabaseString
 * and FreshDatabase read. FreshDatabase connects the shared connection to a new database and fills
 * it with the requested content. All names come from one atomic counter, so no two calls in a
 * process get the same file or database. Server databases made with a locale are remembered and
 * dropped after the last engine.
 */
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// RunOnEngines sets this before each engine's pass.
TTestEngine g_current;
QAtomicInt g_counter;
QStringList g_serverDatabases; // made on the test server, dropped at the end

// ORBEL_TEST_PG is read as space-separated key=value pairs, so "host=db user=t" gives host db and
// user t. Parts without '=', or starting with it, are skipped, and a repeated key keeps its last
// value.
QHash<QString, QString> PgSettings() {
    QHash<QString, QString> s;
    for (const QString& part :
         qEnvironmentVariable("ORBEL_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0)
            s.insert(part.left(eq), part.mid(eq + 1));
    }
    return s;
}

// One directory holds every SQLite test file of the process and is made on first use.
QTemporaryDir& TempDir() {
    static QTemporaryDir* dir = new QTemporaryDir;
    return *dir;
}

// Creates a database on the test server; false with the server's message when
// it refuses.
bool TryCreatePgDatabase(const QString& name, const QString& options, QString* error) {
    const auto s = PgSettings();
    // This named admin connection is reused across calls and is also the one DropServerDatabases
    // looks up.
    const QString admin = QStringLiteral("orbel-test-admin");
    {
        QSqlDatabase db = QSqlDatabase::contains(admin)
                              ? QSqlDatabase::database(admin)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), admin);
        db.setHostName(s.value(QStringLiteral("host"), QStringLiteral("localhost")));
        db.setPort(s.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
        db.setUserName(s.value(QStringLiteral("user")));
        db.setPassword(s.value(QStringLiteral("password")));
        db.setDatabaseName(s.value(QStringLiteral("dbname"), QStringLiteral("postgres")));
        // The connection is opened only once. An unreachable server ends the whole run instead of
        // failing single tests.
        if (!db.isOpen() && !db.open())
            qFatal("cannot reach the test server: %s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        // Copying template0 lets the encoding and locale options differ from those of the server's
        // default template.
        if (!q.exec(QStringLiteral("create database %1 encoding 'UTF8' template template0 %2")
                        .arg(name, options))) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

void CreatePgDatabase(const QString& name) {
    QString error;
    if (!TryCreatePgDatabase(name, QString(), &error))
        qFatal("cannot create a test database: %s", qPrintable(error));
}

QString PgConnectionString(const QString& name) {
    const auto s = PgSettings();
    return QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=%2;Initial Catalog=%3;Data "
                          "Source=%4,%5;Persist Security Info=False")
        .arg(s.value(QStringLiteral("user")), s.value(QStringLiteral("password")), name,
             s.value(QStringLiteral("host"), QStringLiteral("localhost")),
             s.value(QStringLiteral("port"), QStringLiteral("5432")));
}

void DropServerDatabases() {
    const QString admin = QStringLiteral("orbel-test-admin");
    if (g_serverDatabases.isEmpty() || !QSqlDatabase::contains(admin))
        return;
    QSqlQuery q(QSqlDatabase::database(admin));
    for (const QString& name : std::as_const(g_serverDatabases))
        q.exec(QStringLiteral("drop database if exists %1").arg(name));
    g_serverDatabases.clear();
}

} // namespace

QList<TTestEngine> TestEngines() {
    QList<TTestEngine> engines{{QStringLiteral("sqlite"), false}};
    if (!qEnvironmentVariable("ORBEL_TEST_PG").isEmpty())
        engines << TTestEngine{QStringLiteral("postgresql"), true};
    return engines;
}

const TTestEngine& CurrentEngine() {
    return g_current;
}

QString NewDatabaseString() {
    // fetchAndAddRelaxed returns the value from before the add, so the first file is test0.db.
    const int n = g_counter.fetchAndAddRelaxed(1);
    if (!g_current.server) {
        const QString file = QDir(TempDir().path()).filePath(QStringLiteral("test%1.db").arg(n));
        return QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=True")
            .arg(file);
    }
    const auto s = PgSettings();
    // For example, pid 4242 and n 3 give orbel_t4242_3, so concurrent test processes on one server
    // get distinct names.
    const QString name =
        QStringLiteral("orbel_t%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
    CreatePgDatabase(name);
    return QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=%2;Initial Catalog=%3;Data "
                          "Source=%4,%5;Persist Security Info=False")
        .arg(s.value(QStringLiteral("user")), s.value(QStringLiteral("password")), name,
             s.value(QStringLiteral("host"), QStringLiteral("localhost")),
             s.value(QStringLiteral("port"), QStringLiteral("5432")));
}

QString FreshDatabase(TTestContent content) {
    const QString conn = NewDatabaseString();
    TDatabase& db = DbConnection();
    // File creation is switched on only around this connect, so the new SQLite file can be made,
    // and is switched off again afterwards.
    db.SetCreateMissingFile(true);
    const bool ok = db.Connect(conn);
    db.SetCreateMissingFile(false);
    if (!ok)
        qFatal("cannot open the test database %s", qPrintable(conn));
    try {
        // Any other content value leaves the new database empty.
        if (content == TTestContent::Tables)
            TSchema::Create(db);
        else if (content == TTestContent::Delivered)
            TDeliveredDatabase::InstallSettings(db);
        else if (content == TTestContent::Demo)
            TDeliveredDatabase::InstallAll(db);
    } catch (const EOrbelError& e) {
        qFatal("cannot fill the test database: %s", qPrintable(e.Message()));
    }
    return conn;
}

int RunOnEngines(QObject* test, int argc, char** argv) {
    int failures = 0;
    for (const TTestEngine& engine : TestEngines()) {
        g_current = engine;
        std::fprintf(stdout, "=== engine: %s\n", qPrintable(engine.name));
        std::fflush(stdout);
        // Each qExec runs every test function of the object with the same arguments and returns
        // its failure count.
        failures += QTest::qExec(test, argc, argv);
        // The connection is closed after each pass, so the next engine starts without it.
        DbConnection().Close();
    }
    DropServerDatabases();
    return failures;
}

// Unlike NewDatabaseString, a refusal, such as for a locale the server lacks, returns an empty
// string instead of stopping the run.
QString NewServerDatabaseString(const QString& locale) {
    const QString name = QStringLiteral("orbel_t%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(g_counter.fetchAndAddRelaxed(1));
    QString error;
    if (!TryCreatePgDatabase(name, QStringLiteral("lc_collate '%1' lc_ctype '%1'").arg(locale),
                             &error))
        return QString();
    // Only databases made here are listed for DropServerDatabases.
    g_serverDatabases << name;
    return PgConnectionString(name);
}

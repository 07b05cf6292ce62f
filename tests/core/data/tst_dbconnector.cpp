/*
 * Tests how the shared connection is opened and brought to the latest delivered step.
 * TDatabaseConnector::Connect reads the configuration and tries the connection. Each failure is
 * shown through the messenger and then the configuration editor, and this loops until a connection
 * opens or the editor is cancelled. TScriptedEditor stands in for that editor. The helpers below
 * count indexes and starter templates, or wind a delivered database back to an older step so that
 * TryConnect or InstallSettings must run the missing steps. Each test gets a new home directory
 * through ORBEL_HOME, so files one test creates are not in the directory the next test uses.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/ConfigEditor.h"
#include "core/data/Configer.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/records/DatabaseConnector.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/Schema.h"
#include "core/records/SearchIndexes.h"
#include "core/reports/StarterReports.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Plays the operator in front of the configuration dialog: each showing runs the
// next scripted edit; with none left the operator cancels.
class TScriptedEditor : public TConfigEditor {
  public:
    TConfiger& Configer() override { return configer; }
    // Counts every showing. An empty script answers Cancel (false). Otherwise the next edit is
    // applied to the configuration and saved before OK (true) is answered.
    bool Execute() override {
        ++shown;
        if (edits.isEmpty())
            return false;
        edits.takeFirst()(configer);
        configer.SaveConfig();
        return true;
    }

    // The configuration the edits change and save; Configer() hands this same object to the
    // connector.
    TConfiger configer;
    QList<std::function<void(TConfiger&)>> edits;
    // Counts Execute calls, including the one that cancels.
    int shown = 0;
};

void WriteCfg(const QByteArray& bytes) {
    QFile file(TConfiger::FileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns column 0 of the first row, or -1 when the query gives no row.
int Count(TDatabase& db, const QString& sql, const TDBParameters& params = {}) {
    QSqlQuery query(db.EnsureOpen());
    db.Exec(query, sql, params);
    return query.next() ? query.value(0).toInt() : -1;
}

// The search indexes present, read from the engine's catalogue.
int SearchIndexCount(TDatabase& db) {
    // Each index adds 0 or 1, so the total equals Statements().size() only when every index
    // exists.
    int found = 0;
    for (const QString& sql : TSearchIndexes::Statements()) {
        // The index name is taken as the sixth space-separated word of its statement; LeaveAtStep
        // drops indexes by the same rule.
        const QString name = sql.section(u' ', 5, 5);
        // The server branch asks the pg_indexes view, the file branch sqlite_master.
        found += Count(db,
                       db.IsSqlServer()
                           ? QStringLiteral("select count(*) from pg_indexes where indexname=:Name")
                           : QStringLiteral("select count(*) from sqlite_master where "
                                            "type='index' and name=:Name"),
                       {Param(QStringLiteral("Name"), name)});
    }
    return found;
}

// Starter templates with a design, each counted once per copy in the database.
int DesignedStarterCount(TDatabase& db) {
    int found = 0;
    // A title stored twice adds 2. Comparing this with the number of templates and with the report
    // row count therefore catches copies as well as gaps.
    for (const TStarterReport& starter : TStarterReports::All())
        found += Count(db,
                       QStringLiteral("select count(*) from report where Title=:Title and "
                                      "Fr3File is not null"),
                       {Param(QStringLiteral("Title"), starter.title)});
    return found;
}

// Turns a delivered database back into one an older version left at `step`:
// without the starter templates and the search indexes.
void LeaveAtStep(TDatabase& db, int step) {
    // Empties report and drops every search index. It then writes step into Vint of the keyvalue
    // row with KeyId 9000, which the last check shows is where CurrentStep reads the step from.
    db.Execute(QStringLiteral("delete from report"));
    for (const QString& sql : TSearchIndexes::Statements())
        db.Execute(QStringLiteral("drop index ") + sql.section(u' ', 5, 5));
    db.Execute(QStringLiteral("update keyvalue set Vint=:Vint where KeyId=9000"),
               {Param(QStringLiteral("Vint"), step)});
    QCOMPARE(TDeliveredDatabase::CurrentStep(db), step);
}

} // namespace

class TstDbConnector : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;

  private slots:
    // Closing the shared connection first lets each test open its own database. The fresh home
    // directory is where the default orbel.db is expected.
    void init() {
        DbConnection().Close();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ORBEL_HOME", m_home->path().toLocal8Bit());
    }

    void missingDefaultFileIsCreatedWithDeliveredData() {
        // provideridx=1 with defaultCon=1 asks for the default database file, which does not exist
        // yet. The connector must create it without showing the editor or any message.
        WriteCfg("[db]\nprovideridx=1\ndefaultCon=1\n");
        TScriptedMessenger messenger;
        TScriptedEditor editor;
        QVERIFY(TDatabaseConnector(DbConnection()).Connect(editor));
        QCOMPARE(editor.shown, 0);
        QVERIFY(messenger.shown.isEmpty());
        QVERIFY(QFile::exists(m_home->filePath(QStringLiteral("orbel.db"))));
        QVERIFY(TSchema::Exists(DbConnection()));
        QCOMPARE(TDeliveredDatabase::CurrentStep(DbConnection()), TDeliveredDatabase::LatestStep());

        // The next start opens a file at the latest step as it is: rows taken out
        // of it are not delivered again.
        DbConnection().Execute(QStringLiteral("delete from keyvalue where KeyId<>9000"));
        DbConnection().Execute(QStringLiteral("delete from report"));
        // Closing makes the second Connect open the file afresh, as the next start of the program
        // would.
        DbConnection().Close();
        QVERIFY(TDatabaseConnector(DbConnection()).Connect(editor));
        QVERIFY(TSchema::Exists(DbConnection()));
        QVERIFY(messenger.shown.isEmpty());
        // Only the step row with KeyId 9000 is left. A count of 1 shows no settings were delivered
        // again, because the file was already at the latest step.
        ScratchSet().Open(QStringLiteral("select count(*) from keyvalue"));
        QCOMPARE(ScratchSet().DataSet()->Field(0)->AsInteger(), 1);
        ScratchSet().Close();
        QCOMPARE(Count(DbConnection(), QStringLiteral("select count(*) from report")), 0);
    }

    void olderDatabaseGetsTheNewSteps_data() {
        QTest::addColumn<int>("step");
        // The two starting steps lie on both sides of the step named in the row titles. Either way
        // the upgrade must reach the latest step with no house or client rows.
        QTest::newRow("before the demonstration") << 8;
        QTest::newRow("after the demonstration") << 10;
    }
    void olderDatabaseGetsTheNewSteps() {
        QFETCH(int, step);
        const QString conn = FreshDatabase(TTestContent::Delivered);
        TDatabase& db = DbConnection();
        LeaveAtStep(db, step);
        TScriptedMessenger messenger;
        // TryConnect is given the connection string itself, so no configuration file is needed.
        QVERIFY(TDatabaseConnector(db).TryConnect(conn));
        QVERIFY2(messenger.shown.isEmpty(), qPrintable(messenger.Last()));
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), TDeliveredDatabase::LatestStep());
        QCOMPARE(DesignedStarterCount(db), int(TStarterReports::All().size()));
        QCOMPARE(SearchIndexCount(db), int(TSearchIndexes::Statements().size()));
        // Upgrading never brings in the demonstration agency.
        QCOMPARE(Count(db, QStringLiteral("select count(*) from house")), 0);
        QCOMPARE(Count(db, QStringLiteral("select count(*) from client")), 0);
    }

    // A database that already had the first search indexes gets those of the
    // loose match from their own step.
    void laterIndexComesWithItsStep() {
        const QString conn = FreshDatabase(TTestContent::Delivered);
        TDatabase& db = DbConnection();
        // Dropping the two loose-match indexes and setting step 14 gives a database from before
        // their step. The final count shows that a later step creates exactly these two.
        db.Execute(QStringLiteral("drop index ix_house_fund_match"));
        db.Execute(QStringLiteral("drop index ix_house_rentfund_match"));
        db.Execute(QStringLiteral("update keyvalue set Vint=14 where KeyId=9000"));
        QCOMPARE(SearchIndexCount(db), int(TSearchIndexes::Statements().size()) - 2);
        TScriptedMessenger messenger;
        QVERIFY(TDatabaseConnector(db).TryConnect(conn));
        QVERIFY2(messenger.shown.isEmpty(), qPrintable(messenger.Last()));
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), TDeliveredDatabase::LatestStep());
        QCOMPARE(SearchIndexCount(db), int(TSearchIndexes::Statements().size()));
    }

    void failedStepStaysAtTheLastCompleteStep() {
        const QString conn = FreshDatabase(TTestContent::Delivered);
        TDatabase& db = DbConnection();
        // Step 11 comes next. With the report table gone, its templates cannot be written and the
        // upgrade stops there.
        LeaveAtStep(db, 10);
        // The templates of step 11 cannot be stored without their table.
        db.Execute(QStringLiteral("drop table report"));
        TScriptedMessenger messenger;
        // TryConnect still returns true: the failed step is reported in a single message, and the
        // connection stays usable.
        QVERIFY(TDatabaseConnector(db).TryConnect(conn));
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY2(messenger.Last().contains(QStringLiteral("数据库升级到第 11 步时失败, "
                                                          "数据库保持在第 10 步")),
                 qPrintable(messenger.Last()));
        // The step stays at 10, and the zero index count shows that no later step ran. No
        // transaction is left open.
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), 10);
        QCOMPARE(SearchIndexCount(db), 0);
        QVERIFY(!db.InTransaction());
        // The program goes on working on the database as it is.
        QCOMPARE(Count(db, QStringLiteral("select count(*) from options")), 48);
    }

    // Seats that start at the same moment on an older database run each step
    // once: every starter template is there once, and no seat sees an error.
    void seatsUpgradingAtOnceRunEachStepOnce() {
        const QString conn = FreshDatabase(TTestContent::Delivered);
        LeaveAtStep(DbConnection(), 8);
        // The shared connection is closed before the seats start, so during the race the seats
        // work through their own connections.
        DbConnection().Close();
        std::atomic<int> failures{0};
        std::atomic<int> ready{0};
        std::vector<std::thread> seats;
        constexpr int kSeats = 6;
        for (int i = 0; i < kSeats; ++i) {
            // Each seat opens its own TDatabase on its own thread.
            seats.emplace_back([&] {
                TDatabase seat;
                const bool connected = seat.Connect(conn);
                // Every seat counts itself ready even when its connection failed, so the spin-wait
                // always ends. All seats then call InstallSettings as close together as the
                // scheduler allows.
                ++ready;
                while (ready < kSeats)
                    std::this_thread::yield();
                if (!connected) {
                    ++failures;
                    return;
                }
                // An EOrbelError from any seat is logged and counted as a failure.
                try {
                    TDeliveredDatabase::InstallSettings(seat);
                } catch (const EOrbelError& e) {
                    qWarning("%s", qPrintable(e.Message()));
                    ++failures;
                }
            });
        }
        for (std::thread& t : seats)
            t.join();
        QCOMPARE(failures.load(), 0);
        TDatabase& db = DbConnection();
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), TDeliveredDatabase::LatestStep());
        QCOMPARE(DesignedStarterCount(db), int(TStarterReports::All().size()));
        // The report row count equals the number of templates, so no seat inserted a second copy.
        QCOMPARE(Count(db, QStringLiteral("select count(*) from report")),
                 int(TStarterReports::All().size()));
        QCOMPARE(SearchIndexCount(db), int(TSearchIndexes::Statements().size()));
    }

    void emptyDatabaseIsFilled() {
        // An existing database without tables: an empty file or server database.
        QString conn;
        // A server engine gets a new, empty database from NewDatabaseString.
        if (CurrentEngine().server) {
            conn = NewDatabaseString();
        } else {
            const QString file = m_home->filePath(QStringLiteral("empty.db"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A zero-byte file opens as an empty SQLite database, so the connector sees a database
            // without tables.
            f.close();
            conn = QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=True")
                       .arg(file);
        }
        TScriptedMessenger messenger;
        QVERIFY(TDatabaseConnector(DbConnection()).TryConnect(conn));
        QVERIFY(TSchema::Exists(DbConnection()));
        QCOMPARE(TDeliveredDatabase::CurrentStep(DbConnection()), TDeliveredDatabase::LatestStep());
        QVERIFY(messenger.shown.isEmpty());
    }

    void cancelEndsTheLoop() {
        TScriptedMessenger messenger; // no cfg.ini: an empty connection string
        TScriptedEditor editor;
        // The empty connection string fails, and one message is shown. The editor is then shown
        // once and, having no edits, cancels. Connect returns false and leaves nothing connected.
        QVERIFY(!TDatabaseConnector(DbConnection()).Connect(editor));
        QCOMPARE(editor.shown, 1);
        QVERIFY(!DbConnection().Connected());
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(messenger.Last().contains(QStringLiteral("连接时失败,提示如下:")));
    }

    void okRetriesUntilConnected() {
        TScriptedMessenger messenger;
        TScriptedEditor editor;
        const QString explicitFile = m_home->filePath(QStringLiteral("typo.db"));
        // First showing: name a file that does not exist, with defaultCon off, so the second
        // attempt fails too.
        editor.edits << [&](TConfiger& c) {
            c.providerIdx = 1;
            c.defaultCon = false;
            c.jetfile = explicitFile;
        };
        // Second showing: switch back to the default file, which the connector creates, so the
        // third attempt succeeds.
        editor.edits << [](TConfiger& c) { c.defaultCon = true; };
        QVERIFY(TDatabaseConnector(DbConnection()).Connect(editor));
        QCOMPARE(editor.shown, 2);
        QCOMPARE(messenger.shown.size(), 2); // the empty string, then the missing file
        QVERIFY(messenger.shown[1].contains(explicitFile));
        // A file the operator named is never made up; only the default file is.
        QVERIFY(!QFile::exists(explicitFile));
        // The connection ends on the default orbel.db in the home directory.
        QCOMPARE(DbConnection().DataSource(), m_home->filePath(QStringLiteral("orbel.db")));
        QVERIFY(TSchema::Exists(DbConnection()));
    }
};

ORBEL_DB_TEST_MAIN(TstDbConnector)
#include "tst_dbconnector.moc"

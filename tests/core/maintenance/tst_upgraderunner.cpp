/*
 * Drives the upgrade runner and the data cleaner against a fresh demo database, checking both the
 * messages they give and the rows they leave. Each test gets its own scripted messenger and
 * temporary folder. The messenger records what is shown and answers prompts. Before running choice
 * 4, the upgrade tests write a GBK script into the folder and, where needed, an embedded
 * old-version database. Counts taken before and after each run show that a refused, cancelled or
 * failed run leaves every table as it was.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/GbkText.h"
#include "core/data/Database.h"
#include "core/maintenance/DataCleaner.h"
#include "core/maintenance/UpgradeRunner.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts whatever follows "from", so callers pass either a table name or a table plus a where
// clause, such as "house where Code='旧房源'". Returns -1 when the query yields no row.
qint64 Count(const QString& table) {
    QSqlQuery q(DbConnection().EnsureOpen());
    DbConnection().Exec(q, QStringLiteral("select count(*) from %1").arg(table), {});
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

class TestUpgradeRunner : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void scriptCopiesOldData_data();
    void scriptCopiesOldData();
    void promptCancelRollsBack();
    void promptNotInColumnOneIsSql();
    void failingStatementRollsBack();
    void blankLinesOnlySucceed();
    void clearHousesLeavesClients();
    void clearClientsLeavesHouses();
    void failedClearDeletesNothing();

  private:
    // Writes the script of choice 4 (GBK, lines joined by `eol`).
    void WriteScript(const QStringList& lines, const char* eol = "\r\n");
    void MakeOldDatabase();
    // Both are created in init and deleted in cleanup, so no script, old file or scripted answer
    // carries over from one test or data row to the next.
    QTemporaryDir* m_folder = nullptr;
    TScriptedMessenger* m_messenger = nullptr;
};

// Runs before every test function and every data row, so each one starts from the demo content
// with an empty folder.
void TestUpgradeRunner::init() {
    m_messenger = new TScriptedMessenger;
    m_folder = new QTemporaryDir;
    FreshDatabase(TTestContent::Demo);
}

void TestUpgradeRunner::cleanup() {
    delete m_messenger;
    delete m_folder;
}

void TestUpgradeRunner::WriteScript(const QStringList& lines, const char* eol) {
    // The runner finds the script under this name in the folder passed to it. Each test writes at
    // most one script.
    QFile f(QDir(m_folder->path()).filePath(QStringLiteral("24to25.sql")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(TGbkText::Encode(lines.join(QLatin1String(eol))));
}

// The older version's database: an embedded file with one house to carry over.
void TestUpgradeRunner::MakeOldDatabase() {
    TDatabase old;
    // The file does not exist yet, so the connection has to be allowed to create it.
    old.SetCreateMissingFile(true);
    QVERIFY(old.Connect(QStringLiteral("Provider=SQLite;Data Source=%1;")
                            .arg(QDir(m_folder->path()).filePath(QStringLiteral("orbel24.mdb")))));
    old.Execute(QStringLiteral("create table oldhouse (Id integer, Code text)"));
    old.Execute(QStringLiteral("insert into oldhouse values (900001, '旧房源')"));
    old.Close();
}

void TestUpgradeRunner::refusals_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("script");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QString>("message");
    // A choice of -1 is refused before the script or the old file is looked at, even though both
    // exist in this row.
    QTest::newRow("no choice") << -1 << true << true << "必须选择升级方式";
    QTest::newRow("script missing") << 4 << false << true << "sql升级文件不存在.";
    QTest::newRow("script empty") << 4 << true << true << "sql升级文件为空.";
    // An empty script is written here too, so this row shows that the missing old file is reported
    // before the empty script is.
    QTest::newRow("old file missing") << 4 << true << false << "旧版数据库文件不存在:";
}

void TestUpgradeRunner::refusals() {
    QFETCH(int, choice);
    QFETCH(bool, script);
    QFETCH(bool, oldFile);
    QFETCH(QString, message);
    if (script)
        WriteScript({});
    if (oldFile)
        MakeOldDatabase();
    // Taken before the run so the last check can show that a refused run removed or added no
    // house. Only the old-file row depends on the engine; the other refusals hold on every engine.
    const qint64 houses = Count(QStringLiteral("house"));
    if (!oldFile && CurrentEngine().server)
        QSKIP("the server engine neither needs nor looks for the old file");
    QVERIFY(!TUpgradeRunner(DbConnection(), m_folder->path()).Run(choice));
    QVERIFY2(m_messenger->Last().startsWith(message), qPrintable(m_messenger->Last()));
    QCOMPARE(Count(QStringLiteral("house")), houses);
}

// The placeholder in any case, LF or CR LF line ends, a prompt answered with OK.
void TestUpgradeRunner::scriptCopiesOldData_data() {
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("eol");
    QTest::newRow("lower, CR LF") << "%dir"
                                  << "\r\n";
    QTest::newRow("upper, LF") << "%DIR"
                               << "\n";
    QTest::newRow("mixed") << "%Dir"
                           << "\r\n";
}

void TestUpgradeRunner::scriptCopiesOldData() {
    if (CurrentEngine().server)
        QSKIP("the server engine cannot attach an embedded file; its scripts reach old data "
              "their own way");
    QFETCH(QString, placeholder);
    QFETCH(QString, eol);
    MakeOldDatabase();
    // The placeholder stands for the folder, so the ATTACH names the file MakeOldDatabase wrote.
    // The empty line and the three-space line between the statements must be skipped rather than
    // sent to the database.
    WriteScript({QStringLiteral("ATTACH DATABASE '%1/orbel24.mdb' AS old").arg(placeholder),
                 QStringLiteral("showmessage 将导入旧版的房源数据"), QString(),
                 QStringLiteral("   "),
                 QStringLiteral("insert into house(Id, Code) select Id, Code from old.oldhouse"),
                 QStringLiteral("DETACH DATABASE old")},
                eol.toLatin1().constData());
    QVERIFY(TUpgradeRunner(DbConnection(), m_folder->path()).Run(4));
    // A column-one showmessage line is shown as CR LF plus the rest of the line after the keyword.
    // That rest includes its leading space, hence the space after the line break.
    QCOMPARE(m_messenger->shown.value(0), QStringLiteral("\r\n 将导入旧版的房源数据"));
    QCOMPARE(m_messenger->Last(), QStringLiteral("\r\n恭喜! 数据库升级成功."));
    // Exactly one house came over from the old file's single row.
    QCOMPARE(Count(QStringLiteral("house where Code='旧房源'")), 1);
}

// Cancel at the prompt: what ran before it is rolled back.
void TestUpgradeRunner::promptCancelRollsBack() {
    MakeOldDatabase();
    WriteScript({QStringLiteral("delete from deals"), QStringLiteral("showmessage 继续吗?"),
                 QStringLiteral("delete from house")});
    const qint64 deals = Count(QStringLiteral("deals")), houses = Count(QStringLiteral("house"));
    QVERIFY(deals > 0);
    // The next prompt is answered with Cancel, after which Run returns false.
    m_messenger->Answer(TMsgResult::Cancel);
    QVERIFY(!TUpgradeRunner(DbConnection(), m_folder->path()).Run(4));
    // Only the prompt is shown: a cancel ends the run without any failure or success message.
    QCOMPARE(m_messenger->shown, QStringList{QStringLiteral("\r\n 继续吗?")});
    // Both counts are back to their starting values. The delete that ran before the prompt was
    // undone, and the one after it never ran.
    QCOMPARE(Count(QStringLiteral("deals")), deals);
    QCOMPARE(Count(QStringLiteral("house")), houses);
}

void TestUpgradeRunner::promptNotInColumnOneIsSql() {
    MakeOldDatabase();
    // With a leading space the line is not a prompt, so it goes to the database as SQL and fails
    // there.
    WriteScript({QStringLiteral("delete from deals"), QStringLiteral(" showmessage 继续吗?")});
    const qint64 deals = Count(QStringLiteral("deals"));
    QVERIFY(!TUpgradeRunner(DbConnection(), m_folder->path()).Run(4));
    QVERIFY2(
        m_messenger->Last().startsWith(QStringLiteral("\r\n对不起! 数据库升级失败.详细如下:\r\n")),
        qPrintable(m_messenger->Last()));
    // The statement is quoted exactly as it was run, leading space kept. That is why a space
    // follows the colon here but not in failingStatementRollsBack.
    QVERIFY(m_messenger->Last().endsWith(QStringLiteral("附当时语句是: showmessage 继续吗?")));
    QCOMPARE(Count(QStringLiteral("deals")), deals);
}

void TestUpgradeRunner::failingStatementRollsBack() {
    MakeOldDatabase();
    // %DIR is replaced with the folder path before the statement runs, so the failure message
    // quotes the path, not the placeholder.
    WriteScript({QStringLiteral("delete from deals"),
                 QStringLiteral("insert into nosuchtable values ('%DIR')")});
    // The earlier delete must be undone when the second statement fails, so this count must come
    // back unchanged.
    const qint64 deals = Count(QStringLiteral("deals"));
    QVERIFY(!TUpgradeRunner(DbConnection(), m_folder->path()).Run(4));
    const QString expected =
        QStringLiteral("附当时语句是:insert into nosuchtable values ('%1')").arg(m_folder->path());
    QVERIFY2(m_messenger->Last().endsWith(expected), qPrintable(m_messenger->Last()));
    QCOMPARE(Count(QStringLiteral("deals")), deals);
}

void TestUpgradeRunner::blankLinesOnlySucceed() {
    MakeOldDatabase();
    // Empty, space-only and tab-only lines are all skipped, so the run succeeds having executed
    // nothing.
    WriteScript({QString(), QStringLiteral("  "), QStringLiteral("\t"), QString()});
    QVERIFY(TUpgradeRunner(DbConnection(), m_folder->path()).Run(4));
    QCOMPARE(m_messenger->shown, QStringList{QStringLiteral("\r\n恭喜! 数据库升级成功.")});
}

void TestUpgradeRunner::clearHousesLeavesClients() {
    const qint64 clients = Count(QStringLiteral("client")),
                 visits = Count(QStringLiteral("clientvisits"));
    const qint64 operators = Count(QStringLiteral("operator")),
                 options = Count(QStringLiteral("options"));
    bool reloaded = false;
    // The callback is the reload of the lists; the test only records that Clear called it.
    TDataCleaner::Clear(DbConnection(), TDataCleaner::Houses, [&] { reloaded = true; });
    QVERIFY(reloaded);
    // Every house-side table ends empty, deals included, while the client-side and setup tables
    // below keep their counts.
    for (const char* table :
         {"house", "housevisits", "housechanges", "houseimages", "deals", "houseattention"})
        QCOMPARE(Count(QLatin1String(table)), 0);
    QCOMPARE(Count(QStringLiteral("client")), clients);
    QCOMPARE(Count(QStringLiteral("clientvisits")), visits);
    QCOMPARE(Count(QStringLiteral("operator")), operators);
    QCOMPARE(Count(QStringLiteral("options")), options);
    // Clear leaves exactly one row in [backup]. The brackets quote the table name inside the count
    // query.
    QCOMPARE(Count(QStringLiteral("[backup]")), 1);
}

void TestUpgradeRunner::clearClientsLeavesHouses() {
    const qint64 houses = Count(QStringLiteral("house")), deals = Count(QStringLiteral("deals"));
    // Called without a reload callback.
    TDataCleaner::Clear(DbConnection(), TDataCleaner::Clients);
    for (const char* table : {"client", "clientvisits", "clientchanges", "clientattention"})
        QCOMPARE(Count(QLatin1String(table)), 0);
    QCOMPARE(Count(QStringLiteral("house")), houses);
    QCOMPARE(Count(QStringLiteral("deals")), deals);
}

// A failure in the middle (here the reload of the lists) leaves every table whole.
void TestUpgradeRunner::failedClearDeletesNothing() {
    const qint64 houses = Count(QStringLiteral("house")),
                 visits = Count(QStringLiteral("housevisits"));
    // Without visits to begin with, an unchanged count afterwards would prove nothing.
    QVERIFY(visits > 0);
    try {
        // The callback throws, and Clear must let that error out with its message unchanged.
        TDataCleaner::Clear(DbConnection(), TDataCleaner::Houses,
                            [] { throw EOrbelError(QStringLiteral("锁定")); });
        QFAIL("the failure was swallowed");
    } catch (const EOrbelError& e) {
        QCOMPARE(e.Message(), QStringLiteral("锁定"));
    }
    // Both counts are as before: the failure undid the whole clear.
    QCOMPARE(Count(QStringLiteral("house")), houses);
    QCOMPARE(Count(QStringLiteral("housevisits")), visits);
}

ORBEL_DB_TEST_MAIN(TestUpgradeRunner)
#include "tst_upgraderunner.moc"

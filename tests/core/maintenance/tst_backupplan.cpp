/*
 * Tests the backup plan: whether a plan is due on a given day, the automatic run that writes a
 * file named after that day into the plan's folder, same-day replacement, folder normalisation on
 * save, pruning down to the keep count, and the listing of a folder's .bak files. Before each test
 * function, init builds a fresh demo database and a new scripted messenger, and cleanup deletes
 * the messenger. Tests that write files each get their own numbered folder, so no test sees
 * another's files. Every date is passed in rather than read from the clock, so the results do not
 * depend on the day the tests run.
 */
#include "BackupTestSupport.h"
#include "ScriptedMessenger.h"

#include "core/maintenance/BackupPlan.h"

#include <QFile>

class TestBackupPlan : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void due_data();
    void due();
    void automaticBackupByPlan_data();
    void automaticBackupByPlan();
    void twiceADayReplaces();
    void folderGetsTrailingSeparator_data();
    void folderGetsTrailingSeparator();
    void pruneKeepsNewestOwnFilesOnly();
    void listShowsBackupsAndStrangers();

  private:
    QString NewFolder();
    // Owned by the test object: created in init before each test function and deleted in cleanup
    // after it.
    TScriptedMessenger* m_messenger = nullptr;
};

void TestBackupPlan::init() {
    m_messenger = new TScriptedMessenger;
    // Every test function starts from the same demo content, so the row counts compared below are
    // the demo rows plus whatever the test itself changed.
    FreshDatabase(TTestContent::Demo);
}

void TestBackupPlan::cleanup() {
    delete m_messenger;
}

QString TestBackupPlan::NewFolder() {
    // The static counter is shared by all calls in the process, so each call, including each data
    // row of a data-driven test, gets a distinct folder such as plan1/, plan2/.
    static int n = 0;
    // The trailing separator lets callers form a file path as dir + name, which the expected file
    // names below rely on.
    const QString dir = TempFile(QStringLiteral("plan%1/").arg(++n));
    QDir().mkpath(dir);
    return dir;
}

void TestBackupPlan::due_data() {
    QTest::addColumn<int>("plan");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("due");
    // The first of a month and its next day (addDays(1)) cover the monthly rows; the Sunday and
    // the Monday cover the other plans.
    const QDate sunday(2012, 7, 8), monday(2012, 7, 9), first(2012, 8, 1);
    QTest::newRow("none") << 0 << monday << false;
    QTest::newRow("every exit") << 1 << sunday << true;
    QTest::newRow("monday plan on a sunday") << 2 << sunday << false;
    QTest::newRow("monday plan on a monday") << 2 << monday << true;
    QTest::newRow("monthly on the 1st") << 3 << first << true;
    QTest::newRow("monthly on the 2nd") << 3 << first.addDays(1) << false;
    // A plan number outside those handled is never due.
    QTest::newRow("unknown plan") << 7 << monday << false;
}

void TestBackupPlan::due() {
    QFETCH(int, plan);
    QFETCH(QDate, day);
    QFETCH(bool, due);
    // IsDue depends only on the plan number and the date passed in.
    QCOMPARE(TBackupPlan::IsDue(plan, day), due);
}

// The whole automatic backup with an injected date: a file named after that day,
// or none.
void TestBackupPlan::automaticBackupByPlan_data() {
    QTest::addColumn<int>("plan");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("written");
    QTest::newRow("plan 2 on a sunday") << 2 << QDate(2012, 7, 8) << false;
    QTest::newRow("plan 2 on a monday") << 2 << QDate(2012, 7, 9) << true;
    QTest::newRow("plan 3 on the 1st") << 3 << QDate(2012, 7, 1) << true;
    QTest::newRow("plan 0") << 0 << QDate(2012, 7, 9) << false;
}

void TestBackupPlan::automaticBackupByPlan() {
    QFETCH(int, plan);
    QFETCH(QDate, day);
    QFETCH(bool, written);
    const QString dir = NewFolder();
    // The settings initialiser is {typeId, backDir, keep}, as the checks in
    // folderGetsTrailingSeparator show; a keep of 30 leaves pruning no part in this test.
    TBackupPlan::Save(DbConnection(), {plan, dir, 30});
    // RunAutomatic returns the path it wrote, or an empty string when the plan is not due on that
    // day.
    const QString file = TBackupPlan::RunAutomatic(DbConnection(), day);
    // The expected name is "bak", then the day as yyyyMMdd, then ".bak", inside the plan folder.
    const QString expected = dir + QStringLiteral("bak%1.bak").arg(day.toString("yyyyMMdd"));
    QCOMPARE(file, written ? expected : QString());
    QCOMPARE(QFile::exists(expected), written);
    // Exactly one file: the run leaves nothing else behind in the folder, and writes nothing when
    // the plan is not due.
    QCOMPARE(QDir(dir).entryList(QDir::Files).size(), written ? 1 : 0);
    // The written file must pass Verify, and its house count must match the live table.
    if (written)
        QCOMPARE(TBackupFile::Verify(file).Rows(QStringLiteral("house")),
                 Count(DbConnection(), QStringLiteral("house")));
}

// Plan 1 twice on one day: the second backup replaces the first.
void TestBackupPlan::twiceADayReplaces() {
    const QString dir = NewFolder();
    TBackupPlan::Save(DbConnection(), {1, dir, 30});
    const QDate day(2012, 7, 9);
    const QString first = TBackupPlan::RunAutomatic(DbConnection(), day);
    QCOMPARE(TBackupFile::ReadManifest(first).Rows(QStringLiteral("client")),
             Count(DbConnection(), QStringLiteral("client")));
    // The client's dependent tables are emptied before client itself, so the second backup can be
    // told apart from the first by its client count of zero.
    DbConnection().Execute(QStringLiteral("delete from clientattention"));
    DbConnection().Execute(QStringLiteral("delete from clientchanges"));
    DbConnection().Execute(QStringLiteral("delete from clientvisits"));
    DbConnection().Execute(QStringLiteral("delete from client"));
    const QString second = TBackupPlan::RunAutomatic(DbConnection(), day);
    // The second run on the same day returns the same path instead of a new name.
    QCOMPARE(second, first);
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("bak20120709.bak")});
    // A count of zero proves the file was rewritten with the new content and the first backup was
    // not kept.
    QCOMPARE(TBackupFile::Verify(second).Rows(QStringLiteral("client")), 0);
}

void TestBackupPlan::folderGetsTrailingSeparator_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("without") << "/srv/bk"
                             << "/srv/bk/";
    QTest::newRow("with") << "/srv/bk/"
                          << "/srv/bk/";
    // An empty folder is stored as empty; no lone separator is added to it.
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestBackupPlan::folderGetsTrailingSeparator() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Plan 2 with a keep of 7, so all three stored values can be checked after the reload.
    TBackupPlan::Save(DbConnection(), {2, typed, 7});
    const TBackupSettings settings = TBackupPlan::Load(DbConnection());
    QCOMPARE(settings.backDir, stored);
    QCOMPARE(settings.typeId, 2);
    QCOMPARE(settings.keep, 7);
    // The brackets quote the table name. The table holds exactly one row after Save.
    QCOMPARE(Count(DbConnection(), QStringLiteral("[backup]")), 1);
}

// Only the program's own automatic backups are deleted, the oldest first.
void TestBackupPlan::pruneKeepsNewestOwnFilesOnly() {
    const QString dir = NewFolder();
    // Plan 1 with a keep of 3, so the five runs below overflow the keep count by two.
    TBackupPlan::Save(DbConnection(), {1, dir, 3});
    // Each stranger looks close to an automatic backup but differs from "bak" + eight digits +
    // ".bak": too few digits, another name, or an extra extension.
    const QStringList strangers = {QStringLiteral("bak2012.bak"), QStringLiteral("mine.bak"),
                                   QStringLiteral("bak20000101.bak.txt")};
    for (const QString& name : strangers) {
        QFile f(dir + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Five runs on consecutive days with a keep of 3: the files of days 1 and 2 are deleted, the
    // files of days 3 to 5 remain, and every stranger is left untouched.
    for (int d = 1; d <= 5; ++d)
        TBackupPlan::RunAutomatic(DbConnection(), QDate(2012, 7, d));
    QStringList expected = strangers;
    expected << QStringLiteral("bak20120703.bak") << QStringLiteral("bak20120704.bak")
             << QStringLiteral("bak20120705.bak");
    // Every name here is lower case, so this sort gives the same order as QDir::Name.
    expected.sort();
    QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), expected);
}

void TestBackupPlan::listShowsBackupsAndStrangers() {
    const QString dir = NewFolder();
    // A real backup, written directly rather than through the plan.
    BackUp(DbConnection(), dir + QStringLiteral("a.bak"));
    // b.bak has the right extension but its content is not a backup.
    QFile f(dir + QStringLiteral("b.bak"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a backup");
    f.close();
    // List reports every .bak file in the folder, including ones it cannot read.
    const QList<TBackupListing> list = TBackupPlan::List(dir);
    QCOMPARE(list.size(), 2);
    int readable = 0;
    for (const TBackupListing& b : list) {
        if (b.readable) {
            ++readable;
            QCOMPARE(b.manifest.Rows(QStringLiteral("house")),
                     Count(DbConnection(), QStringLiteral("house")));
            // Only readable entries are checked for a manifest and a size.
            QVERIFY(b.size > 0);
        }
    }
    // Exactly one of the two files is readable.
    QCOMPARE(readable, 1);
}

ORBEL_DB_TEST_MAIN(TestBackupPlan)
#include "tst_backupplan.moc"

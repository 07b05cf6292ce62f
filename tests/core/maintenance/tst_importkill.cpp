/*
 * Runs a 100,000-row CSV import into the house table in child copies of this same test executable,
 * and kills each child with QProcess::kill at a random moment. After each kill it checks that the
 * database passes SQLite's integrity_check and has gained either every row of that run or none of
 * them. main chooses the process's role: when the child database variable is set, the process only
 * runs RunChild and exits; otherwise it runs the test on each engine. One uninterrupted run comes
 * first and measures the run time that bounds the random delays. The test is skipped on the server
 * engine.
 */
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/maintenance/TableImporter.h"
#include "core/records/HouseSet.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

// Shared by the CSV writer, the child's exit check and the row counts the parent expects.
constexpr int kRows = 100000;
constexpr int kKills = 20;
// Names of the environment variables through which the parent passes the connection and the CSV
// path to the child.
const char* const kChildDb = "ORBEL_IMPORT_CHILD_DB";
const char* const kChildFile = "ORBEL_IMPORT_CHILD_FILE";

// The helper run: imports the file into the database and exits.
int RunChild() {
    DbConnection().Connect(qEnvironmentVariable(kChildDb));
    THouseSet houses;
    TTableImporter importer(houses, QStringLiteral("house"), [&] { houses.OpenById(-1); });
    importer.SetSheet(TWorkbookReader::Open(qEnvironmentVariable(kChildFile))->ReadSheet(0));
    importer.BuildMapping();
    importer.FillPreview();
    // The exit code is 0 only when Finish reports all kRows rows inserted, and 1 for any other
    // count; main turns an escaping EOrbelError into 2.
    return importer.Finish() == kRows ? 0 : 1;
}

// One title row, then kRows rows. For example, r = 5 gives code K5, floor 5, area 55.5, price 105
// and a phone number ending in 0005, because r % 10000 is padded to four digits.
void WriteCsv(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("编号,区域,物业名称,层次,建筑面积,售价(万元),联系电话,备注\n").toUtf8());
    for (int r = 0; r < kRows; ++r)
        f.write(QStringLiteral("K%1,东区,阳光花园,%2,%3.5,%4,1380000%5,第%1行\n")
                    .arg(r)
                    .arg(r % 30)
                    .arg(50 + r % 100)
                    .arg(100 + r % 400)
                    .arg(r % 10000, 4, 10, QLatin1Char('0'))
                    .toUtf8());
}

// Returns -1 when the count query gives no row.
int HouseRows() {
    QSqlQuery q(DbConnection().EnsureOpen());
    q.exec(QStringLiteral("select count(*) from house"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// An import killed with SIGKILL at random points leaves the database whole and
// holding either every row of the run or none of them.
class TImportKillTest : public QObject {
    Q_OBJECT

  private slots:
    void killedImportLeavesAllOrNothing();

  private:
    QTemporaryDir m_dir;
};

void TImportKillTest::killedImportLeavesAllOrNothing() {
    if (CurrentEngine().server)
        QSKIP("the server engine rolls back a dropped connection itself");
    const QString conn = FreshDatabase(TTestContent::Tables);
    const QString csv = m_dir.filePath(QStringLiteral("kill.csv"));
    WriteCsv(csv);
    // One row already present before any import, so the expected count after the first full run is
    // 1 + kRows.
    DbConnection().Execute(
        QStringLiteral("insert into house(Id, IsRecycle, Code) values (1, 0, 'BEFORE')"));
    // The parent holds no connection while a child writes; EnsureOpen reopens it for each check.
    DbConnection().Close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildDb), conn);
    env.insert(QString::fromLatin1(kChildFile), csv);
    auto start = [&](QProcess& p) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts the same executable with no arguments; the environment set above makes it take
        // the child role.
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForStarted());
    };
    // One run to the end measures how long a run takes.
    QElapsedTimer timer;
    timer.start();
    {
        QProcess p;
        start(p);
        // The measuring run must finish within five minutes and exit with 0.
        QVERIFY(p.waitForFinished(300000));
        QCOMPARE(p.exitCode(), 0);
    }
    const qint64 runMs = timer.elapsed();
    int expected = 1 + kRows;
    QCOMPARE(HouseRows(), expected);
    DbConnection().Close();
    // A fixed seed, so the sequence of kill delays is the same every time the test runs.
    QRandomGenerator random(7131);
    int committed = 0;
    for (int k = 0; k < kKills; ++k) {
        QProcess p;
        start(p);
        // The delay falls in [0, runMs), so a kill can land anywhere from the child's start up to
        // about the length of one full run.
        QThread::msleep(ulong(random.bounded(int(runMs))));
        // The child may already have exited, in which case it is not killed.
        const bool finished = p.state() == QProcess::NotRunning;
        if (!finished)
            p.kill();
        QVERIFY(p.waitForFinished(60000));
        // Only a normal exit with code 0 counts as a run that finished.
        const bool wholeRun = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        QSqlQuery check(DbConnection().EnsureOpen());
        QVERIFY(check.exec(QStringLiteral("pragma integrity_check")));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        check.finish();
        // A run killed after its commit has all its rows; any other kill none.
        const int rows = HouseRows();
        // Example: after the measuring run the count is 100,001, so the only acceptable counts are
        // 100,001 and 200,001.
        QVERIFY2(rows == expected || rows == expected + kRows, qPrintable(QString::number(rows)));
        if (wholeRun)
            QCOMPARE(rows, expected + kRows);
        // Counts the runs whose rows are now in the table, whether they finished or were killed
        // after their commit.
        if (rows != expected)
            ++committed;
        // The next run is compared against the count as it stands now.
        expected = rows;
        DbConnection().Close();
    }
    qInfo("one run %lld ms; %d of %d killed or finished runs had committed", runMs, committed,
          kKills);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Child role: run the import once and report the outcome through the exit code.
    if (qEnvironmentVariableIsSet(kChildDb)) {
        try {
            return RunChild();
        } catch (const EOrbelError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }
    // Twenty runs of a 100,000-row import take longer than a test function may by default.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "1800000");
    TImportKillTest test;
    return RunOnEngines(&test, argc, argv);
}
#include "tst_importkill.moc"

#include "MgrTestSupport.h"
#include "MultiSeatWork.h"
#include "ScriptedEditors.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/maintenance/TableImporter.h"
#include "core/maintenance/WorkbookReader.h"
#include "core/records/HouseSet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kSeats = 8;
constexpr int kPerSeat = 200;
constexpr int kImportRows = 1000;
constexpr int kProgramHouses = 100;

// Runs each seat in a thread of its own, all at once; their reports in order.
QList<TSeatReport> RunTogether(const QList<std::function<TSeatReport()>>& seats) {
    QList<TSeatReport> reports(seats.size());
    std::vector<std::unique_ptr<QThread>> threads;
    for (qsizetype i = 0; i < seats.size(); ++i)
        threads.emplace_back(QThread::create([&reports, &seats, i] { reports[i] = seats[i](); }));
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        t->wait();
    return reports;
}

// The number of values of `column` that more than one row of `table` holds.
int Repeated(const QString& table, const QString& column) {
    return Scalar(QStringLiteral("select count(*) from (select %2 from %1 group by %2 having "
                                 "count(*) > 1) r")
                      .arg(table, column))
        .toInt();
}

void VerifyNothingShown(const QList<TSeatReport>& reports) {
    for (qsizetype i = 0; i < reports.size(); ++i) {
        QVERIFY2(
            reports[i].errors.isEmpty(),
            qPrintable(QStringLiteral("seat %1: %2").arg(i).arg(reports[i].errors.join('\n'))));
        // An editor shown again means a save failed.
        QCOMPARE(reports[i].editorsShown, reports[i].steps);
    }
}

// Every id once per table, every generated code once per table.
void VerifyUnique() {
    for (const char* table :
         {"house", "client", "housevisits", "clientvisits", "housechanges", "clientchanges"})
        QCOMPARE(Repeated(QLatin1String(table), QStringLiteral("Id")), 0);
    QCOMPARE(Repeated(QStringLiteral("house"), QStringLiteral("Code")), 0);
    QCOMPARE(Repeated(QStringLiteral("client"), QStringLiteral("Code")), 0);
}

void VerifyRegistered(int seats) {
    const int records = seats * kPerSeat;
    QCOMPARE(Count("house", "Code like 'FY%'"), records);
    QCOMPARE(Count("client", "Code like 'KH%'"), records);
    for (const char* table : {"housevisits", "clientvisits", "housechanges", "clientchanges"})
        QCOMPARE(Count(QLatin1String(table)), records);
}

void WriteImportFile(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("编号,区域,物业名称,层次,建筑面积,售价(万元),联系电话,备注\n").toUtf8());
    for (int r = 0; r < kImportRows; ++r)
        f.write(QStringLiteral("DR%1,南区,导入花园,%2,%3.5,%4,1370000%1,第%1行\n")
                    .arg(r, 4, 10, QLatin1Char('0'))
                    .arg(r % 30)
                    .arg(50 + r % 100)
                    .arg(100 + r % 400)
                    .toUtf8());
}

// A seat importing the file in one transaction, kept open a while longer by
// a pause at each progress step, while the other seats register.
TSeatReport ImportSeat(const QString& connection, const QString& path) {
    TSeatReport report;
    TScriptedMessenger messenger(true);
    {
        TDatabase db;
        if (db.Connect(connection)) {
            try {
                THouseSet houses(&db);
                TTableImporter importer(houses, QStringLiteral("house"),
                                        [&] { houses.OpenById(-1); });
                importer.SetSheet(TWorkbookReader::Open(path)->ReadSheet(0));
                importer.BuildMapping();
                importer.FillPreview();
                QThread::msleep(300); // the others are under way
                report.steps = importer.Finish([](int done, int total) {
                    if (done < total)
                        QThread::msleep(400);
                });
                report.editorsShown = report.steps;
            } catch (const EOrbelError& e) {
                messenger.shown << e.Message();
            }
        }
    }
    report.errors = messenger.shown + messenger.statuses;
    return report;
}

} // namespace

class TstMultiSeat : public QObject {
    Q_OBJECT
  private:
    QString m_connection;
    QElapsedTimer m_clock;

  private slots:
    void init() {
        m_connection = FreshDatabase(TTestContent::Delivered);
        TOptions& options = ProgramOptions();
        options.Refresh();
        options.SetSaleSnRule(QStringLiteral("FY\r\n5\r\n"));
        options.SetBuySnRule(QStringLiteral("KH\r\n5\r\n"));
        options.SaveAll();
        SetSwitch(TKeyValue::kAutomaticCodes, true);
        SetSwitch(TKeyValue::kOperatorAsBroker, true);
        LogIn(QStringLiteral("sa"));
        m_clock.start();
    }
    void cleanup() {
        std::printf("    %s: %lld ms\n", QTest::currentTestFunction(),
                    static_cast<long long>(m_clock.elapsed()));
    }

    // Eight seats, each with its own connection and managers in its own thread,
    // register houses and clients with generated codes, a follow-up and a
    // change line each, all at the same time.
    void eightSeatsRegisterTogether() {
        QList<std::function<TSeatReport()>> seats;
        for (int s = 0; s < kSeats; ++s)
            seats << [this, s] {
                return RunSeat(m_connection, s, {kPerSeat, kPerSeat, true}, true);
            };
        const QList<TSeatReport> reports = RunTogether(seats);
        VerifyNothingShown(reports);
        VerifyRegistered(kSeats);
        VerifyUnique();
    }

    // One seat imports a thousand houses in one long transaction while the
    // others register: nothing of theirs is lost and the import is whole.
    void registeringBesideALongImport() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("import.csv"));
        WriteImportFile(path);
        QList<std::function<TSeatReport()>> seats;
        seats << [this, path] { return ImportSeat(m_connection, path); };
        for (int s = 1; s < kSeats; ++s)
            seats << [this, s] {
                return RunSeat(m_connection, s, {kPerSeat, kPerSeat, true}, true);
            };
        const QList<TSeatReport> reports = RunTogether(seats);
        VerifyNothingShown(reports);
        QCOMPARE(reports[0].steps, kImportRows);
        QCOMPARE(Count("house", "Code like 'DR%'"), kImportRows);
        QCOMPARE(Repeated(QStringLiteral("house"), QStringLiteral("Code")), 0);
        VerifyRegistered(kSeats - 1);
        VerifyUnique();
    }

    // Eight programs on one database, each registering houses through the
    // house manager at the same moment.
    void eightProgramsRegisterTogether() {
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int s = 0; s < kSeats; ++s) {
            programs.push_back(std::make_unique<QProcess>());
            programs.back()->start(
                QStringLiteral(ORBEL_MULTISEAT_PROGRAM),
                {m_connection, QString::number(s), QString::number(kProgramHouses)});
        }
        for (int s = 0; s < kSeats; ++s) {
            QProcess& p = *programs[size_t(s)];
            QVERIFY(p.waitForFinished(600000));
            const QString output = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     qPrintable(QStringLiteral("program %1: %2 %3")
                                    .arg(s)
                                    .arg(output, QString::fromUtf8(p.readAllStandardError()))));
        }
        QCOMPARE(Count("house"), kSeats * kProgramHouses);
        QCOMPARE(Repeated(QStringLiteral("house"), QStringLiteral("Code")), 0);
    }

    // With codes proposed when the editor opens, a proposal another seat took
    // meanwhile is replaced at saving by the next free code, and the status bar
    // says so; a proposal still free is kept without a word.
    void proposedCodeTakenMeanwhile() {
        SetSwitch(TKeyValue::kAutomaticCodes, false);
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        THouseMgr mgr;
        mgr.Open(QStringLiteral("select * from house where Id=0"));
        editors.house.whileShown = [] {
            DbConnection().Execute(
                QStringLiteral("insert into house(Id, Code) values(50, 'FY00001')"));
        };
        editors.house.Ok(SeatHouse(1, 1));
        mgr.AddClick();
        QCOMPARE(editors.house.loaded[0]["Code"].toString(), QStringLiteral("FY00001"));
        QCOMPARE(Scalar("select Code from house where DoorNo='S1-1'").toString(),
                 QStringLiteral("FY00002"));
        QCOMPARE(mgr.CodeFld()->AsString(), QStringLiteral("FY00002"));
        QCOMPARE(m.shown, QStringList());
        QCOMPARE(m.statuses,
                 QStringList{QStringLiteral("编号FY00001已被其他用户使用,本记录改用编号FY00002.")});

        editors.house.whileShown = nullptr;
        editors.house.Ok(SeatHouse(1, 2));
        mgr.AddClick();
        QCOMPARE(editors.house.loaded[1]["Code"].toString(), QStringLiteral("FY00003"));
        QCOMPARE(Scalar("select Code from house where DoorNo='S1-2'").toString(),
                 QStringLiteral("FY00003"));
        QCOMPARE(m.statuses.size(), 1);
        QCOMPARE(Repeated(QStringLiteral("house"), QStringLiteral("Code")), 0);
    }

    // A generated code does not outlive a failed save: the next attempt
    // generates again, so a code another seat took in between is not repeated.
    void failedSaveGeneratesTheCodeAgain() {
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        TClientMgr mgr;
        mgr.Open(QStringLiteral("select * from client where Id=0"));
        editors.client.whileShown = [&editors] {
            if (editors.client.shown == 2)
                DbConnection().Execute(
                    QStringLiteral("insert into client(Id, Code) values(50, 'KH00001')"));
        };
        QVariantMap refused = SeatClient(1, 1);
        refused["Room1"] = QStringLiteral("两");
        editors.client.Ok(refused);
        editors.client.Ok({{"Room1", 2}});
        mgr.AddClick();
        QCOMPARE(editors.client.shown, 2);
        QCOMPARE(m.shown.size(), 1);
        QCOMPARE(editors.client.loaded[1]["Code"].toString(), QString());
        QCOMPARE(Scalar("select Code from client where Id<>50").toString(),
                 QStringLiteral("KH00002"));
        QCOMPARE(Repeated(QStringLiteral("client"), QStringLiteral("Code")), 0);
    }
};

ORBEL_DB_TEST_MAIN(TstMultiSeat)
#include "tst_multiseat.moc"

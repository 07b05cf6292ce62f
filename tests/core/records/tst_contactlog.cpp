#include "../operations/MgrTestSupport.h"
#include "RecordFixtures.h"
#include "TestDatabase.h"

#include "core/records/ClientSet.h"
#include "core/records/ContactLog.h"
#include "core/records/ContactLogSet.h"
#include "core/records/ContactTrail.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/HouseSet.h"
#include "core/records/Schema.h"
#include "core/reports/Rep.h"
#include "core/statistics/ContactTallySet.h"
#include "core/toolkit/DataSetExportSource.h"

#include <QTest>

namespace {

// A live house or client with a contact, kept by `broker` (empty: none).
void AddRecord(const QString& table, int id, const QString& broker,
               const QString& tel = QStringLiteral("13800000000")) {
    InsertRow(table, {{"Id", id},
                      {"IsRecycle", 0},
                      {"Code", QStringLiteral("C%1").arg(id)},
                      {"DealType", table == QLatin1String("house") ? "出售" : "求购"},
                      {"Linkman", tel.isEmpty() ? QString() : QStringLiteral("联系人%1").arg(id)},
                      {"LinkTel", tel},
                      {"Broker", broker}});
}

template <class TSet> std::unique_ptr<TSet> OpenAll(const QString& table) {
    auto set = std::make_unique<TSet>();
    set->Open(QStringLiteral("select * from %1 order by Id").arg(table));
    return set;
}

int RowOf(const TDataSet& data, int id) {
    const int idField = data.FieldByName(QStringLiteral("Id"))->Index();
    for (int r = 0; r < data.RecordCount(); ++r)
        if (data.ValueAt(r, idField).toInt() == id)
            return r;
    return -1;
}

// The log as "login type id action" lines, oldest first.
QStringList LogLines() {
    TRecordSet rows;
    rows.Open(QStringLiteral("select LoginId, RecordType, RecordId, Action, SeenTime from "
                             "contactlog order by Id"));
    QStringList lines;
    TDataSet* ds = rows.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Every entry carries the moment the database wrote it.
        if (ds->Field(4)->Value().isNull())
            lines << QStringLiteral("(no time)");
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(ds->Field(0)->AsString(), ds->Field(1)->AsString(),
                          ds->Field(2)->AsString(), ds->Field(3)->AsString());
    }
    return lines;
}

void AddEntry(const QString& login, int type, int id, const QDateTime& when) {
    InsertRow(QStringLiteral("contactlog"), {{"LoginId", login},
                                             {"RecordType", type},
                                             {"RecordId", id},
                                             {"Action", QStringLiteral("查看")},
                                             {"SeenTime", when}});
}

// A report that prints one field of every row of d0.
TRepTemplate ListOf(const QString& field) {
    TRepTemplate t;
    TRepBand band;
    band.dataSet = QStringLiteral("d0");
    TRepObject text;
    text.rect = QRectF(0, 0, 80, 8);
    text.text = QStringLiteral("[d0.\"%1\"]").arg(field);
    band.objects << text;
    t.bands << band;
    return t;
}

} // namespace

// The contact log: which showings of a contact are logged (none where the
// operator sees the mask), how entries are written, the report per operator
// and day, and the schema step that brings the table to older databases.
class TstContactLog : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Delivered);
        LogIn(QStringLiteral("sa"));
    }

    // One cell handed out: logged when it is a contact field the operator sees
    // unmasked and not empty; the broker rule decides as everywhere else.
    void cellRules_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("broker");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<bool>("logged");
        QTest::newRow("sa, house telephone") << "house"
                                             << "sa"
                                             << ""
                                             << "wang"
                                             << "LinkTel"
                                             << "139" << true;
        QTest::newRow("broker, house contact person") << "house"
                                                      << "wang"
                                                      << ""
                                                      << "wang"
                                                      << "Linkman"
                                                      << "139" << true;
        QTest::newRow("no broker, right 24") << "house"
                                             << "li"
                                             << ",24,"
                                             << ""
                                             << "LinkTel"
                                             << "139" << true;
        QTest::newRow("no broker, right 4") << "house"
                                            << "li"
                                            << ",4,"
                                            << ""
                                            << "LinkTel"
                                            << "139" << true;
        QTest::newRow("no broker, no right: masked") << "house"
                                                     << "li"
                                                     << ",0,30,"
                                                     << ""
                                                     << "LinkTel"
                                                     << "139" << false;
        QTest::newRow("another broker's house, right 4: masked") << "house"
                                                                 << "li"
                                                                 << ",4,24,"
                                                                 << "wang"
                                                                 << "LinkTel"
                                                                 << "139" << false;
        QTest::newRow("house right 24 does not open a client") << "client"
                                                               << "li"
                                                               << ",24,"
                                                               << ""
                                                               << "LinkTel"
                                                               << "139" << false;
        QTest::newRow("client, right 26") << "client"
                                          << "li"
                                          << ",26,"
                                          << ""
                                          << "LinkTel"
                                          << "139" << true;
        QTest::newRow("not a contact field") << "house"
                                             << "sa"
                                             << ""
                                             << ""
                                             << "Code"
                                             << "139" << false;
        QTest::newRow("empty contact") << "client"
                                       << "sa"
                                       << ""
                                       << ""
                                       << "LinkTel"
                                       << "" << false;
    }
    void cellRules() {
        QFETCH(QString, table);
        QFETCH(QString, login);
        QFETCH(QString, rights);
        QFETCH(QString, broker);
        QFETCH(QString, field);
        QFETCH(QString, tel);
        QFETCH(bool, logged);
        AddRecord(table, 7, broker, tel);
        LogIn(login, rights);
        std::unique_ptr<TRecordSet> set;
        if (table == QLatin1String("house"))
            set = OpenAll<THouseSet>(table);
        else
            set = OpenAll<TClientSet>(table);
        const TDataSet& data = *set->DataSet();
        TContactTrail trail;
        trail.Note(data, RowOf(data, 7), data.FieldByName(field)->Index());
        trail.Record(TContactAction::Copy);
        const QString type = table == QLatin1String("house") ? "0" : "1";
        QCOMPARE(LogLines(), logged ? QStringList{login + u' ' + type + QStringLiteral(" 7 复制")}
                                    : QStringList());
    }

    // An export logs each record whose contact it wrote once, in the order
    // written, and none whose contact went out masked or was not chosen.
    void exportLogsEachRecordOnce() {
        AddRecord("house", 1, "li");
        AddRecord("house", 2, "wang");
        AddRecord("house", 3, "li");
        LogIn("li");
        auto houses = OpenAll<THouseSet>("house");
        const TDataSet& data = *houses->DataSet();
        const QList<int> withContact = {data.FieldByName("Code")->Index(),
                                        data.FieldByName("LinkTel")->Index(),
                                        data.FieldByName("Linkman")->Index()};
        TDataSetExportSource source(data, withContact);
        QStringList texts;
        while (source.Next(texts)) {
        }
        source.Contacts().Record(TContactAction::Export);
        QCOMPARE(LogLines(), (QStringList{"li 0 1 导出", "li 0 3 导出"}));

        TDataSetExportSource codesOnly(data, {data.FieldByName("Code")->Index()});
        while (codesOnly.Next(texts)) {
        }
        QVERIFY(codesOnly.Contacts().IsEmpty());
    }

    // Many entries go in as few statements in one transaction; every Id once.
    void recordWritesLargeBatches() {
        QList<int> ids;
        for (int id = 1; id <= 2 * TContactLog::kBatch + 37; ++id)
            ids << id;
        TContactLog::Record(TContactOwner::Client, TContactAction::Export, ids);
        QCOMPARE(Count("contactlog"), ids.size());
        QCOMPARE(Count("contactlog", "RecordType=1 and LoginId='sa' and Action='导出'"),
                 ids.size());
        QCOMPARE(Scalar("select count(distinct RecordId) from contactlog").toInt(), ids.size());
        QCOMPARE(Scalar("select max(RecordId) from contactlog").toInt(), ids.last());
        // Nothing to log writes nothing.
        TContactLog::Record(TContactOwner::House, TContactAction::View, {});
        QCOMPARE(Count("contactlog"), ids.size());
    }

    // A print logs the records whose contact the report prints, once each, as
    // "打印"; a report without contact fields logs nothing.
    void printLogsPrintedContacts() {
        AddRecord("client", 1, "");
        AddRecord("client", 2, "");
        AddRecord("client", 3, "", QString());
        auto clients = OpenAll<TClientSet>("client");
        TRep rep;
        rep.AddDataSets({clients->DataSet()});
        rep.Template() = ListOf("LinkTel");
        rep.PreparePrint();
        QCOMPARE(LogLines(), (QStringList{"sa 1 1 打印", "sa 1 2 打印"}));
        // The preview's export of the same report logs it again, as exported.
        rep.RecordContacts(TContactAction::Export);
        QCOMPARE(LogLines().size(), 4);
        QCOMPARE(LogLines().last(), QStringLiteral("sa 1 2 导出"));
        // Laid out again without contact fields: nothing more.
        rep.Template() = ListOf("Code");
        rep.PreparePrint();
        QCOMPARE(LogLines().size(), 4);
    }

    // The log page reads one record's entries, newest first, with the name.
    void logSetReadsOneRecord() {
        AddOperator("li", QStringLiteral("李四"), QString());
        const QDate day(2026, 3, 1);
        AddEntry("li", 0, 5, QDateTime(day, QTime(9, 0)));
        AddEntry("sa", 0, 5, QDateTime(day, QTime(10, 0)));
        AddEntry("li", 1, 5, QDateTime(day, QTime(11, 0)));
        AddEntry("li", 0, 6, QDateTime(day, QTime(12, 0)));
        TContactLogSet log;
        QCOMPARE(log.OpenFor(TContactOwner::House, 5), 2);
        QCOMPARE(Column(log, log.LoginIdFld()), QStringLiteral("sa,li"));
        QCOMPARE(Column(log, log.NameFld()), QStringLiteral("系统管理员,李四"));
        QCOMPARE(Column(log, log.ActionFld()), QStringLiteral("查看,查看"));
        QCOMPARE(log.OpenFor(TContactOwner::Client, 0), 0);
    }

    // Per operator and day: each record once among the contacts, every entry
    // among the times; days counted whole, across a month's end; a day above
    // the limit marked.
    void tallyPerOperatorAndDay() {
        const QDate d1(2026, 1, 31);
        const QDate d2(2026, 2, 1);
        for (int id = 1; id <= 3; ++id)
            AddEntry("li", 0, id, QDateTime(d1, QTime(23, 59, 59)));
        AddEntry("li", 0, 1, QDateTime(d1, QTime(8, 0)));  // the same house again
        AddEntry("li", 1, 1, QDateTime(d1, QTime(8, 30))); // a client with the same Id
        AddEntry("li", 0, 1, QDateTime(d2, QTime(0, 0)));
        AddEntry("wang", 0, 9, QDateTime(d2, QTime(12, 0)));
        AddEntry("wang", 0, 9, QDateTime(d2.addDays(1), QTime(0, 0))); // after the to day
        TContactTallySet tally;
        QCOMPARE(tally.Tally(d1, d2, 3), 3);
        TDataSet* ds = tally.DataSet();
        QStringList rows;
        for (int r = 0; r < ds->RecordCount(); ++r)
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(ds->ValueAt(r, tally.DayFld()->Index()).toString(),
                             ds->ValueAt(r, tally.LoginIdFld()->Index()).toString(),
                             ds->ValueAt(r, tally.ContactsFld()->Index()).toString(),
                             ds->ValueAt(r, tally.TimesFld()->Index()).toString(),
                             ds->DisplayTextAt(r, tally.OverFld()->Index()));
        QCOMPARE(rows, (QStringList{"2026-02-01 li 1 1 ", "2026-02-01 wang 1 1 ",
                                    "2026-01-31 li 4 5 超出上限"}));
        QVERIFY(tally.IsOver(2) && !tally.IsOver(0));
        // At the limit is not above it.
        tally.Tally(d1, d1, 4);
        QCOMPARE(ds->DisplayTextAt(0, tally.OverFld()->Index()), QString());
        // Without days: every entry.
        QCOMPARE(tally.Tally(QDate(), QDate(), 50), 4);
    }

    void dailyLimitIsStored() {
        QCOMPARE(TContactTallySet::DailyLimit(), 50);
        TContactTallySet::SetDailyLimit(12);
        QCOMPARE(TContactTallySet::DailyLimit(), 12);
        TContactTallySet::SetDailyLimit(0);
        QCOMPARE(TContactTallySet::DailyLimit(), 1);
    }

    // A database of the step before the log gets the table on its upgrade; the
    // next start leaves its entries alone.
    void olderDatabaseGetsTheTable() {
        DbConnection().Execute("drop table contactlog");
        DbConnection().Execute("update keyvalue set Vint=13 where KeyId=9000");
        QCOMPARE(TDeliveredDatabase::CurrentStep(DbConnection()), 13);
        TDeliveredDatabase::InstallSettings(DbConnection());
        QCOMPARE(TDeliveredDatabase::CurrentStep(DbConnection()), TDeliveredDatabase::LatestStep());
        TContactLog::Record(TContactOwner::House, TContactAction::View, {3});
        QCOMPARE(LogLines(), QStringList{"sa 0 3 查看"});
        DbConnection().Execute("update keyvalue set Vint=13 where KeyId=9000");
        TDeliveredDatabase::InstallSettings(DbConnection());
        QCOMPARE(LogLines(), QStringList{"sa 0 3 查看"});
    }
};

ORBEL_DB_TEST_MAIN(TstContactLog)
#include "tst_contactlog.moc"

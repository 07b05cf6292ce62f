/*
 * Tests the client record set against a freshly built database: its field layout and display
 * fields, saving, recycling, bookmarks, broker changes, deleting with dependant rows, searching
 * and matching. Qt Test runs each private slot in turn, and init rebuilds the tables first, so no
 * slot sees rows another slot wrote. Search slots seed five clients with AddSearchClients, turn
 * "Name=value" text into criteria through SetCriterion, and compare the codes FindClients lists in
 * descending Id order. Checks shared with listings come from BizSetChecks.h, which get this set
 * plus lambdas that open or delete through the client-only methods.
 */
#include "BizSetChecks.h"
#include "RecordFixtures.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/operators/Operator.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"

#include <QTest>

namespace {

// Parses "yyyy-MM-dd hh:mm"; text in any other shape gives an invalid QDateTime. At("2012-07-05
// 00:00") is exactly midnight, which the "bill to midnight" search row relies on.
QDateTime At(const char* text) {
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Five clients: three live (1, 2, 3), two recycled (4 stored as -1, 5 as 1).
void AddSearchClients() {
    // Client 1 fills every searched column, so it alone can meet all clauses of the "combined"
    // row. Its ranges of 2–4 rooms, 80–120 area and 1–2 million price are the ends that the rooms,
    // area and price rows aim at.
    InsertRow("client", {{"Id", 1},
                         {"IsRecycle", 0},
                         {"Code", "C1"},
                         {"DealType", "求购"},
                         {"Room1", 2},
                         {"Room2", 4},
                         {"Area1", 80.0},
                         {"Area2", 120.0},
                         {"Fund1", 1000000.0},
                         {"Fund2", 2000000.0},
                         {"BillTime", At("2012-07-01 10:00")},
                         {"Linkman", "王先生"},
                         {"LinkTel", "13800001111"},
                         {"HouseName", "阳光花园"},
                         {"Purpose", "住宅"},
                         {"Address", "人民路1号"},
                         {"State", "正常"},
                         {"ComeFrom", "上门"},
                         {"Billman", "张三"},
                         {"Broker", "李四"},
                         {"Note", "要南北通透"},
                         {"District", "东区"}});
    // The linkman holds a quote, a percent sign, an underscore and a backslash, so the literal
    // rows in findClauses can show that each is matched as plain text rather than as SQL or a LIKE
    // wildcard.
    InsertRow("client", {{"Id", 2},
                         {"IsRecycle", 0},
                         {"Code", "C2"},
                         {"DealType", "求租"},
                         {"Room1", 1},
                         {"Room2", 2},
                         {"Area1", 40.0},
                         {"Area2", 60.0},
                         {"Fund1", 1500.0},
                         {"Fund2", 3000.0},
                         {"BillTime", At("2012-07-05 00:00")},
                         {"Linkman", "O'Neil 100%_李\\"},
                         {"LinkTel", "13900002222"},
                         {"HouseName", "金大厦"},
                         {"Purpose", "商业"},
                         {"Address", "解放路2号"},
                         {"State", "已成交"},
                         {"ComeFrom", "网络"},
                         {"Billman", "李四"},
                         {"Broker", "张三"},
                         {"Note", "临街"},
                         {"District", "西区"}});
    // Client 3 is the decoy for those rows: "赵李氏1000" would match "100%" or "_李" if they acted as
    // wildcards. Its Room1 of 0 makes "rooms 0 is given" match only it, and its Area2 of 50 is the
    // end shared with client 2's 40–60 range.
    InsertRow("client", {{"Id", 3},
                         {"IsRecycle", 0},
                         {"Code", "C3"},
                         {"DealType", "求购"},
                         {"Room1", 0},
                         {"Room2", 1},
                         {"Area1", 30.0},
                         {"Area2", 50.0},
                         {"Fund1", 300000.0},
                         {"Fund2", 500000.0},
                         {"BillTime", At("2012-08-01 09:00")},
                         {"Linkman", "赵李氏1000"},
                         {"State", "正常"},
                         {"District", "东区"}});
    // Same ranges as client 1 but flagged -1. FindClients filters on abs(IsRecycle)=0, so a
    // negative flag counts as recycled too.
    InsertRow("client", {{"Id", 4},
                         {"IsRecycle", -1},
                         {"Code", "C4"},
                         {"DealType", "求购"},
                         {"Room1", 2},
                         {"Room2", 4},
                         {"Area1", 80.0},
                         {"Area2", 120.0},
                         {"Fund1", 1000000.0},
                         {"Fund2", 2000000.0},
                         {"District", "东区"}});
    // Copies client 2's ranges with flag 1, so MatchClients(2, 50, 1500, 1500) returning 1 shows
    // that recycled rows are skipped.
    InsertRow("client", {{"Id", 5},
                         {"IsRecycle", 1},
                         {"Code", "C5"},
                         {"DealType", "求租"},
                         {"Room1", 1},
                         {"Room2", 2},
                         {"Area1", 40.0},
                         {"Area2", 60.0},
                         {"Fund1", 1500.0},
                         {"Fund2", 3000.0}});
}

void SetCriterion(TClientCriteria& c, const QString& name, const QString& value) {
    // Function-local statics, built once on the first call.
    static const QHash<QString, QString TClientCriteria::*> texts = {
        {"DealType", &TClientCriteria::DealType}, {"Linkman", &TClientCriteria::Linkman},
        {"LinkTel", &TClientCriteria::LinkTel},   {"HouseName", &TClientCriteria::HouseName},
        {"Purpose", &TClientCriteria::Purpose},   {"Address", &TClientCriteria::Address},
        {"State", &TClientCriteria::State},       {"Code", &TClientCriteria::Code},
        {"ComeFrom", &TClientCriteria::ComeFrom}, {"Billman", &TClientCriteria::Billman},
        {"Broker", &TClientCriteria::Broker},     {"Keyword", &TClientCriteria::Keyword},
        {"District", &TClientCriteria::District}};
    static const QHash<QString, QDate TClientCriteria::*> dates = {
        {"BillFrom", &TClientCriteria::BillFrom}, {"BillTo", &TClientCriteria::BillTo}};
    if (texts.contains(name))
        c.*texts[name] = value;
    else if (dates.contains(name))
        c.*dates[name] = QDate::fromString(value, Qt::ISODate);
    else if (name == QLatin1String("Rooms"))
        c.Rooms = value.toInt();
    else if (name == QLatin1String("Area"))
        c.Area = value.toDouble();
    else if (name == QLatin1String("Price"))
        c.Price = value.toDouble();
    else
        qFatal("unknown criterion %s", qPrintable(name));
}

} // namespace

class TstClientSet : public QObject {
    Q_OBJECT
  private slots:
    // Each slot begins with the tables recreated and empty, and with a known current login that
    // the bookmark check later switches.
    void init() {
        FreshDatabase(TTestContent::Tables);
        SetCurrentLoginId(QStringLiteral("张三"));
    }

    // OpenEmpty opens the client table under a 1=2 clause, which yields every column and no rows.
    // The 37 fields include the three calculated display fields, and IsRecycle is the only hidden
    // one.
    void fieldListAndEmptyOpen() {
        TClientSet set;
        set.OpenEmpty();
        TDataSet* ds = set.DataSet();
        QVERIFY(ds->Active());
        QCOMPARE(ds->RecordCount(), 0);
        QCOMPARE(ds->FieldCount(), 37);
        QCOMPARE(set.SqlText(), QStringLiteral("select * from client where 1=2"));
        const TFieldFlags flags = FieldFlagsOf(ds);
        QCOMPARE(flags.hidden, QStringList({"IsRecycle"}));
        QCOMPARE(flags.calculated,
                 QStringList({"RoomCalc=[户型]", "AreaCalc=[面积]", "PriceCalc=[价格]"}));
        QCOMPARE(set.LinkNoteFld()->Kind(), TFieldKind::Memo);
        QCOMPARE(set.NoteFld()->Kind(), TFieldKind::Memo);
        QCOMPARE(set.Fund1Fld()->DisplayLabel(), QStringLiteral("价格1"));
        // Pins the column order: Broker stays at index 33.
        QCOMPARE(set.BrokerFld()->Index(), 33);
    }

    // Each row gives field values for a new client, a display field and its expected text. The
    // empty-value rows show that unset ranges print as "0 - 0". The others show whole numbers
    // printed without ".0", a half kept as "85.5", and millions printed in full without grouping
    // or exponent.
    void calculatedFields_data() {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rooms") << "Room1=2;Room2=3"
                               << "RoomCalc"
                               << "2 - 3室";
        QTest::newRow("rooms none") << ""
                                    << "RoomCalc"
                                    << "0 - 0室";
        QTest::newRow("area whole and half") << "Area1=80;Area2=85.5"
                                             << "AreaCalc"
                                             << "80 - 85.5平方";
        QTest::newRow("area none") << ""
                                   << "AreaCalc"
                                   << "0 - 0平方";
        QTest::newRow("price millions") << "Fund1=1000000;Fund2=2000000"
                                        << "PriceCalc"
                                        << "1000000 - 2000000元";
        QTest::newRow("price cents") << "Fund1=1500.25;Fund2=3000"
                                     << "PriceCalc"
                                     << "1500.25 - 3000元";
    }
    // Every data row runs on its own freshly opened empty set.
    void calculatedFields() {
        QFETCH(QString, values);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        TClientSet set;
        set.OpenEmpty();
        CheckCalculatedField(set.DataSet(), values, field, expected);
    }

    void saveInsertsThenUpdatesEveryColumn() {
        TClientSet set, stored;
        // The shared check needs `set` open and empty; `stored` is opened by Id inside it.
        set.OpenEmpty();
        // The long texts left NULL are stored as empty text; other texts stay NULL.
        CheckSaveInsertsThenUpdates(set, stored, QStringLiteral("client"), [] {
            QCOMPARE(
                CountOf("select count(*) from client where Id=2 and [Note]='' and LinkNote=''"), 1);
            QVERIFY(ScalarOf("select Address from client where Id=2").isNull());
        });

        // With the table renamed, the update that Save runs must fail. Its error message ends with
        // the update's where clause, which shows that this save was an update of the existing row
        // and not an insert.
        DbConnection().Execute(QStringLiteral("alter table client rename to client_gone"));
        set.DataSet()->Edit();
        set.LinkmanFld()->SetAsString(QStringLiteral("改过"));
        QVERIFY(CaughtMessage([&] { set.Save(); }).endsWith(QStringLiteral("where Id=:Id")));
        // `stored` was refreshed before the rename, so this comparison shows that the failed save
        // did not leave "改过" in the set.
        QCOMPARE(set.LinkmanFld()->AsString(), stored.LinkmanFld()->AsString());
    }

    // Both recycled flags, -1 and 1, land in the recycle box. Recycling C2 (Id 2) leaves C3 and C1
    // live. Restoring C4 (stored as -1) leaves C2 and C5 in the box and writes its flag as 0.
    void recycleFlagOneAndMinusOne() {
        AddSearchClients();
        TClientSet set;
        set.OpenRecycled();
        QCOMPARE(SortedCodes(set), QStringList({"C4", "C5"}));
        // Default criteria list all three live rows, newest Id first.
        set.FindClients({});
        QCOMPARE(Column(set, set.CodeFld()), QStringLiteral("C3,C2,C1"));
        // The returned count equals the number of rows the set then lists: only C2 is left,
        // because C5's equal ranges are recycled.
        QCOMPARE(set.MatchClients(2, 50, 1500, 1500), 1);
        QCOMPARE(Column(set, set.CodeFld()), QStringLiteral("C2"));

        // Removing the current row is not how a client leaves the list ...
        set.FindClients({});
        set.DeleteCurrent();
        QCOMPARE(set.DataSet()->RecordCount(), 3);
        // ... recycling is.
        CheckRecycleBothWays(set, {"client", "C2", 2, "C3,C1", "C4", 4, {"C2", "C5"}},
                             [&] { set.FindClients({}); });
    }

    // SetBroker writes the stored row and the loaded field alike. The two login names differ only
    // where "_" stands, so treating the login as a LIKE pattern would let one see the other's
    // bookmarks. The quote also checks that the login is passed as a value.
    void brokerAndBookmarks() {
        AddSearchClients();
        TClientSet set;
        set.OpenById(2);
        set.SetBroker(QStringLiteral("王五"));
        QCOMPARE(ScalarOf("select Broker from client where Id=2").toString(),
                 QStringLiteral("王五"));
        QCOMPARE(set.BrokerFld()->AsString(), QStringLiteral("王五"));
        CheckBookmarksPerLogin(set, QStringLiteral("o'brien_1"), QStringLiteral("o'brienX1"),
                               QStringLiteral("C2"));
    }

    void deleteWithDependantsAndRollback() {
        // The bookmark table comes first because InsertTwo picks tables by the "attention" suffix.
        // clientvisits comes last, so the shared check makes the final dependant delete fail.
        const TDependants client{
            "client", "ClientId", {"clientattention", "clientchanges", "clientvisits"}};
        client.InsertTwo();
        TClientSet set;
        set.OpenEmpty();
        // An empty list deletes nothing and opens no transaction (a nested one
        // would be refused).
        DbConnection().BeginTrans();
        QVERIFY(!set.DeleteClient());
        DbConnection().RollbackTrans();

        // In the failing case DeleteClient throws before QVERIFY is reached, and CaughtMessage
        // takes the exception.
        CheckDeleteWithDependants(set, client, [&] { QVERIFY(set.DeleteClient()); });
    }

    // Sixty extra rows (Ids 10–69) plus the three live ones give 63; the two recycled ones stay
    // out. Descending order puts Id 69 first.
    void findWithoutCriteria() {
        AddSearchClients();
        for (int id = 10; id < 70; ++id)
            InsertRow("client", {{"Id", id}, {"IsRecycle", 0}});
        TClientSet set;
        set.FindClients({});
        // The exact SQL text is compared, including the double space where the empty criteria add
        // nothing, so any change to how the query is built shows here.
        QCOMPARE(set.SqlText(),
                 QStringLiteral("select * from client where abs(IsRecycle)=0  order by Id desc"));
        QCOMPARE(set.DataSet()->RecordCount(), 63); // no row limit
        QCOMPARE(set.IdFld()->AsInteger(), 69);
    }

    // 全部 and 不限 both leave deal type unfiltered. For rooms, a client matches when Room1 ≤ n ≤
    // Room2; 0 is a real value and negative numbers turn the test off. Area 120.004 still matches
    // client 1's 120. BillFrom 2012-07-02 drops client 1, whose bill time is 07-01 10:00. Text
    // criteria match by containment except ComeFrom, where "上" finds nothing. The injection and
    // lone-percent rows return nothing, so neither acts as match-all.
    void findClauses_data() {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("codes");
        QTest::newRow("全部") << "DealType=全部"
                              << "C3,C2,C1";
        QTest::newRow("不限") << "DealType=不限"
                              << "C3,C2,C1";
        QTest::newRow("求购") << "DealType=求购"
                              << "C3,C1";
        QTest::newRow("求租") << "DealType=求租"
                              << "C2";
        QTest::newRow("rooms within") << "Rooms=3"
                                      << "C1";
        QTest::newRow("rooms 0 is given") << "Rooms=0"
                                          << "C3";
        QTest::newRow("rooms at both ends") << "Rooms=2"
                                            << "C2,C1";
        QTest::newRow("rooms -1 off") << "Rooms=-1"
                                      << "C3,C2,C1";
        QTest::newRow("rooms -2 off") << "Rooms=-2"
                                      << "C3,C2,C1";
        QTest::newRow("area") << "Area=80"
                              << "C1";
        QTest::newRow("area shared end") << "Area=50"
                                         << "C3,C2";
        QTest::newRow("area two decimals") << "Area=120.004"
                                           << "C1";
        QTest::newRow("price rent") << "Price=1500"
                                    << "C2";
        QTest::newRow("price top") << "Price=2000000"
                                   << "C1";
        QTest::newRow("price middle") << "Price=400000"
                                      << "C3";
        QTest::newRow("bill from") << "BillFrom=2012-07-02"
                                   << "C3,C2";
        QTest::newRow("bill to midnight") << "BillTo=2012-07-05"
                                          << "C2,C1";
        QTest::newRow("name") << "Linkman=先生"
                              << "C1";
        QTest::newRow("telephone") << "LinkTel=0002"
                                   << "C2";
        QTest::newRow("estate") << "HouseName=花园"
                                << "C1";
        QTest::newRow("use contains") << "Purpose=商"
                                      << "C2";
        QTest::newRow("address") << "Address=人民"
                                 << "C1";
        QTest::newRow("state contains") << "State=成交"
                                        << "C2";
        QTest::newRow("state 正常") << "State=正常"
                                    << "C3,C1";
        QTest::newRow("code") << "Code=C3"
                              << "C3";
        QTest::newRow("source equals") << "ComeFrom=上门"
                                       << "C1";
        QTest::newRow("source not contained") << "ComeFrom=上"
                                              << "";
        QTest::newRow("registrant") << "Billman=李四"
                                    << "C2";
        QTest::newRow("broker") << "Broker=李四"
                                << "C1";
        QTest::newRow("keyword") << "Keyword=南北"
                                 << "C1";
        QTest::newRow("district contains") << "District=东"
                                           << "C3,C1";
        QTest::newRow("combined")
            << "DealType=求购;Rooms=3;Area=100;Price=1500000;District=东区;BillFrom=2012-07-01;"
               "BillTo=2012-07-02;Linkman=王;LinkTel=138;HouseName=阳光;Purpose=住;Address=1号;"
               "State=正;Code=C;ComeFrom=上门;Billman=张三;Broker=李四;Keyword=通透"
            << "C1";
        QTest::newRow("combined excludes") << "DealType=求租;Rooms=3"
                                           << "";
        QTest::newRow("quote") << "Linkman=O'Neil"
                               << "C2";
        QTest::newRow("percent literal") << "Linkman=100%"
                                         << "C2";
        QTest::newRow("underscore literal") << "Linkman=_李"
                                            << "C2";
        QTest::newRow("backslash literal") << "Linkman=李\\"
                                           << "C2";
        QTest::newRow("chinese") << "Linkman=李"
                                 << "C3,C2";
        QTest::newRow("injection is a value") << "Billman=张三' or '1'='1"
                                              << "";
        QTest::newRow("percent alone") << "Keyword=%"
                                       << "";
    }
    void findClauses() {
        QFETCH(QString, criteria);
        QFETCH(QString, codes);
        AddSearchClients();
        TClientCriteria c;
        // Empty criteria text gives no pairs and leaves every criterion at its default.
        for (const auto& [name, value] : Pairs(criteria))
            SetCriterion(c, name, value);
        TClientSet set;
        set.FindClients(c);
        QCOMPARE(Column(set, set.CodeFld()), codes);
    }

    // Inserts a client with only the columns matching reads; `recycled` becomes the IsRecycle
    // flag.
    void matchClientsConvertsPrices() {
        auto client = [](int id, const char* code, int room1, int room2, double area1, double area2,
                         double fund1, double fund2, int recycled = 0) {
            InsertRow("client", {{"Id", id},
                                 {"IsRecycle", recycled},
                                 {"Code", code},
                                 {"Room1", room1},
                                 {"Room2", room2},
                                 {"Area1", area1},
                                 {"Area2", area2},
                                 {"Fund1", fund1},
                                 {"Fund2", fund2}});
        };
        // Each code names why that client should or should not match the house below: 3 rooms, 90
        // area, Fund 150, RentFund 2000.
        client(1, "buys 1-2 million", 2, 4, 80, 120, 1000000, 2000000);
        client(2, "rents 1500-3000", 3, 3, 90, 90, 1500, 3000);
        client(3, "rents 3000-5000", 2, 4, 80, 120, 3000, 5000);
        client(4, "too few rooms", 1, 2, 80, 120, 1000000, 2000000);
        client(5, "too small", 2, 4, 40, 80, 1000000, 2000000);
        client(6, "recycled", 2, 4, 80, 120, 1000000, 2000000, 1);

        THouseSet house;
        // Opens with an Id no row has, so the set is empty and the appended house is never saved.
        house.OpenById(-1);
        house.DataSet()->Append();
        SetFields(house.DataSet(), "Room=3;BuildArea=90;Fund=150;RentFund=2000");
        TClientSet set;
        // Fund 150 reaches client 1's one-to-two-million range only once scaled, while RentFund
        // 2000 falls in client 2's 1500–3000 rent range as it is. Client 3's rent starts at 3000,
        // client 4 has too few rooms, client 5's area tops out at 80, and client 6 is recycled.
        QCOMPARE(set.MatchClientsFor(house), 2);
        QCOMPARE(SortedCodes(set), QStringList({"buys 1-2 million", "rents 1500-3000"}));
        // Prices keep four decimals.
        QCOMPARE(set.MatchClients(3, 90, 1000000.5, 0), 1);
        // Kept to four decimals, 999999.9999 stays below client 1's lower end of 1000000 instead
        // of rounding up onto it.
        QCOMPARE(set.MatchClients(3, 90, 999999.9999, 0), 0);
    }
};

ORBEL_DB_TEST_MAIN(TstClientSet)
#include "tst_clientset.moc"

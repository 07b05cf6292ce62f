/*
 * Tests of the statistics queries over the house, client, visit and deal tables. TCountSet groups
 * the live rows of one table by a topic column. TMonthTrend builds a month range and counts per
 * month, TBrokerTallySet tallies new houses, visits and deals per person, and PieSlices folds
 * groups into drawable slices. Each test starts from a fresh database, inserts rows through the
 * House, Client, Deal and Visit helpers, which share one id counter, then runs a query and
 * compares result rows as "group=count" texts. The database's grouping order is not asserted, so
 * SortedGroups sorts before comparing.
 */
#include "../records/RecordFixtures.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/statistics/BrokerTallySet.h"
#include "core/statistics/CountSet.h"
#include "core/statistics/MonthTrend.h"
#include "core/statistics/PieSlices.h"

#include <QTest>

namespace {

// Shared by all four insert helpers, so ids never repeat across tables within a test; init resets
// it to 1 after the fresh database is made.
int g_nextId = 1;

QDateTime At(const QString& text) {
    // Parses only the exact "yyyy-MM-dd hh:mm:ss" form; any other text yields a null QDateTime.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A house with the given columns; AddTime is a text "yyyy-mm-dd hh:mm:ss".
int House(const QVariantMap& columns,
          const QString& addTime = QStringLiteral("2024-05-10 09:00:00")) {
    QVariantMap values = columns;
    values[QStringLiteral("Id")] = g_nextId;
    values[QStringLiteral("AddTime")] = At(addTime);
    // The counts treat only rows with IsRecycle 0 as live, so this default keeps a row in every
    // count unless the caller passes 1 or -1.
    if (!values.contains(QStringLiteral("IsRecycle")))
        values[QStringLiteral("IsRecycle")] = 0;
    InsertRow(QStringLiteral("house"), values);
    // Returns the id that was used, so deals and visits can point at this row.
    return g_nextId++;
}

int Client(const QVariantMap& columns,
           const QString& addTime = QStringLiteral("2024-05-10 09:00:00")) {
    QVariantMap values = columns;
    values[QStringLiteral("Id")] = g_nextId;
    values[QStringLiteral("AddTime")] = At(addTime);
    if (!values.contains(QStringLiteral("IsRecycle")))
        values[QStringLiteral("IsRecycle")] = 0;
    InsertRow(QStringLiteral("client"), values);
    return g_nextId++;
}

void Deal(int houseId, const QString& signDate, const QString& handman = QStringLiteral("li")) {
    // No IsRecycle is set on a deal; monthsAcrossAYearAndMonthEnds shows a deal is left out when
    // its house is recycled.
    InsertRow(QStringLiteral("deals"), {{"Id", g_nextId++},
                                        {"HouseId", houseId},
                                        {"SignDate", At(signDate)},
                                        {"Handman", handman}});
}

void Visit(const QString& table, const QString& parentColumn, int parentId, const QString& day,
           const QString& handman) {
    // Serves both housevisits (HouseId) and clientvisits (ClientId); the parent column name is
    // passed in.
    InsertRow(
        table,
        {{"Id", g_nextId++}, {parentColumn, parentId}, {"VizDate", At(day)}, {"Handman", handman}});
}

// "group=count" of every row, in row order.
QStringList Groups(TRecordSet& set, TField* item, const QList<TField*>& counts) {
    QStringList groups;
    TDataSet* ds = set.DataSet();
    for (int row = 0; row < ds->RecordCount(); ++row) {
        // Values are read by each field's Index, so the fields may be any of the set's columns in
        // any order; a NULL becomes an empty string.
        QStringList values{ds->ValueAt(row, item->Index()).toString()};
        for (TField* c : counts)
            values << ds->ValueAt(row, c->Index()).toString();
        groups << values.join(u'=');
    }
    return groups;
}

QStringList SortedGroups(TCountSet& set) {
    QStringList g = Groups(set, set.ItemField(), {set.CountField()});
    // Sorting makes the check independent of the order GROUP BY returns the groups.
    g.sort();
    return g;
}

} // namespace

class TstCountSet : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        g_nextId = 1;
    }

    void catalogueInOrder() {
        TCountSet set;
        QCOMPARE(
            set.Topics(TCountSet::kHouses),
            QStringList({"租售", "状态", "区域", "来源", "用途", "物业类别", "登记人", "经纪人"}));
        QCOMPARE(set.Topics(TCountSet::kClients),
                 QStringList({"来源", "状态", "登记人", "经纪人", "类型"}));
        // A type other than kHouses or kClients has no topics.
        QVERIFY(set.Topics(2).isEmpty());
        QStringList list{"left over"};
        // ListTopics replaces the list's content rather than appending: the leftover entry is gone
        // and exactly 5 remain.
        set.ListTopics(TCountSet::kClients, list);
        QCOMPARE(list.size(), 5);
        TDataSet* c = set.Catalogue();
        // 13 rows: the 8 house topics, then the 5 client topics, in the order Topics lists them.
        QCOMPARE(c->RecordCount(), 13);
        QVERIFY(c->ValueAt(0, 0).isNull()); // Id stays empty
        // Column 3 holds the query template; %s is where the date condition goes, and
        // abs(IsRecycle)=0 keeps rows marked 1 or -1 out.
        QCOMPARE(c->ValueAt(0, 3).toString(),
                 QStringLiteral("SELECT DealType AS Itm, Count(*) AS Cnt FROM house where "
                                "abs(IsRecycle)=0 %s GROUP BY DealType"));
        QCOMPARE(c->ValueAt(12, 3).toString(),
                 QStringLiteral("SELECT DealType AS Itm, Count(*) AS Cnt FROM client where "
                                "abs(IsRecycle)=0 %s GROUP BY DealType"));
        // Row 6 is the seventh house topic, which groups by Addor.
        QCOMPARE(c->ValueAt(6, 3).toString().contains("Addor"), true);
        QVERIFY(!set.DataSet()->Active()); // no query runs on creation
    }

    void liveRowsOnlyWithoutDates() {
        // No dates are given, so the 2001 and 2030 rows count, while the two recycled houses and
        // the recycled client do not.
        House({{"State", "正常"}});
        House({{"State", "正常"}}, "2001-01-01 00:00:00");
        House({{"State", "已售"}}, "2030-12-31 23:59:59");
        House({{"State", "正常"}, {"IsRecycle", 1}});
        House({{"State", "已售"}, {"IsRecycle", -1}});
        Client({{"State", "求购"}});
        Client({{"State", "求购"}, {"IsRecycle", -1}});
        TCountSet set;
        // CountBy returns the number of groups, here 2, while Total sums their counts: 2 + 1 = 3.
        QCOMPARE(set.CountBy(TCountSet::kHouses, "状态"), 2);
        QCOMPARE(SortedGroups(set), QStringList({"已售=1", "正常=2"}));
        QCOMPARE(set.Total(), 3);
        QCOMPARE(set.ItemField()->DisplayLabel(), QStringLiteral("状态"));
        // A second CountBy on the same set replaces the house rows with the client grouping.
        QCOMPARE(set.CountBy(TCountSet::kClients, "状态"), 1);
        QCOMPARE(SortedGroups(set), QStringList({"求购=1"}));
    }

    void everyTopicGroupsItsColumn_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("column");
        // Column names in the same order as Topics lists the topics; the data rows pair them by
        // position.
        const QStringList houseColumns = {"DealType", "State",     "District", "ComeFrom",
                                          "Purpose",  "HouseType", "Addor",    "Broker"};
        const QStringList clientColumns = {"ComeFrom", "State", "Addor", "Broker", "DealType"};
        TCountSet set;
        const QStringList houses = set.Topics(TCountSet::kHouses);
        for (int i = 0; i < houses.size(); ++i)
            QTest::addRow("house %s", qPrintable(houses[i]))
                << int(TCountSet::kHouses) << houses[i] << houseColumns[i];
        const QStringList clients = set.Topics(TCountSet::kClients);
        for (int i = 0; i < clients.size(); ++i)
            QTest::addRow("client %s", qPrintable(clients[i]))
                << int(TCountSet::kClients) << clients[i] << clientColumns[i];
    }
    void everyTopicGroupsItsColumn() {
        QFETCH(int, type);
        QFETCH(QString, topic);
        QFETCH(QString, column);
        // Inserts into the table named by the row's type, setting only the column under test.
        auto add = [&](const QString& value) {
            if (type == TCountSet::kHouses)
                House({{column, value}});
            else
                Client({{column, value}});
        };
        add("甲");
        add("乙");
        add("甲");
        TCountSet set;
        QCOMPARE(set.CountBy(type, topic), 2);
        // Three rows with two distinct values give 2 groups, with counts 2 and 1.
        QCOMPARE(SortedGroups(set), QStringList({"乙=1", "甲=2"}));
    }

    void unfilledGroupsFormOneGroup() {
        House({{"District", "东区"}});
        // A typed null QVariant stores SQL NULL in District.
        House({{"District", QVariant(QMetaType::fromType<QString>())}});
        House({{"District", QVariant(QMetaType::fromType<QString>())}});
        House({{"District", ""}});
        House({{"District", "  "}});
        House({{"District", QVariant(QMetaType::fromType<QString>())}, {"IsRecycle", 1}});
        TCountSet set;
        // NULL, empty and whitespace-only values fall into one (未填) group: the two NULLs, "" and "
        // " give 4. The recycled NULL is left out, so there are 2 groups and a total of 5.
        QCOMPARE(set.CountBy(TCountSet::kHouses, "区域"), 2);
        QCOMPARE(SortedGroups(set), QStringList({"(未填)=4", "东区=1"}));
        QCOMPARE(set.Total(), 5);
        // After counting, the cursor sits on the first group row.
        QCOMPARE(set.DataSet()->CurrentRow(), 0);
        // Only the local copy says "(未填)".
        QCOMPARE(CountOf("select count(*) from house where District is null"), 3);
    }

    void dateBounds_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("groups");
        // Rows: a 2024-05-30 23:59:59, b 2024-05-31 00:00:00, c 2024-05-31 23:59:59,
        // d 2024-06-01 00:00:00.
        QTest::newRow("no bounds")
            << QDate() << QDate() << QStringList({"a=1", "b=1", "c=1", "d=1"});
        // The to date covers its whole day, so c at 23:59:59 on 2024-05-31 is in and d at midnight
        // the next day is out.
        QTest::newRow("to takes its whole day")
            << QDate() << QDate(2024, 5, 31) << QStringList({"a=1", "b=1", "c=1"});
        // The from date starts at 00:00:00, so b is in and a, one second earlier, is out.
        QTest::newRow("from takes its whole day")
            << QDate(2024, 5, 31) << QDate() << QStringList({"b=1", "c=1", "d=1"});
        QTest::newRow("one day") << QDate(2024, 5, 31) << QDate(2024, 5, 31)
                                 << QStringList({"b=1", "c=1"});
        // A from after to matches nothing rather than swapping the bounds, and CountBy then
        // returns 0.
        QTest::newRow("from after to") << QDate(2024, 6, 1) << QDate(2024, 5, 30) << QStringList();
        QTest::newRow("nothing in range")
            << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QStringList();
    }
    void dateBounds() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, groups);
        House({{"Broker", "a"}}, "2024-05-30 23:59:59");
        House({{"Broker", "b"}}, "2024-05-31 00:00:00");
        House({{"Broker", "c"}}, "2024-05-31 23:59:59");
        House({{"Broker", "d"}}, "2024-06-01 00:00:00");
        TCountSet set;
        // With one row per broker, the number of groups equals the total as well.
        QCOMPARE(set.CountBy(TCountSet::kHouses, "经纪人", from, to), groups.size());
        QCOMPARE(SortedGroups(set), groups);
        QCOMPARE(set.Total(), qint64(groups.size()));
    }

    void unknownTopicLeavesRows() {
        House({{"State", "正常"}});
        TCountSet set;
        set.CountBy(TCountSet::kHouses, "状态");
        // An unknown topic for the type, or an unknown type, returns -1 and keeps the earlier rows
        // and item field.
        QCOMPARE(set.CountBy(TCountSet::kClients, "区域"), -1);
        QCOMPARE(set.CountBy(7, "状态"), -1);
        QCOMPARE(SortedGroups(set), QStringList({"正常=1"}));
        QCOMPARE(set.ItemField()->DisplayLabel(), QStringLiteral("状态"));
    }

    void failingQueryIsShownAndLeavesNoRows() {
        House({{"State", "正常"}});
        TCountSet set;
        set.CountBy(TCountSet::kHouses, "状态");
        // Dropping the table makes the next query fail.
        DbConnection().Execute("drop table house");
        // Captures the messages shown during the failing call.
        TScriptedMessenger messages;
        // The failure is shown as an SQL error message and then ends the call with EAbort;
        // afterwards the data set is closed and Total reports 0.
        QVERIFY_THROWS_EXCEPTION(EAbort, set.CountBy(TCountSet::kHouses, "状态"));
        QVERIFY(messages.Last().contains(QStringLiteral("SQL语句错误,原文如下:\r\n")));
        QVERIFY(!set.DataSet()->Active());
        QCOMPARE(set.Total(), 0);
    }

    void monthRange_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("wantFrom");
        QTest::addColumn<QDate>("wantTo");
        QTest::addColumn<int>("months");
        const QDate today(2024, 3, 15);
        // Without dates the range is the last twelve months: from the 1st of the month eleven
        // months before today (2023-04-01) up to today.
        QTest::newRow("last twelve months")
            << QDate() << QDate() << QDate(2023, 4, 1) << today << 12;
        // With only to given, the range runs twelve months back from it, starting 2023-02-01.
        QTest::newRow("twelve months to the to day")
            << QDate() << QDate(2024, 1, 31) << QDate(2023, 2, 1) << QDate(2024, 1, 31) << 12;
        // With only from given, to becomes today, giving December to March, 4 months.
        QTest::newRow("from to today")
            << QDate(2023, 12, 31) << QDate() << QDate(2023, 12, 31) << today << 4;
        QTest::newRow("both ticked") << QDate(2022, 6, 30) << QDate(2022, 7, 1)
                                     << QDate(2022, 6, 30) << QDate(2022, 7, 1) << 2;
        // Reversed bounds are kept as given and produce no months.
        QTest::newRow("from after to") << QDate(2024, 5, 1) << QDate(2024, 4, 30)
                                       << QDate(2024, 5, 1) << QDate(2024, 4, 30) << 0;
    }
    void monthRange() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, wantFrom);
        QFETCH(QDate, wantTo);
        QFETCH(int, months);
        // Today is passed in, so the results do not depend on the clock.
        const auto range = TMonthTrend::Range(from, to, QDate(2024, 3, 15));
        QCOMPARE(range.from, wantFrom);
        QCOMPARE(range.to, wantTo);
        // Months lists each month from the range's first to its last as yyyy-MM texts.
        const QStringList list = TMonthTrend::Months(range.from, range.to);
        QCOMPARE(list.size(), months);
        if (months > 0) {
            QCOMPARE(list.first(), wantFrom.toString("yyyy-MM"));
            QCOMPARE(list.last(), wantTo.toString("yyyy-MM"));
        }
    }

    void monthsAcrossAYearAndMonthEnds() {
        // Houses: two in December, two in January (the recycled one on 01-15 is left out), one in
        // February; the November and March rows fall outside.
        House({}, "2023-11-30 23:59:59"); // before the range
        House({}, "2023-12-01 00:00:00");
        House({}, "2023-12-31 23:59:59");
        House({}, "2024-01-01 00:00:00");
        const int lastOfJanuary = House({}, "2024-01-31 23:59:59");
        House({}, "2024-02-29 23:59:59");
        House({}, "2024-03-01 00:00:00"); // after the range
        House({{"IsRecycle", -1}}, "2024-01-15 10:00:00");
        // Clients: one in December, none in January, and one in February once the recycled one is
        // left out.
        Client({}, "2023-12-31 23:59:59");
        Client({}, "2024-02-01 00:00:00");
        Client({{"IsRecycle", 1}}, "2024-02-01 00:00:00");
        const int recycled = House({{"IsRecycle", 1}}, "2020-01-01 00:00:00");
        // Deals are placed by SignDate, not by the house's AddTime: 01-31 goes to January, 02-01
        // and 02-29 to February. The deal on the recycled house is left out although its date is
        // in range.
        Deal(lastOfJanuary, "2024-01-31 23:59:59");
        Deal(lastOfJanuary, "2024-02-01 00:00:00");
        Deal(lastOfJanuary, "2024-02-29 12:00:00");
        Deal(recycled, "2024-02-10 12:00:00");
        const QList<TMonthCount> got = TMonthTrend().Count(QDate(2023, 12, 1), QDate(2024, 2, 29));
        const QList<TMonthCount> want = {
            {"2023-12", 2, 1, 0}, {"2024-01", 2, 0, 1}, {"2024-02", 1, 1, 2}};
        QCOMPARE(got.size(), want.size());
        for (qsizetype i = 0; i < want.size(); ++i) {
            QCOMPARE(got[i].month, want[i].month);
            QCOMPARE(got[i].houses, want[i].houses);
            QCOMPARE(got[i].clients, want[i].clients);
            QCOMPARE(got[i].deals, want[i].deals);
        }
        // A start after the end gives an empty list.
        QVERIFY(TMonthTrend().Count(QDate(2024, 3, 1), QDate(2024, 2, 1)).isEmpty());
    }

    void brokerTally() {
        // The range is 2024-05-01 to 2024-05-31: houses count by AddTime per Broker, visits and
        // deals by their dates per Handman.
        const int h1 = House({{"Broker", "li"}}, "2024-05-31 23:59:59");
        const int h2 = House({{"Broker", "wang"}}, "2024-05-01 00:00:00");
        House({{"Broker", "li"}}, "2024-06-01 00:00:00"); // after the range
        House({{"Broker", "li"}, {"IsRecycle", 1}}, "2024-05-10 00:00:00");
        House({{"Broker", QVariant(QMetaType::fromType<QString>())}}, "2024-05-10 00:00:00");
        const int gone = House({{"Broker", "li"}, {"IsRecycle", -1}}, "2020-05-10 00:00:00");
        const int c1 = Client({{"Broker", "zhao"}}, "2020-01-01 00:00:00");
        // Left out: the June house, the recycled houses, the visit and deal on the recycled house
        // and the April client visit. The NULL broker forms the (未填) row.
        Visit("housevisits", "HouseId", h1, "2024-05-31 18:00:00", "li");
        Visit("housevisits", "HouseId", h2, "2024-05-20 18:00:00", "zhao");
        Visit("housevisits", "HouseId", gone, "2024-05-20 18:00:00", "li");
        Visit("clientvisits", "ClientId", c1, "2024-05-02 08:00:00", "zhao");
        Visit("clientvisits", "ClientId", c1, "2024-04-30 23:59:59", "zhao"); // before
        Deal(h1, "2024-05-31 10:00:00", "wang");
        Deal(h2, "2024-05-15 10:00:00", "wang");
        Deal(gone, "2024-05-15 10:00:00", "wang");
        TBrokerTallySet set;
        // Tally returns the number of person rows: (未填), li, wang and zhao. A person shows up from
        // any of the three sources; zhao has only visits and wang has a house and two deals.
        QCOMPARE(set.Tally(QDate(2024, 5, 1), QDate(2024, 5, 31)), 4);
        QStringList rows =
            Groups(set, set.BrokerFld(), {set.HousesFld(), set.VisitsFld(), set.DealsFld()});
        rows.sort();
        QCOMPARE(rows, QStringList({"(未填)=1=0=0", "li=1=1=0", "wang=1=0=2", "zhao=0=2=0"}));
        QCOMPARE(set.Tally(QDate(2030, 1, 1), QDate(2030, 1, 31)), 0);
        // With no dates the same four people appear.
        QCOMPARE(set.Tally(QDate(), QDate()), 4);
        QCOMPARE(set.HousesFld()->DisplayLabel(), QStringLiteral("新增房源"));
    }

    void pieSlices_data() {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QStringList>("labels"); // of the slices drawn
        // Counts become groups g0, g1, … in order; the drawn slice labels are compared, and the
        // slice values must still add up to the total.
        QTest::newRow("few groups unchanged")
            << QList<qint64>{5, 1, 3} << QStringList({"g0", "g1", "g2"});
        // Groups of zero are dropped.
        QTest::newRow("zero groups draw nothing") << QList<qint64>{0, 4, 0} << QStringList({"g1"});
        QTest::newRow("empty") << QList<qint64>{} << QStringList();
        // A single small group keeps its own slice, and nothing is gathered.
        QTest::newRow("one small group keeps its slice")
            << QList<qint64>{100, 100, 1} << QStringList({"g0", "g1", "g2"});
        // Several small groups are gathered into one 其它 slice placed last, holding 1 + 1 + 1 = 3,
        // while the kept groups stay in row order.
        QTest::newRow("small groups gathered, row order kept")
            << QList<qint64>{1, 50, 1, 40, 1} << QStringList({"g1", "g3", "其它"});
        QList<qint64> forty;
        QStringList kept;
        // Rows 0, 10, 20 and 30 hold 100, and every other row i holds 10 + i, so rows 33 to 39 (43
        // to 49) are the next largest.
        for (int i = 0; i < 40; ++i)
            forty << (i % 10 == 0 ? 100 : 10 + i);
        // The four groups of 100 and the seven next largest (rows 33 to 39).
        for (int i : {0, 10, 20, 30, 33, 34, 35, 36, 37, 38, 39})
            kept << QStringLiteral("g%1").arg(i);
        QStringList keptInOrder;
        for (int i = 0; i < 40; ++i)
            if (kept.contains(QStringLiteral("g%1").arg(i)))
                keptInOrder << QStringLiteral("g%1").arg(i);
        keptInOrder << "其它";
        // Forty groups give 11 kept slices plus the gathered one, 12 in all.
        QTest::newRow("forty districts") << forty << keptInOrder;
    }
    void pieSlices() {
        QFETCH(QList<qint64>, counts);
        QFETCH(QStringList, labels);
        QList<TPieSlice> groups;
        qint64 total = 0;
        for (qsizetype i = 0; i < counts.size(); ++i) {
            groups << TPieSlice{QStringLiteral("g%1").arg(i), counts[i]};
            total += counts[i];
        }
        const QList<TPieSlice> slices = PieSlices(groups);
        QStringList got;
        qint64 sum = 0;
        for (const TPieSlice& s : slices) {
            got << s.label;
            sum += s.value;
        }
        QCOMPARE(got, labels);
        QCOMPARE(sum, total);
        // For each input here, the slices never exceed 12.
        QVERIFY(slices.size() <= 12);
    }
};

ORBEL_DB_TEST_MAIN(TstCountSet)
#include "tst_countset.moc"

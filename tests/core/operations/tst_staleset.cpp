/*
 * Tests the stale list: it should pick the live houses and clients whose last follow-up lies at
 * least the deal type's number of days before a given day. With no follow-up it counts from the
 * registration date, or else the entry time. The helpers write rows straight into the house,
 * client and visit tables of a fresh database. Each test then builds a TStaleSet and reads it
 * through its dataset cursor. Load is given the day and the numbers directly. LoadForOperator
 * takes the day from THintSet's clock and the rows from the logged-in operator, so those tests fix
 * the clock and the login first.
 */
#include "MgrTestSupport.h"
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/KeyValue.h"
#include "core/operations/HintMgr.h"
#include "core/operations/HintSet.h"
#include "core/operations/StaleSet.h"

#include <QTest>

#include <algorithm>

namespace {

// A null QVariant that still carries the QDateTime type, so the bound parameter is a date NULL
// rather than a variant with no type.
const QVariant kNoDate = QVariant(QMetaType::fromType<QDateTime>());

// Visit ids are shared by both visit tables, so every visit of a test gets its own id; init resets
// the counter so each test numbers its visits from 1 again.
int g_nextVisit = 1;

// A live house or client; `table` is "house" or "client".
void InsertRow(const QString& table, int id, const QString& dealType, const QVariant& billTime,
               const QString& broker = QStringLiteral("li"), const QString& addor = QString(),
               const QVariant& addTime = QDateTime(QDate(2020, 1, 1), QTime(8, 0))) {
    // Code is the table's first letter in upper case followed by the id, so house 1 becomes "H1"
    // and client 2 becomes "C2", the form Listed and DaysOf compare against. IsRecycle is always 0
    // here; a test that needs a recycled row updates it afterwards.
    DbConnection().Execute(
        QStringLiteral("insert into %1(Id, IsRecycle, Code, DealType, BillTime, AddTime, Broker, "
                       "Addor) values (:Id, 0, :Code, :DealType, :BillTime, :AddTime, :Broker, "
                       ":Addor)")
            .arg(table),
        {Param("Id", id), Param("Code", table.left(1).toUpper() + QString::number(id)),
         Param("DealType", dealType), Param("BillTime", billTime), Param("AddTime", addTime),
         Param("Broker", broker), Param("Addor", addor)});
}

void InsertVisit(const QString& table, int ownerId, const QVariant& vizDate) {
    // Any table other than "house" takes the client owner column, so the same call serves
    // housevisits with HouseId and clientvisits with ClientId.
    const QString owner =
        table == QLatin1String("house") ? QStringLiteral("HouseId") : QStringLiteral("ClientId");
    // The visit type and handler are fixed; only the id, the owner and the date change between
    // calls.
    DbConnection().Execute(
        QStringLiteral("insert into %1visits(Id, %2, VizDate, VizType, Handman) "
                       "values (:Id, :Owner, :VizDate, '电话', 'li')")
            .arg(table, owner),
        {Param("Id", g_nextVisit++), Param("Owner", ownerId), Param("VizDate", vizDate)});
}

// The listed rows as "H1", "C2", ... in list order.
QStringList Listed(TStaleSet& set) {
    // Walks the whole dataset from the first row, so it leaves the cursor past the last row; a
    // caller that needs a row afterwards must move to it again.
    QStringList rows;
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        rows << set.CodeFld()->AsString();
    return rows;
}

// The days shown for a listed row; -1 when it is not listed.
int DaysOf(TStaleSet& set, const QString& code) {
    // Moves the cursor as it searches and, on a match, leaves it on that row; dayCounting relies
    // on this when it reads the last follow-up column after its second call.
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (set.CodeFld()->AsString() == code)
            return set.DaysFld()->AsInteger();
    }
    return -1;
}

// The time fields default to midnight, so At(2026, 1, 31) is the start of that day.
QDateTime At(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

} // namespace

class TstStaleSet : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // Each test starts from empty tables, logged in as sa, so LoadForOperator sees every row
        // unless the test logs in someone else.
        FreshDatabase(TTestContent::Tables);
        g_nextVisit = 1;
        LogIn(QStringLiteral("sa"));
    }
    // Clears any clock a test fixed with SetClock, so the next test does not inherit it.
    void cleanup() { THintSet::SetClock({}); }

    // A house for sale goes stale after 30 days by default. Days count in
    // calendar days from the last follow-up, whatever its time of day, across
    // month and year ends and 29 February; a house never followed up counts
    // from its registration date, or its entry time when that is empty.
    void dayCounting_data() {
        QTest::addColumn<QVariant>("billTime");
        QTest::addColumn<QVariant>("addTime");
        QTest::addColumn<QVariantList>("visits");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days"); // -1: not listed

        const QVariant reg = At(2025, 6, 1);
        const QDate march2(2026, 3, 2);
        // 2026 is not a leap year: 31 January to 28 February is 28 days, and 2 more reach 2 March,
        // making 30, which meets the default 30 for 出售.
        QTest::newRow("30 days across February")
            << reg << reg << QVariantList{At(2026, 1, 31, 9, 30)} << march2 << 30;
        // The same day at 23:59:59 still gives 30, so the hour of the follow-up plays no part in
        // the count.
        QTest::newRow("late evening on the 30th day back")
            << reg << reg << QVariantList{At(2026, 1, 31, 23, 59, 59)} << march2 << 30;
        // 1 February to 2 March is 27 + 2 = 29 days, one below 30, so the row is absent and DaysOf
        // gives -1.
        QTest::newRow("29 days: not yet")
            << reg << reg << QVariantList{At(2026, 2, 1, 0, 0, 0)} << march2 << -1;
        // 15 December to 31 December is 16 days, and 14 more into January make 30.
        QTest::newRow("across the year end")
            << reg << reg << QVariantList{At(2025, 12, 15, 17, 0)} << QDate(2026, 1, 14) << 30;
        // 2028 is a leap year: 28 February to 29 February is 1 day, and 29 more reach 29 March, 30
        // in all.
        QTest::newRow("leap February")
            << reg << reg << QVariantList{At(2028, 2, 28, 10, 0)} << QDate(2028, 3, 29) << 30;
        QTest::newRow("leap February, a day short")
            << reg << reg << QVariantList{At(2028, 2, 28, 10, 0)} << QDate(2028, 3, 28) << -1;
        // The visits are out of date order. The latest, 20 February 2026, is 8 + 2 = 10 days
        // before 2 March, so the row stays off the list.
        QTest::newRow("the latest follow-up counts")
            << reg << reg << QVariantList{At(2025, 7, 1), At(2026, 2, 20), At(2025, 9, 9)} << march2
            << -1;
        // 9 September 2025 to 2 March 2026 is 30 + 31 + 30 + 31 + 31 + 21 = 174 days. The days
        // shown are the real count, not the threshold.
        QTest::newRow("many days since the latest")
            << reg << reg << QVariantList{At(2025, 7, 1), At(2025, 9, 9, 18, 0)} << march2 << 174;
        // With no visits, the registration date of 31 January is used rather than the later entry
        // time of 27 February, giving 30.
        QTest::newRow("never followed up: from the registration date")
            << QVariant(At(2026, 1, 31)) << QVariant(At(2026, 2, 27, 11, 0)) << QVariantList{}
            << march2 << 30;
        QTest::newRow("never followed up, registered 29 days ago")
            << QVariant(At(2026, 2, 1)) << reg << QVariantList{} << march2 << -1;
        // kNoDate leaves BillTime NULL, so the entry time of 31 January 16:45 is used, again 30.
        QTest::newRow("never followed up, no registration date: from the entry time")
            << kNoDate << QVariant(At(2026, 1, 31, 16, 45)) << QVariantList{} << march2 << 30;
        // The only visit has a NULL date, so counting falls back to the registration date of 1
        // January: 31 + 28 + 1 = 60.
        QTest::newRow("a follow-up without a date counts as none")
            << QVariant(At(2026, 1, 1)) << reg << QVariantList{kNoDate} << march2 << 60;
        // 1 April comes after 2 March, so the count would be negative and nothing is listed.
        QTest::newRow("a follow-up dated later than today")
            << reg << reg << QVariantList{At(2026, 4, 1)} << march2 << -1;
    }
    void dayCounting() {
        QFETCH(QVariant, billTime);
        QFETCH(QVariant, addTime);
        QFETCH(QVariantList, visits);
        QFETCH(QDate, today);
        QFETCH(int, days);
        // The same row as a house for sale and as a client who wants to buy
        // with the same number of days.
        TStaleDays numbers;
        // TStaleDays starts at its defaults. Copying Sale into Buy gives the client row the same
        // 30-day number, so one expected value serves both tables.
        numbers.Buy = numbers.Sale;
        for (const QString& table : {QStringLiteral("house"), QStringLiteral("client")}) {
            const QString dealType =
                table == QLatin1String("house") ? QStringLiteral("出售") : QStringLiteral("求购");
            // Both rows have id 1; they are told apart by their codes H1 and C1.
            InsertRow(table, 1, dealType, billTime, QStringLiteral("li"), QString(), addTime);
            for (const QVariant& visit : visits)
                InsertVisit(table, 1, visit);
        }
        TStaleSet set;
        set.Load(today, numbers);
        QCOMPARE(DaysOf(set, QStringLiteral("H1")), days);
        QCOMPARE(DaysOf(set, QStringLiteral("C1")), days);
        if (days >= 0) {
            // The house and the client row are both listed, so exactly two rows must show. The
            // cursor is still on C1 from the last DaysOf call. none_of is true when there are no
            // visits or every visit date is NULL, which are the cases where the last follow-up
            // column must be empty.
            QCOMPARE(set.DataSet()->RecordCount(), 2);
            // The last follow-up column stays empty for a row never followed up.
            QCOMPARE(set.LastVisitFld()->IsNull(),
                     std::none_of(visits.begin(), visits.end(),
                                  [](const QVariant& v) { return !v.isNull(); }));
        }
    }

    // Each deal type has its own number: 租售 goes by the shorter of 出售 and
    // 出租, and a deal type the list does not know by that of 出售 or 求购.
    // A row is listed once its days reach the number.
    void thresholdsPerDealType_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("dealType");
        QTest::addColumn<int>("waited"); // days since the last follow-up
        QTest::addColumn<bool>("listed");
        QTest::newRow("出售 at 25") << "house"
                                    << "出售" << 25 << true;
        QTest::newRow("出售 at 24") << "house"
                                    << "出售" << 24 << false;
        QTest::newRow("出租 at 12") << "house"
                                    << "出租" << 12 << true;
        QTest::newRow("出租 at 11") << "house"
                                    << "出租" << 11 << false;
        QTest::newRow("租售 at 12") << "house"
                                    << "租售" << 12 << true;
        QTest::newRow("租售 at 11") << "house"
                                    << "租售" << 11 << false;
        QTest::newRow("no deal type at 25") << "house"
                                            << "" << 25 << true;
        QTest::newRow("no deal type at 24") << "house"
                                            << "" << 24 << false;
        QTest::newRow("求购 at 9") << "client"
                                   << "求购" << 9 << true;
        QTest::newRow("求购 at 8") << "client"
                                   << "求购" << 8 << false;
        QTest::newRow("求租 at 3") << "client"
                                   << "求租" << 3 << true;
        QTest::newRow("求租 at 2") << "client"
                                   << "求租" << 2 << false;
        QTest::newRow("unknown client type at 9") << "client"
                                                  << "其它" << 9 << true;
        QTest::newRow("unknown client type at 8") << "client"
                                                  << "其它" << 8 << false;
    }
    void thresholdsPerDealType() {
        QFETCH(QString, table);
        QFETCH(QString, dealType);
        QFETCH(int, waited);
        QFETCH(bool, listed);
        // The visit is dated waited days back at 14:00 while the clock says 09:00 today; only
        // calendar days count, so the days shown equal waited exactly.
        const QDate today(2026, 5, 10);
        // Stored numbers, as the options window writes them.
        TStaleDays stored;
        // All four numbers differ, so each row shows which one applied. 租售 is listed at 12 but not
        // at 11, the smaller of 25 and 12. An empty house deal type falls to 25, and 其它 for a
        // client falls to 9.
        stored.Sale = 25;
        stored.Rent = 12;
        stored.Buy = 9;
        stored.Borrow = 3;
        stored.Store();
        // Checks that Stored() reads back exactly what Store() wrote before the test relies on it.
        QCOMPARE(TStaleDays::Stored(), stored);
        // The 2020 registration date is long past every number, but the visit inserted next is
        // later, so the visit decides the count.
        InsertRow(table, 1, dealType, At(2020, 1, 1));
        InsertVisit(table, 1, QDateTime(today.addDays(-waited), QTime(14, 0)));
        THintSet::SetClock([today] { return QDateTime(today, QTime(9, 0)); });
        TStaleSet set;
        // LoadForOperator is given no date and no numbers. Here it runs with the fixed clock, the
        // numbers just stored and sa logged in by init.
        set.LoadForOperator();
        QCOMPARE(set.DataSet()->RecordCount(), listed ? 1 : 0);
        if (listed)
            QCOMPARE(set.DaysFld()->AsInteger(), waited);
    }

    // Missing, malformed or out-of-range stored numbers keep the defaults.
    void storedNumbersFallBackToDefaults() {
        // A fresh database holds no stored numbers, so Stored() returns the defaults.
        QCOMPARE(TStaleDays::Stored(), TStaleDays());
        QCOMPARE(TStaleDays().Sale, 30);
        QCOMPARE(TStaleDays().Rent, 14);
        QCOMPARE(TStaleDays().Buy, 14);
        QCOMPARE(TStaleDays().Borrow, 7);
        TKeyValue store;
        // Each key is judged on its own. "abc" is not a number, and 0 and kMaxDays + 1 are out of
        // range, so those keys keep their defaults. " 21 " is accepted despite its surrounding
        // spaces, so only Borrow changes.
        store.SetValue(TKeyValue::kStaleSaleDays, QStringLiteral("abc"));
        store.SetValue(TKeyValue::kStaleRentDays, 0);
        store.SetValue(TKeyValue::kStaleBuyDays, TStaleDays::kMaxDays + 1);
        store.SetValue(TKeyValue::kStaleBorrowDays, QStringLiteral(" 21 "));
        TStaleDays expected;
        expected.Borrow = 21;
        QCOMPARE(TStaleDays::Stored(), expected);
    }

    // Oldest first, houses and clients together; recycled rows are not listed.
    void oldestFirstAndLiveOnly() {
        // H2 is the only row with a visit, so the last dates are C2 2024-12-01, C1 2025-02-01, H1
        // 2025-03-01 and H2 2025-04-01. H2's visit moves it from second oldest to last. All four
        // dates are more than 30 days before 1 January 2026.
        InsertRow(QStringLiteral("house"), 1, QStringLiteral("出售"), At(2025, 3, 1));
        InsertRow(QStringLiteral("house"), 2, QStringLiteral("出租"), At(2025, 1, 5));
        InsertRow(QStringLiteral("client"), 1, QStringLiteral("求购"), At(2025, 2, 1));
        InsertRow(QStringLiteral("client"), 2, QStringLiteral("求租"), At(2024, 12, 1));
        InsertVisit(QStringLiteral("house"), 2, At(2025, 4, 1, 10, 0));
        // H3 is the oldest row of all but is recycled, so its absence tests the live filter rather
        // than the day count.
        InsertRow(QStringLiteral("house"), 3, QStringLiteral("出售"), At(2020, 1, 1));
        DbConnection().Execute(QStringLiteral("update house set IsRecycle=1 where Id=3"));
        TStaleSet set;
        set.Load(QDate(2026, 1, 1), TStaleDays());
        QCOMPARE(Listed(set), QStringList({"C2", "C1", "H1", "H2"}));
        set.DataSet()->First();
        // The first row is C2, a client. CurrentIsHouse and KindName tell the two tables apart,
        // since the same ids occur in both.
        QVERIFY(!set.CurrentIsHouse());
        QCOMPARE(set.DataSet()->FieldByName("KindName")->AsString(), QStringLiteral("客户"));
        set.DataSet()->Last();
        QVERIFY(set.CurrentIsHouse());
        QCOMPARE(set.DataSet()->FieldByName("KindName")->AsString(), QStringLiteral("房源"));
        // The last row is H2, and IdFld gives its table id 2, not its code. A caller needs
        // CurrentIsHouse to know which table that id belongs to.
        QCOMPARE(set.IdFld()->AsInteger(), 2);
    }

    // A deal done or a listing marked invalid ends the follow-ups; a row put on
    // hold, one in an agency's own state, or one with no state stays listed.
    void closedStatesAreNotListed_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<bool>("listed");
        // A typed NULL string, kept separate from the empty-string rows so that both kinds of
        // missing state are covered.
        const QVariant none = QVariant(QMetaType::fromType<QString>());
        QTest::newRow("house 有效") << "house" << QVariant("有效") << true;
        QTest::newRow("house 待租") << "house" << QVariant("待租") << true;
        QTest::newRow("house 暂缓") << "house" << QVariant("暂缓") << true;
        QTest::newRow("house no state") << "house" << none << true;
        QTest::newRow("house empty state") << "house" << QVariant("") << true;
        QTest::newRow("house own state") << "house" << QVariant("已签委托") << true;
        QTest::newRow("house 已售") << "house" << QVariant("已售") << false;
        QTest::newRow("house 已租") << "house" << QVariant("已租") << false;
        QTest::newRow("house 无效") << "house" << QVariant("无效") << false;
        QTest::newRow("client 求租中") << "client" << QVariant("求租中") << true;
        QTest::newRow("client 暂缓") << "client" << QVariant("暂缓") << true;
        QTest::newRow("client no state") << "client" << none << true;
        QTest::newRow("client 已购") << "client" << QVariant("已购") << false;
        QTest::newRow("client 已租") << "client" << QVariant("已租") << false;
        QTest::newRow("client 已租到") << "client" << QVariant("已租到") << false;
        QTest::newRow("client 无效") << "client" << QVariant("无效") << false;
    }
    void closedStatesAreNotListed() {
        QFETCH(QString, table);
        QFETCH(QVariant, state);
        QFETCH(bool, listed);
        // An empty deal type and a registration a year before 1 January 2026 make every row stale
        // under the defaults, so only the state decides.
        InsertRow(table, 1, QString(), At(2025, 1, 1));
        DbConnection().Execute(QStringLiteral("update %1 set State=:State where Id=1").arg(table),
                               {Param("State", state)});
        TStaleSet set;
        set.Load(QDate(2026, 1, 1), TStaleDays());
        QCOMPARE(set.DataSet()->RecordCount(), listed ? 1 : 0);
    }

    // A broker sees the rows he is broker of and the rows without a broker he
    // entered; sa and operators with right 4 see every row.
    void brokerSeesHisOwn_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"H1", "H2", "H3", "H4", "H5", "C1", "C2"};
        QTest::newRow("sa") << "sa"
                            << "" << all;
        // With right 4, wang sees every row. Broker li's text ",0,1,24," lacks 4, so li stays
        // limited to his own rows.
        QTest::newRow("right 4") << "wang"
                                 << ",0,4," << all;
        QTest::newRow("broker li") << "li"
                                   << ",0,1,24," << QStringList{"H1", "H3", "C1"};
        QTest::newRow("broker wang") << "wang"
                                     << "" << QStringList{"H2", "H4", "C2"};
        QTest::newRow("someone else") << "zhao"
                                      << ",0," << QStringList{};
    }
    void brokerSeesHisOwn() {
        QFETCH(QString, login);
        QFETCH(QString, rights);
        QFETCH(QStringList, rows);
        // Registered on successive days, so the order is H1 … H5, C1, C2.
        auto reg = [](int n) { return QVariant(At(2025, 1, n)); };
        // Broker and entry user per row: H1 li/wang, H2 wang/li, H3 empty/li, H4 NULL/wang, H5
        // empty/empty, C1 li/li, C2 wang/li. li gets H1 and C1 as their broker, and H3 as entry
        // user of a row with no broker. li does not get H2 or C2, which he entered under another
        // broker. wang gets H2, H4 and C2, so a NULL broker counts as none, just like an empty
        // one. H5 shows only to operators who see everything.
        InsertRow(QStringLiteral("house"), 1, QStringLiteral("出售"), reg(1), "li", "wang");
        InsertRow(QStringLiteral("house"), 2, QStringLiteral("出售"), reg(2), "wang", "li");
        InsertRow(QStringLiteral("house"), 3, QStringLiteral("出售"), reg(3), "", "li");
        InsertRow(QStringLiteral("house"), 4, QStringLiteral("出售"), reg(4), QString(), "wang");
        InsertRow(QStringLiteral("house"), 5, QStringLiteral("出售"), reg(5), "", "");
        InsertRow(QStringLiteral("client"), 1, QStringLiteral("求购"), reg(6), "li", "li");
        InsertRow(QStringLiteral("client"), 2, QStringLiteral("求租"), reg(7), "wang", "li");
        LogIn(login, rights);
        // There are no visits and the clock is a year past every registration, so every row is
        // stale and only who may see it decides.
        THintSet::SetClock([] { return At(2026, 1, 1, 9, 0); });
        TStaleSet set;
        set.LoadForOperator();
        QCOMPARE(Listed(set), rows);
        // Nobody logged in owns nothing.
        LogIn(QString());
        // The same set is reloaded in place. An empty login matches no row, not even H5, whose
        // broker and entry user are both empty.
        set.LoadForOperator();
        QCOMPARE(set.DataSet()->RecordCount(), 0);
    }

    // The reminders count the stale rows the operator sees; stale rows alone
    // are something to remind of.
    void remindersCountTheStaleRows() {
        // With the clock at 3 January 2026, H1, H2 and C1, registered a year earlier, are stale.
        // C2, registered 2 days before, is below the 7-day default for 求租.
        InsertRow(QStringLiteral("house"), 1, QStringLiteral("出售"), At(2025, 1, 1), "li");
        InsertRow(QStringLiteral("house"), 2, QStringLiteral("出售"), At(2025, 1, 1), "wang");
        InsertRow(QStringLiteral("client"), 1, QStringLiteral("求租"), At(2025, 1, 1), "li");
        InsertRow(QStringLiteral("client"), 2, QStringLiteral("求租"), At(2026, 1, 1), "li");
        THintSet::SetClock([] { return At(2026, 1, 3, 9, 0); });
        LogIn(QStringLiteral("li"));
        THintMgr mgr;
        // li counts H1 and C1 but not wang's H2; RefreshHints answers true because there is
        // something to remind of.
        QVERIFY(mgr.RefreshHints());
        QCOMPARE(mgr.StaleSet()->DataSet()->RecordCount(), 2);
        LogIn(QStringLiteral("sa"));
        QVERIFY(mgr.RefreshHints());
        // sa counts H1, H2 and C1; C2 is still too fresh.
        QCOMPARE(mgr.StaleSet()->DataSet()->RecordCount(), 3);
        LogIn(QStringLiteral("zhao"));
        // zhao owns no row, so the same manager's count drops to 0 and RefreshHints answers false.
        QVERIFY(!mgr.RefreshHints());
        QCOMPARE(mgr.StaleSet()->DataSet()->RecordCount(), 0);
    }
};

ORBEL_DB_TEST_MAIN(TstStaleSet)
#include "tst_staleset.moc"

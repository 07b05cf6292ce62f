/*
 * Checks which follow-up and deal reminders THintMgr reports as due. Each test first seeds house 1
 * and client 1. It then inserts reminder rows with a chosen HintDate and HintDays, calls
 * RefreshHints and counts the rows in the visit, deal and client-visit hint sets. Some tests fix
 * the time THintSet uses with SetClock. cleanup clears it again, so each test either sets its own
 * clock or falls back to the database server's time.
 */
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/operations/ClientVisitHintSet.h"
#include "core/operations/HintMgr.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/operations/HouseVisitHintSet.h"

#include <QTest>

namespace {

// A null QVariant that still carries the QDateTime type, used to insert a row whose reminder date
// is missing.
const QVariant kNull = QVariant(QMetaType::fromType<QDateTime>());

// One follow-up of house 1, one deal of house 1 and one follow-up of client 1,
// all with the same reminder.
void InsertReminders(const QVariant& hintDate, const QVariant& hintDays) {
    TDatabase& db = DbConnection();
    // The two parameters are bound once and reused by all three inserts. That way every row has
    // the same reminder, and a due or not-due outcome shows up in all three hint sets at once.
    const TDBParameters params = {Param("HintDate", hintDate), Param("HintDays", hintDays)};
    // VizType, Handman and Billman are filled so that dueRowsCarryTheirCodeAndColumns can read
    // them back from the visit hint set.
    db.Execute(QStringLiteral("insert into housevisits(Id,HouseId,VizType,Handman,Billman,HintDate,"
                              "HintDays) values(1,1,'电话','li','wang',:HintDate,:HintDays)"),
               params);
    db.Execute(QStringLiteral("insert into deals(Id,HouseId,DealType,ClientName,Handman,HintDate,"
                              "HintDays) values(1,1,'出售','张三','li',:HintDate,:HintDays)"),
               params);
    db.Execute(QStringLiteral("insert into clientvisits(Id,ClientId,Handman,HintDate,HintDays) "
                              "values(1,1,'li',:HintDate,:HintDays)"),
               params);
}

} // namespace

// Each test starts from empty tables plus one house and one client, so reminder rows always have a
// parent to join to.
class TstHintMgr : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // House 1 and client 1 give the hint sets the HouseCode and ClientCode that the listed
        // rows carry.
        FreshDatabase(TTestContent::Tables);
        DbConnection().Execute(QStringLiteral("insert into house(Id,Code) values(1,'FY00001')"));
        DbConnection().Execute(QStringLiteral("insert into client(Id,Code) values(1,'KH001')"));
    }

    // Passing an empty function drops any fixed clock, so a test that sets none reads the server's
    // time, as theServerClockDecides relies on.
    void cleanup() { THintSet::SetClock({}); }

    // A reminder is due from the start of the day HintDate - HintDays to the end
    // of the HintDate day, whatever time of day either is stored with. The clock
    // is set to a moment on day 0; the reminder date is given as a day and time.
    void dueWindow_data() {
        // hintDay is an offset in days from the clock's day; for example, -1 is yesterday and 3 is
        // three days ahead.
        QTest::addColumn<int>("hintDay"); // HintDate's day, from the clock's day
        QTest::addColumn<QTime>("hintTime");
        QTest::addColumn<QVariant>("hintDays");
        QTest::addColumn<QTime>("clock");
        QTest::addColumn<bool>("due");
        const QTime midnight(0, 0);
        const QTime lateEvening(23, 59);
        const QTime justAfterMidnight(0, 1);
        QTest::newRow("today, 3 days, at 23:59")
            << 0 << midnight << QVariant(3) << lateEvening << true;
        // HintDate is yesterday and HintDays is 3, so the window runs from the start of day -4 to
        // the end of day -1; at 00:01 on day 0 it has already closed.
        QTest::newRow("yesterday, 3 days, at 00:01")
            << -1 << midnight << QVariant(3) << justAfterMidnight << false;
        // With 0 days the window is just the HintDate day itself, so a noon reminder is due at
        // both 00:01 and 23:59 of that day.
        QTest::newRow("today at noon, 0 days, at 23:59")
            << 0 << QTime(12, 0) << QVariant(0) << lateEvening << true;
        QTest::newRow("today at noon, 0 days, at 00:01")
            << 0 << QTime(12, 0) << QVariant(0) << justAfterMidnight << true;
        // HintDate on day 3 minus 3 days opens the window at the start of day 0, so it is due from
        // the first minute.
        QTest::newRow("window opens today, at 00:01")
            << 3 << midnight << QVariant(3) << justAfterMidnight << true;
        QTest::newRow("window opens today at noon's day, at 00:01")
            << 3 << QTime(12, 0) << QVariant(3) << justAfterMidnight << true;
        // Day 4 minus 3 days opens the window tomorrow, so even at 23:59 today nothing is due.
        QTest::newRow("window opens tomorrow, at 23:59")
            << 4 << midnight << QVariant(3) << lateEvening << false;
        // A null HintDays makes the reminder never due, even when HintDate is today.
        QTest::newRow("no days") << 0 << QTime(12, 0) << QVariant(QMetaType::fromType<int>())
                                 << lateEvening << false;
    }
    void dueWindow() {
        QFETCH(int, hintDay);
        QFETCH(QTime, hintTime);
        QFETCH(QVariant, hintDays);
        QFETCH(QTime, clock);
        QFETCH(bool, due);
        const QDate today(2026, 8, 18);
        // The lambda captures today and clock by value, so the clock stays valid after this test's
        // locals go out of scope.
        THintSet::SetClock([=] { return QDateTime(today, clock); });
        InsertReminders(QDateTime(today.addDays(hintDay), hintTime), hintDays);
        THintMgr mgr;
        // RefreshHints must return true exactly when the rows are due, and all three sets must
        // agree with it.
        QCOMPARE(mgr.RefreshHints(), due);
        QCOMPARE(mgr.VisitHintSet()->DataSet()->RecordCount(), due ? 1 : 0);
        QCOMPARE(mgr.DealHintSet()->DataSet()->RecordCount(), due ? 1 : 0);
        QCOMPARE(mgr.ClientVisitHintSet()->DataSet()->RecordCount(), due ? 1 : 0);
    }

    // Without a clock set, the server's decides.
    void theServerClockDecides() {
        // Without SetClock, THintSet::Now must fall on the same date as the database server's
        // clock.
        const QDateTime now = DbConnection().ServerNow();
        QCOMPARE(THintSet::Now().date(), now.date());
        // A reminder on today's date with 0 days is due at any time of day, so the result does not
        // depend on when the test runs.
        InsertReminders(QDateTime(now.date(), QTime(0, 0)), 0);
        THintMgr mgr;
        QVERIFY(mgr.RefreshHints());
    }

    void withoutReminderDateNothingIsDue() {
        // Five days of lead time are not enough on their own; a row with a null HintDate is never
        // listed.
        InsertReminders(kNull, 5);
        THintMgr mgr;
        QVERIFY(!mgr.RefreshHints());
    }

    void dueRowsCarryTheirCodeAndColumns() {
        // HintDate two days ahead with 3 days of lead time opened the window yesterday, so the
        // rows are due.
        const QDateTime hint = DbConnection().ServerNow().addDays(2);
        InsertReminders(hint, 3);
        THintMgr mgr;
        QVERIFY(mgr.RefreshHints());
        TDataSet* visits = mgr.VisitHintSet()->DataSet();
        QCOMPARE(visits->FieldByName("HouseCode")->AsString(), QStringLiteral("FY00001"));
        QCOMPARE(visits->FieldByName("HouseCode")->DisplayLabel(), QStringLiteral("房源编号"));
        QCOMPARE(visits->FieldByName("VizType")->AsString(), QStringLiteral("电话"));
        QCOMPARE(visits->FieldByName("Billman")->AsString(), QStringLiteral("wang"));
        QCOMPARE(visits->FieldByName("HintDays")->AsInteger(), 3);
        // HintDate comes back with its full time, not cut down to the day.
        QCOMPARE(visits->FieldByName("HintDate")->AsDateTime(), hint);
        // Details is present in the visit hint set but hidden.
        QVERIFY(!visits->FieldByName("Details")->Visible());
        TDataSet* clients = mgr.ClientVisitHintSet()->DataSet();
        QCOMPARE(clients->FieldByName("ClientCode")->AsString(), QStringLiteral("KH001"));
        QCOMPARE(clients->FieldByName("ClientCode")->DisplayLabel(), QStringLiteral("客户编号"));
        QCOMPARE(clients->FieldByName("ClientId")->AsInteger(), 1);
        TDataSet* deals = mgr.DealHintSet()->DataSet();
        QCOMPARE(deals->FieldByName("HouseCode")->AsString(), QStringLiteral("FY00001"));
        QCOMPARE(deals->FieldByName("ClientName")->AsString(), QStringLiteral("张三"));
        QCOMPARE(deals->FieldByName("HintDate")->DisplayLabel(), QStringLiteral("提醒"));
    }

    void oneDueDealAlone() {
        const QDateTime now = DbConnection().ServerNow();
        // The deal is due in one hour with one day of lead time, so it is due even if that hour
        // falls on tomorrow's date.
        DbConnection().Execute(
            QStringLiteral("insert into deals(Id,HouseId,HintDate,HintDays) values(7,1,:D,1)"),
            {Param("D", now.addSecs(3600))});
        // This follow-up's window ended at the close of yesterday, so only the deal is listed.
        DbConnection().Execute(
            QStringLiteral(
                "insert into housevisits(Id,HouseId,HintDate,HintDays) values(7,1,:D,1)"),
            {Param("D", now.addDays(-1))});
        THintMgr mgr;
        QVERIFY(mgr.RefreshHints());
        QCOMPARE(mgr.VisitHintSet()->DataSet()->RecordCount(), 0);
        QCOMPARE(mgr.DealHintSet()->DataSet()->RecordCount(), 1);
        QCOMPARE(mgr.ClientVisitHintSet()->DataSet()->RecordCount(), 0);
        // A reminder of a row whose house is gone is not listed.
        DbConnection().Execute(QStringLiteral("delete from house"));
        // A second RefreshHints on the same manager queries again and finds nothing, because the
        // deal's house row no longer exists.
        QVERIFY(!mgr.RefreshHints());
    }
};

ORBEL_DB_TEST_MAIN(TstHintMgr)
#include "tst_hintmgr.moc"

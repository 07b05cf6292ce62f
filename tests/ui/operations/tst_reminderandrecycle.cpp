/*
 * Tests the reminder window and the recycle box against a fresh database, with one broker logged
 * in. Helpers insert houses, clients, follow-ups and deals directly with SQL, dating reminders
 * relative to the server's current time. The reminder window sorts due reminders into three
 * groups, shows each group's count in its radio caption, and binds its grid to the checked group.
 * ShowDueReminders and ShowReminders decide whether that window opens. The recycle box lists
 * recycled houses or clients and restores or permanently deletes them under the logged-in user's
 * rights. Modal windows are driven from zero-delay timers that fire once the dialog's event loop
 * runs. Each test gets a new scripted messenger that records every message and supplies queued
 * answers.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "../operators/DialogScript.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/ClientVisitHintSet.h"
#include "core/operations/HintMgr.h"
#include "core/operations/HintSet.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/operations/HouseMgr.h"
#include "core/operations/HouseVisitHintSet.h"
#include "ui/app/Startup.h"
#include "ui/operations/HintCenterFrm.h"
#include "ui/operations/RecycleboxFrm.h"
#include "ui/screens/details/DetailGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Finds a named child of the given type and aborts the run with qFatal if it is missing, so a
// renamed control fails loudly instead of crashing on a null pointer.
template <class T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Returns the caption of the named radio button, where the reminder window shows each group's
// count.
QString Caption(QWidget& w, const char* name) {
    return Child<QRadioButton>(w, name)->text();
}

// Inserts a house with the given id, code and recycle flag (1 or 0); the broker also fills Addor
// and Billman, so every ownership column names the same user.
void InsertHouse(int id, const QString& code, bool recycled, const QString& broker) {
    DbConnection().Execute(
        QStringLiteral("insert into house(Id, IsRecycle, Code, HouseName, Broker, Addor, Billman) "
                       "values (:Id, :R, :Code, '碧园', :Broker, :Broker, :Broker)"),
        {Param("Id", id), Param("R", recycled ? 1 : 0), Param("Code", code),
         Param("Broker", broker)});
}

void InsertClient(int id, const QString& code, bool recycled, const QString& broker) {
    DbConnection().Execute(
        QStringLiteral("insert into client(Id, IsRecycle, Code, Linkman, Broker, Addor, Billman) "
                       "values (:Id, :R, :Code, '周女士', :Broker, :Broker, :Broker)"),
        {Param("Id", id), Param("R", recycled ? 1 : 0), Param("Code", code),
         Param("Broker", broker)});
}

// A follow-up of a house or client with a reminder `secs` from the server's now.
void InsertVisit(const QString& table, const QString& owner, int id, int ownerId, int secs) {
    // The table and owner column are pasted into the SQL text, while values go through parameters.
    // Every follow-up is handled and billed by the test broker with two days' notice.
    DbConnection().Execute(
        QStringLiteral("insert into %1(Id, %2, VizType, Handman, Billman, HintDate, HintDays) "
                       "values (:Id, :Owner, '电话', 'li', 'li', :D, 2)")
            .arg(table, owner),
        {Param("Id", id), Param("Owner", ownerId),
         Param("D", DbConnection().ServerNow().addSecs(secs))});
}

// A deal on the given house, handled by the test broker, with two days' notice and a reminder
// `secs` from the server's now.
void InsertDeal(int id, int houseId, int secs) {
    DbConnection().Execute(
        QStringLiteral("insert into deals(Id, HouseId, DealType, ClientName, Handman, Billman, "
                       "HintDate, HintDays) values (:Id, :H, '出售', '张三', 'li', 'li', :D, 2)"),
        {Param("Id", id), Param("H", houseId),
         Param("D", DbConnection().ServerNow().addSecs(secs))});
}

// Seconds in a day, used as offsets for InsertVisit and InsertDeal.
constexpr int kDay = 86400;

// Makes the row with this code current through the grid.
void SelectCode(TDetailGrid* grid, const QString& code) {
    TDataSet* ds = grid->DataSet();
    QVERIFY(ds);
    // Moves the current index row by row until the data set's current Code matches, relying on the
    // grid to move the data set's cursor; if no row matches, the test fails.
    for (int row = 0; row < grid->Model()->rowCount(); ++row) {
        grid->setCurrentIndex(grid->Model()->index(row, 1));
        if (ds->FieldByName("Code")->AsString() == code)
            return;
    }
    QFAIL(qPrintable(QStringLiteral("no row ") + code));
}

// Walks the grid's data set from the first record, leaving its cursor past the end.
QStringList Codes(TDetailGrid* grid) {
    QStringList codes;
    TDataSet* ds = grid->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        codes << ds->FieldByName("Code")->AsString();
    return codes;
}

} // namespace

class TstReminderAndRecycle : public QObject {
    Q_OBJECT
    std::unique_ptr<TScriptedMessenger> m_messenger;

  private slots:
    void initTestCase() { TStartup::InitApplication(); }

    // Each test gets fresh tables, a login as the test broker and a new messenger; cleanup drops
    // the messenger so recorded messages do not carry over.
    void init() {
        FreshDatabase(TTestContent::Tables);
        LogIn(QStringLiteral("li"));
        m_messenger = std::make_unique<TScriptedMessenger>();
    }
    void cleanup() { m_messenger.reset(); }

    // Each selector carries its group's count, also after loading again.
    void reminderCaptionsCarryCounts() {
        // Offsets: house follow-ups at one day, one hour and five days; a deal at one day; a
        // client follow-up one day past. With two days' notice the counts are 2 house follow-ups,
        // since five days is not yet due, and 1 deal, and the past client follow-up is not
        // counted.
        InsertHouse(1, QStringLiteral("FY001"), false, QStringLiteral("li"));
        InsertClient(1, QStringLiteral("KH001"), false, QStringLiteral("li"));
        InsertVisit(QStringLiteral("housevisits"), QStringLiteral("HouseId"), 1, 1, kDay);
        InsertVisit(QStringLiteral("housevisits"), QStringLiteral("HouseId"), 2, 1, 3600);
        InsertVisit(QStringLiteral("housevisits"), QStringLiteral("HouseId"), 3, 1, 5 * kDay);
        InsertDeal(1, 1, kDay);
        InsertVisit(QStringLiteral("clientvisits"), QStringLiteral("ClientId"), 1, 1, -kDay);
        THintCenterFrm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("提醒"));
        QCOMPARE(Caption(window, "rbHouseVisits1"), QStringLiteral("房源跟踪"));
        // Loading a second time must replace the counts, not add to them.
        QVERIFY(window.LoadHints());
        QVERIFY(window.LoadHints());
        QCOMPARE(Caption(window, "rbHouseVisits1"), QStringLiteral("房源跟踪(2)"));
        QCOMPARE(Caption(window, "rbDeals1"), QStringLiteral("成交提醒(1)"));
        QCOMPARE(Caption(window, "rbClientVisits1"), QStringLiteral("客户跟踪(0)"));
        // The grid shows the selected group.
        QVERIFY(Child<QRadioButton>(window, "rbHouseVisits1")->isChecked());
        // The grid is bound to the data set of the checked group and switches when another radio
        // button is clicked.
        QCOMPARE(window.Grid()->DataSet(), window.HintMgr()->VisitHintSet()->DataSet());
        QCOMPARE(window.Grid()->Model()->rowCount(), 2);
        Child<QRadioButton>(window, "rbDeals1")->click();
        QCOMPARE(window.Grid()->DataSet(), window.HintMgr()->DealHintSet()->DataSet());
        QCOMPARE(window.Grid()->Model()->rowCount(), 1);
        Child<QRadioButton>(window, "rbClientVisits1")->click();
        QCOMPARE(window.Grid()->DataSet(), window.HintMgr()->ClientVisitHintSet()->DataSet());
        QCOMPARE(window.Grid()->Model()->rowCount(), 0);
    }

    // Nothing due: the start-up shows nothing, the command says so.
    void nothingDue() {
        // The follow-up is three days away and the deal a day past, both outside two days' notice.
        // ShowDueReminders therefore returns false without a message, while ShowReminders reports
        // that there is nothing.
        InsertHouse(1, QStringLiteral("FY001"), false, QStringLiteral("li"));
        InsertVisit(QStringLiteral("housevisits"), QStringLiteral("HouseId"), 1, 1, 3 * kDay);
        InsertDeal(1, 1, -kDay);
        QWidget parent;
        QVERIFY(!ShowDueReminders(&parent));
        QVERIFY(m_messenger->shown.isEmpty());
        ShowReminders(&parent);
        QCOMPARE(m_messenger->shown, QStringList({QStringLiteral("\r\n没有任何事务提醒记录.\t")}));
    }

    // Something due: both show the window modally, with the counts.
    void dueRemindersShowTheWindow() {
        InsertClient(1, QStringLiteral("KH001"), false, QStringLiteral("li"));
        InsertVisit(QStringLiteral("clientvisits"), QStringLiteral("ClientId"), 1, 1, 60);
        QWidget parent;
        int shown = 0;
        // Runs inside the modal loop: it checks that the active modal window is the reminder
        // window with one client follow-up, counts the call and closes the window. A timer is
        // armed before each call because each fires only once.
        auto closeWhenShown = [&] {
            auto* window = qobject_cast<THintCenterFrm*>(QApplication::activeModalWidget());
            QVERIFY(window);
            ++shown;
            QCOMPARE(Caption(*window, "rbClientVisits1"), QStringLiteral("客户跟踪(1)"));
            Child<QPushButton>(*window, "btnClose1")->click();
        };
        QTimer::singleShot(0, closeWhenShown);
        // Returns true because the client follow-up, a minute away, is due and the window was
        // shown.
        QVERIFY(ShowDueReminders(&parent));
        QTimer::singleShot(0, closeWhenShown);
        ShowReminders(&parent);
        QCOMPARE(shown, 2);
        QVERIFY(m_messenger->shown.isEmpty());
    }

    // The box opens on the recycled houses; the toggles switch between houses
    // and clients, and only recycled rows are listed.
    void recycleBoxListsRecycledRows() {
        // Recycled rows are houses FY001 and FY003, the latter owned by another broker, and client
        // KH002; the box lists both recycled houses whoever the broker is.
        InsertHouse(1, QStringLiteral("FY001"), true, QStringLiteral("li"));
        InsertHouse(2, QStringLiteral("FY002"), false, QStringLiteral("li"));
        InsertHouse(3, QStringLiteral("FY003"), true, QStringLiteral("wang"));
        InsertClient(1, QStringLiteral("KH001"), false, QStringLiteral("li"));
        InsertClient(2, QStringLiteral("KH002"), true, QStringLiteral("li"));
        TRecycleboxFrm box;
        QCOMPARE(box.windowTitle(), QStringLiteral("回收站"));
        QVERIFY(box.ShowingHouses());
        // ToolButton1 shows houses and ToolButton2 clients; checking one unchecks the other.
        QVERIFY(Child<QToolButton>(box, "ToolButton1")->isChecked());
        QCOMPARE(Codes(box.Grid()), QStringList({"FY001", "FY003"}));
        Child<QToolButton>(box, "ToolButton2")->click();
        QVERIFY(!box.ShowingHouses());
        QVERIFY(!Child<QToolButton>(box, "ToolButton1")->isChecked());
        QCOMPARE(Codes(box.Grid()), QStringList({"KH002"}));
        Child<QToolButton>(box, "ToolButton1")->click();
        QCOMPARE(Codes(box.Grid()), QStringList({"FY001", "FY003"}));
        // Export is the grid's own command, offered only where exports exist.
        QCOMPARE(Child<QToolButton>(box, "ToolButton3")->defaultAction(),
                 box.Grid()->ActionExport());
    }

    // Restore asks nothing, clears the flag and takes the row off the list; the
    // change permission applies inside the box too.
    void recycleRestore_data() {
        // Rights are given as a comma-bounded list. With no rights the user's own house is
        // restored; right 4 allows another broker's house; right 20 alone does not.
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("restored");
        QTest::newRow("own house") << ""
                                   << "FY001" << true;
        QTest::newRow("another's house with right 4") << ",4,"
                                                      << "FY003" << true;
        QTest::newRow("another's house without right 4") << ",20,"
                                                         << "FY003" << false;
    }
    void recycleRestore() {
        QFETCH(QString, rights);
        QFETCH(QString, code);
        QFETCH(bool, restored);
        LogIn(QStringLiteral("li"), rights);
        // The switch is on in every row, so only the rights and the chosen code differ between
        // rows.
        SetSwitch(TKeyValue::kBrokerMayEdit, true);
        InsertHouse(1, QStringLiteral("FY001"), true, QStringLiteral("li"));
        InsertHouse(3, QStringLiteral("FY003"), true, QStringLiteral("wang"));
        TRecycleboxFrm box;
        SelectCode(box.Grid(), code);
        Child<QToolButton>(box, "tbRecove1")->click();
        // abs() counts a stored 1 or -1 alike as recycled.
        const bool recycled =
            Scalar(QStringLiteral("select abs(IsRecycle) from house where Code=:C"),
                   {Param("C", code)})
                .toInt() == 1;
        QCOMPARE(recycled, !restored);
        QCOMPARE(Codes(box.Grid()).contains(code), !restored);
        if (restored)
            QVERIFY(m_messenger->shown.isEmpty());
        else
            QCOMPARE(m_messenger->shown,
                     QStringList({Info(QStringLiteral("对不起，您没有权限修改该信息."))}));
    }

    // Permanent delete asks with the code; Cancel keeps the row, OK deletes it
    // with its follow-ups. After the switch to clients it acts on clients only.
    void recyclePermanentDelete() {
        // Right 4 is given so the drops below are allowed.
        LogIn(QStringLiteral("li"), QStringLiteral(",4,"));
        InsertHouse(1, QStringLiteral("FY001"), true, QStringLiteral("li"));
        InsertHouse(2, QStringLiteral("FY002"), true, QStringLiteral("li"));
        InsertVisit(QStringLiteral("housevisits"), QStringLiteral("HouseId"), 1, 1, kDay);
        InsertClient(1, QStringLiteral("KH001"), true, QStringLiteral("li"));
        InsertClient(2, QStringLiteral("KH002"), true, QStringLiteral("li"));
        TRecycleboxFrm box;
        SelectCode(box.Grid(), QStringLiteral("FY001"));
        // Cancel on the first drop keeps both houses. The second drop goes ahead and deletes FY001
        // together with its follow-up, leaving FY002 listed.
        m_messenger->Answer(TMsgResult::Cancel);
        Child<QToolButton>(box, "tbDrop1")->click();
        QCOMPARE(m_messenger->Last(), DeleteQuestion("FY001号房源, 这将永久删除, 您确定"));
        QCOMPARE(Count("house"), 2);
        Child<QToolButton>(box, "tbDrop1")->click();
        QCOMPARE(Count("house"), 1);
        QCOMPARE(Count("housevisits"), 0);
        QCOMPARE(Codes(box.Grid()), QStringList({"FY002"}));

        // After switching to clients, a drop on KH002 removes only that client, and the house
        // count stays at 1.
        Child<QToolButton>(box, "ToolButton2")->click();
        SelectCode(box.Grid(), QStringLiteral("KH002"));
        Child<QToolButton>(box, "tbDrop1")->click();
        QCOMPARE(m_messenger->Last(), DeleteQuestion("KH002号客户, 这将永久删除, 您确定"));
        QCOMPARE(Count("client"), 1);
        QCOMPARE(Count("house"), 1);
        QCOMPARE(Codes(box.Grid()), QStringList({"KH001"}));
        // KH001 is the only row left; restoring it clears its flag, leaving one active client
        // while FY002 is still recycled.
        Child<QToolButton>(box, "tbRecove1")->click();
        QCOMPARE(Count("client", "abs(IsRecycle)=0"), 1);
        QCOMPARE(Count("house", "abs(IsRecycle)=1"), 1);
        // The list is empty now: the buttons stay enabled and do nothing.
        QVERIFY(Codes(box.Grid()).isEmpty());
        // Clears the recorded messages so the check below sees only what clicks on the empty list
        // produce.
        m_messenger->Clear();
        for (const char* name : {"tbDrop1", "tbRecove1"}) {
            QVERIFY(Child<QToolButton>(box, name)->isEnabled());
            Child<QToolButton>(box, name)->click();
        }
        QVERIFY(m_messenger->shown.isEmpty());
        QCOMPARE(Count("client"), 1);
    }

    // A reminder dated today with three days' notice shows in the window all day,
    // up to 23:59, and no longer from 00:01 of the next day; its date shows in
    // full in a column wide enough for it.
    void reminderOnItsOwnDay_data() {
        // The deal is dated 9:30 on a fixed day with three days' notice. The rows put the clock at
        // each edge of the window, which runs from 00:00 three days before to 23:59 of the day
        // itself: 00:01 three days before is due, and 23:59 four days before is not.
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<bool>("due");
        const QDate day(2026, 8, 18);
        QTest::newRow("23:59 of the day") << QDateTime(day, QTime(23, 59)) << true;
        QTest::newRow("00:01 of the next day") << QDateTime(day.addDays(1), QTime(0, 1)) << false;
        QTest::newRow("00:01 three days before") << QDateTime(day.addDays(-3), QTime(0, 1)) << true;
        QTest::newRow("23:59 four days before")
            << QDateTime(day.addDays(-4), QTime(23, 59)) << false;
    }
    void reminderOnItsOwnDay() {
        QFETCH(QDateTime, clock);
        QFETCH(bool, due);
        // Replaces THintSet's clock with the row's time and resets it after LoadHints, so captions
        // and later tests use the real clock again.
        THintSet::SetClock([clock] { return clock; });
        InsertHouse(1, QStringLiteral("FY001"), false, QStringLiteral("li"));
        DbConnection().Execute(
            QStringLiteral("insert into deals(Id, HouseId, DealType, ClientName, Handman, "
                           "Billman, HintDate, HintDays) values (1, 1, '出售', '张三', 'li', 'li', "
                           ":D, 3)"),
            {Param("D", QDateTime(QDate(2026, 8, 18), QTime(9, 30)))});
        THintCenterFrm window;
        // The window is sized and shown so the grid lays out its column widths before the width
        // check.
        window.resize(500, 300);
        window.show();
        QCOMPARE(window.LoadHints(), due);
        THintSet::SetClock({});
        QCOMPARE(Caption(window, "rbDeals1"),
                 due ? QStringLiteral("成交提醒(1)") : QStringLiteral("成交提醒(0)"));
        if (!due)
            return;
        Child<QRadioButton>(window, "rbDeals1")->click();
        TDetailGrid* grid = window.Grid();
        int column = -1;
        // Finds the HintDate column by field name; the check below fails if it is absent.
        for (int c = 0; c < grid->Columns().size(); ++c)
            if (grid->Columns()[c].FieldName == QLatin1String("HintDate"))
                column = c;
        QVERIFY(column >= 0);
        const QString shown = grid->Model()->index(0, column).data().toString();
        QCOMPARE(shown, QStringLiteral("2026-08-18 09:30:00"));
        // The column must fit the full text plus 8 pixels of margin.
        QVERIFY(grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(shown) + 8);
    }

    // Esc closes the reminder window as Cancel while it runs modally.
    void escClosesTheReminderWindow() {
        InsertClient(1, QStringLiteral("KH001"), false, QStringLiteral("li"));
        InsertVisit(QStringLiteral("clientvisits"), QStringLiteral("ClientId"), 1, 1, 60);
        QWidget parent;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<THintCenterFrm*>(window));
            // Sends Esc to the focused widget, or to the window if none has focus. If the window
            // stays visible it is rejected by hand, so ShowDueReminders returns and the test fails
            // on closed instead of hanging.
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
            closed = !window->isVisible();
            if (!closed)
                static_cast<QDialog*>(window)->reject();
        });
        QVERIFY(ShowDueReminders(&parent));
        QVERIFY(closed);
    }

    // A restore inside the box reloads the program's list, which then shows the
    // row without a new search.
    void restoreReloadsTheList() {
        LogIn(QStringLiteral("li"), QStringLiteral(",20,"));
        InsertHouse(1, QStringLiteral("FY001"), true, QStringLiteral("li"));
        InsertHouse(2, QStringLiteral("FY002"), false, QStringLiteral("li"));
        THouseMgr list;
        // The list holds only non-recycled houses, so it starts with FY002 alone.
        list.Open(QStringLiteral("select * from house where abs(IsRecycle)=0"));
        QCOMPARE(list.DataSet()->RecordCount(), 1);
        QWidget parent;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<TRecycleboxFrm*>(QApplication::activeModalWidget());
            QVERIFY(box);
            SelectCode(box->Grid(), QStringLiteral("FY001"));
            Child<QToolButton>(*box, "tbRecove1")->click();
            box->reject();
        });
        // The callback runs after a restore in the box; here it refreshes the list, which then
        // holds FY001 as well.
        ShowRecycleBox(&parent, [&list] { list.Refresh(); });
        QCOMPARE(list.DataSet()->RecordCount(), 2);
    }

    // The box needs right 20.
    void recycleBoxNeedsItsRight() {
        // The rights include 4 but not 20, so the box refuses to open and shows only the denial
        // for right 20.
        LogIn(QStringLiteral("li"), QStringLiteral(",4,"));
        QWidget parent;
        ShowRecycleBox(&parent);
        QCOMPARE(m_messenger->shown, QStringList({Denied(20)}));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstReminderAndRecycle)
#include "tst_reminderandrecycle.moc"

#include "../../core/operations/MgrTestSupport.h"
#include "../../core/operations/ScriptedEditors.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/Options.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HintMgr.h"
#include "core/operations/HintSet.h"
#include "core/operations/HouseMgr.h"
#include "core/operations/StaleSet.h"
#include "ui/app/mainFrm.h"
#include "ui/operations/HintCenterFrm.h"
#include "ui/screens/details/DetailGrid.h"
#include "ui/screens/lists/ClientCenterFra.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/screens/lists/StaleCenterFra.h"
#include "ui/settings/OptionsFrm.h"
#include "ui/settings/fraStaleOptions.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

namespace {

const QDate kToday(2026, 4, 20);

// A live house or client registered `daysAgo` days before kToday and never
// followed up; its code is "H<id>" or "C<id>".
void InsertRow(const QString& table, int id, const QString& dealType, int daysAgo,
               const QString& broker) {
    DbConnection().Execute(
        QStringLiteral("insert into %1(Id, IsRecycle, Code, DealType, BillTime, Broker, Addor, "
                       "Billman) values (:Id, 0, :Code, :DealType, :BillTime, :Broker, :Broker, "
                       ":Broker)")
            .arg(table),
        {Param("Id", id), Param("Code", table.left(1).toUpper() + QString::number(id)),
         Param("DealType", dealType),
         Param("BillTime", QDateTime(kToday.addDays(-daysAgo), QTime(10, 0))),
         Param("Broker", broker)});
}

// Stale by the default numbers, oldest first: C1 (40 days), H1 (35), H2 (31,
// broker wang). H3 (5 days) and C2 (求租, 6 days) are not.
void InsertStaleRows() {
    InsertRow(QStringLiteral("house"), 1, QStringLiteral("出售"), 35, QStringLiteral("li"));
    InsertRow(QStringLiteral("house"), 2, QStringLiteral("出售"), 31, QStringLiteral("wang"));
    InsertRow(QStringLiteral("house"), 3, QStringLiteral("出售"), 5, QStringLiteral("li"));
    InsertRow(QStringLiteral("client"), 1, QStringLiteral("求购"), 40, QStringLiteral("li"));
    InsertRow(QStringLiteral("client"), 2, QStringLiteral("求租"), 6, QStringLiteral("li"));
}

QStringList Codes(TStaleSet* set) {
    QStringList codes;
    TDataSet* ds = set->DataSet();
    for (int row = 0; row < ds->RecordCount(); ++row)
        codes << ds->ValueAt(row, set->CodeFld()->Index()).toString();
    return codes;
}

QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
        if (!action->isSeparator())
            captions << action->text();
    return captions;
}

// Makes the row with this code current.
void Select(TStaleCenterFra* list, const QString& code) {
    const int row = Codes(list->Stale()).indexOf(code);
    QVERIFY2(row >= 0, qPrintable(code));
    list->DBGrid1()->setCurrentIndex(list->DBGrid1()->model()->index(row, 1));
    QCOMPARE(list->Stale()->CodeFld()->AsString(), code);
}

void Run(TStaleCenterFra* list, const QString& caption) {
    for (QAction* action : list->pmDBGrid1()->actions()) {
        if (action->text() == caption) {
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no command ") + caption));
}

} // namespace

class TstStaleList : public QObject {
    Q_OBJECT
    std::unique_ptr<TScriptedMessenger> m_messenger;
    std::unique_ptr<TScriptedEditorFactory> m_editors;

  private slots:
    void init() {
        FreshDatabase(TTestContent::Delivered);
        ProgramOptions().Refresh();
        LogIn(QStringLiteral("sa"));
        THintSet::SetClock([] { return QDateTime(kToday, QTime(9, 0)); });
        m_messenger = std::make_unique<TScriptedMessenger>();
        m_editors = std::make_unique<TScriptedEditorFactory>();
        InsertStaleRows();
    }
    void cleanup() {
        m_editors.reset();
        m_messenger.reset();
        THintSet::SetClock({});
    }

    // "待跟进" is a view of the main window, in the view menu and the view bar;
    // it lists the stale rows, mirrors its row commands into "操作(&O)", imports
    // nothing and has no detail panel.
    void isAViewOfTheMainWindow() {
        TmainFrm main;
        QAction* view = main.Command(QStringLiteral("待跟进"));
        QVERIFY(view && view->isCheckable());
        QVERIFY(main.Menu(QStringLiteral("视图(&S)"))->actions().contains(view));
        QVERIFY(main.ToolBar2()->actions().contains(view));
        view->trigger();
        TStaleCenterFra* list = main.StaleList();
        QVERIFY(list);
        QCOMPARE(main.ActiveListor(), list);
        QVERIFY(view->isChecked());
        QVERIFY(!main.Command(QStringLiteral("房源管理"))->isChecked());
        QCOMPARE(Codes(list->Stale()), QStringList({"C1", "H1", "H2"}));
        QVERIFY(!main.Command(QStringLiteral("导入"))->isEnabled());
        QVERIFY(list->RuleLabel()->text().contains(QStringLiteral("共 3 条")));
        QMenu* operate = main.Menu(QStringLiteral("操作(&O)"));
        emit operate->aboutToShow();
        const QStringList commands = Captions(operate->actions());
        for (const char* caption : {"添加跟进记录", "打开", "指定经纪人"})
            QVERIFY2(commands.contains(QString::fromUtf8(caption)), caption);
        QMenu* viewMenu = main.Menu(QStringLiteral("视图(&S)"));
        emit viewMenu->aboutToShow();
        QAction* details = main.Command(QStringLiteral("详情面板"));
        QVERIFY(!details->isEnabled());
        details->trigger();
        QVERIFY(!list->BtmPanel1()->isVisibleTo(list));
        // The view is read again each time it is shown.
        InsertRow(QStringLiteral("client"), 3, QStringLiteral("求租"), 50, QStringLiteral("li"));
        main.ShowView(0);
        main.ShowView(2);
        QCOMPARE(Codes(list->Stale()), QStringList({"C3", "C1", "H1", "H2"}));
    }

    // A follow-up added from the list belongs to the row chosen, house or
    // client, and takes the row off the list; the list stays near where it was.
    void addFollowUp() {
        TmainFrm main;
        main.ShowView(2);
        TStaleCenterFra* list = main.StaleList();
        const int housesListed = main.Houses().DataSet()->RecordCount();
        Select(list, QStringLiteral("H1"));
        m_editors->visit.Ok(
            {{"VizType", QStringLiteral("电话")}, {"VisDate", QDateTime(kToday, QTime(9, 30))}});
        Run(list, QStringLiteral("添加跟进记录"));
        QCOMPARE(m_editors->visit.shown, 1);
        QCOMPARE(Count("housevisits", "HouseId=1"), 1);
        QCOMPARE(Count("clientvisits"), 0);
        QCOMPARE(Codes(list->Stale()), QStringList({"C1", "H2"}));
        QCOMPARE(list->Stale()->CodeFld()->AsString(), QStringLiteral("H2"));
        // The main house list keeps its rows.
        QCOMPARE(main.Houses().DataSet()->RecordCount(), housesListed);

        Select(list, QStringLiteral("C1"));
        m_editors->visit.Ok({{"VisDate", QDateTime(kToday, QTime(9, 40))}});
        list->DBGrid1()->doubleClicked(list->DBGrid1()->currentIndex());
        QCOMPARE(Count("clientvisits", "ClientId=1"), 1);
        QCOMPARE(Count("housevisits", "HouseId=1"), 1);
        QCOMPARE(Codes(list->Stale()), QStringList({"H2"}));
        // Cancelled: nothing added, the row stays.
        m_editors->visit.Cancel();
        Run(list, QStringLiteral("添加跟进记录"));
        QCOMPARE(Count("housevisits"), 1);
        QCOMPARE(Codes(list->Stale()), QStringList({"H2"}));
    }

    // "打开" shows the row in its own list.
    void openShowsTheRowInItsList() {
        TmainFrm main;
        main.ShowView(2);
        Select(main.StaleList(), QStringLiteral("H2"));
        Run(main.StaleList(), QStringLiteral("打开"));
        QCOMPARE(main.ActiveListor(), static_cast<TfravListor*>(main.HouseList()));
        QCOMPARE(main.Houses().CodeFld()->AsString(), QStringLiteral("H2"));
        main.ShowView(2);
        Select(main.StaleList(), QStringLiteral("C1"));
        Run(main.StaleList(), QStringLiteral("打开"));
        QCOMPARE(main.ActiveListor(), static_cast<TfravListor*>(main.ClientList()));
        QCOMPARE(main.Clients().CodeFld()->AsString(), QStringLiteral("C1"));
    }

    // A broker sees his own rows only. Handing one to another broker takes it
    // off his list and changes that row alone, even when the picker says to
    // hand over every listed row.
    void assignBroker() {
        LogIn(QStringLiteral("li"), QStringLiteral(",0,1,"));
        TmainFrm main;
        main.ShowView(2);
        TStaleCenterFra* list = main.StaleList();
        QCOMPARE(Codes(list->Stale()), QStringList({"C1", "H1"}));
        Select(list, QStringLiteral("H1"));
        m_editors->broker.Ok({{"Broker", QStringLiteral("zhao")}, {"AssignAll", true}});
        Run(list, QStringLiteral("指定经纪人"));
        QCOMPARE(Scalar(QStringLiteral("select Broker from house where Id=1")).toString(),
                 QStringLiteral("zhao"));
        QCOMPARE(Scalar(QStringLiteral("select Broker from house where Id=3")).toString(),
                 QStringLiteral("li"));
        QCOMPARE(Scalar(QStringLiteral("select Broker from client where Id=1")).toString(),
                 QStringLiteral("li"));
        QCOMPARE(Codes(list->Stale()), QStringList({"C1"}));
        // Without right 1 the command is refused and nothing changes.
        LogIn(QStringLiteral("li"), QStringLiteral(",0,"));
        m_messenger->Clear();
        Select(list, QStringLiteral("C1"));
        m_editors->broker.Ok({{"Broker", QStringLiteral("zhao")}});
        Run(list, QStringLiteral("指定经纪人"));
        QCOMPARE(m_messenger->shown.size(), 1);
        QVERIFY(m_messenger->Last().contains(QStringLiteral("(1)")));
        QCOMPARE(Scalar(QStringLiteral("select Broker from client where Id=1")).toString(),
                 QStringLiteral("li"));
    }

    // The options page shows the stored numbers and stores what is entered;
    // the list goes by them.
    void optionsPageSetsTheDays() {
        TOptionsFrm window;
        auto* page = qobject_cast<TfraStaleOptions*>(window.Page(QStringLiteral("待跟进")));
        QVERIFY(page);
        QCOMPARE(page->SaleDays()->value(), 30);
        QCOMPARE(page->RentDays()->value(), 14);
        QCOMPARE(page->BuyDays()->value(), 14);
        QCOMPARE(page->BorrowDays()->value(), 7);
        page->SaleDays()->setValue(36);
        page->BorrowDays()->setValue(5);
        window.SaveAll();
        TStaleDays expected;
        expected.Sale = 36;
        expected.Borrow = 5;
        QCOMPARE(TStaleDays::Stored(), expected);
        TStaleCenterFra list;
        list.Reload();
        QCOMPARE(Codes(list.Stale()), QStringList({"C1", "C2"}));
        QVERIFY(list.RuleLabel()->text().contains(QStringLiteral("出售 36 天")));
        TOptionsFrm again;
        QCOMPARE(qobject_cast<TfraStaleOptions*>(again.Page(QStringLiteral("待跟进")))
                     ->SaleDays()
                     ->value(),
                 36);
    }

    // The reminder window has a group "待跟进" with the operator's count.
    void reminderWindowCountsTheStaleRows() {
        LogIn(QStringLiteral("li"));
        THintCenterFrm window;
        QVERIFY(window.LoadHints());
        auto* selector = window.findChild<QRadioButton*>(QStringLiteral("rbStale1"));
        QVERIFY(selector);
        QCOMPARE(selector->text(), QStringLiteral("待跟进(2)"));
        selector->click();
        QCOMPARE(window.Grid()->DataSet(), window.HintMgr()->StaleSet()->DataSet());
        QCOMPARE(window.Grid()->Model()->rowCount(), 2);
        LogIn(QStringLiteral("sa"));
        window.LoadHints();
        QCOMPARE(selector->text(), QStringLiteral("待跟进(3)"));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstStaleList)
#include "tst_stalelist.moc"

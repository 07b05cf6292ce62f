/*
 * Tests the broker picker dialog on its own and through the house list's assign-broker command.
 * Each test starts with only the sa login plus two added operators, lily (李丽) and wang (王五), and
 * the grid lists those two rows. Dialogs are driven from single-shot timers that run once Execute
 * has started its event loop. The scripted messenger records and answers the confirmation question
 * asked when assigning to a whole list.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "../../core/operations/ScriptedEditors.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/operations/HouseMgr.h"
#include "core/operators/OperatorSet.h"
#include "ui/screens/details/DetailGrid.h"
#include "ui/screens/pickers/BrokerPickerFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

void SelectRow(TDetailGrid* grid, int row) {
    // Picks column 1 of the row so the grid's current record moves to that row.
    grid->setCurrentIndex(grid->model()->index(row, 1));
}

// The scripted editors, with the real broker picker in place of the scripted one;
// `onShow` runs once the picker is shown.
class TBrokerFactory : public TScriptedEditorFactory {
  public:
    std::unique_ptr<TBrokerPicker> CreateBrokerPicker() override {
        auto picker = std::make_unique<TBrokerPickerFrm>();
        // The zero-delay timer runs only once the caller has started the picker's event loop, so
        // onShow sees the shown picker; onShow must be set before the command that creates the
        // picker runs.
        QTimer::singleShot(0, [this, p = picker.get()] { onShow(*p); });
        return picker;
    }
    std::function<void(TBrokerPickerFrm&)> onShow;
};

// %1 takes the chosen operator's name, not the login.
const QString kQuestion = QStringLiteral("确定要将当前列表中的房源全部指定给%1吗?");

} // namespace

class TstBrokerPicker : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Delivered);
        LogIn(QStringLiteral("sa"));
        DbConnection().Execute(QStringLiteral("delete from operator where LoginId<>'sa'"));
        AddOperator("lily", "李丽", "139");
        AddOperator("wang", "王五", "138");
    }

    void startsWithTheFirstOperatorChosen() {
        TBrokerPickerFrm picker;
        picker.show();
        QCOMPARE(picker.Caption(), QStringLiteral("选择经纪人..."));
        QCOMPARE(picker.Grid()->RowCount(), 2);
        // The broker button starts checked, with the first row, lily, chosen.
        QVERIFY(picker.findChild<QRadioButton*>("rbBroker1")->isChecked());
        QVERIFY(picker.Grid()->isEnabled());
        QCOMPARE(picker.Text("Broker"), QStringLiteral("lily"));
        QVERIFY(!picker.Flag("AssignAll"));
        SelectRow(picker.Grid(), 1);
        QCOMPARE(picker.Text("Broker"), QStringLiteral("wang"));

        // Choosing no broker disables the grid and empties Broker; setting Broker again selects a
        // broker and enables the grid again.
        picker.findChild<QRadioButton*>("rbNoBroker1")->click();
        QVERIFY(!picker.Grid()->isEnabled());
        QCOMPARE(picker.Text("Broker"), QString());
        picker.SetProperty("Broker", QStringLiteral("lily"));
        QVERIFY(picker.Grid()->isEnabled());
        QCOMPARE(picker.Text("Broker"), QStringLiteral("lily"));
    }

    // With "全部指定为该经纪人" OK asks first; No keeps the dialog open.
    void assignAllAsksFirst() {
        TScriptedMessenger messenger;
        TBrokerPickerFrm picker;
        bool openAfterNo = false;
        QTimer::singleShot(0, [&] {
            // Selects wang, then ticks assign-all so that OK asks first.
            SelectRow(picker.Grid(), 1);
            picker.findChild<QCheckBox*>("cbAssignAll1")->click();
            messenger.Answer(TMsgResult::No);
            picker.OkButton()->click();
            // Answered No, the dialog stays open; answered Yes, it closes accepted with wang
            // chosen and the flag set.
            openAfterNo = picker.isVisible();
            messenger.Answer(TMsgResult::Yes);
            picker.OkButton()->click();
        });
        QVERIFY(picker.Execute());
        QVERIFY(openAfterNo);
        QCOMPARE(messenger.shown, QStringList({kQuestion.arg("王五"), kQuestion.arg("王五")}));
        QCOMPARE(picker.Text("Broker"), QStringLiteral("wang"));
        QVERIFY(picker.Flag("AssignAll"));
    }

    void singleRecordDoesNotAsk() {
        TScriptedMessenger messenger;
        TBrokerPickerFrm picker;
        // Without assign-all, OK accepts at once with no question.
        QTimer::singleShot(0, [&] { picker.OkButton()->click(); });
        QVERIFY(picker.Execute());
        QCOMPARE(messenger.shown, QStringList());
    }

    // Without operators OK does nothing, whichever button is selected.
    void emptyOperatorListKeepsTheDialogOpen() {
        // Removes the two operators that init added.
        DbConnection().Execute(QStringLiteral("delete from operator where LoginId<>'sa'"));
        TScriptedMessenger messenger;
        TBrokerPickerFrm picker;
        int stillOpen = 0;
        QTimer::singleShot(0, [&] {
            picker.OkButton()->click();
            stillOpen += picker.isVisible();
            picker.findChild<QRadioButton*>("rbNoBroker1")->click();
            picker.OkButton()->click();
            stillOpen += picker.isVisible();
            // Cancel is the only way out, so Execute returns false.
            picker.CancelButton()->click();
        });
        QVERIFY(!picker.Execute());
        QCOMPARE(stillOpen, 2);
        QCOMPARE(messenger.shown, QStringList());
    }

    // Through the list command: every listed house gets the broker, others keep theirs.
    void assignBrokerToTheWholeList() {
        // Houses 1 to 3 have two rooms and house 4 has three; all four start with wang.
        for (int id = 1; id <= 4; ++id)
            DbConnection().Execute(
                QStringLiteral("insert into house(Id, IsRecycle, Code, Room, Broker) values (:Id, "
                               "0, :Code, :Room, 'wang')"),
                {Param("Id", id), Param("Code", QStringLiteral("FY%1").arg(id)),
                 Param("Room", id <= 3 ? 2 : 3)});
        TBrokerFactory factory;
        TScriptedMessenger messenger;
        THouseMgr houses;
        // Only the three two-room houses are listed, with the last one current.
        houses.Open(QStringLiteral("select * from house where Room=2 order by Id"));
        houses.DataSet()->Last();
        factory.onShow = [](TBrokerPickerFrm& p) {
            p.SetProperty("Broker", QStringLiteral("lily"));
            p.SetProperty("AssignAll", true);
            p.OkButton()->click();
        };
        // Assign-all over the list asks once, naming 李丽, and gives lily to all three listed
        // houses, while house 4 keeps wang.
        houses.AssignBrokerClick();
        QCOMPARE(messenger.shown, QStringList({kQuestion.arg("李丽")}));
        QCOMPARE(Count("house", "Broker='lily'"), 3);
        QCOMPARE(Scalar("select Broker from house where Id=4").toString(), QStringLiteral("wang"));
        // Afterwards the first row is current.
        QCOMPARE(houses.DataSet()->CurrentRow(), 0);

        factory.onShow = [](TBrokerPickerFrm& p) {
            p.findChild<QRadioButton*>("rbNoBroker1")->click();
            p.OkButton()->click();
        };
        // Without assign-all, only the current house, Id 1, loses its broker, which leaves two
        // houses with lily.
        houses.AssignBrokerClick();
        QCOMPARE(Scalar("select Broker from house where Id=1").toString(), QString());
        QCOMPARE(Count("house", "Broker='lily'"), 2);
    }
};

ORBEL_DB_UI_TEST_MAIN(TstBrokerPicker)
#include "tst_brokerpicker.moc"

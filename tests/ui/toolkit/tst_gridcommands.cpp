/*
 * Tests the batch update, filter and cell button commands of the two grids, TzyDBGrid and
 * TzyGridcx. Each test builds a four-record data set with Rows and attaches it to a grid. The
 * batch update dialog is replaced through TzyGridHooks by a TBatchScript, and some tests install
 * their own filter dialog hook. Messages are caught in a TScriptedMessenger. The tests then check
 * which records were written and handed to BatchProc, which messages appeared, and that the cursor
 * and edit state come back. TBatchScript's destructor clears both hooks, so each test starts with
 * no dialogs installed.
 */
#include "ScriptedMessenger.h"

#include "core/app/Error.h"
#include "core/data/ZyClientDataSet.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyGridHooks.h"
#include "ui/toolkit/zyGridcx.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Id (hidden), Code, Room, Note and a calculated Total; rows A1..A4 with rooms 1..4.
std::unique_ptr<TZyClientDataSet> Rows() {
    auto table = std::make_unique<TZyClientDataSet>();
    TDataSet* ds = table->DataSet();
    ds->AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    ds->AddField(TFieldKind::WideString, QStringLiteral("Code"), 10, true, QStringLiteral("编号"));
    ds->AddField(TFieldKind::Integer, QStringLiteral("Room"), -1, true, QStringLiteral("室"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Note"), 20, true, QStringLiteral("备注"));
    // Total is the only calculated field. Together with the hidden Id, it is left out of the
    // labels the batch dialog offers.
    ds->AddField(TFieldKind::Integer, QStringLiteral("Total"), -1, true, QStringLiteral("合计"))
        ->SetCalculated(true);
    // The handler captures the raw ds pointer and derives Total as Room times ten, so a record
    // with Room 3 shows Total 30. It is only valid while the returned table lives.
    ds->SetCalcHandler([ds] {
        ds->FieldByName(QStringLiteral("Total"))
            ->SetValue(ds->FieldByName(QStringLiteral("Room"))->AsInteger() * 10);
    });
    ds->CreateDataSet();
    for (int i = 1; i <= 4; ++i) {
        ds->Append();
        ds->FieldByName(QStringLiteral("Id"))->SetValue(i);
        ds->FieldByName(QStringLiteral("Code"))->SetValue(QStringLiteral("A%1").arg(i));
        ds->FieldByName(QStringLiteral("Room"))->SetValue(i);
        ds->Post();
    }
    // The cursor is put back on row 0, so each test starts from a known current record.
    ds->First();
    return table;
}

// Column 2 is Room because of the order in which Rows adds its fields (Id 0, Code 1, Room 2).
QList<int> RoomColumn(TDataSet* ds) {
    QList<int> rooms;
    for (int r = 0; r < ds->RecordCount(); ++r)
        rooms << ds->ValueAt(r, 2).toInt();
    return rooms;
}

// Select together with Rows adds a whole row without clearing what is already selected. Several
// calls therefore build a multi-record selection.
void SelectRecord(QAbstractItemView& view, int row) {
    view.selectionModel()->select(view.model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString Info(const QString& text) {
    return QStringLiteral("\r\n") + text + QStringLiteral("\t");
}

// The batch update dialog as a script: records what it was offered and
// answers with a field name and a value.
struct TBatchScript {
    // FieldName that the script picks when the dialog offers it.
    QString field;
    // Text returned as the value, exactly as set, blanks included.
    QString value;
    // Return value of the dialog; false acts as Cancel.
    bool ok = true;
    // Number of times the dialog was shown. It stays 0 when a command refuses before asking.
    int shown = 0;
    QStringList labels;

    TBatchScript() {
        // index is written only when an offered FieldName equals field. With an unknown field, it
        // keeps whatever the caller passed in, which is how "OK without a chosen field" is played.
        TzyGridHooks::BatchUpdateDialog = [this](QWidget*, const QList<TBatchItem>& items,
                                                 int& index, QString& text) {
            ++shown;
            // Cleared on each call, so labels always reflects the last dialog shown.
            labels.clear();
            for (int i = 0; i < items.size(); ++i) {
                labels << items[i].Label;
                if (items[i].FieldName == field)
                    index = i;
            }
            text = value;
            return ok;
        };
    }
    // FilterDialog is cleared here too, although tests set it directly. This keeps a later test
    // from inheriting a filter dialog.
    ~TBatchScript() {
        TzyGridHooks::BatchUpdateDialog = nullptr;
        TzyGridHooks::FilterDialog = nullptr;
    }
};

} // namespace

// Lets QSignalSpy arguments of type TField* be read back with value<TField*>(). The spying tests
// also call qRegisterMetaType.
Q_DECLARE_METATYPE(TField*)

class TstGridCommands : public QObject {
    Q_OBJECT
  private slots:
    void batchUpdateRefusals_data() {
        QTest::addColumn<bool>("detail");
        // The data set never gets a BatchProc in any state, so state 2 fails only on the missing
        // procedure.
        QTest::addColumn<int>("state"); // 0 no data set, 1 closed, 2 open without procedure
        QTest::addColumn<QString>("message");
        QTest::newRow("grid without data set")
            << false << 0 << QStringLiteral("没有指定数据集DataSet, 操作被取消.");
        QTest::newRow("grid with a closed data set")
            << false << 1 << QStringLiteral("没有指定数据集DataSet, 操作被取消.");
        QTest::newRow("grid without procedure")
            << false << 2 << QStringLiteral("没有指定更新过程BatchProc, 操作被取消.");
        QTest::newRow("detail grid without data set")
            << true << 0
            << QStringLiteral("系统错误: 没有为TzyGridcx.DataSource指定DataSet对象,请与作者联系!");
        QTest::newRow("detail grid with a closed data set")
            << true << 1 << QStringLiteral("系统提示: 请先打开数据再操作!");
        QTest::newRow("detail grid without procedure")
            << true << 2 << QStringLiteral("没有指定BatchUpdate更新过程, 操作被取消.");
    }

    void batchUpdateRefusals() {
        QFETCH(bool, detail);
        QFETCH(int, state);
        QFETCH(QString, message);
        TBatchScript script;
        TScriptedMessenger m;
        auto table = Rows();
        // The grid is held through its base class, so the same steps run for both grid kinds.
        std::unique_ptr<TzyGridBase> grid;
        if (detail)
            grid = std::make_unique<TzyGridcx>();
        else
            grid = std::make_unique<TzyDBGrid>();
        if (state > 0)
            grid->SetDataSet(table->DataSet());
        // The data set is attached first and then closed, so the grid has a DataSet that is not
        // open.
        if (state == 1)
            table->DataSet()->Close();
        grid->ActionBatchUpdate()->trigger();
        QCOMPARE(m.shown, QStringList{Info(message)});
        // The refusal must come before the dialog, which is never shown.
        QCOMPARE(script.shown, 0);
    }

    void commandsNeedTheirDialogs() {
        TScriptedMessenger m;
        auto table = Rows();
        {
            TzyDBGrid grid;
            grid.SetDataSet(table->DataSet());
            // A procedure is set, so only the missing dialogs can keep the actions disabled.
            grid.BatchProc = [] {};
            QVERIFY(!grid.ActionFilter()->isEnabled());
            QVERIFY(!grid.ActionBatchUpdate()->isEnabled());
            // Called anyway, they do nothing.
            SelectRecord(grid, 0);
            // The record is selected, so nothing but the missing hooks stops these calls from
            // writing.
            grid.BatchUpdateClick();
            grid.FilterClick();
            QCOMPARE(RoomColumn(table->DataSet()), (QList<int>{1, 2, 3, 4}));
        }
        TBatchScript script;
        // A filter hook that cancels is enough for TzyGridcx to enable its filter action.
        TzyGridHooks::FilterDialog = [](QWidget*, TDataSet*) { return false; };
        TzyGridcx detail;
        QVERIFY(detail.ActionFilter()->isEnabled());
        QVERIFY(detail.ActionBatchUpdate()->isEnabled());
        QCOMPARE(detail.ActionFilter()->text(), QStringLiteral("过滤"));
        // Not on the grid's own menu.
        QVERIFY(!detail.PopupMenuZy()->actions().contains(detail.ActionFilter()));
        QVERIFY(!detail.PopupMenuZy()->actions().contains(detail.ActionBatchUpdate()));
        // Neither half of the test produces a message.
        QCOMPARE(m.shown, QStringList());
    }

    // The selected records are written from the first to the last, each posted
    // and handed to the procedure; the current row comes back.
    void gridWritesTheSelectedRecords() {
        TBatchScript script;
        script.field = QStringLiteral("Room");
        // The value is given padded with blanks, yet Room ends up as the integer 7.
        script.value = QStringLiteral(" 7 ");
        TScriptedMessenger m;
        auto table = Rows();
        TDataSet* ds = table->DataSet();
        TzyDBGrid grid;
        grid.SetDataSet(ds);
        QList<QPair<int, int>> written; // Id and Room as the procedure saw them
        grid.BatchProc = [&] {
            // A failing QVERIFY here only returns from the lambda. It checks that each record is
            // posted before the procedure sees it.
            QVERIFY(!ds->Editing());
            written << qMakePair(ds->FieldByName(QStringLiteral("Id"))->AsInteger(),
                                 ds->FieldByName(QStringLiteral("Room"))->AsInteger());
        };
        // The current row is outside the selection, so restoring it can be told apart from staying
        // on the last written record.
        ds->SetCurrentRow(2);
        SelectRecord(grid, 3);
        // Rows are selected as 3 and then 1, but the procedure sees Id 2 before Id 4: the writing
        // goes in row order, not selection order.
        SelectRecord(grid, 1);
        // A rectangle of cells selects no record.
        grid.selectionModel()->select(grid.model()->index(2, 1), QItemSelectionModel::Select);
        grid.ActionBatchUpdate()->trigger();
        QCOMPARE(script.labels, QStringList({"编号", "室", "备注"}));
        QCOMPARE(written, (QList<QPair<int, int>>{{2, 7}, {4, 7}}));
        QCOMPARE(RoomColumn(ds), (QList<int>{1, 7, 3, 7}));
        QCOMPARE(ds->CurrentRow(), 2);
        QCOMPARE(m.shown, QStringList());

        // Cancelled, or OK without a chosen field: nothing is written.
        SelectRecord(grid, 0);
        script.ok = false;
        grid.BatchUpdateClick();
        script.ok = true;
        script.field = QStringLiteral("Nothing");
        grid.BatchUpdateClick();
        QCOMPARE(RoomColumn(ds), (QList<int>{1, 7, 3, 7}));
        QCOMPARE(written.size(), 2);
    }

    // Case "x" fails before anything is written. In the other case, rows 0 and 1 get 9 and then
    // the procedure throws on row 1, so row 1's change stays and row 2 is never reached.
    void failuresStopTheWalk_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("procedureFails");
        QTest::addColumn<QList<int>>("rooms");
        QTest::newRow("value the field cannot take") << "x" << false << QList<int>{1, 2, 3, 4};
        QTest::newRow("procedure fails on the second row") << "9" << true << QList<int>{9, 9, 3, 4};
    }

    void failuresStopTheWalk() {
        QFETCH(QString, value);
        QFETCH(bool, procedureFails);
        QFETCH(QList<int>, rooms);
        TBatchScript script;
        script.field = QStringLiteral("Room");
        script.value = value;
        TScriptedMessenger m;
        auto table = Rows();
        TDataSet* ds = table->DataSet();
        TzyDBGrid grid;
        grid.SetDataSet(ds);
        int calls = 0;
        grid.BatchProc = [&] {
            // calls counts every invocation, so the throw happens on the second selected record.
            if (++calls == 2 && procedureFails)
                throw EOrbelError(QStringLiteral("写入失败"));
        };
        ds->SetCurrentRow(3);
        for (int r = 0; r < 3; ++r)
            SelectRecord(grid, r);
        grid.ActionBatchUpdate()->trigger();
        QCOMPARE(RoomColumn(ds), rooms);
        // Either failure gives exactly one message. Afterwards editing has ended, controls are
        // enabled again and the current row is back.
        QCOMPARE(m.shown.size(), 1);
        QVERIFY(!ds->Editing());
        QVERIFY(!ds->ControlsDisabled());
        QCOMPARE(ds->CurrentRow(), 3);
    }

    void detailGridWritesItsSelectedRow() {
        qRegisterMetaType<TField*>();
        TBatchScript script;
        script.field = QStringLiteral("Note");
        script.value = QStringLiteral("已售");
        TScriptedMessenger m;
        auto table = Rows();
        TDataSet* ds = table->DataSet();
        TzyGridcx grid;
        grid.SetDataSet(ds);
        QStringList seen;
        grid.BatchProc = [&] { seen << ds->FieldByName(QStringLiteral("Code"))->AsString(); };
        QSignalSpy changed(&grid, &TzyGridcx::EditChanged);
        // On the detail grid the selected row (Code A3) is the one handed to the procedure.
        grid.selectRow(2);
        grid.BatchUpdateClick();
        QCOMPARE(seen, QStringList{QStringLiteral("A3")});
        QCOMPARE(ds->DisplayTextAt(2, 3), QStringLiteral("已售"));
        // DisplayTextAt column 3 is Note. Row 1 stays empty, so only the selected row was written.
        QCOMPARE(ds->DisplayTextAt(1, 3), QString());
        QCOMPARE(changed.size(), 1);
        // Argument 1 of EditChanged is the field that was changed.
        QCOMPARE(changed[0][1].value<TField*>(), ds->FieldByName(QStringLiteral("Note")));
        QCOMPARE(ds->CurrentRow(), 2);
        QCOMPARE(m.shown, QStringList());
    }

    void filterCommand() {
        TBatchScript script;
        TScriptedMessenger m;
        TzyDBGrid empty;
        // The hook applies a filter on Code containing "3", which leaves A3 as the only record.
        // The grid's RowCount must follow that.
        TzyGridHooks::FilterDialog = [](QWidget*, TDataSet* ds) {
            ds->SetFilter(QStringLiteral("Code like '%3%'"));
            ds->SetFiltered(true);
            return true;
        };
        // A grid with no data set reports the error instead of opening the dialog.
        empty.FilterClick();
        QCOMPARE(m.shown, QStringList{Info(QStringLiteral(
                              "系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!"))});
        auto table = Rows();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        grid.ActionFilter()->trigger();
        QCOMPARE(table->DataSet()->RecordCount(), 1);
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(table->DataSet()->FieldByName(QStringLiteral("Code"))->AsString(),
                 QStringLiteral("A3"));
    }

    void cellButtonKey() {
        qRegisterMetaType<TField*>();
        auto table = Rows();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        grid.show();
        QSignalSpy button(&grid, &TzyGridcx::EditButtonClick);
        grid.setCurrentIndex(grid.model()->index(1, grid.Model()->ColumnOfField("Room")));
        QTest::keyClick(&grid, Qt::Key_Return);
        // Return alone does not emit EditButtonClick. Return with Control emits it once, carrying
        // the current column's field as argument 1.
        QCOMPARE(button.size(), 0);
        QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(button.size(), 1);
        QCOMPARE(button[0][1].value<TField*>(),
                 table->DataSet()->FieldByName(QStringLiteral("Room")));
    }
};

QTEST_MAIN(TstGridCommands)
#include "tst_gridcommands.moc"

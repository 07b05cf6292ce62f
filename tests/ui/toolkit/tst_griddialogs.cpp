/*
 * Tests the sort, column choice, filter and batch update dialogs directly, without a grid in
 * between. Rows builds six records with a hidden Id and Secret, a Memo field and a calculated
 * field. The Note values hold quotes, percent signs, underscores and brackets. The sort tests load
 * the fields, feed sort texts and read back the table rows, directions, the produced text and the
 * readable labels. The filter tests pick the Note field, type a keyword and check which records
 * the filter leaves. The other tests drive the column and batch update dialogs through their
 * public widgets.
 */
#include "ScriptedMessenger.h"

#include "core/data/ZyClientDataSet.h"
#include "ui/toolkit/BatchUpdateFrm.h"
#include "ui/toolkit/FltrDlgFrm.h"
#include "ui/toolkit/SortFrm.h"
#include "ui/toolkit/xVisibleFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Id (hidden), Code, Room, Note (text), BillTime, Memo, a calculated field.
std::unique_ptr<TZyClientDataSet> Rows() {
    auto table = std::make_unique<TZyClientDataSet>();
    TDataSet* ds = table->DataSet();
    // Id and Secret are added with false, the two fields the dialogs treat as hidden. LinkNote is
    // the Memo, and Calc the calculated field.
    ds->AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Code"), 10, true, QStringLiteral("编号"));
    ds->AddField(TFieldKind::Integer, QStringLiteral("Room"), -1, true, QStringLiteral("室"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Note"), 40, true, QStringLiteral("备注"));
    ds->AddField(TFieldKind::DateTime, QStringLiteral("BillTime"), -1, true,
                 QStringLiteral("委托日期"));
    ds->AddField(TFieldKind::Memo, QStringLiteral("LinkNote"), -1, true,
                 QStringLiteral("联系人备注"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Secret"), 10, false,
                 QStringLiteral("保密"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Calc"), 10, true, QStringLiteral("[计算]"))
        ->SetCalculated(true);
    ds->CreateDataSet();
    // Each note holds a character that means something in a LIKE pattern or a quoted string. The
    // filter tests use them to prove the keyword is matched literally.
    const QStringList notes = {QStringLiteral("南北通透"), QStringLiteral("业主说'急售'"),
                               QStringLiteral("降价10%"),  QStringLiteral("100平米"),
                               QStringLiteral("a_b"),      QStringLiteral("[x]")};
    for (int i = 0; i < notes.size(); ++i) {
        ds->Append();
        ds->FieldByName(QStringLiteral("Id"))->SetValue(i + 1);
        ds->FieldByName(QStringLiteral("Code"))->SetValue(QStringLiteral("A%1").arg(i + 1));
        ds->FieldByName(QStringLiteral("Room"))->SetValue(i + 1);
        ds->FieldByName(QStringLiteral("Note"))->SetValue(notes[i]);
        ds->Post();
    }
    ds->First();
    return table;
}

// Reads one column's text from every top-level row, in display order.
QStringList Column(const QTreeWidget* table, int column) {
    QStringList texts;
    for (int r = 0; r < table->topLevelItemCount(); ++r)
        texts << table->topLevelItem(r)->text(column);
    return texts;
}

QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int r = 0; r < list->count(); ++r)
        texts << list->item(r)->text();
    return texts;
}

// Lists Note (column 3) for each record counted by RecordCount, so with a filter on it shows only
// the records that pass.
QStringList Notes(TDataSet* ds) {
    QStringList notes;
    for (int r = 0; r < ds->RecordCount(); ++r)
        notes << ds->DisplayTextAt(r, 3);
    return notes;
}

} // namespace

class TstGridDialogs : public QObject {
    Q_OBJECT
  private slots:
    // Data fields that are not notes are offered, hidden ones too; the rows read
    // from a sort text come first in its order.
    void sortOffersAndReads() {
        auto table = Rows();
        TSortFrm dialog;
        // With true the hidden Id and Secret are offered. LinkNote and Calc are offered in neither
        // call.
        dialog.LoadFields(table->DataSet(), true);
        QCOMPARE(Column(dialog.Table(), 0),
                 QStringList({"Id", "编号", "室", "备注", "委托日期", "保密"}));
        dialog.LoadFields(table->DataSet(), false);
        QCOMPARE(Column(dialog.Table(), 0), QStringList({"编号", "室", "备注", "委托日期"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("排序"));
        QCOMPARE(dialog.Table()->toolTip(), QStringLiteral("双击可改变当前值"));
    }

    void sortTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("produced");
        QTest::addColumn<QString>("readable");
        // Rows named in the text move to the top in the text's order. The rest keep field order,
        // so "Room DESC,Code ASC" gives 室, 编号, then Id, 备注, 委托日期, 保密.
        QTest::newRow("one descending")
            << "Code DESC" << QStringList{"编号", "Id", "室", "备注", "委托日期", "保密"}
            << QStringList{"降序", "", "", "", "", ""} << "Code DESC"
            << "编号 降序";
        QTest::newRow("two in priority order")
            << "Room DESC,Code ASC" << QStringList{"室", "编号", "Id", "备注", "委托日期", "保密"}
            << QStringList{"降序", "升序", "", "", "", ""} << "Room DESC,Code ASC"
            << "室 降序,编号 升序";
        // The grid's title clicks write blanks around commas and no ASC.
        QTest::newRow("title click text")
            << "Note DESC , Room" << QStringList{"备注", "室", "Id", "编号", "委托日期", "保密"}
            << QStringList{"降序", "升序", "", "", "", ""} << "Note DESC,Room ASC"
            << "备注 降序,室 升序";
        QTest::newRow("unknown field and memo left out")
            << "Nothing DESC,LinkNote ASC,Code ASC"
            << QStringList{"编号", "Id", "室", "备注", "委托日期", "保密"}
            << QStringList{"升序", "", "", "", "", ""} << "Code ASC"
            << "编号 升序";
        // "UP" is not a direction, so Code is dropped and stays in field order. Lowercase "desc"
        // is accepted and written as DESC.
        QTest::newRow("unknown direction left out")
            << "Code UP,Room desc" << QStringList{"室", "Id", "编号", "备注", "委托日期", "保密"}
            << QStringList{"降序", "", "", "", "", ""} << "Room DESC"
            << "室 降序";
        // Secret is accepted because LoadFields was called with hidden fields included.
        QTest::newRow("hidden field")
            << "Secret ASC" << QStringList{"保密", "Id", "编号", "室", "备注", "委托日期"}
            << QStringList{"升序", "", "", "", "", ""} << "Secret ASC"
            << "保密 升序";
        // An empty text leaves field order and no direction, and gives empty results.
        QTest::newRow("empty") << "" << QStringList{"Id", "编号", "室", "备注", "委托日期", "保密"}
                               << QStringList{"", "", "", "", "", ""} << ""
                               << "";
    }
    void sortTexts() {
        QFETCH(QString, text);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, words);
        QFETCH(QString, produced);
        QFETCH(QString, readable);
        auto table = Rows();
        TSortFrm dialog;
        dialog.LoadFields(table->DataSet(), true);
        dialog.SetSortString(text);
        QCOMPARE(Column(dialog.Table(), 0), labels);
        QCOMPARE(Column(dialog.Table(), 1), words);
        QCOMPARE(dialog.SortString(), produced);
        QCOMPARE(dialog.SortLabels(), readable);
    }

    // Double-clicks cycle a row: ascending, descending, none; clearing every
    // direction gives the empty text.
    void sortEditing() {
        auto table = Rows();
        TSortFrm dialog;
        dialog.LoadFields(table->DataSet(), true);
        dialog.SetSortString(QStringLiteral("Code DESC,Room ASC"));
        QTreeWidget* t = dialog.Table();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Clicks go to the viewport at the row's centre, so they reach the item the way a user's
        // would.
        auto doubleClick = [t](int row) {
            const QPoint at = t->visualItemRect(t->topLevelItem(row)).center();
            // A real double-click: the first click, then the second one.
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        };
        // Row 3 is 备注 (Note), after 编号, 室 and Id. A newly sorted row is appended as the last
        // priority.
        doubleClick(3);
        QCOMPARE(dialog.SortString(), QStringLiteral("Code DESC,Room ASC,Note ASC"));
        doubleClick(3);
        QCOMPARE(dialog.SortString(), QStringLiteral("Code DESC,Room ASC,Note DESC"));
        doubleClick(3);
        // The third double-click takes Note out again, completing ascending, descending, none.
        QCOMPARE(dialog.SortString(), QStringLiteral("Code DESC,Room ASC"));
        // From DESC one step gives none, and from ASC two steps do. With Code and Room both
        // cleared, the text and the labels are empty.
        dialog.CycleDirection(0);
        dialog.CycleDirection(1);
        dialog.CycleDirection(1);
        QCOMPARE(dialog.SortString(), QString());
        QCOMPARE(dialog.SortLabels(), QString());
    }

    void sortMoves() {
        auto table = Rows();
        TSortFrm dialog;
        dialog.LoadFields(table->DataSet(), true);
        dialog.SetSortString(QStringLiteral("Code ASC,Room DESC"));
        QTreeWidget* t = dialog.Table();
        // With no current item, both move buttons are disabled.
        QVERIFY(!dialog.UpButton()->isEnabled());
        QVERIFY(!dialog.DownButton()->isEnabled());
        t->setCurrentItem(t->topLevelItem(0));
        QVERIFY(!dialog.UpButton()->isEnabled());
        QVERIFY(dialog.DownButton()->isEnabled());
        // Moving a row also changes the sort priority, and the current item follows it to row 1.
        dialog.DownButton()->click();
        QCOMPARE(dialog.SortString(), QStringLiteral("Room DESC,Code ASC"));
        QCOMPARE(t->indexOfTopLevelItem(t->currentItem()), 1);
        QVERIFY(dialog.UpButton()->isEnabled());
        t->setCurrentItem(t->topLevelItem(t->topLevelItemCount() - 1));
        QVERIFY(!dialog.DownButton()->isEnabled());
        // After the move the order is 室, 编号, Id, 备注, 委托日期, 保密. Moving the last row up swaps it
        // with 委托日期, which becomes last.
        dialog.UpButton()->click();
        QCOMPARE(Column(t, 0).last(), QStringLiteral("委托日期"));
    }

    void columnDialog() {
        TxVisibleFrm dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("列选择"));
        // Each entry gives a column index, caption and visibility. Column 1 of the table shows "√"
        // for visible columns.
        dialog.LoadColumns({{0, QStringLiteral("编号"), true},
                            {3, QStringLiteral("室"), false},
                            {1, QStringLiteral("备注"), true}});
        QCOMPARE(Column(dialog.Table(), 1), QStringList({"√", "", "√"}));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidget* t = dialog.Table();
        // Clicking row 1 makes 室 visible, and ToggleRow(2) hides 备注.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualItemRect(t->topLevelItem(1)).center());
        dialog.ToggleRow(2);
        const QList<TColumnItem> items = dialog.Columns();
        QCOMPARE(items.size(), 3);
        // Index comes back as it was loaded (3), not as the row position.
        QCOMPARE(items[1].Index, 3);
        QCOMPARE(items[1].Caption, QStringLiteral("室"));
        QVERIFY(items[0].Visible);
        QVERIFY(items[1].Visible);
        QVERIFY(!items[2].Visible);
    }

    // Visible text fields only: no numbers, dates, notes, hidden or calculated fields.
    void filterOffersTextFields() {
        auto table = Rows();
        TFltrDlgFrm dialog;
        dialog.LoadFields(table->DataSet());
        // Only Code and Note pass: Id is a number, BillTime a date, LinkNote a Memo, Secret hidden
        // and Calc calculated.
        QCOMPARE(Entries(dialog.FieldList()), QStringList({"编号", "备注"}));
        // Next stays disabled until a field is chosen. It then moves the steps to page 1.
        QVERIFY(!dialog.NextButton()->isEnabled());
        dialog.FieldList()->setCurrentRow(1);
        QVERIFY(dialog.NextButton()->isEnabled());
        dialog.NextButton()->click();
        QCOMPARE(dialog.Steps()->currentIndex(), 1);
    }

    // The keyword is found as typed: quotes, % and _ are plain characters.
    void filterKeywords_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("empty shows all")
            << "" << QStringList{"南北通透", "业主说'急售'", "降价10%", "100平米", "a_b", "[x]"};
        QTest::newRow("plain") << "通透" << QStringList{"南北通透"};
        QTest::newRow("quote") << "说'急" << QStringList{"业主说'急售'"};
        QTest::newRow("percent") << "10%" << QStringList{"降价10%"};
        QTest::newRow("lone percent") << "%" << QStringList{"降价10%"};
        QTest::newRow("underscore") << "_" << QStringList{"a_b"};
        QTest::newRow("bracket") << "[x" << QStringList{"[x]"};
        // "*" is not a wildcard either. No note contains it, so nothing remains.
        QTest::newRow("star") << "*" << QStringList{};
        // Matching ignores case, so A_B finds a_b.
        QTest::newRow("case") << "A_B" << QStringList{"a_b"};
    }
    void filterKeywords() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, notes);
        TScriptedMessenger m;
        auto table = Rows();
        TDataSet* ds = table->DataSet();
        TFltrDlgFrm dialog;
        dialog.LoadFields(ds);
        // Row 1 is 备注 (Note), the field whose values are listed.
        dialog.FieldList()->setCurrentRow(1);
        dialog.GoNext();
        dialog.KeywordEdit()->setText(keyword);
        // Return in the keyword box accepts the dialog.
        QTest::keyClick(dialog.KeywordEdit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ds->Filtered());
        QCOMPARE(Notes(ds), notes);
        QCOMPARE(m.shown, QStringList());
    }

    void batchUpdateNeedsAField() {
        TBatchUpdateFrm dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("修改"));
        dialog.SetItems({{QStringLiteral("编号"), QStringLiteral("Code")},
                         {QStringLiteral("备注"), QStringLiteral("Note")}});
        // After SetItems no field is chosen, and the box only takes listed items.
        QCOMPARE(dialog.ItemIndex(), -1);
        QVERIFY(!dialog.ItemBox()->isEditable());
        // open() shows the dialog without blocking, so the OK clicks can be checked while it stays
        // up.
        dialog.open();
        // OK without a chosen field keeps the dialog visible.
        dialog.OkButton()->click();
        QVERIFY(dialog.isVisible());
        dialog.SetItemIndex(1);
        dialog.SetValue(QStringLiteral("已售"));
        dialog.OkButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ItemIndex(), 1);
        QCOMPARE(dialog.Value(), QStringLiteral("已售"));
    }
};

QTEST_MAIN(TstGridDialogs)
#include "tst_griddialogs.moc"

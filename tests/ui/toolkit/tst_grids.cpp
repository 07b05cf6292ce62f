/*
 * Exercises the data-bound grids TzyDBGrid and TzyGridcx against a small in-memory sample table
 * and a fresh test database. Each test builds its own table with Sample(), binds a grid through
 * SetDataSet and then drives it the way a user or caller would: title clicks, layout text, header
 * drags, keys, mouse clicks, menu actions and data set changes. The checks read the outcome back
 * through the grid's column list, its item model, the data set's sort and rows, and the syscols
 * table. Database, operator and hook state is shared across tests, so init() and THookGuard reset
 * it for each test.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/data/ZyClientDataSet.h"
#include "core/operators/Operator.h"
#include "ui/toolkit/GridLayout.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyGridHooks.h"
#include "ui/toolkit/zyGridcx.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// One sample record; Note is never filled in and Total is calculated, so neither has a member
// here.
struct TSampleRow {
    int id;
    const char* code;
    int room;
    double fund;
};

// Two rows share Code "A" and two share Room 2, so the sort tests can tell whether a second sort
// key breaks ties.
const TSampleRow kRows[] = {
    {1, "B", 2, 50.5}, {2, "A", 3, 80}, {3, "C", 2, 30.25}, {4, "A", 1, 10}};

// Id (hidden), Code, Room, Fund, Note and a calculated Total, with four rows.
std::unique_ptr<TZyClientDataSet> Sample() {
    // The returned object owns the data set, and the calc handler below keeps a raw pointer to it,
    // so the handler must not outlive the returned table.
    auto table = std::make_unique<TZyClientDataSet>();
    TDataSet* ds = table->DataSet();
    // Id is added with the flag set to false, and defaultColumnsFollowVisibleFields expects it to
    // get no grid column, while the other fields pass true and get one.
    ds->AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    ds->AddField(TFieldKind::WideString, QStringLiteral("Code"), 10, true, QStringLiteral("编号"));
    ds->AddField(TFieldKind::Integer, QStringLiteral("Room"), -1, true, QStringLiteral("室"));
    ds->AddField(TFieldKind::Float, QStringLiteral("Fund"), -1, true, QStringLiteral("售价"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Note"), 30, true, QStringLiteral("备注"));
    TField* total =
        ds->AddField(TFieldKind::Float, QStringLiteral("Total"), -1, true, QStringLiteral("合计"));
    // Total is never assigned in the row loop; its value only comes from the calc handler, e.g.
    // Fund 50.5 gives Total 101.
    total->SetCalculated(true);
    ds->SetCalcHandler([ds] {
        ds->FieldByName(QStringLiteral("Total"))
            ->SetValue(ds->FieldByName(QStringLiteral("Fund"))->AsFloat() * 2);
    });
    // Fields must all be added before CreateDataSet, since records are appended only after it.
    ds->CreateDataSet();
    for (const TSampleRow& r : kRows) {
        ds->Append();
        ds->FieldByName(QStringLiteral("Id"))->SetValue(r.id);
        ds->FieldByName(QStringLiteral("Code"))->SetValue(QString::fromLatin1(r.code));
        ds->FieldByName(QStringLiteral("Room"))->SetValue(r.room);
        ds->FieldByName(QStringLiteral("Fund"))->SetValue(r.fund);
        ds->Post();
    }
    // Tests assume record 0 is current at the start, e.g. the bold row number and the first
    // current index.
    ds->First();
    return table;
}

// Reads the stored value at field index 0 (Id) for each record in the data set's current order, so
// after sorting the list shows the sorted order of Ids.
QList<int> Ids(TDataSet* ds) {
    QList<int> ids;
    for (int r = 0; r < ds->RecordCount(); ++r)
        ids << ds->ValueAt(r, 0).toInt();
    return ids;
}

// Field names in the grid's column order, which a layout or a header drag can change.
QStringList Order(const TzyGridBase& grid) {
    QStringList names;
    for (const TGridColumn& c : grid.Columns())
        names << c.FieldName;
    return names;
}

// Maps a field name to its model column; tests use it because column positions change with
// layouts.
int Column(const TzyGridBase& grid, const QString& field) {
    return grid.Model()->ColumnOfField(field);
}

// Counts the stored layout rows in syscols whose F02 equals number; the scratch set is closed
// again so later calls can reopen it.
int StoredRows(int number) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select count(*) from syscols where F02=:Id"),
                 {Param(QStringLiteral("Id"), number)});
    const int n = scratch.DataSet()->Field(0)->AsInteger();
    scratch.Close();
    return n;
}

// Leaves the hooks as a test found them.
struct THookGuard {
    // Hooks are static, so a dialog installed by one test would otherwise still be called in the
    // tests that follow.
    ~THookGuard() {
        TzyGridHooks::SortDialog = nullptr;
        TzyGridHooks::ColumnDialog = nullptr;
    }
};

} // namespace

class TstGrids : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test: each test starts on newly created tables and as the login "sa" with
    // no rights listed, which the save tests rely on to succeed.
    void init() {
        FreshDatabase(TTestContent::Tables);
        CurrentOperator() = TOperator();
        CurrentOperator().LoginId = QStringLiteral("sa");
    }

    // A new grid builds one column per field added with the flag true, in field order, using each
    // field's caption as title.
    void defaultColumnsFollowVisibleFields() {
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        QCOMPARE(Order(grid), QStringList({"Code", "Room", "Fund", "Note", "Total"}));
        // ColumnOf finds the column with a lower-case name, so lookups ignore case.
        QCOMPARE(grid.ColumnOf(QStringLiteral("code"))->Caption, QStringLiteral("编号"));
        // Ordinary fields get a clickable title; the calculated Total does not.
        QVERIFY(grid.ColumnOf(QStringLiteral("Code"))->TitleButton);
        QVERIFY(!grid.ColumnOf(QStringLiteral("Total"))->TitleButton);
        QVERIFY(!grid.ColumnOf(QStringLiteral("Id")));
        // Wider display widths give wider columns.
        QVERIFY(grid.ColumnOf(QStringLiteral("Note"))->Width >
                grid.ColumnOf(QStringLiteral("Room"))->Width);
        // Header text at column 0 is the caption, not the field name.
        QCOMPARE(grid.Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("编号"));
        const QModelIndex fund = grid.Model()->index(0, Column(grid, QStringLiteral("Fund")));
        // Fund is numeric, so its cells are expected to carry right alignment.
        QVERIFY(grid.Model()->data(fund, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        QCOMPARE(grid.Model()->data(fund, Qt::DisplayRole).toString(), QStringLiteral("50.5"));
        // Total for the first record is 50.5 * 2 from the calc handler, shown as 101.
        QCOMPARE(grid.Model()
                     ->data(grid.Model()->index(0, Column(grid, QStringLiteral("Total"))),
                            Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("101"));
    }

    // Each click toggles one field: first ascending, then descending, then removed; marked fields
    // keep the order in which they were first marked.
    void titleClicksBuildTheSortText_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("none") << QStringList() << "" << QList<int>{1, 2, 3, 4};
        // Sorted ascending by Code: A (2), A (4), B (1), C (3); the two A rows keep their original
        // order.
        QTest::newRow("ascending") << QStringList{"Code"} << "Code" << QList<int>{2, 4, 1, 3};
        // A descending entry is written with a trailing space, and it stays even when it is the
        // only entry.
        QTest::newRow("descending alone keeps its separator")
            << QStringList{"Code", "Code"} << "Code DESC " << QList<int>{3, 1, 2, 4};
        QTest::newRow("three clicks unsort")
            << QStringList{"Code", "Code", "Code"} << "" << QList<int>{1, 2, 3, 4};
        // Code DESC puts C (3) and B (1) first; the two A rows are then ordered by Room 1 (4)
        // before Room 3 (2), giving 3, 1, 4, 2.
        QTest::newRow("descending then second column")
            << QStringList{"Code", "Code", "Room"} << "Code DESC , Room" << QList<int>{3, 1, 4, 2};
        // Room was marked first, so it leads: Room 1 (4), then Room 2 by Code descending C (3), B
        // (1), then Room 3 (2).
        QTest::newRow("marking order decides priority")
            << QStringList{"Room", "Code", "Code"} << "Room, Code DESC " << QList<int>{4, 3, 1, 2};
        // Code goes ascending, Room is added, Code goes descending, then Code is removed, leaving
        // only Room: 4, then 1 and 3 in record order, then 2.
        QTest::newRow("unmarking keeps the others")
            << QStringList{"Code", "Room", "Code", "Code"} << "Room" << QList<int>{4, 1, 3, 2};
        // Total has no title button, so clicking it leaves the sort text empty and the rows
        // unchanged.
        QTest::newRow("calculated title does not sort")
            << QStringList{"Total"} << "" << QList<int>{1, 2, 3, 4};
    }
    // Each click string is a field name converted to its current column; the sort text and the row
    // order are both checked after all clicks.
    void titleClicksBuildTheSortText() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, sort);
        QFETCH(QList<int>, ids);
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        for (const QString& field : clicks)
            grid.TitleClick(Column(grid, field));
        QCOMPARE(table->DataSet()->Sort(), sort);
        QCOMPARE(Ids(table->DataSet()), ids);
    }

    // After Code is clicked twice and Room once, the markers on the columns match the sort text.
    void markersShowInTitles() {
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        const int code = Column(grid, QStringLiteral("Code"));
        const int room = Column(grid, QStringLiteral("Room"));
        grid.TitleClick(code);
        grid.TitleClick(code);
        grid.TitleClick(room);
        QCOMPARE(grid.Columns()[code].Marker, TSortMarker::Descending);
        QCOMPARE(grid.Columns()[room].Marker, TSortMarker::Ascending);
        // The Code title and the first character of the Room title must differ, so the two markers
        // are shown differently in the header.
        QVERIFY(grid.Model()->headerData(code, Qt::Horizontal, Qt::DisplayRole).toString() !=
                grid.Model()->headerData(room, Qt::Horizontal, Qt::DisplayRole).toString().left(1));
        // Rebuilding the columns keeps the markers of the data set's sort order.
        grid.ApplyLayout(QStringLiteral("Room=True40\r\n"));
        // ApplyLayout rebuilds the columns, and the markers are read back from the data set's sort
        // text rather than lost.
        QCOMPARE(grid.ColumnOf(QStringLiteral("Code"))->Marker, TSortMarker::Descending);
        QCOMPARE(grid.ColumnOf(QStringLiteral("Room"))->Marker, TSortMarker::Ascending);
        grid.TitleClick(Column(grid, QStringLiteral("Fund")));
        // A further click appends Fund after the restored entries, giving Code DESC , Room, Fund.
        QCOMPARE(table->DataSet()->Sort(), QStringLiteral("Code DESC , Room, Fund"));
    }

    // With the data set closed, a title click sets no marker and leaves the sort text empty.
    void titleClickOnClosedDataSetDoesNothing() {
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        table->DataSet()->Close();
        grid.TitleClick(Column(grid, QStringLiteral("Code")));
        QCOMPARE(grid.ColumnOf(QStringLiteral("Code"))->Marker, TSortMarker::None);
        QCOMPARE(table->DataSet()->Sort(), QString());
    }

    // Each column is written as Name=True or Name=False, then its width, then CR LF; an empty
    // column list gives an empty string.
    void layoutTextFormat() {
        QList<TGridColumn> columns(2);
        columns[0].FieldName = QStringLiteral("Code");
        columns[0].Width = 50;
        columns[1].FieldName = QStringLiteral("Note");
        columns[1].Width = 120;
        columns[1].Visible = false;
        QCOMPARE(TGridLayout::Format(columns), QStringLiteral("Code=True50\r\nNote=False120\r\n"));
        QCOMPARE(TGridLayout::Format({}), QString());
    }

    // `expected` is the layout text after applying; {Name} stands for the
    // default width of that field's column.
    void applyLayoutToDBGrid_data() {
        // Placeholders such as {Code} in expected are swapped for real widths in
        // applyLayoutToDBGrid, because default widths come from the field sizes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Text for all five visible columns at their default widths in field order, which is what
        // an empty layout must reproduce.
        const QString defaults = "Code=True{Code}\r\nRoom=True{Room}\r\nFund=True{Fund}\r\n"
                                 "Note=True{Note}\r\nTotal=True{Total}\r\n";
        QTest::newRow("empty keeps defaults") << "" << defaults;
        // When every column is listed, order, visibility and widths come back exactly as given.
        QTest::newRow("full round trip")
            << "Note=True90\r\nCode=False50\r\nTotal=True30\r\nFund=True70\r\nRoom=False60\r\n"
            << "Note=True90\r\nCode=False50\r\nTotal=True30\r\nFund=True70\r\nRoom=False60\r\n";
        // Listed columns move to the front in the listed order; the unlisted ones keep their
        // defaults and follow in field order.
        QTest::newRow("listed first, others keep defaults and follow")
            << "Fund=True70\r\nRoom=False60\r\n"
            << "Fund=True70\r\nRoom=False60\r\nCode=True{Code}\r\nNote=True{Note}\r\n"
               "Total=True{Total}\r\n";
        // A lower-case false hides the column, and the text that comes back uses the capitalised
        // form.
        QTest::newRow("lower case false")
            << "Room=false60"
            << "Room=False60\r\nCode=True{Code}\r\nFund=True{Fund}\r\nNote=True{Note}\r\n"
               "Total=True{Total}\r\n";
        // Only the exact word True shows a column: the lower-case true here hides Code but does
        // not move it.
        QTest::newRow("lower case true hides too")
            << "Code=true45\n"
            << QString(defaults).replace("Code=True{Code}", "Code=False45");
        // The unknown name Gone is dropped and note matches Note without regard to case.
        QTest::newRow("names without regard to case, unknown lines ignored")
            << "Gone=True10\r\nnote=True99\r\n"
            << "Note=True99\r\nCode=True{Code}\r\nRoom=True{Room}\r\nFund=True{Fund}\r\n"
               "Total=True{Total}\r\n";
        // Columns are read in column order: Code is applied, Room stops the
        // reading, Fund and Total are never reached and nothing moves.
        QTest::newRow("bad width stops, earlier columns stay, order untouched")
            << "Total=True33\r\nCode=True50\r\nRoom=Truex\r\nFund=False30\r\n"
            << "Code=True50\r\nRoom=True{Room}\r\nFund=True{Fund}\r\nNote=True{Note}\r\n"
               "Total=True{Total}\r\n";
        // Code is hidden before its width fails to parse, so the hiding stays, Code keeps its
        // default width, and Room=True40 is never applied.
        QTest::newRow("missing width stops")
            << "Code=False\r\nRoom=True40\r\n"
            << QString(defaults).replace("Code=True{Code}", "Code=False{Code}");
        // The junk line is skipped; for the duplicated Note, the first entry is the one applied.
        QTest::newRow("line without = is skipped")
            << "junk\r\nNote=True80\r\nNote=False10\r\n"
            << "Note=True80\r\nCode=True{Code}\r\nRoom=True{Room}\r\nFund=True{Fund}\r\n"
               "Total=True{Total}\r\n";
    }
    // Besides the layout text, every hidden column must be hidden in the view and every visible
    // column must have its stored width in the view.
    void applyLayoutToDBGrid() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        for (const TGridColumn& c : grid.Columns())
            expected.replace(u'{' + c.FieldName + u'}', QString::number(c.Width));
        grid.ApplyLayout(text);
        QCOMPARE(grid.LayoutText(), expected);
        for (int c = 0; c < grid.Columns().size(); ++c) {
            QCOMPARE(grid.isColumnHidden(c), !grid.Columns()[c].Visible);
            if (grid.Columns()[c].Visible)
                QCOMPARE(grid.columnWidth(c), grid.Columns()[c].Width);
        }
    }

    // A TzyGridcx shows all columns until a layout is set; then every field missing from the
    // layout is hidden.
    void gridcxHidesUnlistedFields() {
        auto table = Sample();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        for (const TGridColumn& c : grid.Columns())
            QVERIFY(c.Visible);
        // Listed fields come first in the given order, and the layout text starts with them.
        grid.SetLayout(QStringLiteral("Fund=True70\r\nCode=True50\r\n"));
        QVERIFY(grid.Layout().startsWith(QStringLiteral("Fund=True70\r\nCode=True50\r\n")));
        QCOMPARE(Order(grid).mid(0, 2), QStringList({"Fund", "Code"}));
        for (const QString& hidden : QStringList{"Room", "Note", "Total"}) {
            QVERIFY(!grid.Columns()[Column(grid, hidden)].Visible);
            QVERIFY(grid.isColumnHidden(Column(grid, hidden)));
        }
        // Column 0 now holds Fund, which was listed, so it stays visible.
        QVERIFY(!grid.isColumnHidden(0));
        // An empty layout makes every column visible again.
        grid.SetLayout(QString());
        for (int c = 0; c < grid.Columns().size(); ++c)
            QVERIFY(!grid.isColumnHidden(c));
    }

    // AddColumn appends a column with the field's caption and treats the given width as its
    // minimum.
    void gridcxAddColumnKeepsItsMinimumWidth() {
        auto table = Sample();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        grid.SetLayout(QStringLiteral("Code=True50\r\n"));
        grid.AddColumn(QStringLiteral("Note"), 90);
        const int note = int(grid.Columns().size()) - 1;
        QCOMPARE(grid.Columns()[note].Caption, QStringLiteral("备注"));
        QCOMPARE(grid.columnWidth(note), 90);
        // A resize below 90 is undone, so the view still shows 90.
        grid.horizontalHeader()->resizeSection(note, 40);
        QCOMPARE(grid.columnWidth(note), 90);
        // A resize above the minimum is kept in the column list and written into the layout text.
        grid.horizontalHeader()->resizeSection(note, 120);
        QCOMPARE(grid.Columns()[note].Width, 120);
        QVERIFY(grid.Layout().endsWith(QStringLiteral("Note=True120\r\n")));
    }

    // Dragging a header section reorders the grid's own columns and model; the tester checks the
    // model stays consistent during the move.
    void draggingATitleMovesTheColumn() {
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        QAbstractItemModelTester tester(grid.Model());
        grid.horizontalHeader()->moveSection(0, 2);
        QCOMPARE(Order(grid), QStringList({"Room", "Fund", "Code", "Note", "Total"}));
        // After the move, visual index 2 is also logical column 2, so the header does not keep a
        // separate visual order.
        QCOMPARE(grid.horizontalHeader()->visualIndex(2), 2);
        QVERIFY(grid.LayoutText().startsWith(QStringLiteral("Room=")));
        // Model column 2 is now Code, and record 0 has Code "B".
        QCOMPARE(grid.Model()->data(grid.Model()->index(0, 2), Qt::DisplayRole).toString(),
                 QStringLiteral("B"));
    }

    // Storing twice under one number updates the existing syscols row instead of adding a second
    // one.
    void storeInsertsThenUpdates() {
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        grid.ApplyLayout(QStringLiteral("Note=False80\r\nCode=True55\r\n"));
        QVERIFY(grid.StoreLayout(7));
        QCOMPARE(StoredRows(7), 1);
        QCOMPARE(TGridLayout::Load(7), grid.LayoutText());
        grid.ApplyLayout(QStringLiteral("Room=True44\r\n"));
        QVERIFY(grid.StoreLayout(7));
        QCOMPARE(StoredRows(7), 1);
        QCOMPARE(TGridLayout::Load(7), grid.LayoutText());
        // Nothing is stored under 8, so Load gives an empty string.
        QCOMPARE(TGridLayout::Load(8), QString());

        TzyDBGrid other;
        other.SetDataSet(table->DataSet());
        // SetLayoutId loads and applies the layout stored under that number.
        other.SetLayoutId(7);
        QCOMPARE(other.LayoutText(), grid.LayoutText());
        // With nothing stored under 8, the columns are left as they were, so the layout from 7 is
        // still in place until DefaultColumns resets them.
        other.SetLayoutId(8); // nothing stored: defaults
        other.DefaultColumns();
        const QString defaults = other.LayoutText();
        // Setting 8 again keeps the default columns rather than changing them.
        other.SetLayoutId(8);
        QCOMPARE(other.LayoutText(), defaults);
    }

    // Sixty columns with long names give a layout text over 1000 characters, which must load back
    // unchanged.
    void longLayoutTextsSurviveStorage() {
        TZyClientDataSet table;
        for (int i = 0; i < 60; ++i)
            table.DataSet()->AddField(TFieldKind::WideString,
                                      QStringLiteral("LongFieldName%1").arg(i), 20);
        table.CreateDataSet();
        TzyGridcx grid;
        grid.SetDataSet(table.DataSet());
        QVERIFY(grid.Layout().size() > 1000);
        grid.SetTag(31);
        QVERIFY(grid.StoreLayout(31));
        QCOMPARE(TGridLayout::Load(31), grid.Layout());
    }

    // Saving goes through the menu action or SaveLayoutClick, stores under the tag or the layout
    // id, and reports success or a missing right through the messenger.
    void saveLayoutCommands() {
        THookGuard guard;
        TScriptedMessenger messenger;
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        grid.SetTag(9);
        // With the login from init and no layout id set, the save uses tag 9.
        grid.ActionTableStyleSave()->trigger();
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(messenger.Last().contains(QStringLiteral("列样式保存成功.")));
        QCOMPARE(StoredRows(9), 1);
        // Once a layout id is set, SaveLayoutClick stores under 5.
        grid.SetLayoutId(5);
        grid.SaveLayoutClick();
        QCOMPARE(StoredRows(5), 1);

        TzyGridcx detail;
        detail.SetDataSet(table->DataSet());
        messenger.Clear();
        // Under the kClientList tag, a TzyGridcx stores nothing and shows no message.
        detail.SetTag(TGridLayout::kClientList);
        detail.SaveLayoutClick();
        QCOMPARE(StoredRows(TGridLayout::kClientList), 0);
        QVERIFY(messenger.shown.isEmpty());
        detail.SetTag(12);
        detail.SaveLayoutClick();
        QCOMPARE(StoredRows(12), 1);
        QVERIFY(messenger.Last().contains(QStringLiteral("列样式保存成功.")));

        // Without the right the refusal is shown and nothing is written.
        CurrentOperator().LoginId = QStringLiteral("clerk");
        // Rights are a comma-wrapped list of numbers; this one lacks 10006, which the refusal
        // names.
        CurrentOperator().Rights = QStringLiteral(",10004,10008,");
        messenger.Clear();
        grid.SetLayoutId(6);
        grid.ActionTableStyleSave()->trigger();
        detail.SetTag(13);
        detail.ActionTableStyleSave()->trigger();
        // Both grids refuse, one message each, and neither writes a row.
        QCOMPARE(messenger.shown.size(), 2);
        for (const QString& text : messenger.shown)
            QVERIFY(text.contains(QStringLiteral("请与管理员联系(10006).")));
        QCOMPARE(StoredRows(6) + StoredRows(13), 0);
        // Adding right 10006 alone is enough for the save to be written.
        CurrentOperator().Rights = QStringLiteral(",10006,");
        grid.ActionTableStyleSave()->trigger();
        QCOMPARE(StoredRows(6), 1);
    }

    // Dropping syscols makes the store fail; something must still be shown, but never the success
    // text.
    void failingStoreShowsTheErrorNotSuccess() {
        TScriptedMessenger messenger;
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        grid.SetTag(4);
        DbConnection().Execute(QStringLiteral("drop table syscols"));
        grid.ActionTableStyleSave()->trigger();
        QVERIFY(!messenger.shown.isEmpty());
        for (const QString& text : messenger.shown)
            QVERIFY(!text.contains(QStringLiteral("列样式保存成功.")));
    }

    // TzyGridcx shows 1-based record numbers in the vertical header and bolds the current record's
    // number.
    void rowNumbersAndBoldFocusedRow() {
        auto table = Sample();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        TDataSetModel* model = grid.Model();
        QCOMPARE(TzyGridcx::RowNumberTitle(), QStringLiteral("NO"));
        QCOMPARE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);
        QCOMPARE(model->headerData(3, Qt::Vertical, Qt::DisplayRole).toInt(), 4);
        auto bold = [model](int row) {
            return model->headerData(row, Qt::Vertical, Qt::FontRole).value<QFont>().bold();
        };
        QVERIFY(bold(0));
        QVERIFY(!bold(2));
        // Moving the current record must refresh the header so that both the old and the new row
        // repaint, hence at least two signals.
        QSignalSpy headers(model, &QAbstractItemModel::headerDataChanged);
        table->DataSet()->SetCurrentRow(2);
        QVERIFY(bold(2));
        QVERIFY(!bold(0));
        QVERIFY(headers.size() >= 2);
        QVERIFY(grid.verticalHeader()->width() >= 30);
    }

    // TzyGridcx tints rows 0 and 2 with the colour below and gives rows 1 and 3 no background,
    // while a plain TzyDBGrid gives no background at all.
    void alternateRowColour() {
        auto table = Sample();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        const QColor tint(255, 251, 240);
        for (int row = 0; row < 4; ++row) {
            const QVariant bg = grid.Model()->data(grid.Model()->index(row, 1), Qt::BackgroundRole);
            if (row % 2 == 0)
                QCOMPARE(bg.value<QColor>(), tint);
            else
                QVERIFY(!bg.isValid());
        }
        TzyDBGrid plain;
        plain.SetDataSet(table->DataSet());
        QVERIFY(!plain.Model()->data(plain.Model()->index(0, 0), Qt::BackgroundRole).isValid());
    }

    // TzyGridcx allows no editing and one selected row at a time; selecting a row also makes it
    // the data set's current record.
    void gridcxIsReadOnlySingleRow() {
        auto table = Sample();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!(grid.Model()->flags(grid.Model()->index(0, 0)) & Qt::ItemIsEditable));
        QSignalSpy selected(&grid, &TzyGridcx::SelectChanged);
        grid.selectRow(2);
        QCOMPARE(grid.SelectedCount(), 1);
        QCOMPARE(table->DataSet()->CurrentRow(), 2);
        QCOMPARE(selected.size(), 1);
        // The second signal argument is true when a row has been selected.
        QCOMPARE(selected[0][1].toBool(), true);
    }

    // The grid is shown so that real mouse events reach the cell for Fund in record 1.
    void clicksReportTheCellsField() {
        auto table = Sample();
        TzyGridcx grid;
        grid.SetDataSet(table->DataSet());
        grid.resize(500, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QStringList events;
        // The lambdas capture locals by reference, which stays valid because the grid is destroyed
        // at the end of this test.
        connect(&grid, &TzyGridcx::DblClick, this, [&](TzyGridcx* g) {
            QCOMPARE(g, &grid);
            events << QStringLiteral("dbl");
        });
        connect(&grid, &TzyGridcx::CellDblClick, this,
                [&](TField* f) { events << QStringLiteral("celldbl ") + f->FieldName(); });
        connect(&grid, &TzyGridcx::CellClick, this,
                [&](TField* f) { events << QStringLiteral("cell ") + f->FieldName(); });
        const int fund = Column(grid, QStringLiteral("Fund"));
        const QPoint cell = grid.visualRect(grid.Model()->index(1, fund)).center();
        // A single click reports the field of the clicked cell and moves the current record to 1.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(events, QStringList({"cell Fund"}));
        QCOMPARE(table->DataSet()->CurrentRow(), 1);
        events.clear();
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        // A double click may first produce a single-click event, so the check starts from "dbl":
        // the grid-level signal comes before the cell-level one.
        QCOMPARE(events.mid(events.indexOf("dbl")), QStringList({"dbl", "celldbl Fund"}));
    }

    // With Room, Note and Total hidden, Left and Right skip hidden columns and stop at the edges;
    // Up and Down move the current record and stop at the ends.
    void keysMoveOverVisibleColumnsAndRecords() {
        auto table = Sample();
        TDataSet* ds = table->DataSet();
        TzyDBGrid grid;
        grid.SetDataSet(ds);
        grid.ApplyLayout(QStringLiteral("Code=True50\r\nRoom=False40\r\nFund=True60\r\n"
                                        "Note=False60\r\nTotal=False60\r\n"));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // KeyDown carries a QKeyEvent pointer, which QSignalSpy can only record once the type is
        // registered.
        qRegisterMetaType<QKeyEvent*>();
        QSignalSpy keys(&grid, &TzyDBGrid::KeyDown);
        QCOMPARE(grid.currentIndex().column(), 0);
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.currentIndex().column(), 2); // Room is hidden
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.currentIndex().column(), 2); // no visible column further right
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.currentIndex().column(), 0);
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.currentIndex().column(), 0);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(ds->CurrentRow(), 1);
        QCOMPARE(grid.currentIndex().row(), 1);
        QTest::keyClick(&grid, Qt::Key_Up);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(ds->CurrentRow(), 0);
        ds->Last();
        // Down on the last record neither adds a record nor moves on, so the row stays 3.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(ds->CurrentRow(), 3);
        QTest::keyClick(&grid, Qt::Key_F5);
        // Nine keys were clicked in all (four arrows left and right, four up and down, and F5),
        // and each emits KeyDown once.
        QCOMPARE(keys.size(), 9);
    }

    // SumFooter totals a field in the footer using its display format and keeps the total in step
    // with appends, deletes and layout changes.
    void sumFooterFollowsTheData() {
        auto table = Sample();
        TDataSet* ds = table->DataSet();
        ds->FieldByName(QStringLiteral("Fund"))->SetDisplayFormat(QStringLiteral("0.00"));
        TzyDBGrid grid;
        grid.SetDataSet(ds);
        // An unknown field name is ignored and no footer text appears.
        grid.SumFooter(QStringLiteral("Missing"));
        QCOMPARE(grid.FooterText(QStringLiteral("Fund")), QString());
        grid.SumFooter(QStringLiteral("Fund"));
        grid.SumFooter(QStringLiteral("Room"));
        // Fund sums to 50.5 + 80 + 30.25 + 10 = 170.75, shown with the 0.00 format; Room sums to 8
        // and has no format.
        QCOMPARE(grid.FooterText(QStringLiteral("Fund")), QStringLiteral("170.75"));
        QCOMPARE(grid.FooterText(QStringLiteral("Room")), QStringLiteral("8"));
        QCOMPARE(grid.FooterText(QStringLiteral("Code")), QString());
        ds->Append();
        ds->FieldByName(QStringLiteral("Fund"))->SetValue(9.25);
        ds->Post();
        // Appending 9.25 gives 170.75 + 9.25 = 180.00.
        QCOMPARE(grid.FooterText(QStringLiteral("Fund")), QStringLiteral("180.00"));
        ds->First();
        ds->Delete();
        // Deleting the first record removes Fund 50.5: 180.00 - 50.5 = 129.50.
        QCOMPARE(grid.FooterText(QStringLiteral("Fund")), QStringLiteral("129.50"));
        // The sums stay with their fields when a layout rebuilds the columns.
        grid.ApplyLayout(QStringLiteral("Fund=True80\r\n"));
        QCOMPARE(grid.FooterText(QStringLiteral("Fund")), QStringLiteral("129.50"));
    }

    // The item model must follow appends, edits, deletes, filters, bulk deletes and closing of its
    // data set, and the tester fails the test on any inconsistent signal.
    void modelFollowsTheDataSet() {
        auto table = Sample();
        TDataSet* ds = table->DataSet();
        TzyDBGrid grid;
        grid.SetDataSet(ds);
        TDataSetModel* model = grid.Model();
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        const int code = Column(grid, QStringLiteral("Code"));
        auto text = [&](int row) {
            return model->data(model->index(row, code), Qt::DisplayRole).toString();
        };

        ds->Append();
        ds->FieldByName(QStringLiteral("Code"))->SetValue(QStringLiteral("新"));
        // An appended record is not shown until Post; Post then inserts exactly one row.
        QCOMPARE(model->rowCount(), 4); // not before it is posted
        ds->Post();
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(text(4), QStringLiteral("新"));

        ds->SetCurrentRow(1);
        ds->Edit();
        ds->FieldByName(QStringLiteral("Code"))->SetValue(QStringLiteral("改"));
        ds->Post();
        // Editing record 1 emits one dataChanged whose top-left index is on row 1.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 1);
        QCOMPARE(text(1), QStringLiteral("改"));

        ds->Last();
        ds->Delete(); // the last row
        QCOMPARE(model->rowCount(), 4);
        ds->First();
        ds->Delete();
        // Deleting the last and then the first record gives two removals; record 1 moved up and is
        // now row 0.
        QCOMPARE(removed.size(), 2);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(text(0), QStringLiteral("改"));

        // Of the three records left (Rooms 3, 2 and 1), the filter keeps one.
        ds->SetFilter(QStringLiteral("Room=2"));
        ds->SetFiltered(true);
        QCOMPARE(model->rowCount(), 1);
        ds->SetFiltered(false);
        // DeleteAllRows runs with controls disabled, and after EnableControls the model must still
        // show 0 rows.
        ds->DisableControls();
        ds->DeleteAllRows();
        ds->EnableControls();
        QCOMPARE(model->rowCount(), 0);
        ds->Close();
        QCOMPARE(model->rowCount(), 0);
    }

    // The data set's current record and the view's current index follow each other in both
    // directions.
    void currentRowBothWays() {
        auto table = Sample();
        TDataSet* ds = table->DataSet();
        TzyDBGrid grid;
        grid.SetDataSet(ds);
        QCOMPARE(grid.currentIndex().row(), 0);
        ds->SetCurrentRow(3);
        QCOMPARE(grid.currentIndex().row(), 3);
        grid.setCurrentIndex(grid.Model()->index(1, 2));
        QCOMPARE(ds->CurrentRow(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("Id"))->AsInteger(), 2);
        // Sorting keeps the same record current, and the view follows it.
        grid.TitleClick(Column(grid, QStringLiteral("Fund")));
        QCOMPARE(ds->FieldByName(QStringLiteral("Id"))->AsInteger(), 2);
        QCOMPARE(grid.currentIndex().row(), ds->CurrentRow());
        QCOMPARE(ds->CurrentRow(), 3);
        // A reopened data set starts at its first row.
        std::vector<TRow> rows(2);
        rows[0].values = {7, QStringLiteral("X"), 1, 1.0, QVariant(), QVariant()};
        rows[1].values = {8, QStringLiteral("Y"), 2, 2.0, QVariant(), QVariant()};
        // Load replaces all records; the view goes back to row 0 and shows the two new records.
        ds->Load(std::move(rows));
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(grid.Model()->rowCount(), 2);
    }

    // Reopening the record set with another query rebuilds the columns for the new fields.
    void columnsFollowNewFields() {
        TRecordSet set;
        set.Open(QStringLiteral("select 1 as A, 'x' as B"));
        TzyGridcx grid;
        grid.SetDataSet(set.DataSet());
        QCOMPARE(grid.Columns().size(), 2);
        set.Open(QStringLiteral("select 1 as C, 2 as D, 3 as E"));
        // The server engine folds unquoted names to lower case.
        QCOMPARE(Order(grid).join(u',').toUpper(), QStringLiteral("C,D,E"));
        // Column 2 is the third field, E, whose value is 3.
        QCOMPARE(grid.Model()->data(grid.Model()->index(0, 2), Qt::DisplayRole).toString(),
                 QStringLiteral("3"));
    }

    // Sort commands first check that a data set is attached and then that it is open, showing one
    // message per refused click; with a sort dialog hook installed, the dialog's result replaces
    // the sort.
    void sortCommandMessages() {
        THookGuard guard;
        TScriptedMessenger messenger;
        TzyDBGrid grid;
        TzyGridcx detail;
        // Without a data set the sort action is disabled, but SortClick still runs and reports the
        // error.
        QVERIFY(!grid.ActionSort()->isEnabled());
        grid.SortClick();
        detail.SortClick();
        auto table = Sample();
        table->DataSet()->Close();
        grid.SetDataSet(table->DataSet());
        detail.SetDataSet(table->DataSet());
        grid.SortClick();
        detail.SortClick();
        // Two clicks with no data set and two with a closed one give four messages, in the order
        // of the clicks.
        QCOMPARE(messenger.shown.size(), 4);
        QVERIFY(messenger.shown[0].contains(
            QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!")));
        QVERIFY(messenger.shown[1].contains(
            QStringLiteral("系统错误: 没有为TzyGridcx.DataSource指定DataSet对象,请与作者联系!")));
        QVERIFY(messenger.shown[2].contains(QStringLiteral("系统提示: 请先打开数据再操作!")));
        QVERIFY(messenger.shown[3].contains(QStringLiteral("系统提示: 请先打开数据再操作!")));

        auto open = Sample();
        grid.SetDataSet(open->DataSet());
        QString offered;
        TDataSet* given = nullptr;
        // The hook receives the current sort text and the data set, and the sort text it writes
        // back is applied when it returns true.
        TzyGridHooks::SortDialog = [&](QWidget*, TDataSet* ds, QString& sort) {
            offered = sort;
            given = ds;
            sort = QStringLiteral("Room DESC,Code ASC");
            return true;
        };
        grid.TitleClick(Column(grid, QStringLiteral("Fund")));
        // The menu enables the sort action when it is about to show.
        emit grid.PopupMenuZy()->aboutToShow();
        QVERIFY(grid.ActionSort()->isEnabled());
        grid.ActionSort()->trigger();
        QCOMPARE(offered, QStringLiteral("Fund"));
        QCOMPARE(given, open->DataSet());
        QCOMPARE(open->DataSet()->Sort(), QStringLiteral("Room DESC,Code ASC"));
        // Markers are rebuilt from the dialog's sort text: Room descending, and Fund, which the
        // dialog dropped, unmarked.
        QCOMPARE(grid.ColumnOf(QStringLiteral("Room"))->Marker, TSortMarker::Descending);
        QCOMPARE(grid.ColumnOf(QStringLiteral("Fund"))->Marker, TSortMarker::None);
        // Title clicks go on from the markers the dialog left.
        grid.TitleClick(Column(grid, QStringLiteral("Fund")));
        // The dialog's Code ASC becomes an ascending marker, written as plain Code when the next
        // click appends Fund.
        QCOMPARE(open->DataSet()->Sort(), QStringLiteral("Room DESC , Code, Fund"));
    }

    // The popup menu has a fixed set of entries; column choice needs right 10008 and an installed
    // ColumnDialog hook, and it changes only visibility.
    void menuAndColumnCommand() {
        THookGuard guard;
        auto table = Sample();
        TzyDBGrid grid;
        grid.SetDataSet(table->DataSet());
        QStringList captions;
        for (QAction* a : grid.PopupMenuZy()->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, QStringList({"排序", "-", "列选择", "保存表格样式", "-",
                                        "导出到Excel文档", "导出到Html网页文件"}));
        QCOMPARE(grid.ActionExport()->text(), QStringLiteral("导出"));
        QVERIFY(grid.ActionTableStyleSave()->isEnabled());
        // Column choice stays disabled until the menu is about to show with a dialog hook
        // installed.
        QVERIFY(!grid.ActionColVisible()->isEnabled());

        TScriptedMessenger messenger;
        CurrentOperator().LoginId = QStringLiteral("clerk");
        CurrentOperator().Rights = QStringLiteral(",10006,");
        int opened = 0;
        // The hook hides the item whose caption is Room's caption and shows all others.
        TzyGridHooks::ColumnDialog = [&opened](QWidget*, QList<TColumnItem>& items) {
            ++opened;
            for (TColumnItem& item : items)
                item.Visible = item.Caption != QStringLiteral("室");
            return true;
        };
        grid.horizontalHeader()->resizeSection(0, 77);
        emit grid.PopupMenuZy()->aboutToShow(); // the menu offers the installed dialog
        QVERIFY(grid.ActionColVisible()->isEnabled());
        grid.ActionColVisible()->trigger();
        // With right 10006 but not 10008, the dialog is never opened and the refusal names 10008.
        QCOMPARE(opened, 0);
        QVERIFY(messenger.Last().contains(QStringLiteral("请与管理员联系(10008).")));
        CurrentOperator().Rights = QStringLiteral(",10008,");
        grid.ActionColVisible()->trigger();
        QCOMPARE(opened, 1);
        QVERIFY(grid.isColumnHidden(Column(grid, QStringLiteral("Room"))));
        QVERIFY(!grid.ColumnOf(QStringLiteral("Room"))->Visible);
        // The width set on column 0 before the dialog and the column order both survive the change
        // of visibility.
        QCOMPARE(grid.columnWidth(0), 77); // widths and order stay
        QCOMPARE(Order(grid), QStringList({"Code", "Room", "Fund", "Note", "Total"}));
    }

    // The model reads rows on demand: a view over 100,000 rows asks for the
    // rows it shows, not for every row, wherever it is scrolled.
    void largeDataSetIsReadOnDemand() {
        // A calc handler that counts its calls shows how many records the grid actually reads.
        TZyClientDataSet table;
        TDataSet* ds = table.DataSet();
        ds->AddField(TFieldKind::Integer, QStringLiteral("N"));
        TField* calc = ds->AddField(TFieldKind::WideString, QStringLiteral("Shown"));
        calc->SetCalculated(true);
        int reads = 0;
        ds->SetCalcHandler([&] {
            ++reads;
            calc->SetValue(QString::number(ds->Field(0)->AsInteger()));
        });
        std::vector<TRow> rows(100000);
        for (int i = 0; i < 100000; ++i)
            rows[size_t(i)].values = {i, QVariant()};
        ds->Load(std::move(rows));

        TzyDBGrid grid;
        grid.resize(400, 300);
        grid.SetDataSet(ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.Model()->rowCount(), 100000);
        // Showing the top of 100,000 records must read fewer than 100 of them.
        QVERIFY2(reads < 100, qPrintable(QString::number(reads)));
        reads = 0;
        // Jumping to the last record and letting the view scroll must likewise read only the
        // records near the end.
        ds->Last();
        QApplication::processEvents();
        QCOMPARE(grid.currentIndex().row(), 99999);
        QCOMPARE(grid.Model()->data(grid.Model()->index(99999, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("99999"));
        QVERIFY2(reads < 100, qPrintable(QString::number(reads)));
    }
};

// Expands to the test's main function for this class, which must name the same class as above.
ORBEL_DB_UI_TEST_MAIN(TstGrids)
#include "tst_grids.moc"

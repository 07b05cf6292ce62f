/*
 * Tests the grids that hang off a house or client manager: the history grids, the follow-up and
 * change grids with their popup menus, the stored column layouts, and the matching grids that set
 * clients' wishes against houses. Each test starts on a fresh demo database logged in as sa, opens
 * the live rows of a manager through OpenLive, builds a grid on that manager and then moves the
 * manager's data set. At each row the grid's content is checked against counts queried straight
 * from the database or against a set computed by an independent record set. Scripted editor
 * factories answer the dialogs that menu commands and double-clicks open, so a test can set their
 * answers beforehand and read what they were loaded with.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "../../core/operations/ScriptedEditors.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "ui/screens/details/ClientChangeGrid.h"
#include "ui/screens/details/ClientMathGrid.h"
#include "ui/screens/details/ClientVisitGrid.h"
#include "ui/screens/details/DetailLayouts.h"
#include "ui/screens/details/HouseChangeGrid.h"
#include "ui/screens/details/HouseDealGrid.h"
#include "ui/screens/details/HouseDetailsFra.h"
#include "ui/screens/details/HouseMathGrid.h"
#include "ui/screens/details/HouseVisitGrid.h"
#include "ui/toolkit/GridLayout.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Only rows with IsRecycle zero are opened, ordered by Id, so the first current row is the one a
// min(Id) query over live rows finds.
void OpenLive(TRecordSet& set, const QString& table) {
    set.Open(QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(table));
}

// The expected row count of a history grid: rows of table whose parentColumn equals parentId. The
// column name is spliced into the filter text and only the id is bound as a parameter.
int ChildCount(const QString& table, const QString& parentColumn, int parentId) {
    return Count(table, parentColumn + QStringLiteral("=:P"), {Param("P", parentId)});
}

// Separators become "-", so a whole menu, order included, compares as one string list.
QStringList Captions(QMenu* menu) {
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

// Returns the first action whose text matches exactly, or null when none does.
QAction* Item(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// Double-clicks row `row` of a grid shown on screen.
void DoubleClickRow(TzyGridcx& grid, int row) {
    // A hidden grid is first shown at a fixed size and waited for, so the row has an on-screen
    // rectangle to aim at; a grid already visible keeps its size.
    if (!grid.isVisible()) {
        grid.resize(900, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    // For a row beyond the model the index is invalid and visualRect gives an empty rectangle, so
    // the clicks land on no row; matchingOverAnEmptyList depends on this.
    const QRect cell = grid.visualRect(grid.Model()->index(row, 0));
    // The single click first makes the row current, then the double-click acts on it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

// Whether a client's wishes take in a house: rooms, area and the sale price
// (in yuan) or the rent within the client's ranges.
bool Wants(const TClientSet& c, int rooms, double area, double price, double rent) {
    // Both bounds are inclusive, so a value equal to either end still matches.
    auto within = [](double v, double low, double high) { return low <= v && v <= high; };
    // The same Fund1..Fund2 range serves both prices: with Fund1 2000 and Fund2 3000, a house
    // renting at 2500 matches even when its sale price of 800000 is far outside.
    const double f1 = c.Fund1Fld()->AsFloat(), f2 = c.Fund2Fld()->AsFloat();
    // The rooms, the area and at least one of the two prices must all fall inside their ranges;
    // callers pass the house's Fund multiplied by 10000 so the sale price is on the scale of the
    // client's range.
    return within(rooms, c.Room1Fld()->AsInteger(), c.Room2Fld()->AsInteger()) &&
           within(area, c.Area1Fld()->AsFloat(), c.Area2Fld()->AsFloat()) &&
           (within(price, f1, f2) || within(rent, f1, f2));
}

// An inactive set gives an empty set rather than an error, so an empty match grid compares equal
// to an empty expectation.
QSet<int> Ids(TRecordSet& set) {
    QSet<int> ids;
    TDataSet* data = set.DataSet();
    if (!data->Active())
        return ids;
    // Walking First to Eof moves the cursor; the current row is restored afterwards so the caller
    // finds the grid on the row it was on.
    const int keep = data->CurrentRow();
    for (data->First(); !data->Eof(); data->Next())
        ids << data->FieldByName("Id")->AsInteger();
    data->SetCurrentRow(keep);
    return ids;
}

} // namespace

class TstDetailPageGrids : public QObject {
    Q_OBJECT
  private slots:
    // Every test gets its own fresh demo database, so visits added or notes written by one test
    // are not seen by the next.
    void init() {
        FreshDatabase(TTestContent::Demo);
        LogIn(QStringLiteral("sa"));
    }

    // Each history grid shows the rows of the manager's current record, row
    // after row, and stores its layout under a number of its own.
    void historyGridsFollowTheList_data() {
        // houseSide picks the manager that drives the grid, table the child table counted, and
        // layout the Tag the grid must report.
        QTest::addColumn<bool>("houseSide");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("layout");
        QTest::newRow("house visits") << true << "housevisits" << int(dlHouseVisits);
        QTest::newRow("house deals") << true << "deals" << int(dlHouseDeals);
        QTest::newRow("house changes") << true << "housechanges" << int(dlHouseChanges);
        QTest::newRow("client visits") << false << "clientvisits" << int(dlClientVisits);
        QTest::newRow("client changes") << false << "clientchanges" << int(dlClientChanges);
    }
    void historyGridsFollowTheList() {
        QFETCH(bool, houseSide);
        QFETCH(QString, table);
        QFETCH(int, layout);
        THouseMgr houses;
        TClientMgr clients;
        // Only the chosen side is opened and moved; the grid built below must sit on that same
        // manager, which the table names keep paired.
        TBizSet& list = houseSide ? static_cast<TBizSet&>(houses) : clients;
        OpenLive(list, houseSide ? "house" : "client");
        auto currentId = [&] { return houseSide ? houses.CurrentId() : clients.CurrentId(); };
        std::unique_ptr<TFollowingGrid> grid;
        // The final else takes the client changes row.
        if (table == "housevisits")
            grid = std::make_unique<THouseVisitGrid>(houses);
        else if (table == "deals")
            grid = std::make_unique<THouseDealGrid>(houses);
        else if (table == "housechanges")
            grid = std::make_unique<THouseChangeGrid>(houses);
        else if (table == "clientvisits")
            grid = std::make_unique<TClientVisitGrid>(clients);
        else
            grid = std::make_unique<TClientChangeGrid>(clients);
        QCOMPARE(grid->Tag(), layout);
        // A history grid's number must not be one of the list layouts, so a layout stored for it
        // never overwrites a list's.
        QVERIFY(!TGridLayout::IsListLayout(grid->Tag()));
        const QString parent = houseSide ? "HouseId" : "ClientId";
        int withRows = 0;
        // Twelve moves of the list; at each row the grid must hold exactly that record's children
        // in the database.
        for (int step = 0; step < 12; ++step) {
            QCOMPARE(grid->RowCount(), ChildCount(table, parent, currentId()));
            // withRows guards against a pass where every visited record has no children, which
            // would prove nothing.
            withRows += grid->RowCount() > 0 ? 1 : 0;
            list.DataSet()->Next();
        }
        QVERIFY(withRows > 0);
        // Once the grid is destroyed, the manager must hold no AfterScroll handler.
        grid.reset();
        QVERIFY(!(houseSide ? bool(houses.AfterScroll()) : bool(clients.AfterScroll())));
    }

    // With the visits shown, every move reloads them; once the details page
    // replaced them, moving leaves the visits of the last house alone.
    void detailsPageStopsVisitReloads() {
        THouseMgr houses;
        OpenLive(houses, "house");
        auto grid = std::make_unique<THouseVisitGrid>(houses);
        // Two moves make the shown house a row other than the first.
        houses.DataSet()->Next();
        houses.DataSet()->Next();
        const int shown = houses.CurrentId();
        QCOMPARE(houses.Visits()->DataSet()->RecordCount(),
                 ChildCount("housevisits", "HouseId", shown));
        // The list frame frees the page shown before it makes the next one.
        grid.reset();
        // The details page takes over the manager's AfterScroll, which the next check confirms.
        THouseDetailsFra details(houses, nullptr);
        QVERIFY(bool(houses.AfterScroll()));
        // On each move the visits stay those of the shown house: their parent id is empty or the
        // shown id, and their count is still that house's count.
        for (int step = 0; step < 5; ++step) {
            houses.DataSet()->Next();
            QCOMPARE(houses.Visits()->ParentIdFld()->IsNull() ||
                         houses.Visits()->ParentIdFld()->AsInteger() == shown,
                     true);
            QCOMPARE(houses.Visits()->DataSet()->RecordCount(),
                     ChildCount("housevisits", "HouseId", shown));
        }
    }

    // The follow-up grid's own menu and double-click run the manager's commands.
    void visitMenuAndDoubleClick() {
        // The smallest house that has visits, so the grid starts with at least one row for the
        // double-click.
        const int id = Scalar("select min(HouseId) from housevisits").toInt();
        TScriptedEditorFactory editors;
        TScriptedMessenger messages;
        THouseMgr houses;
        OpenLive(houses, "house");
        QVERIFY(houses.DataSet()->Locate("Id", id));
        THouseVisitGrid grid(houses);
        QCOMPARE(Captions(grid.PopupMenuZy()),
                 (QStringList{"添加", "修改", "删除", "-", "导出到Excel", "导出到Html网页文档"}));
        // The context menu and PopupMenuZy are the same menu object.
        QCOMPARE(grid.PopupMenu(), grid.PopupMenuZy());
        const int before = grid.RowCount();
        // The next run of the visit editor answers OK with these values; triggering Add inserts
        // the visit, raising both the grid's rows and the database count by one.
        editors.visit.Ok({{"VizType", "电话"}, {"Details", "约周末看房"}, {"Handman", "sa"}});
        Item(grid.PopupMenuZy(), "添加")->trigger();
        QCOMPARE(grid.RowCount(), before + 1);
        QCOMPARE(ChildCount("housevisits", "HouseId", id), before + 1);

        // The next editor run cancels; the double-click still opens the editor, which makes two
        // runs with the Add above.
        editors.visit.Cancel();
        DoubleClickRow(grid, 0);
        QCOMPARE(editors.visit.shown, 2);
        // The comparison reads the manager's current visit, so it relies on the double-click
        // having made row 0 current.
        QCOMPARE(editors.visit.loaded[1]["Details"].toString(),
                 houses.Visits()->DetailFld()->AsString());

        // The change grid on the same manager offers only a notes command above the export items.
        THouseChangeGrid changes(houses);
        QCOMPARE(Captions(changes.PopupMenuZy()),
                 (QStringList{"备注", "-", "导出到Excel", "导出到Html网页文档"}));
    }

    // The change grid's 备注 lets the one who made a change note on it.
    void changeNotesFromTheMenu() {
        // The first change, its house and its changer are read so the test can log in as the one
        // who made it.
        const int changeId = Scalar("select min(Id) from housechanges").toInt();
        const int houseId =
            Scalar("select HouseId from housechanges where Id=:Id", {Param("Id", changeId)})
                .toInt();
        const QString changer =
            Scalar("select Changer from housechanges where Id=:Id", {Param("Id", changeId)})
                .toString();
        LogIn(changer);
        TScriptedEditorFactory editors;
        THouseMgr houses;
        OpenLive(houses, "house");
        QVERIFY(houses.DataSet()->Locate("Id", houseId));
        THouseChangeGrid grid(houses);
        // The notes command acts on the current change, so the chosen change is made current
        // first.
        QVERIFY(houses.Changes()->DataSet()->Locate("Id", changeId));
        editors.notes.Ok({{"Notes", "已与业主核实"}});
        Item(grid.PopupMenuZy(), "备注")->trigger();
        QCOMPARE(Scalar("select Notes from housechanges where Id=:Id", {Param("Id", changeId)})
                     .toString(),
                 QStringLiteral("已与业主核实"));
        // The note must also show in the grid's own cell on the current row, not only in the
        // database.
        const int notes = grid.Model()->ColumnOfField("Notes");
        QCOMPARE(
            grid.Model()->index(houses.Changes()->DataSet()->CurrentRow(), notes).data().toString(),
            QStringLiteral("已与业主核实"));
    }

    // A layout saved under a grid's number is the layout of the next such grid.
    void storedLayoutIsRead() {
        // Each line pairs a field with True and a width; only those two fields come back visible,
        // in the stored order.
        QVERIFY(TGridLayout::Store(dlHouseDeals, "ClientName=True140\r\nSignDate=True90\r\n"));
        THouseMgr houses;
        OpenLive(houses, "house");
        THouseDealGrid grid(houses);
        QStringList visible;
        for (const TGridColumn& c : grid.Columns())
            if (c.Visible)
                visible << c.FieldName;
        QCOMPARE(visible, (QStringList{"ClientName", "SignDate"}));
        // The deal layout does not reach the visit grid, which keeps its five columns.
        THouseVisitGrid visits(houses);
        QCOMPARE(visits.Columns().size(), 5);
    }

    // The matching clients of each house are exactly those whose wishes it meets,
    // and double-clicking one opens it by its Id.
    void clientsMatchingHouses() {
        THouseMgr houses;
        OpenLive(houses, "house");
        TClientSet all;
        OpenLive(all, "client");
        QList<int> opened;
        // The callback records each Id the grid asks to open.
        TClientMathGrid grid(houses, [&opened](int id) { opened << id; });
        int matched = 0;
        // Up to 40 houses; for each, every live client is scanned with Wants using the current
        // house's values, and the grid's matches must be exactly that set.
        for (int step = 0; step < 40 && !houses.DataSet()->Eof(); ++step) {
            QSet<int> expected;
            for (all.DataSet()->First(); !all.DataSet()->Eof(); all.DataSet()->Next())
                if (Wants(all, houses.RoomFld()->AsInteger(), houses.BuildAreaFld()->AsFloat(),
                          houses.FundFld()->AsFloat() * 10000, houses.RentFundFld()->AsFloat()))
                    expected << all.IdFld()->AsInteger();
            QCOMPARE(Ids(*grid.Matches()), expected);
            // matched++ == 0 limits the double-click to the first house with matches, so opened
            // holds a single Id.
            if (!expected.isEmpty() && matched++ == 0) {
                // The last row is clicked, so the check shows that the row under the mouse, not
                // the first, is opened.
                const int row = grid.RowCount() - 1;
                DoubleClickRow(grid, row);
                QCOMPARE(grid.Matches()->DataSet()->CurrentRow(), row);
                QCOMPARE(opened, QList<int>{grid.Matches()->IdFld()->AsInteger()});
            }
            houses.DataSet()->Next();
        }
        QVERIFY(matched > 0);
    }

    // The matching houses of each client are exactly those that meet its wishes.
    void housesMatchingClients() {
        TClientMgr clients;
        OpenLive(clients, "client");
        THouseSet all;
        OpenLive(all, "house");
        QList<int> opened;
        THouseMathGrid grid(clients, [&opened](int id) { opened << id; });
        int matched = 0;
        // The mirror of the house side: the current client's wishes against every live house.
        for (int step = 0; step < 40 && !clients.DataSet()->Eof(); ++step) {
            QSet<int> expected;
            for (all.DataSet()->First(); !all.DataSet()->Eof(); all.DataSet()->Next())
                if (Wants(clients, all.RoomFld()->AsInteger(), all.BuildAreaFld()->AsFloat(),
                          all.FundFld()->AsFloat() * 10000, all.RentFundFld()->AsFloat()))
                    expected << all.IdFld()->AsInteger();
            QCOMPARE(Ids(*grid.Matches()), expected);
            matched += expected.isEmpty() ? 0 : 1;
            clients.DataSet()->Next();
        }
        QVERIFY(matched > 0);
        // After the loop the grid holds the matches of the last client reached; one Id is opened
        // if it has any rows, none otherwise.
        DoubleClickRow(grid, 0);
        QCOMPARE(opened.size(), grid.RowCount() > 0 ? 1 : 0);
    }

    // Without a current record the matching grids show nothing and a double-click
    // opens nothing; a grid gone leaves the manager's slot empty.
    void matchingOverAnEmptyList() {
        THouseMgr houses;
        // The condition is never true, so the set opens with its columns and no rows.
        houses.Open("select * from house where 1=2");
        QList<int> opened;
        {
            TClientMathGrid grid(houses, [&opened](int id) { opened << id; });
            QCOMPARE(grid.RowCount(), 0);
            // Row 0 does not exist, so the clicks hit no row and the callback must not run.
            DoubleClickRow(grid, 0);
            QVERIFY(opened.isEmpty());
        }
        QVERIFY(!houses.AfterScroll());
        // Reopening and moving the manager after the grid is gone runs through the emptied handler
        // slot.
        OpenLive(houses, "house");
        houses.DataSet()->Next();
    }
};

ORBEL_DB_UI_TEST_MAIN(TstDetailPageGrids)
#include "tst_detailpagegrids.moc"

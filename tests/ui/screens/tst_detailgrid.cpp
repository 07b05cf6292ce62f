#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/operators/OperatorSet.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"
#include "core/records/HouseVisitSet.h"
#include "ui/screens/details/DetailGrid.h"

#include <QHeaderView>
#include <QTest>

namespace {
QStringList ColumnFields(const TDetailGrid& grid) {
    QStringList names;
    for (const TGridColumn& column : grid.Columns())
        names << column.FieldName;
    return names;
}
} // namespace

class TstDetailGrid : public QObject {
    Q_OBJECT
  private slots:
    void init() { FreshDatabase(TTestContent::Demo); }

    // A binding shows exactly its columns, captioned by the fields' labels,
    // and keeps them when the set is reopened or rebound to another kind.
    void BindingChoosesColumns() {
        THouseSet houses;
        houses.Open(QStringLiteral("select * from house order by Id"));
        TDetailGrid grid;
        grid.SetHouseSet(&houses);
        QCOMPARE(ColumnFields(grid),
                 (QStringList{"Code", "HouseName", "RoomTypeCalc", "AreaCalc", "DealType", "Fund",
                              "RentFund", "FloorStr", "Address", "Billman", "Broker"}));
        QCOMPARE(grid.Columns().first().Caption, QStringLiteral("编号"));
        // The stated widths are a minimum; titles are never cut.
        QVERIFY(grid.Columns().first().Width >= 50);
        const QFontMetrics metrics = grid.horizontalHeader()->fontMetrics();
        for (const TGridColumn& column : grid.Columns())
            QVERIFY2(column.Width >= metrics.horizontalAdvance(column.Caption),
                     qPrintable(column.Caption));
        QVERIFY(grid.RowCount() > 0);

        houses.Open(QStringLiteral("select * from house where Room=2"));
        QCOMPARE(grid.Columns().size(), 11);

        THouseVisitSet visits;
        grid.SetVisits(&visits);
        QCOMPARE(ColumnFields(grid),
                 (QStringList{"VizDate", "Details", "VizType", "Handman", "Billman"}));
        // Details is hidden in the set's own field list but listed here.
        QVERIFY(grid.Columns()[1].Visible);
    }

    // Dates and price ranges are widened to their values, whatever width the
    // binding states; a column of free text keeps its width.
    void DatesAndRangesAreNotCut() {
        TClientSet clients;
        clients.Open(QStringLiteral("select * from client order by Id"));
        TDetailGrid grid;
        grid.SetClientSet(&clients);
        QVERIFY(grid.RowCount() > 0);
        const QFontMetrics metrics = grid.fontMetrics();
        const QStringList fields = ColumnFields(grid);
        for (const char* name : {"PriceCalc", "BillTime"}) {
            const int c = int(fields.indexOf(QLatin1String(name)));
            QVERIFY(c >= 0);
            for (int r = 0; r < grid.RowCount(); ++r) {
                const QString text = grid.model()->index(r, c).data().toString();
                QVERIFY2(metrics.horizontalAdvance(text) < grid.columnWidth(c),
                         qPrintable(QStringLiteral("%1: %2 in %3 px")
                                        .arg(QLatin1String(name), text)
                                        .arg(grid.columnWidth(c))));
            }
        }
        QCOMPARE(grid.columnWidth(int(fields.indexOf(QStringLiteral("Place")))), 100);
    }

    // The operator binding never offers the password column.
    void OperatorsWithoutPassword() {
        TOperatorSet operators;
        TDetailGrid grid;
        grid.SetOperatorSet(&operators);
        QVERIFY(!ColumnFields(grid).contains(QStringLiteral("Password")));
        QCOMPARE(ColumnFields(grid).size(), 4);
    }

    // Reminder grids spread their columns over the whole width in proportion.
    void HintColumnsStretch() {
        THouseDealHintSet hints;
        TDetailGrid grid;
        grid.SetDealHints(&hints);
        grid.resize(1260, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        int sum = 0;
        for (int c = 0; c < grid.Columns().size(); ++c)
            sum += grid.columnWidth(c);
        QCOMPARE(sum, grid.viewport()->width());
        QVERIFY(grid.columnWidth(5) > grid.columnWidth(1) * 2); // 180 against 30
    }
};

ORBEL_DB_UI_TEST_MAIN(TstDetailGrid)
#include "tst_detailgrid.moc"

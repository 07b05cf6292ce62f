/*
 * Checks, for three logins, that the confidential values of one house, one client and one deal
 * show either as stored or as kMaskText in each view the test opens. It loads the demo database,
 * writes recognizable values into the newest live house and client, sets their broker and matching
 * criteria, and inserts a deal whose reminder date is the pinned clock's today. After logging in
 * it reads the house and client lists, the house details, the deal grid, both match grids, the
 * reminder center and the recycle box through Cell. It ends by checking the database still holds
 * the written values, so masking changes only what is displayed.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/FieldMask.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HintMgr.h"
#include "core/operations/HintSet.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/operations/HouseMgr.h"
#include "ui/app/Startup.h"
#include "ui/app/mainFrm.h"
#include "ui/operations/HintCenterFrm.h"
#include "ui/operations/RecycleboxFrm.h"
#include "ui/screens/details/ClientMathGrid.h"
#include "ui/screens/details/HouseDealGrid.h"
#include "ui/screens/details/HouseDetailsFra.h"
#include "ui/screens/details/HouseMathGrid.h"
#include "ui/screens/lists/ClientCenterFra.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// e.g. Stored("LinkTel") is "值LinkTel"; each column gets a distinct value, so a cell shows which
// column it came from.
QString Stored(const QString& column) {
    return QStringLiteral("值") + column;
}

// Table and column are pasted into the SQL text; only the value and Id are bound parameters.
void Set(const QString& table, int id, const QString& column, const QVariant& value) {
    DbConnection().Execute(QStringLiteral("update %1 set %2=:V where Id=:Id").arg(table, column),
                           {Param("V", value), Param("Id", id)});
}

// The text a grid shows for a field in the row of the record with this Id; a
// field the grid has no column for is read as a column of it would show it.
QString Cell(TzyGridBase* grid, int id, const QString& field) {
    // Marker texts are returned instead of failing, so a failed QCOMPARE shows whether data was
    // missing or the row absent. If several rows carry the Id, the last one wins; a grid column is
    // matched case-insensitively and read through the model, so any masking the grid applies is
    // included.
    TDataSet* data = grid->DataSet();
    if (!data)
        return QStringLiteral("(no data)");
    const int idField = data->FieldByName("Id")->Index();
    int row = -1;
    for (int r = 0; r < data->RecordCount(); ++r)
        if (data->ValueAt(r, idField).toInt() == id)
            row = r;
    if (row < 0)
        return QStringLiteral("(row %1 not listed)").arg(id);
    for (int c = 0; c < grid->Columns().size(); ++c)
        if (grid->Columns()[c].FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return grid->Model()->index(row, c).data().toString();
    return data->DisplayTextAt(row, data->FieldByName(field)->Index());
}

} // namespace

// What an operator without rights 24, 25, 26 and 4 sees of the confidential
// values of a house and a client without broker, and of a deal, in every place
// the program shows them; the broker and sa see the values.
class TstConfidentialViews : public QObject {
    Q_OBJECT
    int m_house = 0;
    // Ids of the house and client under test, set from the newest live rows in each run.
    int m_client = 0;

  private slots:
    void initTestCase() { TStartup::InitApplication(); }
    // Unpins the hint clock so later tests see the real time.
    void cleanup() { THintSet::SetClock({}); }

    // Rights ",0,30," lack 24, 25, 26 and 4. records says whether the house's and client's values
    // are visible, buyer whether the deal's client name and telephone are: being broker of both
    // reveals the records but not the buyer, while sa sees everything.
    void everyViewShowsByTheRules_data() {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("broker");
        QTest::addColumn<bool>("records"); // the house's and client's values
        QTest::addColumn<bool>("buyer");   // the deal's buyer
        QTest::newRow("restricted operator") << "wang"
                                             << ",0,30,"
                                             << "" << false << false;
        QTest::newRow("restricted broker of both") << "wang"
                                                   << ",0,30,"
                                                   << "wang" << true << false;
        QTest::newRow("sa") << "sa"
                            << ""
                            << "" << true << true;
    }
    void everyViewShowsByTheRules() {
        QFETCH(QString, loginId);
        QFETCH(QString, rights);
        QFETCH(QString, broker);
        QFETCH(bool, records);
        QFETCH(bool, buyer);
        FreshDatabase(TTestContent::Demo);
        ProgramOptions().Refresh();
        TScriptedMessenger messages;
        // The newest house and client not in the recycle box are the ones written to and checked.
        m_house = Scalar("select max(Id) from house where abs(IsRecycle)=0").toInt();
        m_client = Scalar("select max(Id) from client where abs(IsRecycle)=0").toInt();
        for (const char* column :
             {"DoorNo", "PropNo", "BasePrice", "RentBasePrice", "Linkman", "LinkTel"})
            Set("house", m_house, column, Stored(column));
        for (const char* column : {"Linkman", "LinkTel", "Address", "IdCode"})
            Set("client", m_client, column, Stored(column));
        Set("house", m_house, "Broker", broker);
        Set("client", m_client, "Broker", broker);
        // The house and the client match each other.
        Set("house", m_house, "Room", 2);
        Set("house", m_house, "BuildArea", 80.0);
        Set("house", m_house, "Fund", 100.0);
        Set("house", m_house, "DealType", QStringLiteral("出售"));
        for (const auto& [column, value] :
             QList<QPair<QString, QVariant>>{{"Room1", 1},
                                             {"Room2", 3},
                                             {"Area1", 50.0},
                                             {"Area2", 100.0},
                                             {"Fund1", 500000.0},
                                             {"Fund2", 2000000.0},
                                             {"DealType", QStringLiteral("求购")}})
            Set("client", m_client, column, value);
        const QDate today(2026, 8, 18);
        // The clock is pinned so the deal's HintDate of today with one hint day puts it in the
        // reminder center's deal list.
        THintSet::SetClock([today] { return QDateTime(today, QTime(10, 0)); });
        DbConnection().Execute(
            "insert into deals(Id, HouseId, DealType, ClientName, ClientTel, HintDate, HintDays) "
            "values (:Id, :H, '出售', :N, :T, :D, 1)",
            {Param("Id", Scalar("select max(Id) from deals").toInt() + 1), Param("H", m_house),
             Param("N", Stored("ClientName")), Param("T", Stored("ClientTel")),
             Param("D", today.startOfDay())});
        // Logging in only after all data is written, so the login's rights govern every view
        // opened below.
        LogIn(loginId, rights);
        const auto expect = [](bool visible, const QString& column) {
            return visible ? Stored(column) : kMaskText;
        };

        TmainFrm main;
        main.Houses().OpenById(m_house);
        TzyGridBase* houseList = main.HouseList()->DBGrid1();
        for (const char* column :
             {"DoorNo", "PropNo", "BasePrice", "RentBasePrice", "Linkman", "LinkTel"})
            QCOMPARE(Cell(houseList, m_house, column), expect(records, column));
        // The house name is not confidential: the grid shows the same text as the manager's field.
        QCOMPARE(Cell(houseList, m_house, "HouseName"), main.Houses().HouseNameFld()->AsString());
        // Switches to the client view before opening the client by Id.
        main.ShowView(1);
        main.Clients().OpenById(m_client);
        TzyGridBase* clientList = main.ClientList()->DBGrid1();
        for (const char* column : {"Linkman", "LinkTel", "Address", "IdCode"})
            QCOMPARE(Cell(clientList, m_client, column), expect(records, column));

        // Detail pages and detail grids of the house.
        THouseDetailsFra details(main.Houses(), nullptr);
        QCOMPARE(details.DoorNoBox()->text(), expect(records, "DoorNo"));
        QCOMPARE(details.PropNoBox()->text(), expect(records, "PropNo"));
        THouseDealGrid deals(main.Houses(), nullptr);
        const int deal = Scalar("select max(Id) from deals").toInt();
        // Depends only on buyer: a broker of both house and client still sees the deal's buyer
        // masked.
        QCOMPARE(Cell(&deals, deal, "ClientName"), expect(buyer, "ClientName"));
        QCOMPARE(Cell(&deals, deal, "ClientTel"), expect(buyer, "ClientTel"));

        // The matching grids of either list.
        TClientMathGrid clientMatches(main.Houses(), {}, nullptr);
        QCOMPARE(Cell(&clientMatches, m_client, "LinkTel"), expect(records, "LinkTel"));
        THouseMathGrid houseMatches(main.Clients(), {}, nullptr);
        QCOMPARE(Cell(&houseMatches, m_house, "LinkTel"), expect(records, "LinkTel"));
        QCOMPARE(Cell(&houseMatches, m_house, "DoorNo"), expect(records, "DoorNo"));

        // The reminders.
        THintCenterFrm reminders;
        QVERIFY(reminders.LoadHints());
        // Switches the reminder center to its deal list before reading cells.
        reminders.findChild<QRadioButton*>("rbDeals1")->click();
        QCOMPARE(Cell(reminders.Grid(), deal, "ClientName"), expect(buyer, "ClientName"));
        QCOMPARE(Cell(reminders.Grid(), deal, "ClientTel"), expect(buyer, "ClientTel"));

        // The recycle box.
        Set("house", m_house, "IsRecycle", 1);
        Set("client", m_client, "IsRecycle", 1);
        TRecycleboxFrm box;
        QCOMPARE(Cell(box.Grid(), m_house, "LinkTel"), expect(records, "LinkTel"));
        QCOMPARE(Cell(box.Grid(), m_house, "BasePrice"), expect(records, "BasePrice"));
        box.ClientClick();
        QCOMPARE(Cell(box.Grid(), m_client, "Linkman"), expect(records, "Linkman"));

        // Nothing shown changed a stored value.
        QCOMPARE(Scalar("select LinkTel from house where Id=:Id", {Param("Id", m_house)}),
                 QVariant(Stored("LinkTel")));
        QCOMPARE(Scalar("select Linkman from client where Id=:Id", {Param("Id", m_client)}),
                 QVariant(Stored("Linkman")));
        QCOMPARE(Scalar("select ClientTel from deals where Id=:Id", {Param("Id", deal)}),
                 QVariant(Stored("ClientTel")));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstConfidentialViews)
#include "tst_confidentialviews.moc"

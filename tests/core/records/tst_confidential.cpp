/*
 * Checks that confidential house, client and deal values are masked in every list, match, deal,
 * reminder, recycled and detail view according to the logged-in operator's rights and the record's
 * broker, and that showing them never alters the stored rows. Prepare writes a distinct text into
 * each confidential column of the first live house and client, makes the two match each other and
 * adds a deal whose reminder is due. Each test then logs in and opens record sets. Shown reads
 * what a view displays for one row and checks that the writer-side accessors agree; Expected
 * builds what each column should show.
 */
#include "../operations/MgrTestSupport.h"
#include "TestDatabase.h"

#include "core/data/FieldMask.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseDealSet.h"
#include "core/records/HouseSet.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// The confidential values written into the house, client and deal under test.
const QStringList kHouseSecrets = {"DoorNo", "PropNo", "BasePrice", "RentBasePrice"};
// House contact columns; in the data rows they open with right 24, while kHouseSecrets open with
// right 25.
const QStringList kHouseContact = {"Linkman", "LinkTel", "LinkNote"};
// Client contact columns, opened by right 26.
const QStringList kClientContact = {"Linkman", "LinkTel", "Address", "IdCode", "LinkNote"};
// The deal's buyer columns; the data rows show them to sa and with right 4 or 26, but not to a
// record's own broker.
const QStringList kDealBuyer = {"ClientName", "ClientTel"};

// Each column stores text built from its own name, e.g. "值-LinkTel", so a wrong comparison shows
// which column was read.
QString Stored(const QString& column) {
    return QStringLiteral("值-") + column;
}

// One update per column; the column name is spliced into the SQL, while the value and Id are bound
// as parameters.
void SetColumns(const QString& table, int id, const QStringList& columns) {
    for (const QString& column : columns)
        DbConnection().Execute(
            QStringLiteral("update %1 set %2=:V where Id=:Id").arg(table, column),
            {Param("V", Stored(column)), Param("Id", id)});
}

void SetValue(const QString& table, int id, const QString& column, const QVariant& value) {
    DbConnection().Execute(QStringLiteral("update %1 set %2=:V where Id=:Id").arg(table, column),
                           {Param("V", value), Param("Id", id)});
}

// Live rows are those whose IsRecycle is zero; with no live row the null minimum converts to 0.
int FirstLive(const QString& table) {
    return Scalar(QStringLiteral("select min(Id) from %1 where abs(IsRecycle)=0").arg(table))
        .toInt();
}

// What a view shows for the columns of the row with this Id; the row must be
// listed.
QStringList Shown(TRecordSet& set, int id, const QStringList& columns) {
    TDataSet* ds = set.DataSet();
    // Stays -1 when no row has the Id; if several do, the last one wins.
    int row = -1;
    const int idField = ds->FieldByName("Id")->Index();
    for (int r = 0; r < ds->RecordCount(); ++r)
        if (ds->ValueAt(r, idField).toInt() == id)
            row = r;
    // A one-item message list makes the caller's QCOMPARE fail with a readable reason.
    if (row < 0)
        return {QStringLiteral("row %1 not listed").arg(id)};
    QStringList texts;
    for (const QString& column : columns) {
        const int f = ds->FieldByName(column)->Index();
        const QString text = ds->DisplayTextAt(row, f);
        // Writers read the same as views do.
        if (ds->ShownValueAt(row, f).toString() != text ||
            ds->IsHidden(row, f) != (text == kMaskText))
            return {QStringLiteral("%1: writer and view differ").arg(column)};
        texts << text;
    }
    return texts;
}

// The texts a view should show: each column's stored text, or the mask for every column when not
// visible.
QStringList Expected(const QStringList& columns, bool visible) {
    QStringList texts;
    for (const QString& column : columns)
        texts << (visible ? Stored(column) : kMaskText);
    return texts;
}

} // namespace

class TstConfidential : public QObject {
    Q_OBJECT
    int m_house = 0;
    int m_client = 0;
    int m_deal = 0;

    // A house and a client that match each other, with every confidential value
    // set, and a deal on the house whose reminder is due.
    void Prepare(const QString& broker) {
        m_house = FirstLive("house");
        m_client = FirstLive("client");
        SetColumns("house", m_house, kHouseSecrets + kHouseContact);
        SetColumns("client", m_client, kClientContact);
        SetValue("house", m_house, "Broker", broker);
        SetValue("client", m_client, "Broker", broker);
        // Room, area and fund are set inside the client's ranges below, so MatchHousesFor and
        // MatchClientsFor find each other's record.
        SetValue("house", m_house, "Room", 2);
        SetValue("house", m_house, "BuildArea", 80.0);
        SetValue("house", m_house, "Fund", 100.0);
        SetValue("client", m_client, "Room1", 1);
        SetValue("client", m_client, "Room2", 3);
        SetValue("client", m_client, "Area1", 50.0);
        SetValue("client", m_client, "Area2", 100.0);
        SetValue("client", m_client, "Fund1", 500000.0);
        SetValue("client", m_client, "Fund2", 2000000.0);
        // One above the largest deal Id so the insert cannot collide; with no deals the null
        // maximum gives 1.
        m_deal = Scalar("select max(Id) from deals").toInt() + 1;
        // The reminder date is tomorrow noon with three reminder days, which LoadDue is expected
        // to list.
        DbConnection().Execute(
            "insert into deals(Id, HouseId, DealType, ClientName, ClientTel, HintDate, HintDays) "
            "values (:Id, :H, '出售', :N, :T, :D, 3)",
            {Param("Id", m_deal), Param("H", m_house), Param("N", Stored("ClientName")),
             Param("T", Stored("ClientTel")),
             Param("D", QDateTime(DbConnection().ServerNow().date().addDays(1), QTime(12, 0)))});
    }

  private slots:
    // A fresh Demo database per test, so values written by Prepare and the recycling below do not
    // carry into the next row.
    void init() { FreshDatabase(TTestContent::Demo); }

    // Every list a value can be read from hides it from an operator without
    // rights 24, 25, 26 and 4 on a record without broker, shows it to the
    // record's broker, to sa and to the holders of the rights; the rows stored
    // stay as they were.
    void everyViewMasks_data() {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("broker");
        QTest::addColumn<bool>("secrets"); // rights 25
        QTest::addColumn<bool>("contact"); // rights 24
        QTest::addColumn<bool>("client");  // rights 26
        QTest::addColumn<bool>("buyer");   // the deal's buyer
        QTest::newRow("restricted, no broker") << "wang"
                                               << ",0,30,"
                                               << "" << false << false << false << false;
        QTest::newRow("restricted, his own") << "wang"
                                             << ",0,30,"
                                             << "wang" << true << true << true << false;
        // Holding rights 4, 24, 25 and 26 still leaves another broker's house and client masked;
        // only the buyer shows.
        QTest::newRow("restricted, another broker's")
            << "wang"
            << ",0,30,4,24,25,26,"
            << "zhangmin" << false << false << false << true;
        // sa with no rights string sees everything.
        QTest::newRow("sa") << "sa"
                            << ""
                            << "zhangmin" << true << true << true << true;
        QTest::newRow("right 24 only") << "wang"
                                       << ",24,"
                                       << "" << false << true << false << false;
        QTest::newRow("right 25 only") << "wang"
                                       << ",25,"
                                       << "" << true << false << false << false;
        // Right 26 opens the deal's buyer as well as the client contact.
        QTest::newRow("right 26 only") << "wang"
                                       << ",26,"
                                       << "" << false << false << true << true;
        QTest::newRow("right 4") << "wang"
                                 << ",4,"
                                 << "" << true << true << true << true;
    }
    void everyViewMasks() {
        QFETCH(QString, loginId);
        QFETCH(QString, rights);
        QFETCH(QString, broker);
        QFETCH(bool, secrets);
        QFETCH(bool, contact);
        QFETCH(bool, client);
        QFETCH(bool, buyer);
        Prepare(broker);
        // Logging in after Prepare means the sets below are opened under this operator.
        LogIn(loginId, rights);

        THouseSet houses;
        houses.Open("select * from house where abs(IsRecycle)=0");
        TClientSet clients;
        clients.Open("select * from client where abs(IsRecycle)=0");
        // Locate makes these rows current, which the field accessors below read.
        QVERIFY(houses.DataSet()->Locate("Id", m_house));
        QVERIFY(clients.DataSet()->Locate("Id", m_client));
        const auto checkHouse = [&](TRecordSet& set) {
            QCOMPARE(Shown(set, m_house, kHouseSecrets), Expected(kHouseSecrets, secrets));
            QCOMPARE(Shown(set, m_house, kHouseContact), Expected(kHouseContact, contact));
        };
        const auto checkClient = [&](TRecordSet& set) {
            QCOMPARE(Shown(set, m_client, kClientContact), Expected(kClientContact, client));
        };
        checkHouse(houses);
        checkClient(clients);

        // The current row as the detail pages read it.
        QCOMPARE(houses.DoorNoFld()->ShownText(), secrets ? Stored("DoorNo") : kMaskText);
        QCOMPARE(houses.LinkTelFld()->ShownText(), contact ? Stored("LinkTel") : kMaskText);
        QCOMPARE(clients.LinkmanFld()->ShownText(), client ? Stored("Linkman") : kMaskText);
        // AsString returns the stored text even where the view shows the mask.
        QCOMPARE(houses.DoorNoFld()->AsString(), Stored("DoorNo"));

        THouseSet houseMatches;
        // The match lists must apply the same mask as the plain lists.
        QVERIFY(houseMatches.MatchHousesFor(clients) > 0);
        checkHouse(houseMatches);
        TClientSet clientMatches;
        QVERIFY(clientMatches.MatchClientsFor(houses) > 0);
        checkClient(clientMatches);

        THouseDealSet deals;
        deals.OpenByHouse(m_house);
        QCOMPARE(Shown(deals, m_deal, kDealBuyer), Expected(kDealBuyer, buyer));
        THouseDealHintSet dealHints;
        dealHints.LoadDue();
        QCOMPARE(Shown(dealHints, m_deal, kDealBuyer), Expected(kDealBuyer, buyer));

        // Moving both records to the recycle bin checks that the recycled lists mask too.
        SetValue("house", m_house, "IsRecycle", 1);
        SetValue("client", m_client, "IsRecycle", 1);
        THouseSet recycledHouses;
        recycledHouses.OpenRecycled();
        checkHouse(recycledHouses);
        TClientSet recycledClients;
        recycledClients.OpenRecycled();
        checkClient(recycledClients);

        // Nothing shown changed what is stored.
        for (const QString& column : kHouseSecrets + kHouseContact)
            QCOMPARE(Scalar(QStringLiteral("select %1 from house where Id=:Id").arg(column),
                            {Param("Id", m_house)})
                         .toString(),
                     Stored(column));
        for (const QString& column : kClientContact)
            QCOMPARE(Scalar(QStringLiteral("select %1 from client where Id=:Id").arg(column),
                            {Param("Id", m_client)})
                         .toString(),
                     Stored(column));
        for (const QString& column : kDealBuyer)
            QCOMPARE(Scalar(QStringLiteral("select %1 from deals where Id=:Id").arg(column),
                            {Param("Id", m_deal)})
                         .toString(),
                     Stored(column));
    }

    // The mask follows the operator: logging in as another operator shows the
    // same open list by the new operator's rights.
    void maskFollowsTheOperator() {
        // An empty broker leaves the rights alone to decide.
        Prepare(QString());
        LogIn("wang", ",0,");
        THouseSet houses;
        houses.Open("select * from house where abs(IsRecycle)=0");
        QCOMPARE(Shown(houses, m_house, {"LinkTel"}), QStringList{kMaskText});
        // The set opened under wang is read again, unopened, and now shows the stored text.
        LogIn("sa");
        QCOMPARE(Shown(houses, m_house, {"LinkTel"}), QStringList{Stored("LinkTel")});
    }

    // Fields outside the mask, empty confidential values (nothing to hide, as in
    // the editors) and rows outside the list show as they are.
    void otherFieldsAndEmptyValuesUntouched() {
        Prepare(QString());
        // A blank contact counts as empty, so it is shown as is rather than masked.
        SetValue("house", m_house, "LinkTel", " ");
        LogIn("wang", ",0,");
        THouseSet houses;
        houses.Open("select * from house where abs(IsRecycle)=0");
        QVERIFY(houses.DataSet()->Locate("Id", m_house));
        // Locate above made the house the current row, so this is its index.
        const int row = houses.DataSet()->CurrentRow();
        QCOMPARE(houses.DataSet()->DisplayTextAt(row, houses.LinkTelFld()->Index()), " ");
        QCOMPARE(houses.DataSet()->DisplayTextAt(row, houses.LinkmanFld()->Index()), kMaskText);
        const int code = houses.CodeFld()->Index();
        QCOMPARE(houses.DataSet()->DisplayTextAt(row, code), houses.CodeFld()->AsString());
        QVERIFY(!houses.DataSet()->IsHidden(row, code));
        // Row -1 is outside the list and is not reported hidden.
        QVERIFY(!houses.DataSet()->IsHidden(-1, houses.DoorNoFld()->Index()));
        // One past the last row gives an empty text, not the mask.
        QCOMPARE(houses.DataSet()->DisplayTextAt(houses.DataSet()->RecordCount(),
                                                 houses.DoorNoFld()->Index()),
                 QString());
    }
};

ORBEL_DB_TEST_MAIN(TstConfidential)
#include "tst_confidential.moc"

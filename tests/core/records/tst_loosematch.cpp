/*
 * Tests the loose match between a client's wish and house listings: a wish gives a room range, an
 * area range, a fund range and a district, and the margins allow near misses on price, area, rooms
 * and district. TMatchGap is first checked on its own for its wording and score. The other tests
 * insert rows, run THouseMatches and TClientMatches from either side, and compare the codes, notes
 * and order shown against plain THouseSet and TClientSet matches. TMatchMargins is then stored as
 * key values and read back. Each slot begins from init's fresh database, and some replace it with
 * other content.
 */
#include "RecordFixtures.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/KeyValue.h"
#include "core/records/ClientMatches.h"
#include "core/records/HouseMatches.h"

#include <QSet>
#include <QTest>

#include <cmath>

namespace {

// "Name=value;…" as column values; an empty value is NULL.
QVariantMap Values(const QString& text) {
    QVariantMap values;
    for (const auto& [name, value] : Pairs(text))
        values.insert(name, value.isEmpty() ? QVariant() : QVariant(value));
    return values;
}

// Inserts a house row, with its code derived from the Id so that Shown prints "H3" for Id 3.
void InsertHouse(int id, const QString& text) {
    QVariantMap v = Values(text);
    // Id and Code go in after the parsed values, and QVariantMap::insert replaces, so text cannot
    // override them.
    v.insert("Id", id);
    v.insert("Code", QStringLiteral("H%1").arg(id));
    // Recycled only when the text says so, as in the "IsRecycle=1" rows.
    if (!v.contains("IsRecycle"))
        v.insert("IsRecycle", 0);
    InsertRow("house", v);
}

// Inserts a client row in the same way as InsertHouse, with the code "C<id>".
void InsertClient(int id, const QString& text) {
    QVariantMap v = Values(text);
    v.insert("Id", id);
    v.insert("Code", QStringLiteral("C%1").arg(id));
    if (!v.contains("IsRecycle"))
        v.insert("IsRecycle", 0);
    InsertRow("client", v);
}

template <class TSet> void OpenAll(TSet& set, const QString& table) {
    // abs() makes a stored -1 count as recycled just like 1; ordering by Id gives a stable read
    // order.
    set.Open(QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(table));
}

// The codes and notes of the rows in the order shown: "H3 价格高 2.5%|H1 完全匹配".
template <class TSet> QStringList Shown(TSet& set) {
    QStringList rows;
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        rows << (set.CodeFld()->AsString() + u' ' + set.MatchNoteFld()->AsString()).trimmed();
    return rows;
}

// The Ids of the first `count` rows (all when -1), as a set.
QSet<int> FirstIds(const QList<int>& ids, qsizetype count) {
    // Comparing as a set ignores the order among the first rows, because exact matches come in
    // whatever order the statement reads them; count must not exceed ids.size().
    return QSet<int>(ids.begin(), ids.begin() + count);
}

QList<int> Ids(TRecordSet& set) {
    QList<int> ids;
    TDataSet* ds = set.DataSet();
    // Walks the data set from First to Eof and leaves its cursor past the last row.
    for (ds->First(); !ds->Eof(); ds->Next())
        ids << ds->FieldByName("Id")->AsInteger();
    return ids;
}

// Exactly 3 rooms, 80–100 of area, a fund of 1,000,000–2,000,000 and district 东区; house rows below
// give Fund in units of 10,000, so Fund=205 is 2,050,000, which is 2.5% over the top.
const char* const kWish =
    "Room1=3;Room2=3;Area1=80;Area2=100;Fund1=1000000;Fund2=2000000;District=东区";

} // namespace

class TstLooseMatch : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts from an empty set of tables, so the Ids that InsertHouse and InsertClient
    // force never clash with earlier rows.
    void init() { FreshDatabase(TTestContent::Tables); }

    // How a listing misses a wish, in words, with no database behind it.
    void wording_data() {
        QTest::addColumn<QString>("wish");
        QTest::addColumn<QString>(
            "offer"); // rooms, area, price, rent (yuan; "-" unknown), district
        QTest::addColumn<QString>("words");
        QTest::addColumn<double>("score");
        // Wish fields: rooms from and to, area from and to, fund from and to, district.
        const QString w = "3,3,80,100,1000000,2000000,东区";
        // A score is the percent of each price or area miss, plus 10 for each room off and 10 for
        // a district miss; the expected values below follow that.
        QTest::newRow("exact") << w << "3,90,1500000,-,东区"
                               << "" << 0.0;
        QTest::newRow("price high") << w << "3,90,2050000,-,东区"
                                    << "价格高 2.5%" << 2.5;
        QTest::newRow("price low") << w << "3,90,950000,-,东区"
                                   << "价格低 5%" << 5.0;
        // A miss of 1 on 2,000,000 scores 0.00005 but is still worded as 0.1%, so a real miss
        // never reads as exact.
        QTest::newRow("a miss too small to see is still shown") << w << "3,90,2000001,-,东区"
                                                                << "价格高 0.1%" << 0.00005;
        // With no sale price the rent of 3100 is measured against the top of 3000: 100/3000 is
        // 3.33%, shown as 3.3%.
        QTest::newRow("the nearer of sale price and rent") << "2,2,50,60,1500,3000,东区"
                                                           << "2,55,-,3100,东区"
                                                           << "价格高 3.3%" << 100.0 / 30;
        // Unknown is only "-", which becomes NaN; 0 lies inside 0–3000, and an empty district on
        // both sides gives no district miss.
        QTest::newRow("a rent of 0 is a rent") << "2,2,50,60,0,3000,"
                                               << "2,55,-,0,"
                                               << "" << 0.0;
        QTest::newRow("area large") << w << "3,105,1500000,-,东区"
                                    << "面积大 5%" << 5.0;
        // Percents are taken against the bound that is missed: 72 falls 8 short of 80, which is
        // 10%; 105 is 5 over 100, which is 5%.
        QTest::newRow("area small") << w << "3,72,1500000,-,东区"
                                    << "面积小 10%" << 10.0;
        QTest::newRow("a room fewer") << w << "2,90,1500000,-,东区"
                                      << "少一室" << 10.0;
        QTest::newRow("two rooms more") << "1,2,80,100,1000000,2000000,"
                                        << "4,90,1500000,-,"
                                        << "多两室" << 20.0;
        QTest::newRow("another district") << w << "3,90,1500000,-,西区"
                                          << "区域不同" << 10.0;
        // A listing with no district counts as another district when the wish names one.
        QTest::newRow("no district given") << w << "3,90,1500000,-,"
                                           << "区域不同" << 10.0;
        QTest::newRow("any district wished") << "3,3,80,100,1000000,2000000,"
                                             << "3,90,1500000,-,西区"
                                             << "" << 0.0;
        // The price, area, rooms and district parts appear in this order whatever the sizes, and
        // the score sums 2.5 + 5 + 10 + 10 = 27.5.
        QTest::newRow("several, in a fixed order")
            << w << "2,105,2050000,-,西区"
            << "价格高 2.5%，面积大 5%，少一室，区域不同" << 27.5;
    }
    void wording() {
        QFETCH(QString, wish);
        QFETCH(QString, offer);
        QFETCH(QString, words);
        QFETCH(double, score);
        const QStringList a = wish.split(u',');
        const QStringList o = offer.split(u',');
        // "-" becomes NaN so Between sees an unknown price or rent; any other text is read as a
        // number.
        auto number = [](const QString& s) { return s == "-" ? std::nan("") : s.toDouble(); };
        // The wish and offer structs are brace-built from the split fields, in the order wish_data
        // documents.
        const TMatchGap gap =
            TMatchGap::Between({a[0].toInt(), a[1].toInt(), a[2].toDouble(), a[3].toDouble(),
                                a[4].toDouble(), a[5].toDouble(), a[6]},
                               {o[0].toInt(), o[1].toDouble(), number(o[2]), number(o[3]), o[4]});
        QCOMPARE(gap.Words(), words);
        // None() must agree with an empty wording, so a case with no words is exactly a case with
        // no gap.
        QCOMPARE(gap.None(), words.isEmpty());
        // Compared within 1e-9 because 100/30 is not exact in binary; on failure the actual score
        // is printed.
        QVERIFY2(std::abs(gap.Score() - score) < 1e-9, qPrintable(QString::number(gap.Score())));
    }

    // One client and one listing: whether the loose match lists them, and what it
    // says, must be the same from the house's page and from the client's page.
    void marginsOnBothSides_data() {
        QTest::addColumn<QString>("wish");
        QTest::addColumn<QString>("house");
        QTest::addColumn<bool>("ignoreDistrict");
        QTest::addColumn<QString>("shown"); // "" when not listed
        // Rows default to districts counting and to kWish as the client; shown is the note
        // expected on both pages.
        auto row = [&](const char* name, const QString& house, const char* shown,
                       bool ignore = false, const QString& wish = QString(kWish)) {
            QTest::newRow(name) << wish << house << ignore << QString::fromUtf8(shown);
        };
        row("exact", "Room=3;BuildArea=90;Fund=150;District=东区", "完全匹配");
        row("exact matches take no notice of the district",
            "Room=3;BuildArea=90;Fund=150;District=西区", "完全匹配");
        row("price 2.5 % high", "Room=3;BuildArea=90;Fund=205;District=东区", "价格高 2.5%");
        // The expected rows show the margins' edges: 220 (10% over) is listed but 220.5 is not, 72
        // of area is listed but 71.9 is not, and one room off is listed but two are not.
        row("price at the margin", "Room=3;BuildArea=90;Fund=220;District=东区", "价格高 10%");
        row("price past the margin", "Room=3;BuildArea=90;Fund=220.5;District=东区", "");
        row("price low", "Room=3;BuildArea=90;Fund=95;District=东区", "价格低 5%");
        row("price low at the margin", "Room=3;BuildArea=90;Fund=90;District=东区", "价格低 10%");
        // Only the sale price 210 is measured (5% over 200), because the empty rent is NULL.
        row("a listing without rent", "Room=3;BuildArea=90;Fund=210;RentFund=;District=东区",
            "价格高 5%");
        row("the rent is nearer", "Room=2;BuildArea=55;RentFund=3100;District=东区", "价格高 3.3%",
            false, "Room1=2;Room2=2;Area1=50;Area2=60;Fund1=1500;Fund2=3000;District=东区");
        row("area large", "Room=3;BuildArea=105;Fund=150;District=东区", "面积大 5%");
        row("area small at the margin", "Room=3;BuildArea=72;Fund=150;District=东区", "面积小 10%");
        row("area past the margin", "Room=3;BuildArea=71.9;Fund=150;District=东区", "");
        row("a room fewer", "Room=2;BuildArea=90;Fund=150;District=东区", "少一室");
        row("a room more", "Room=4;BuildArea=90;Fund=150;District=东区", "多一室");
        row("two rooms fewer", "Room=1;BuildArea=90;Fund=150;District=东区", "");
        // A near miss in another district, or with none, is dropped unless IgnoreDistrict is set,
        // yet an exact match in another district is still listed.
        row("near miss in another district", "Room=3;BuildArea=90;Fund=205;District=西区", "");
        row("near miss in another district, districts ignored",
            "Room=3;BuildArea=90;Fund=205;District=西区", "价格高 2.5%，区域不同", true);
        row("near miss without a district", "Room=3;BuildArea=90;Fund=205;District=", "");
        row("near miss without a district, districts ignored",
            "Room=3;BuildArea=90;Fund=205;District=", "价格高 2.5%，区域不同", true);
        row("a client who names no district", "Room=3;BuildArea=90;Fund=205;District=西区",
            "价格高 2.5%", false,
            "Room1=3;Room2=3;Area1=80;Area2=100;Fund1=1000000;Fund2=2000000;District=");
        row("several at once", "Room=2;BuildArea=105;Fund=205;District=西区",
            "价格高 2.5%，面积大 5%，少一室，区域不同", true);
        row("a hair above the price", "Room=3;BuildArea=90;Fund=200.0001;District=东区",
            "价格高 0.1%");
        // A recycled row is never listed; it is not the subject of a page either.
        row("recycled listing", "Room=3;BuildArea=90;Fund=205;District=东区;IsRecycle=1", "");
        row("recycled client", "Room=3;BuildArea=90;Fund=205;District=东区", "", false,
            QString(kWish) + ";IsRecycle=1");
    }
    // Matches the same client and house from both pages and expects the same note, prefixed with
    // the other side's code.
    void marginsOnBothSides() {
        QFETCH(QString, wish);
        QFETCH(QString, house);
        QFETCH(bool, ignoreDistrict);
        QFETCH(QString, shown);
        InsertClient(1, wish);
        InsertHouse(1, house);
        TMatchMargins margins;
        margins.IgnoreDistrict = ignoreDistrict;

        // A recycled row is not the subject of a page, so that side's check is skipped rather than
        // expected empty.
        const bool recycledHouse = house.contains("IsRecycle=1");
        const bool recycledClient = wish.contains("IsRecycle=1");

        if (!recycledHouse) {
            THouseSet houses;
            // All houses are opened, recycled ones included, and MatchFor uses the current row,
            // which is the only row here.
            houses.Open("select * from house");
            TClientMatches clients;
            clients.MatchFor(houses, &margins);
            QCOMPARE(Shown(clients), shown.isEmpty() ? QStringList() : QStringList{"C1 " + shown});
        }
        if (!recycledClient) {
            TClientSet client;
            client.Open("select * from client");
            THouseMatches matches;
            matches.MatchFor(client, &margins);
            QCOMPARE(Shown(matches), shown.isEmpty() ? QStringList() : QStringList{"H1 " + shown});
        }
    }

    // Exact matches first, as read; then the near misses, nearest first and, of
    // two as near, the newer one.
    void exactFirstThenNearest() {
        InsertClient(1, kWish);
        InsertHouse(1, "Room=3;BuildArea=90;Fund=150;District=东区");
        InsertHouse(2, "Room=4;BuildArea=90;Fund=150;District=东区");  // a room more: 10
        InsertHouse(3, "Room=3;BuildArea=90;Fund=218;District=东区");  // 9
        InsertHouse(4, "Room=3;BuildArea=105;Fund=210;District=东区"); // 5 + 5
        InsertHouse(5, "Room=3;BuildArea=80;Fund=100;District=西区");
        InsertHouse(6, "Room=3;BuildArea=90;Fund=205;District=东区"); // 2.5
        TClientSet client;
        OpenAll(client, "client");
        THouseMatches matches;
        const TMatchMargins margins;
        // MatchFor returns the number of rows listed: two exact matches plus four near misses.
        QCOMPARE(matches.MatchFor(client, &margins), 6);
        QVERIFY(matches.Loose());
        QStringList shown = Shown(matches);
        QStringList exact = shown.mid(0, 2);
        // Exact matches keep the read order of the statement, which is not fixed, so they are
        // sorted before comparing.
        exact.sort();
        QCOMPARE(exact, (QStringList{"H1 完全匹配", "H5 完全匹配"}));
        QCOMPARE(shown.mid(2), (QStringList{"H6 价格高 2.5%", "H3 价格高 9%",
                                            "H4 价格高 5%，面积大 5%", "H2 多一室"}));
    }

    // Of many near misses only the nearest are listed; every exact match is.
    void nearMissesAreFewExactOnesAll() {
        // Ten more near misses than can be listed, so the cap is what decides which ones appear.
        const int near = TLooseMatch::kNearMisses + 10;
        InsertClient(1, kWish);
        // House i costs 200 + i·0.25, so its miss grows with its Id: house 1 is 200.25, 0.125%
        // over, and the nearest are Ids 1 to kNearMisses.
        for (int i = 1; i <= near; ++i)
            InsertHouse(
                i, QStringLiteral("Room=3;BuildArea=90;District=东区;Fund=%1").arg(200 + i * 0.25));
        for (int i = near + 1; i <= near + 3; ++i)
            InsertHouse(i, "Room=3;BuildArea=90;Fund=150;District=东区");
        TClientSet client;
        OpenAll(client, "client");
        THouseMatches matches;
        const TMatchMargins margins;
        // Every exact match is counted, but only kNearMisses of the near ones are.
        QCOMPARE(matches.MatchFor(client, &margins), 3 + TLooseMatch::kNearMisses);
        const QList<int> ids = Ids(matches);
        QCOMPARE(FirstIds(ids, 3), (QSet<int>{near + 1, near + 2, near + 3}));
        for (int i = 0; i < TLooseMatch::kNearMisses; ++i)
            QCOMPARE(ids[3 + i], i + 1);
    }

    // Without the switch the match is the lists' own, row for row; a loose match
    // starts with exactly those rows (in the order its statement reads them); an
    // exact match after a loose one is plain again.
    void switchedOffMatchesAsBefore() {
        // Uses the demo content so that plain matching finds real rows to compare against.
        FreshDatabase(TTestContent::Demo);
        TMatchMargins margins;
        margins.IgnoreDistrict = true;
        TClientSet clients;
        OpenAll(clients, "client");
        THouseSet plainHouses;
        THouseMatches houses;
        int compared = 0;
        for (clients.DataSet()->First(); !clients.DataSet()->Eof(); clients.DataSet()->Next()) {
            // The plain list match gives the reference rows for the client under the cursor.
            plainHouses.MatchHousesFor(clients);
            const QList<int> today = Ids(plainHouses);
            houses.MatchFor(clients, &margins);
            // With margins the loose result must begin with exactly the plain rows, in any order.
            QCOMPARE(FirstIds(Ids(houses), today.size()), FirstIds(today, today.size()));
            // A null margins pointer switches the loose match off; reusing the same object shows
            // it returns to plain, with the same SQL, order and empty notes.
            houses.MatchFor(clients, nullptr);
            QVERIFY(!houses.Loose());
            QCOMPARE(Ids(houses), today);
            QCOMPARE(houses.SqlText(), plainHouses.SqlText());
            for (houses.DataSet()->First(); !houses.DataSet()->Eof(); houses.DataSet()->Next())
                QCOMPARE(houses.MatchNoteFld()->AsString(), QString());
            compared += today.size();
        }
        THouseSet allHouses;
        OpenAll(allHouses, "house");
        TClientSet plainClients;
        TClientMatches matches;
        for (allHouses.DataSet()->First(); !allHouses.DataSet()->Eof();
             allHouses.DataSet()->Next()) {
            plainClients.MatchClientsFor(allHouses);
            const QList<int> today = Ids(plainClients);
            matches.MatchFor(allHouses, &margins);
            QCOMPARE(FirstIds(Ids(matches), today.size()), FirstIds(today, today.size()));
            // The client side is checked the same way, but only for its Ids.
            matches.MatchFor(allHouses, nullptr);
            QCOMPARE(Ids(matches), today);
            compared += today.size();
        }
        // Guards against demo data that yields no matches, which would let every comparison pass
        // trivially.
        QVERIFY(compared > 0);
    }

    // The margins as kept: defaults when nothing is stored or the text is not a
    // number, and never beyond their range.
    void storedMargins_data() {
        // Fields are price percent, area percent, rooms and ignore district; "-" means that key is
        // never written.
        QTest::addColumn<QString>("stored"); // price, area, rooms, ignore; "-" none
        QTest::addColumn<QString>("read");
        QTest::newRow("nothing stored") << "-,-,-,-"
                                        << "10,10,1,0";
        QTest::newRow("stored") << "15,20,2,1"
                                << "15,20,2,1";
        QTest::newRow("not numbers") << "abc,,x,?"
                                     << "10,10,1,0";
        // Out-of-range values are clamped: price 80 to 50, area -3 to 0 and rooms 7 to 3.
        QTest::newRow("out of range") << "80,-3,7,0"
                                      << "50,0,3,0";
    }
    void storedMargins() {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        FreshDatabase(TTestContent::Delivered);
        const int keys[] = {TMatchMargins::kPriceKey, TMatchMargins::kAreaKey,
                            TMatchMargins::kRoomsKey, TMatchMargins::kIgnoreDistrictKey};
        const QStringList values = stored.split(u',');
        // A "-" field writes no key, so Load sees nothing stored and falls back to its default.
        for (int i = 0; i < 4; ++i)
            if (values[i] != "-")
                KeyValues().SetValue(keys[i], values[i]);
        const TMatchMargins m = TMatchMargins::Load(KeyValues());
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(m.PricePercent)
                     .arg(m.AreaPercent)
                     .arg(m.Rooms)
                     .arg(int(m.IgnoreDistrict)),
                 read);
        // Saving what was loaded and loading it again must give an equal value, so clamped and
        // defaulted margins survive the round trip.
        m.Save(KeyValues());
        QVERIFY(TMatchMargins::Load(KeyValues()) == m);
    }
};

// The generated moc file is included because the Q_OBJECT class is declared in this .cpp file.
ORBEL_DB_TEST_MAIN(TstLooseMatch)
#include "tst_loosematch.moc"

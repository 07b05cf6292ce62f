/*
 * Exercises the house search dialog and the search it drives, against a fresh demo database that
 * gains two basement houses before each test. Enter fills criteria through the dialog's widgets or
 * properties, HouseSearch turns the dialog into a query, and THouseSet runs it. Found returns the
 * listed ids, which are compared as an ordered list with the ids Expected gets from a hand-written
 * SQL condition. TFinderFactory registers itself as the editor factory so that
 * THouseMgr::AdvancedFind receives a real dialog, and its onShow hook drives that dialog from the
 * event loop. Each test builds its own dialog, and init supplies the ids in m_basement and
 * m_deepBasement.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Options.h"
#include "core/operations/EditorFactory.h"
#include "core/operations/HouseMgr.h"
#include "core/operations/HouseSearch.h"
#include "core/records/HouseSet.h"
#include "ui/screens/lists/FinderDateRange.h"
#include "ui/screens/lists/HouseFinderFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using TIds = QList<int>;

// Types text into a control key by key, Chinese included.
void Type(QWidget* widget, const QString& text) {
    // Characters below 128 go through keyClick with their Latin-1 key. Any other character, such
    // as a Chinese one, is sent as a text-only key event with Qt::Key_unknown, so the edit still
    // receives it as typed text.
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Enters a criterion the way the operator does: texts are typed into the combo
// or edit box serving the property, flags and dates go through the property.
void Enter(THouseFinderFrm& finder, const QString& name, const QVariant& value) {
    // The edit box is found by the pattern "edt" + name + "1". A combo named "cb" + name + "1"
    // takes precedence, and its line edit is used instead; for "Room" that is cbRoom1's line edit
    // if the combo exists, else edtRoom1.
    QLineEdit* edit =
        finder.findChild<QLineEdit*>(QStringLiteral("edt") + name + QStringLiteral("1"));
    if (auto* combo =
            finder.findChild<QComboBox*>(QStringLiteral("cb") + name + QStringLiteral("1")))
        edit = combo->lineEdit();
    // Without a text box, or for non-string values such as bools and QDateTimes, the value goes
    // straight to the dialog property. An empty string still takes the typing path, which clears
    // the box and types nothing.
    if (!edit || value.typeId() != QMetaType::QString) {
        finder.SetProperty(name, value);
        return;
    }
    // Clearing first makes each entry replace what the box held rather than append to it;
    // basementFloors relies on this when it empties FloorFrom.
    edit->clear();
    edit->setFocus();
    Type(edit, value.toString());
}

// Reads the Id column by row index, so the list keeps the data set's row order. Found and Expected
// are compared in that order.
TIds IdsOf(const TDataSet& data) {
    TIds ids;
    const int id = data.FieldByName(QStringLiteral("Id"))->Index();
    for (int row = 0; row < data.RecordCount(); ++row)
        ids << data.ValueAt(row, id).toInt();
    return ids;
}

// Runs the search the dialog describes, for the given deal type, through a fresh THouseSet and
// returns the listed ids.
TIds Found(const THouseFinderFrm& finder, const QString& dealType) {
    THouseSet houses;
    houses.FindHouses(HouseSearch(finder, dealType));
    return IdsOf(*houses.DataSet());
}

// The ids the search must list: the 50 newest live houses meeting `where`.
TIds Expected(const QString& where, const TDBParameters& params = {}) {
    // The `where` text is pasted in with arg, so it must be a complete SQL condition; any named
    // parameters in it are bound from params. For example, "Floor>=-1" gives "... and (Floor>=-1)
    // order by Id desc". The scratch set is closed before returning.
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select top 50 Id from house where abs(IsRecycle)=0 and (%1) "
                                "order by Id desc")
                     .arg(where),
                 params);
    TIds ids = IdsOf(*scratch.DataSet());
    scratch.Close();
    return ids;
}

// Adds a live, for-sale, one-room house on the given floor, coded "B" followed by its id. init
// uses it to place houses on floors -1 and -3.
void InsertHouseOnFloor(int id, int floor) {
    DbConnection().Execute(
        QStringLiteral("insert into house(Id, IsRecycle, Code, HouseName, Floor, DealType, Room) "
                       "values (:Id, 0, :Code, '地下', :Floor, '出售', 1)"),
        {Param("Id", id), Param("Code", QStringLiteral("B%1").arg(id)), Param("Floor", floor)});
}

// Creates real house search dialogs; the operations under test need no other.
class TFinderFactory : public TEditorFactory {
  public:
    // The constructor and destructor register and unregister this object as the global editor
    // factory, so it only serves operations run while it is in scope.
    TFinderFactory() { SetEditorFactory(this); }
    ~TFinderFactory() override { SetEditorFactory(nullptr); }
    // When onShow is set, it is queued with a zero-delay timer, so it runs only when events are
    // next processed, after the dialog has been handed back to the operation. The lambda holds a
    // raw pointer to the dialog, so the dialog must still exist when the timer fires.
    std::unique_ptr<THouseFinder> CreateHouseFinder() override {
        auto finder = std::make_unique<THouseFinderFrm>();
        if (onShow)
            QTimer::singleShot(0, [this, f = finder.get()] { onShow(*f); });
        return finder;
    }
    std::function<void(THouseFinderFrm&)> onShow;

    // The remaining editors are not needed by these tests and come back null.
    std::unique_ptr<THouseEditor> CreateHouseEditor() override { return nullptr; }
    std::unique_ptr<TClientEditor> CreateClientEditor() override { return nullptr; }
    std::unique_ptr<TVisitEditor> CreateVisitEditor() override { return nullptr; }
    std::unique_ptr<TDealEditor> CreateDealEditor() override { return nullptr; }
    std::unique_ptr<TNotesEditor> CreateNotesEditor() override { return nullptr; }
    std::unique_ptr<TAttentionEditor> CreateAttentionEditor() override { return nullptr; }
    std::unique_ptr<TContactCard> CreateContactCard() override { return nullptr; }
    std::unique_ptr<TBrokerPicker> CreateBrokerPicker() override { return nullptr; }
    std::unique_ptr<TPhotoManager> CreatePhotoManager(THouseMgr&) override { return nullptr; }
};

} // namespace

class TstHouseFinder : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts from a fresh demo database and refreshed options, logged in as sa. It then
    // adds two houses after the highest id: if the maximum is 120, house 121 is on floor -1 and
    // house 122 on floor -3.
    void init() {
        FreshDatabase(TTestContent::Demo);
        ProgramOptions().Refresh();
        LogIn(QStringLiteral("sa"));
        const int next = Scalar(QStringLiteral("select max(Id) from house")).toInt() + 1;
        InsertHouseOnFloor(next, -1);
        InsertHouseOnFloor(next + 1, -3);
        m_basement = next;
        m_deepBasement = next + 1;
    }

    // Checks the dialog's initial state. It opens on the first page. The district combo starts
    // with "不限" followed by one entry per CRLF-separated district option, and its text is empty.
    // The floor list starts at -1 and reads "30" at index 30. The broker list is filled, and the
    // registration start date is today.
    void startsOnFirstPageWithListsFilled() {
        THouseFinderFrm finder;
        QCOMPARE(finder.Caption(), QStringLiteral("房源查找"));
        QCOMPARE(finder.Pages()->currentIndex(), 0);
        QCOMPARE(finder.Pages()->tabText(1), QStringLiteral("内部项目"));
        auto* district = finder.findChild<QComboBox*>(QStringLiteral("cbDistrict1"));
        QCOMPARE(district->itemText(0), QStringLiteral("不限"));
        QCOMPARE(district->count(), 1 + ProgramOptions().District().split("\r\n").size());
        QCOMPARE(district->currentText(), QString());
        auto* floorFrom = finder.findChild<QComboBox*>(QStringLiteral("cbFloorFrom1"));
        QCOMPARE(floorFrom->itemText(0), QStringLiteral("-1"));
        QCOMPARE(floorFrom->itemText(30), QStringLiteral("30"));
        auto* broker = finder.findChild<QComboBox*>(QStringLiteral("cbBroker1"));
        QVERIFY(broker->count() > 1);
        QCOMPARE(finder.DateTime("BillFrom").date(), QDate::currentDate());
    }

    // The date pairs show "不限" and stay disabled until their box is checked.
    void datePairsFollowTheirBox() {
        THouseFinderFrm finder;
        finder.show();
        auto* range = finder.findChild<TFinderDateRange*>(QStringLiteral("VisitDates"));
        QVERIFY(!range->FromPicker()->isEnabled());
        QCOMPARE(range->FromPicker()->text(), QStringLiteral("不限"));
        QCOMPARE(range->ToPicker()->text(), QStringLiteral("不限"));
        range->Check()->click();
        QVERIFY(range->FromPicker()->isEnabled() && range->ToPicker()->isEnabled());
        QCOMPARE(range->FromPicker()->text(), QDate::currentDate().toString("yyyy-MM-dd"));
        // While the box is checked, setting the property moves the visible picker text.
        finder.SetProperty("VisitFrom", QDate(2020, 5, 6).startOfDay());
        QCOMPARE(range->FromPicker()->text(), QStringLiteral("2020-05-06"));
        range->Check()->click();
        QVERIFY(!range->FromPicker()->isEnabled());
        QCOMPARE(range->FromPicker()->text(), QStringLiteral("不限"));
        // Earlier dates can be written while the range is off.
        finder.SetProperty("VisitFrom", QDate(2019, 1, 2).startOfDay());
        QCOMPARE(finder.DateTime("VisitFrom").date(), QDate(2019, 1, 2));
        // Writing a date does not switch the range on: VisitDateOn stays false.
        QVERIFY(finder.Property("VisitDateOn").toBool() == false);
    }

    // Each row gives the deal type passed to the search, the entries made in the dialog, the SQL
    // condition the search must match, and whether the demo data must give that condition at least
    // one row. That last flag keeps a row from passing because both sides are empty.
    void criteria_data() {
        QTest::addColumn<QString>("dealType");
        QTest::addColumn<QVariantMap>("entries");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("someRows");
        QTest::newRow("nothing") << "全部" << QVariantMap{} << "1=1" << true;
        QTest::newRow("不限 everywhere")
            << "全部"
            << QVariantMap{{"Room", "不限"},          {"District", "不限"}, {"FundFrom", "不限"},
                           {"State", "不限"},         {"Broker", "不限"},   {"RentTo", "不限"},
                           {"BuildYearFrom", "不限"}, {"Keys", "不限"}}
            << "1=1" << true;
        QTest::newRow("rooms 2 halls 1")
            << "全部" << QVariantMap{{"Room", "2"}, {"Hall", "1"}} << "Room=2 and Hall=1" << true;
        QTest::newRow("lowest floor -1 is a basement bound")
            << "全部" << QVariantMap{{"FloorFrom", "-1"}} << "Floor>=-1" << true;
        // As an upper bound, -1 adds no condition, while as a lower bound it does; basementFloors
        // checks the same on real basement rows.
        QTest::newRow("highest floor -1 sets no bound")
            << "全部" << QVariantMap{{"FloorTo", "-1"}} << "1=1" << true;
        QTest::newRow("floors -1 to 3")
            << "全部" << QVariantMap{{"FloorFrom", "-1"}, {"FloorTo", "3"}}
            << "Floor>=-1 and Floor<=3" << true;
        // A concrete deal type adds a DealType filter that also admits houses listed as '租售'.
        QTest::newRow("floors 5 to 10 for sale")
            << "出售" << QVariantMap{{"FloorFrom", "5"}, {"FloorTo", "10"}}
            << "Floor>=5 and Floor<=10 and DealType in ('出售','租售')" << true;
        QTest::newRow("sale price 50 to 200 万元")
            << "全部" << QVariantMap{{"FundFrom", "50"}, {"FundTo", "200"}}
            << "Fund>=50 and Fund<=200" << true;
        QTest::newRow("rent from 1500 to rent")
            << "出租" << QVariantMap{{"RentFrom", "1500"}}
            << "RentFund>=1500 and DealType in ('出租','租售')" << true;
        QTest::newRow("area 60 to 100")
            << "全部" << QVariantMap{{"AreaFrom", "60"}, {"AreaTo", "100"}}
            << "BuildArea>=60 and BuildArea<=100" << true;
        QTest::newRow("built 2000 or later")
            << "全部" << QVariantMap{{"BuildYearFrom", "2000"}} << "BuildYear>=2000" << true;
        QTest::newRow("settling and keys")
            << "全部" << QVariantMap{{"CanSettle", true}, {"Keys", "有"}}
            << "CanSettle='能' and Keys='有'" << false;
        QTest::newRow("name contains 园")
            << "全部" << QVariantMap{{"HouseName", "园"}} << "HouseName like '%园%'" << false;
        // Code is taken as typed, so "不限" is not read as "no limit" here. The condition 1=0 means
        // the search must list nothing.
        QTest::newRow("code as typed, 不限 taken literally")
            << "全部" << QVariantMap{{"Code", "不限"}} << "1=0" << false;
        // Dates set while BillDateOn is unchecked do not narrow the search, even a one-day range
        // in 1990.
        QTest::newRow("registration dates off")
            << "全部"
            << QVariantMap{{"BillFrom", QDateTime(QDate(1990, 1, 1), QTime())},
                           {"BillTo", QDateTime(QDate(1990, 1, 2), QTime())}}
            << "1=1" << true;
    }
    // Entries come from a QVariantMap, so they are entered in key order, not in the order written
    // in the row.
    void criteria() {
        QFETCH(QString, dealType);
        QFETCH(QVariantMap, entries);
        QFETCH(QString, where);
        QFETCH(bool, someRows);
        THouseFinderFrm finder;
        finder.show();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            Enter(finder, it.key(), it.value());
        const TIds expected = Expected(where);
        if (someRows)
            QVERIFY(!expected.isEmpty());
        QCOMPARE(Found(finder, dealType), expected);
    }

    // Uses the two houses from init. A lower bound of -1 keeps the floor -1 house and drops the
    // floor -3 one. An upper bound of -1 sets no bound, so both appear. FloorFrom is emptied first
    // so the earlier bound does not linger.
    void basementFloors() {
        THouseFinderFrm finder;
        Enter(finder, "FloorFrom", QStringLiteral("-1"));
        TIds found = Found(finder, QStringLiteral("全部"));
        QVERIFY(found.contains(m_basement));
        QVERIFY(!found.contains(m_deepBasement));
        Enter(finder, "FloorFrom", QString());
        Enter(finder, "FloorTo", QStringLiteral("-1"));
        found = Found(finder, QStringLiteral("全部"));
        QVERIFY(found.contains(m_basement) && found.contains(m_deepBasement));
    }

    // Dates count only while their box is checked; each end is a whole day.
    void dateRanges() {
        // Takes the latest registration day among live houses. The window from 30 days before it
        // to the day after it therefore holds at least the newest such house.
        const QDate billDay =
            Scalar(QStringLiteral("select max(BillTime) from house where abs(IsRecycle)=0"))
                .toDateTime()
                .date();
        THouseFinderFrm finder;
        // While BillDateOn is off, this window is ignored and the search matches everything.
        finder.SetProperty("BillFrom", billDay.addDays(-30).startOfDay());
        finder.SetProperty("BillTo", billDay.addDays(1).startOfDay());
        QCOMPARE(Found(finder, "全部"), Expected("1=1"));
        finder.SetProperty("BillDateOn", true);
        // Both ends are start-of-day datetimes, the same bounds the dialog was given.
        const TIds expected = Expected("BillTime>=:F and BillTime<=:T",
                                       {Param("F", billDay.addDays(-30).startOfDay()),
                                        Param("T", billDay.addDays(1).startOfDay())});
        QVERIFY(!expected.isEmpty());
        QCOMPARE(Found(finder, "全部"), expected);

        // A second, fresh dialog checks the visit handler criterion on its own: the houses with
        // any visit whose Handman matches.
        const QString handman =
            Scalar(QStringLiteral("select max(Handman) from housevisits")).toString();
        QVERIFY(!handman.isEmpty());
        THouseFinderFrm visits;
        Enter(visits, "VisitHandman", handman);
        const TIds byHandman = Expected("Id in (select HouseId from housevisits where Handman=:H)",
                                        {Param("H", handman)});
        QVERIFY(!byHandman.isEmpty());
        QCOMPARE(Found(visits, "全部"), byHandman);
    }

    // The operation opens the dialog, and OK searches with the list's deal type.
    void advancedFindThroughTheDialog() {
        TFinderFactory factory;
        THouseMgr houses;
        OpenLive(houses);
        // The hook types 3 rooms, switches to the second page for the state criterion, and presses
        // OK, all from the event loop.
        factory.onShow = [](THouseFinderFrm& f) {
            Enter(f, "Room", QStringLiteral("3"));
            f.Pages()->setCurrentIndex(1);
            Enter(f, "State", QStringLiteral("有效"));
            f.OkButton()->click();
        };
        // The list's deal type 出售 is applied on top of the dialog's criteria, as the DealType
        // filter in the expected condition shows.
        houses.AdvancedFind(QStringLiteral("出售"));
        const TIds expected = Expected("Room=3 and State='有效' and DealType in ('出售','租售')");
        QVERIFY(!expected.isEmpty());
        QCOMPARE(IdsOf(*houses.DataSet()), expected);

        // Cancel leaves the list; a number that is not one stops the search.
        factory.onShow = [](THouseFinderFrm& f) { f.CancelButton()->click(); };
        houses.AdvancedFind(QStringLiteral("全部"));
        QCOMPARE(IdsOf(*houses.DataSet()), expected);
        factory.onShow = [](THouseFinderFrm& f) {
            // "6O" is not a number, so AdvancedFind throws EOrbelError with the message below, and
            // the list keeps the previous result.
            Enter(f, "AreaFrom", QStringLiteral("6O"));
            f.OkButton()->click();
        };
        try {
            houses.AdvancedFind(QStringLiteral("全部"));
            QFAIL("the search ran");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("\"6O\" 不是有效的数字."));
        }
        QCOMPARE(IdsOf(*houses.DataSet()), expected);
    }

  private:
    // Lists every live house in id order, the content a search then replaces.
    static void OpenLive(THouseMgr& houses) {
        houses.Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
    }
    int m_basement = 0;
    int m_deepBasement = 0;
};

ORBEL_DB_UI_TEST_MAIN(TstHouseFinder)
#include "tst_housefinder.moc"

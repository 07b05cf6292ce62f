/*
 * Tests the house and client detail pages built on a manager: that their boxes follow the current
 * row, that door and certificate numbers and contacts are masked or covered by login, rights and
 * broker, that deal-type edits enable the sale or rent part, and that clicking operator names
 * opens contact cards. Each test starts on a fresh demo database as sa; data-driven cases rewrite
 * the first live row with SetColumn before the manager opens, then log in as the case's operator.
 * Boxes are found by their captions: BoxOf follows a QLabel's buddy to the widget it labels, and
 * TextOf reads that widget whichever of three kinds it is.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "../../core/operations/ScriptedEditors.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "ui/screens/details/ClientContactFra.h"
#include "ui/screens/details/ClientDetailsFra.h"
#include "ui/screens/details/CoverPanel.h"
#include "ui/screens/details/HouseContactFra.h"
#include "ui/screens/details/HouseDealsFra.h"
#include "ui/screens/details/HouseDetailsFra.h"
#include "ui/screens/details/RecordInfoBar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The smallest live Id, which is the row OpenLive makes current first, since it filters the same
// way and orders by Id.
int FirstLive(const QString& table) {
    return Scalar(QStringLiteral("select min(Id) from %1 where abs(IsRecycle)=0").arg(table))
        .toInt();
}

// Writes straight to the database, before a manager opens, so the manager reads the changed value;
// table and column are spliced into the text, the value and Id are bound.
void SetColumn(const QString& table, int id, const QString& column, const QVariant& value) {
    DbConnection().Execute(QStringLiteral("update %1 set %2=:V where Id=:Id").arg(table, column),
                           {Param("V", value), Param("Id", id)});
}

void OpenLive(TRecordSet& set, const QString& table) {
    // Live rows only, ordered by Id, so FirstLive names the first current row.
    set.Open(QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(table));
}

// The widget a caption of the page stands for.
QWidget* BoxOf(QWidget* page, const QString& caption) {
    // Only labels with a buddy count, and the first match wins, so a caption also used as plain
    // text is skipped.
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == caption && label->buddy())
            return label->buddy();
    // qFatal ends the whole run, which is why the function needs no return after it.
    qFatal("no box captioned %s", qPrintable(caption));
}

QString TextOf(QWidget* page, const QString& caption) {
    QWidget* box = BoxOf(page, caption);
    // A memo gives plain text; tests strip carriage returns from stored notes before comparing
    // against it.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        return memo->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(box))
        return label->text();
    // Any box that is neither a memo nor a label is taken as a line edit.
    return qobject_cast<QLineEdit*>(box)->text();
}

// Shows the page in a window of its own and gives `box` the keyboard focus.
void Focus(QWidget* box) {
    // Only a hidden window is shown and activated; an already visible page keeps its window as it
    // is.
    QWidget* window = box->window();
    if (!window->isVisible()) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    box->setFocus(Qt::TabFocusReason);
    // Focus arrives through the event loop, so the check retries until the box has it.
    QTRY_VERIFY(box->hasFocus());
}

} // namespace

class TstDetailPages : public QObject {
    Q_OBJECT
  private slots:
    // Every test gets its own fresh demo database and starts as sa.
    void init() {
        FreshDatabase(TTestContent::Demo);
        LogIn(QStringLiteral("sa"));
    }

    // The door and certificate numbers show as the lists show them: the value
    // where the operator may see it (sa, the broker, right 25 or 4 without a
    // broker), the mask otherwise; an empty value stays empty.
    void secretNumbers_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loginId");
        // Rights are a comma-wrapped list of numbers, such as ",4,25,".
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("broker");
        QTest::addColumn<QString>("shown");
        const QString door = QStringLiteral("2单元501室");
        const QString mask = QStringLiteral("*****");
        QTest::newRow("system user") << door << "sa"
                                     << ""
                                     << "zhangmin" << door;
        QTest::newRow("own house") << door << "liqiang"
                                   << ""
                                   << "liqiang" << door;
        // With a broker set to another operator, even rights 4 and 25 together are expected to
        // give the mask.
        QTest::newRow("other broker's house") << door << "wang"
                                              << ",4,25,"
                                              << "zhangmin" << mask;
        QTest::newRow("no broker, right 25") << door << "wang"
                                             << ",25,"
                                             << "" << door;
        QTest::newRow("no broker, right 4") << door << "wang"
                                            << ",4,"
                                            << "" << door;
        // Right 24 alone does not open the numbers when the house has no broker.
        QTest::newRow("no broker, right 24 only") << door << "wang"
                                                  << ",24,"
                                                  << "" << mask;
        // An empty number stays empty even for sa, so the mask never stands for a missing value.
        QTest::newRow("empty, allowed") << ""
                                        << "sa"
                                        << ""
                                        << "zhangmin"
                                        << "";
    }
    void secretNumbers() {
        QFETCH(QString, stored);
        QFETCH(QString, loginId);
        QFETCH(QString, rights);
        QFETCH(QString, broker);
        QFETCH(QString, shown);
        // The columns are written before the login and before the manager opens, so the page sees
        // them on its first row.
        const int id = FirstLive("house");
        SetColumn("house", id, "DoorNo", stored);
        SetColumn("house", id, "PropNo", stored);
        SetColumn("house", id, "Broker", broker);
        LogIn(loginId, rights);
        THouseMgr houses;
        OpenLive(houses, "house");
        QCOMPARE(houses.CurrentId(), id);
        THouseDetailsFra page(houses, nullptr);
        // The captions must resolve to the very boxes the page exposes.
        QCOMPARE(BoxOf(&page, "保密地址"), page.DoorNoBox());
        QCOMPARE(BoxOf(&page, "产权证号"), page.PropNoBox());
        QCOMPARE(page.DoorNoBox()->text(), shown);
        QCOMPARE(page.PropNoBox()->text(), shown);
        // Focusing the door box must not swap the mask for the value.
        Focus(page.DoorNoBox());
        QCOMPARE(page.DoorNoBox()->text(), shown);
        // The field still holds the stored value; the masking lives only in the box.
        QCOMPARE(houses.DoorNoFld()->AsString(), stored);
    }

    // Every box follows the current house.
    void detailsFollowTheRow() {
        THouseMgr houses;
        OpenLive(houses, "house");
        THouseDetailsFra page(houses, nullptr);
        QCOMPARE(TextOf(&page, "物业名称"), houses.HouseNameFld()->AsString());
        QCOMPARE(page.DoorNoBox()->text(), houses.DoorNoFld()->AsString());

        // After one move every box, including the info bar's operators, must show the new row.
        houses.DataSet()->Next();
        QCOMPARE(page.DoorNoBox()->text(), houses.DoorNoFld()->AsString());
        QCOMPARE(TextOf(&page, "物业名称"), houses.HouseNameFld()->AsString());
        QCOMPARE(TextOf(&page, "面积"), houses.AreaCalcFld()->AsString());
        QCOMPARE(TextOf(&page, "装修情况"), houses.DecorationCalcFld()->AsString());
        QCOMPARE(page.InfoBar()->Broker()->text(), houses.BrokerFld()->AsString());
        QCOMPARE(page.InfoBar()->Billman()->text(), houses.BillmanFld()->AsString());
    }

    // The registering operator and the broker open their contact cards.
    void operatorNamesOpenContactCards() {
        const int id = FirstLive("house");
        // The registering operator and the broker are set to two different logins, so the two
        // cards can be told apart.
        SetColumn("house", id, "Billman", "zhangmin");
        SetColumn("house", id, "Broker", "liqiang");
        TScriptedEditorFactory editors;
        THouseMgr houses;
        OpenLive(houses, "house");
        THouseDetailsFra page(houses, nullptr);
        page.resize(1000, 220);
        page.show();
        // Billman is clicked before Broker, so the loaded cards come in that order.
        QTest::mouseClick(page.InfoBar()->Billman(), Qt::LeftButton);
        QTest::mouseClick(page.InfoBar()->Broker(), Qt::LeftButton);
        QCOMPARE(editors.contact.shown, 2);
        QCOMPARE(editors.contact.loaded[0]["LoginId"].toString(), QStringLiteral("zhangmin"));
        QCOMPARE(editors.contact.loaded[1]["LoginId"].toString(), QStringLiteral("liqiang"));
        // The second card carries a name as well as the login.
        QVERIFY(!editors.contact.loaded[1]["Name"].toString().isEmpty());
    }

    // The sale part is enabled for 出售 and 租售, the rent part for 出租 and 租售.
    void dealTermsByDealType_data() {
        QTest::addColumn<QString>("dealType");
        QTest::addColumn<bool>("sale");
        QTest::addColumn<bool>("rent");
        QTest::newRow("租售") << "租售" << true << true;
        QTest::newRow("出售") << "出售" << true << false;
        QTest::newRow("出租") << "出租" << false << true;
        // An empty deal type enables neither part.
        QTest::newRow("none") << "" << false << false;
    }
    void dealTermsByDealType() {
        QFETCH(QString, dealType);
        QFETCH(bool, sale);
        QFETCH(bool, rent);
        THouseMgr houses;
        OpenLive(houses, "house");
        // The page follows the row as it is edited.
        const QString before = houses.DealTypeFld()->AsString();
        THouseDealsFra page(houses, nullptr);
        houses.DataSet()->Edit();
        // The row is first posted with another value ("x" when the case equals the current one),
        // then with the case's value, so the page sees a change to that value even when the row
        // already held it: a row holding 出售 in the 出售 case goes 出售, x, 出售.
        houses.DealTypeFld()->SetAsString(dealType == before ? QStringLiteral("x") : dealType);
        houses.DataSet()->Post();
        houses.DataSet()->Edit();
        houses.DealTypeFld()->SetAsString(dealType);
        houses.DataSet()->Post();

        QWidget* fund = BoxOf(&page, "售价(万元)");
        QWidget* price = BoxOf(&page, "单价(元/平方)");
        QWidget* rentBox = BoxOf(&page, "租价");
        // The sale part holds five widgets, among them the sale price and unit price boxes.
        QCOMPARE(page.SalePart().size(), 5);
        QVERIFY(page.SalePart().contains(fund) && page.SalePart().contains(price));
        QVERIFY(page.RentPart().contains(rentBox));
        for (QWidget* w : page.SalePart())
            QCOMPARE(w->isEnabled(), sale);
        for (QWidget* w : page.RentPart())
            QCOMPARE(w->isEnabled(), rent);
        // A box outside both parts stays enabled whatever the deal type.
        QVERIFY(BoxOf(&page, "物业费")->isEnabled());
        // Disabled boxes take the page's colour.
        QCOMPARE(fund->palette().color(QPalette::Disabled, QPalette::Base),
                 page.palette().color(QPalette::Window));
        // The memo holds the deal note without its carriage returns.
        QCOMPARE(TextOf(&page, "备注"), houses.DealNoteFld()->AsString().remove(u'\r'));
    }

    // The contact of a house or client is covered unless the operator may see it.
    void contactCovering_data() {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("broker");
        QTest::addColumn<bool>("covered");
        // %1 stands for the side's contact right.
        QTest::newRow("system user") << "sa"
                                     << ""
                                     << "zhangmin" << false;
        QTest::newRow("own record") << "liqiang"
                                    << ""
                                    << "liqiang" << false;
        QTest::newRow("other broker") << "wang"
                                      << ",4,%1,"
                                      << "zhangmin" << true;
        QTest::newRow("no broker, contact right") << "wang"
                                                  << ",%1,"
                                                  << "" << false;
        QTest::newRow("no broker, right 4") << "wang"
                                            << ",4,"
                                            << "" << false;
        // With no broker, right 25 alone is expected to leave the contact covered.
        QTest::newRow("no broker, no right") << "wang"
                                             << ",25,"
                                             << "" << true;
    }
    void contactCovering() {
        QFETCH(QString, loginId);
        QFETCH(QString, rights);
        QFETCH(QString, broker);
        QFETCH(bool, covered);
        // The broker is written on the first live house and client, which OpenLive makes current.
        const int houseId = FirstLive("house");
        const int clientId = FirstLive("client");
        SetColumn("house", houseId, "Broker", broker);
        SetColumn("client", clientId, "Broker", broker);
        THouseMgr houses;
        OpenLive(houses, "house");
        TClientMgr clients;
        OpenLive(clients, "client");

        // The house page takes right 24 in place of %1.
        LogIn(loginId, QString(rights).replace("%1", "24"));
        THouseContactFra housePage(houses, nullptr);
        housePage.resize(900, 200);
        // The house page is shown, so isVisible reflects the cover; the client page below is not,
        // so it is checked with isVisibleTo.
        housePage.show();
        QCOMPARE(housePage.Cover()->Covering(), covered);
        QCOMPARE(BoxOf(&housePage, "联系人")->isVisible(), !covered);
        if (covered)
            QCOMPARE(housePage.Cover()->geometry(), housePage.rect());
        // The cover carries the same text whether it covers or not.
        QCOMPARE(housePage.Cover()->text(), QStringLiteral("对不起，您没有权限查看此信息！"));
        // Under the cover the boxes hold the mask, not the values.
        const QString mask = QStringLiteral("*****");
        QCOMPARE(TextOf(&housePage, "联系电话"), covered ? mask : houses.LinkTelFld()->AsString());

        // The client page takes right 26 in place of %1, under a second login.
        LogIn(loginId, QString(rights).replace("%1", "26"));
        TClientContactFra clientPage(clients, nullptr);
        QCOMPARE(clientPage.Cover()->Covering(), covered);
        QCOMPARE(BoxOf(&clientPage, "身份证号")->isVisibleTo(&clientPage), !covered);
        QCOMPARE(TextOf(&clientPage, "客户姓名"),
                 covered ? mask : clients.LinkmanFld()->AsString());
    }

    // The cover follows the current record; the confidential address shows as
    // the lists show it.
    void contactCoverFollowsTheRow() {
        const int first = FirstLive("house");
        const int second = Scalar("select min(Id) from house where abs(IsRecycle)=0 and Id>:F",
                                  {Param("F", first)})
                               .toInt();
        // The first house belongs to liqiang and the second to zhangmin, with a door number, so a
        // move crosses from an owned record to a foreign one.
        SetColumn("house", first, "Broker", "liqiang");
        SetColumn("house", second, "Broker", "zhangmin");
        SetColumn("house", second, "DoorNo", "3单元");
        // With right 24 and no right over other brokers, only the first house is uncovered.
        LogIn("liqiang", ",24,");
        THouseMgr houses;
        OpenLive(houses, "house");
        THouseContactFra page(houses, nullptr);
        QVERIFY(!page.Cover()->Covering());
        QCOMPARE(TextOf(&page, "保密地址"), houses.DoorNoFld()->AsString());
        houses.DataSet()->Next();
        QCOMPARE(houses.CurrentId(), second);
        QVERIFY(page.Cover()->Covering());
        QCOMPARE(TextOf(&page, "保密地址"), QStringLiteral("*****"));
        // Moving back to the owned house uncovers it again.
        houses.DataSet()->Prior();
        QVERIFY(!page.Cover()->Covering());
    }

    // The client's wishes and the line below them follow the current client.
    void clientDetailsFollowTheRow() {
        TClientMgr clients;
        OpenLive(clients, "client");
        TClientDetailsFra page(clients, nullptr);
        // Two rows are checked, so the page is seen both on opening and after a move.
        for (int step = 0; step < 2; ++step) {
            QCOMPARE(TextOf(&page, "类型"), clients.DealTypeFld()->AsString());
            QCOMPARE(TextOf(&page, "价格"), clients.PriceCalcFld()->AsString());
            QCOMPARE(TextOf(&page, "备注"), clients.NoteFld()->AsString().remove(u'\r'));
            QCOMPARE(page.InfoBar()->Billman()->text(), clients.BillmanFld()->AsString());
            QCOMPARE(TextOf(&page, "编号:"), clients.CodeFld()->AsString());
            // The bill time shows as a date only, in year-month-day form.
            QCOMPARE(TextOf(&page, "委托日期:"),
                     clients.BillTimeFld()->AsDateTime().toString("yyyy-MM-dd"));
            clients.DataSet()->Next();
        }
    }

    // Pages over an empty list show nothing, hide the contacts and enable no terms.
    void pagesOverAnEmptyList() {
        // Even with every right used above, an empty list leaves the contact covered.
        LogIn("wang", ",4,24,25,26,");
        THouseMgr houses;
        // The condition is never true, so the manager has columns but no current record.
        houses.Open("select * from house where 1=2");
        THouseDetailsFra details(houses, nullptr);
        QCOMPARE(TextOf(&details, "物业名称"), QString());
        QCOMPARE(details.DoorNoBox()->text(), QString());
        details.close();
        THouseDealsFra deals(houses, nullptr);
        for (QWidget* w : deals.SalePart() + deals.RentPart())
            QVERIFY(!w->isEnabled());
        THouseContactFra contact(houses, nullptr);
        QVERIFY(contact.Cover()->Covering());
    }
};

ORBEL_DB_UI_TEST_MAIN(TstDetailPages)
#include "tst_detailpages.moc"

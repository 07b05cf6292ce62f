#include "../../core/operations/MgrTestSupport.h"
#include "../../core/records/RecordFixtures.h"
#include "TestDatabase.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/records/MatchMargins.h"
#include "ui/forms/HelpFrm.h"
#include "ui/screens/details/ClientMathGrid.h"
#include "ui/screens/details/HouseMathGrid.h"
#include "ui/screens/details/MatchPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

void Insert(const QString& table, int id, const QString& text) {
    QVariantMap v{
        {"Id", id}, {"IsRecycle", 0}, {"Code", QStringLiteral("%1%2").arg(table[0]).arg(id)}};
    for (const auto& [name, value] : Pairs(text))
        v.insert(name, value);
    InsertRow(table, v);
}

const char* const kWish =
    "Room1=3;Room2=3;Area1=80;Area2=100;Fund1=1000000;Fund2=2000000;District=东区";
const char* const kHouse = "Room=3;BuildArea=90;Fund=150;District=东区";

// One listing page or the other over its own manager, on the first row.
struct TSide {
    std::unique_ptr<THouseMgr> houses;
    std::unique_ptr<TClientMgr> clients;
    std::unique_ptr<TMatchPage> page;
    TzyGridcx* grid = nullptr;

    explicit TSide(bool houseSide) {
        if (houseSide) {
            houses = std::make_unique<THouseMgr>();
            houses->Open("select * from house order by Id");
            auto* g = new TClientMathGrid(*houses, {});
            grid = g;
            page = std::make_unique<TMatchPage>(g);
        } else {
            clients = std::make_unique<TClientMgr>();
            clients->Open("select * from client order by Id");
            auto* g = new THouseMathGrid(*clients, {});
            grid = g;
            page = std::make_unique<TMatchPage>(g);
        }
    }
    // Each row shown as its code and, when shown, the 差异 column.
    QStringList Rows() const {
        const int note = grid->VisibleTitles().indexOf(QStringLiteral("差异"));
        QStringList rows;
        for (int r = 0; r < grid->RowCount(); ++r) {
            const QStringList texts = grid->VisibleTexts(r);
            rows << (note < 0 ? texts[0] : texts[0] + u' ' + texts[note]);
        }
        return rows;
    }
};

} // namespace

class TstMatchPage : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Delivered);
        LogIn(QStringLiteral("sa"));
        // The house page: one listing, clients that want it, nearly want it, and not.
        Insert("house", 1, kHouse);
        Insert("client", 1, kWish);
        Insert("client", 2, "Room1=3;Room2=3;Area1=80;Area2=100;Fund1=1000000;Fund2=1460000");
        Insert("client", 3, "Room1=3;Room2=3;Area1=80;Area2=100;Fund1=100000;Fund2=200000");
        // The client page (for client 1): listings that meet the wish, nearly, and not.
        Insert("house", 2, "Room=3;BuildArea=90;Fund=205;District=东区");
        Insert("house", 3, "Room=3;BuildArea=90;Fund=300;District=东区");
    }

    // The switch lists the near misses after the exact matches with what differs,
    // in a column 差异 after the code; off, the page is as it always was.
    void switchOnBothSides_data() {
        QTest::addColumn<bool>("houseSide");
        QTest::addColumn<QStringList>("exact");
        QTest::addColumn<QStringList>("loose");
        QTest::newRow("匹配客户") << true << QStringList{"c1"}
                                  << QStringList{"c1 完全匹配", "c2 价格高 2.7%"};
        QTest::newRow("匹配房源") << false << QStringList{"h1"}
                                  << QStringList{"h1 完全匹配", "h2 价格高 2.5%"};
    }
    void switchOnBothSides() {
        QFETCH(bool, houseSide);
        QFETCH(QStringList, exact);
        QFETCH(QStringList, loose);
        TSide side(houseSide);
        TMatchPage& page = *side.page;
        QCOMPARE(page.LooseBox()->text(), QStringLiteral("宽松匹配"));
        QVERIFY(!page.LooseBox()->isChecked());
        const QStringList titles = side.grid->VisibleTitles();
        QCOMPARE(side.Rows(), exact);

        page.LooseBox()->setChecked(true);
        QCOMPARE(side.grid->VisibleTitles().value(1), QStringLiteral("差异"));
        QCOMPARE(side.Rows(), loose);
        QCOMPARE(page.MarginsLabel()->text(),
                 QStringLiteral("价格±10%  面积±10%  户型±1室  同区域"));

        page.LooseBox()->setChecked(false);
        QCOMPARE(side.grid->VisibleTitles(), titles);
        QCOMPARE(side.Rows(), exact);
        QCOMPARE(page.MarginsLabel()->text(), QString());
    }

    // The page comes back with the switch as it was left, and takes the margins
    // of the options each time the switch goes on.
    void switchRememberedMarginsRead() {
        {
            TSide side(false);
            side.page->LooseBox()->setChecked(true);
        }
        TSide side(false);
        QVERIFY(side.page->LooseBox()->isChecked());
        QCOMPARE(side.Rows(), (QStringList{"h1 完全匹配", "h2 价格高 2.5%"}));
        TMatchMargins tight;
        tight.PricePercent = 2;
        tight.Save(KeyValues());
        side.page->LooseBox()->setChecked(false);
        side.page->LooseBox()->setChecked(true);
        QCOMPARE(side.Rows(), (QStringList{"h1 完全匹配"}));
        QCOMPARE(side.page->MarginsLabel()->text(),
                 QStringLiteral("价格±2%  面积±10%  户型±1室  同区域"));
        side.page->LooseBox()->setChecked(false);
    }

    // "说明" opens the feature's help page.
    void helpLink() {
        TSide side(true);
        auto* link = side.page->findChild<QLabel*>(QStringLiteral("lblLooseHelp"));
        QVERIFY(link);
        emit link->linkActivated(QStringLiteral("help"));
        THelpFrm* help = THelpFrm::Current();
        QVERIFY(help);
        QCOMPARE(help->Topic(), QStringLiteral("LooseMatch"));
        help->close();
    }
};

ORBEL_DB_UI_TEST_MAIN(TstMatchPage)
#include "tst_matchpage.moc"

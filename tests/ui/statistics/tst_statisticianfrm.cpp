/*
 * Exercises the statistics window through its accessors, seeding a fresh test database with house
 * rows and then checking the pie chart, count grid, topic lists, trend page, PDF output, print
 * dialog and the hook that opens the window. Each test starts from init, which recreates the
 * tables and resets the id counter, so the rows that House adds get ids 1, 2, 3 in order. The
 * helpers read texts back out of the topic list and the pie slices. ClickTopic picks a topic the
 * way a mouse click would. Tests that depend on show events call show before they look at the date
 * ticks.
 */
#include "../../core/records/RecordFixtures.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/statistics/BrokerTallySet.h"
#include "core/statistics/CountSet.h"
#include "ui/app/MainHooks.h"
#include "ui/app/hooks/StatisticsHook.h"
#include "ui/statistics/ChartPrinter.h"
#include "ui/statistics/StatisticianFrm.h"
#include "ui/statistics/TrendFra.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyDateTimePicker.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Next Id that House hands out. init resets it, so each test's rows start from 1.
int g_nextId = 1;

// Copies the given columns, assigns the next Id and parses addTime as "yyyy-MM-dd hh:mm:ss".
// IsRecycle defaults to 0, so a row counts as recycled only when the caller sets it. Example:
// House({{"DealType","出售"}}) as the first row of a test gives Id 1, AddTime 2024-05-10 09:00:00
// and IsRecycle 0.
void House(const QVariantMap& columns,
           const QString& addTime = QStringLiteral("2024-05-10 09:00:00")) {
    QVariantMap values = columns;
    values[QStringLiteral("Id")] = g_nextId++;
    values[QStringLiteral("AddTime")] =
        QDateTime::fromString(addTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!values.contains(QStringLiteral("IsRecycle")))
        values[QStringLiteral("IsRecycle")] = 0;
    InsertRow(QStringLiteral("house"), values);
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Casts every series to QPieSeries, so it is only meant for the pie chart, whose series are pies.
QStringList SliceLabels(QChart* chart) {
    QStringList labels;
    for (QAbstractSeries* s : chart->series()) {
        for (QPieSlice* slice : static_cast<QPieSeries*>(s)->slices())
            labels << slice->label();
    }
    return labels;
}

// Selects a topic and clicks it as the user would.
void ClickTopic(TStatisticianFrm& window, const QString& topic) {
    QListWidget* list = window.TopicList();
    const auto found = list->findItems(topic, Qt::MatchExactly);
    // On a failure QVERIFY2 records it and returns from this helper only, so no click is made for
    // a topic that is not listed.
    QVERIFY2(!found.isEmpty(), qPrintable(topic));
    list->setCurrentItem(found.first());
    const QRect rect = list->visualItemRect(found.first());
    // Item widgets take mouse input through the viewport, so the click goes to the centre of the
    // item's rectangle there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TstStatisticianFrm : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function.
    void init() {
        FreshDatabase(TTestContent::Tables);
        g_nextId = 1;
    }

    // Four rows, one of them recycled. The sale/rent topic shows two slices, and the Cnt footer of
    // 3 shows that the recycled row is left out. Ticked dates are cleared whenever the window is
    // shown.
    void opensOnTheFirstHouseTopicWithDatesUnticked() {
        House({{"DealType", "出售"}});
        House({{"DealType", "出售"}});
        House({{"DealType", "出租"}});
        House({{"DealType", "出租"}, {"IsRecycle", 1}});
        TStatisticianFrm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("统计"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window.ContentBox()->count(), 2);
        QCOMPARE(window.ContentBox()->currentText(), QStringLiteral("房源"));
        QCOMPARE(Items(window.TopicList()), window.CountSet()->Topics(TCountSet::kHouses));
        QCOMPARE(window.TopicList()->currentRow(), 0);
        QCOMPARE(window.PieChart()->title(), QStringLiteral("房源 . 租售"));
        QCOMPARE(SliceLabels(window.PieChart()).size(), 2);
        QVERIFY(SliceLabels(window.PieChart()).contains(QStringLiteral("出售 (2)")));
        QCOMPARE(window.CountGrid()->FooterText("Cnt"), QStringLiteral("3"));
        QCOMPARE(window.Pages()->tabText(0), QStringLiteral("图解式"));
        QCOMPARE(window.Pages()->tabText(1), QStringLiteral("列表式"));
        QCOMPARE(window.Pages()->tabText(2), QStringLiteral("趋势"));
        QCOMPARE(window.CountGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);

        // Ticked before the first show, so the checks below prove that showing unticks them.
        window.FromDate()->SetChecked(true);
        window.ToDate()->SetChecked(true);
        window.show();
        QVERIFY(!window.FromDate()->Checked());
        QVERIFY(!window.ToDate()->Checked());
        window.hide();
        // A second show after hide clears the tick again, so the reset happens on every show and
        // not only the first.
        window.ToDate()->SetChecked(true);
        window.show();
        QVERIFY(!window.ToDate()->Checked());
    }

    // Index 1 of the content box swaps in the five client topics. Index 0 brings back the eight
    // house topics.
    void clientSelectorReplacesTopics() {
        TStatisticianFrm window;
        window.ContentBox()->setCurrentIndex(1);
        QCOMPARE(Items(window.TopicList()),
                 QStringList({"来源", "状态", "登记人", "经纪人", "类型"}));
        // Nothing selected: a click counts nothing and the pie stays.
        QCOMPARE(window.TopicList()->currentItem(), nullptr);
        // With no current item, the call leaves the house pie that was built at construction.
        window.TopicClick();
        QCOMPARE(window.PieChart()->title(), QStringLiteral("房源 . 租售"));
        ClickTopic(window, "类型");
        QCOMPARE(window.PieChart()->title(), QStringLiteral("客户 . 类型"));
        window.ContentBox()->setCurrentIndex(0);
        QCOMPARE(window.TopicList()->count(), 8);
    }

    // With both days set to 2024-05-31, the rows at 08:00 and 23:59:59 that day are counted. The
    // rows at 2024-05-30 12:00 and 2024-06-01 00:00:00 are not. So the to day covers its whole day
    // and excludes the next midnight.
    void clickCountsWithTickedDays() {
        House({{"State", "正常"}}, "2024-05-30 12:00:00");
        House({{"State", "正常"}}, "2024-05-31 23:59:59");
        House({{"State", "已售"}}, "2024-06-01 00:00:00");
        // A null string value, which the pie labels as "(未填)".
        House({{"State", QVariant(QMetaType::fromType<QString>())}}, "2024-05-31 08:00:00");
        TStatisticianFrm window;
        window.show();
        window.ToDate()->SetChecked(true);
        window.ToDate()->SetAsDate(QDate(2024, 5, 31));
        window.FromDate()->SetChecked(true);
        window.FromDate()->SetAsDate(QDate(2024, 5, 31));
        ClickTopic(window, "状态");
        QCOMPARE(window.PieChart()->title(), QStringLiteral("房源 . 状态"));
        QStringList labels = SliceLabels(window.PieChart());
        labels.sort();
        QCOMPARE(labels, QStringList({"(未填) (1)", "正常 (1)"}));
        QCOMPARE(window.CountGrid()->FooterText("Cnt"), QStringLiteral("2"));
        QCOMPARE(window.CountGrid()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("状态"));

        // A from day after the to day: an empty pie and a total of 0.
        window.FromDate()->SetAsDate(QDate(2024, 6, 2));
        // Clicking the same topic again recounts with the new dates.
        ClickTopic(window, "状态");
        QVERIFY(SliceLabels(window.PieChart()).isEmpty());
        QCOMPARE(window.CountSet()->Total(), 0);
        QCOMPARE(window.CountGrid()->FooterText("Cnt"), QStringLiteral("0"));
    }

    // District d+1 gets (d % 7)+1 rows, for example 第1区 1, 第7区 7 and 第8区 1. The pie folds the
    // groups beyond its limit into a trailing 其它 slice of at most 12, while the grid keeps all 40
    // groups.
    void fortyDistrictsStayReadable() {
        for (int d = 0; d < 40; ++d) {
            for (int n = 0; n <= d % 7; ++n)
                House({{"District", QStringLiteral("第%1区").arg(d + 1)}});
        }
        TStatisticianFrm window;
        ClickTopic(window, "区域");
        const QStringList labels = SliceLabels(window.PieChart());
        QVERIFY(labels.size() <= 12);
        QVERIFY(labels.last().startsWith(QStringLiteral("其它 (")));
        QCOMPARE(window.CountSet()->DataSet()->RecordCount(), 40); // the list keeps every group
        // The slice values, folded slice included, must still add up to the count total.
        qreal sum = 0;
        for (QPieSlice* slice :
             static_cast<QPieSeries*>(window.PieChart()->series().first())->slices())
            sum += slice->value();
        QCOMPARE(qint64(sum), window.CountSet()->Total());
    }

    // Dropping the house table after construction makes the next count fail. The error is shown as
    // a message, and both the pie and the grid end up empty.
    void failingCountShowsAndEmpties() {
        House({{"State", "正常"}});
        TStatisticianFrm window;
        DbConnection().Execute("drop table house");
        TScriptedMessenger messages;
        ClickTopic(window, "状态");
        QVERIFY(messages.Last().contains(QStringLiteral("SQL语句错误")));
        QVERIFY(SliceLabels(window.PieChart()).isEmpty());
        QCOMPARE(window.CountGrid()->FooterText("Cnt"), QStringLiteral("0"));
    }

    // Today is fixed at 2024-03-15, so the twelve months run from 2023-04 to 2024-03. The rows at
    // 2023-12-31 23:59:59 and 2024-01-01 00:00:00 land in separate months. The deal signed on
    // 2024-02-29 shows in the last count of 2024-02.
    void trendPageCountsMonthsAndBrokers() {
        House({{"Broker", "li"}}, "2023-12-31 23:59:59");
        House({{"Broker", "li"}}, "2024-01-01 00:00:00");
        House({{"Broker", "wang"}}, "2024-03-15 18:00:00");
        House({{"Broker", "wang"}}, "2023-03-31 18:00:00"); // before the twelve months
        InsertRow("deals", {{"Id", 1},
                            {"HouseId", 2},
                            {"SignDate", QDateTime(QDate(2024, 2, 29), QTime(9, 0))},
                            {"Handman", "wang"}});
        TStatisticianFrm window;
        // Set before the trend page becomes current, so the months do not depend on the clock.
        window.TrendPage()->SetToday(QDate(2024, 3, 15));
        window.Pages()->setCurrentIndex(TStatisticianFrm::kTrendPage);
        const QList<TMonthCount> months = window.TrendPage()->MonthCounts();
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.first().month, QStringLiteral("2023-04"));
        QCOMPARE(months[8], (TMonthCount{"2023-12", 1, 0, 0}));
        QCOMPARE(months[9], (TMonthCount{"2024-01", 1, 0, 0}));
        QCOMPARE(months[10], (TMonthCount{"2024-02", 0, 0, 1}));
        QCOMPARE(months[11], (TMonthCount{"2024-03", 1, 0, 0}));
        auto* bars = static_cast<QBarSeries*>(window.TrendPage()->Chart()->series().first());
        QCOMPARE(bars->barSets().size(), 3);
        QCOMPARE(bars->barSets()[0]->label(), QStringLiteral("新增房源"));
        QCOMPARE(bars->barSets()[0]->count(), 12);
        TzyDBGrid* grid = window.TrendPage()->BrokerGrid();
        // Two broker rows, li and wang. Houses is 3 because wang's 2023-03-31 row falls before the
        // twelve months.
        QCOMPARE(grid->DataSet()->RecordCount(), 2);
        QCOMPARE(grid->FooterText("Houses"), QStringLiteral("3"));
        QCOMPARE(grid->FooterText("Deals"), QStringLiteral("1"));
        QVERIFY(grid->ActionExport() != nullptr);

        // Ticked days take the place of the last twelve months.
        window.FromDate()->SetAsDate(QDate(2024, 1, 1));
        window.ToDate()->SetAsDate(QDate(2024, 1, 31));
        QCOMPARE(window.TrendPage()->MonthCounts().size(), 1);
        QCOMPARE(window.TrendPage()->MonthCounts().first(), (TMonthCount{"2024-01", 1, 0, 0}));
        QCOMPARE(grid->FooterText("Houses"), QStringLiteral("1"));
    }

    // The pie is saved as a PDF. A path inside a missing directory must fail with an error text.
    // The text check needs pdftotext and is skipped when it is not on the path.
    void chartToPdf() {
        House({{"DealType", "出售"}});
        TStatisticianFrm window;
        window.resize(760, 520);
        window.show();
        QTemporaryDir dir;
        const QString file = dir.filePath("pie.pdf");
        QString error;
        QVERIFY(SaveChartPdf(window.CurrentChart(), file, &error));
        QVERIFY(QFileInfo(file).size() > 1000);
        QVERIFY(!SaveChartPdf(window.CurrentChart(), dir.filePath("no/such/dir/x.pdf"), &error));
        QVERIFY(error.contains(QStringLiteral("无法写入文件")));
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess p;
        p.start(pdftotext, {file, "-"});
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("房源 . 租售")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("出售 (1)")), qPrintable(text));
    }

    // The print dialog runs modally inside the click. The zero-delay timer fires within the
    // dialog's event loop, records its type and title, then rejects it so the click can return.
    void printOffersThePrintDialog() {
        TStatisticianFrm window;
        window.show();
        QString title;
        bool printDialog = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
            if (modal) {
                title = modal->windowTitle();
                // Without this reject the modal loop would never end and the test would hang.
                static_cast<QDialog*>(modal)->reject();
            }
        });
        QTest::mouseClick(window.findChild<QPushButton*>("btnPrint1"), Qt::LeftButton);
        QVERIFY(printDialog);
        QCOMPARE(title, QStringLiteral("打印"));
    }

    // Clearing the hook first shows that InstallStatistics is what sets it. The window must open
    // as a child of main, centred within 4 pixels, and be deleted once it is closed.
    void hookOpensAWindowFreedOnClose() {
        TMainHooks::Statistics = nullptr;
        InstallStatistics();
        QVERIFY(bool(TMainHooks::Statistics));
        QWidget main;
        main.resize(1000, 700);
        main.show();
        TMainHooks::Statistics(&main);
        auto* window = main.findChild<TStatisticianFrm*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        const QPoint offset = window->frameGeometry().center() - main.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        QPointer<TStatisticianFrm> guard(window);
        window->close();
        // Deletion can happen later in the event loop, so QTRY_VERIFY keeps processing events
        // until the guard turns null.
        QTRY_VERIFY(guard.isNull());
    }
};

ORBEL_DB_UI_TEST_MAIN(TstStatisticianFrm)
#include "tst_statisticianfrm.moc"

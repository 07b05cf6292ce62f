/*
 * Builds the trend page: a bar chart of monthly counts above a broker grid, whose Houses, Visits
 * and Deals columns are summed, and an export button. Refresh turns the two dates into a range
 * with TMonthTrend::Range, counts the months, and has TBrokerTallySet tally the brokers over the
 * same range. DrawMonths then redraws the chart from m_months, while the grid follows the tally
 * set's dataset. A failing query clears both and shows the error's message.
 */
#include "ui/statistics/TrendFra.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/statistics/BrokerTallySet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// "2024-01" as the axis shows it: the month alone (the axis title gives the years).
QString MonthLabel(const QString& month) {
    // mid(5) skips the year and the dash, and toInt drops a leading zero.
    return QStringLiteral("%1月").arg(month.mid(5).toInt());
}

// "2024年1月" for "2024-01".
QString MonthTitle(const QString& month) {
    return QStringLiteral("%1年%2月").arg(month.left(4)).arg(month.mid(5).toInt());
}

} // namespace

// Every child is created in the initialiser list, because chartTrend1 needs m_chart and the grid
// needs the tally set's dataset.
TTrendFra::TTrendFra(QWidget* parent)
    : QWidget(parent), m_brokers(std::make_unique<TBrokerTallySet>()), m_chart(new QChart),
      chartTrend1(new QChartView(m_chart)), lblBrokers1(new QLabel), m_grid(new TzyDBGrid),
      btnExport1(new QPushButton(QStringLiteral("导出"))) {
    setObjectName(QStringLiteral("TrendFra"));
    chartTrend1->setObjectName(QStringLiteral("chartTrend1"));
    chartTrend1->setRenderHint(QPainter::Antialiasing);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    QFont title = m_chart->titleFont();
    title.setPointSize(11);
    title.setBold(true);
    m_chart->setTitleFont(title);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    lblBrokers1->setObjectName(QStringLiteral("lblBrokers1"));
    m_grid->setObjectName(QStringLiteral("grdBrokers1"));
    m_grid->SetDataSet(m_brokers->DataSet());
    for (const char* field : {"Houses", "Visits", "Deals"})
        m_grid->SumFooter(QLatin1String(field));
    btnExport1->setObjectName(QStringLiteral("btnExport1"));
    btnExport1->setToolTip(QStringLiteral("导出经纪人业绩表"));
    ConnectGuarded(btnExport1, &QPushButton::clicked, this,
                   [this] { m_grid->PopupButtonClick(btnExport1); });

    auto* gridHeader = new QHBoxLayout;
    gridHeader->addWidget(lblBrokers1, 1);
    gridHeader->addWidget(btnExport1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(chartTrend1, 3);
    layout->addLayout(gridHeader);
    layout->addWidget(m_grid, 2);
}

TTrendFra::~TTrendFra() = default;

void TTrendFra::Refresh(const QDate& from, const QDate& to) {
    // When SetToday has fixed a date, that date is used; otherwise the server's date is read on
    // each refresh, so the range follows the database clock, not the local one.
    const QDate today = m_today.isValid() ? m_today : DbConnection().ServerNow().date();
    m_range = TMonthTrend::Range(from, to, today);
    // The label shows the resolved range. It is set before the queries, so it is correct even when
    // they fail.
    lblBrokers1->setText(QStringLiteral("经纪人业绩 (%1 至 %2)")
                             .arg(m_range.from.toString(QStringLiteral("yyyy-MM-dd")),
                                  m_range.to.toString(QStringLiteral("yyyy-MM-dd"))));
    // Only EOrbelError is caught here; any other exception goes on to the caller.
    try {
        m_months = TMonthTrend().Count(m_range.from, m_range.to);
        m_brokers->Tally(m_range.from, m_range.to);
    } catch (const EOrbelError& e) {
        Clear();
        // When the message is empty, the page is cleared without a notice.
        if (!e.Message().isEmpty())
            ShowInfo(e.Message());
        return;
    }
    DrawMonths();
}

void TTrendFra::Clear() {
    m_months.clear();
    m_brokers->Close();
    DrawMonths();
}

void TTrendFra::DrawMonths() {
    // Series and axes are rebuilt every time, since each addAxis adds another axis and old axes
    // would pile up beside the new ones.
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes())
        m_chart->removeAxis(axis);
    QString title = QStringLiteral("每月新增房源、客户及成交");
    if (!m_months.isEmpty())
        title += QStringLiteral(" (%1 至 %2)")
                     .arg(MonthTitle(m_months.first().month), MonthTitle(m_months.last().month));
    m_chart->setTitle(title);
    auto* houses = new QBarSet(QStringLiteral("新增房源"));
    auto* clients = new QBarSet(QStringLiteral("新增客户"));
    auto* deals = new QBarSet(QStringLiteral("成交"));
    QStringList labels;
    int top = 0;
    for (const TMonthCount& m : m_months) {
        *houses << m.houses;
        *clients << m.clients;
        *deals << m.deals;
        labels << MonthLabel(m.month);
        // Tracks the highest of the three counts over all months, for the value axis.
        top = std::max({top, m.houses, m.clients, m.deals});
    }
    auto* series = new QBarSeries;
    series->append({houses, clients, deals});
    m_chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(labels);
    m_chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* counts = new QValueAxis;
    counts->setLabelFormat(QStringLiteral("%d"));
    // The upper bound is at least 4, so an empty or all-zero chart still has a range. A top of 2
    // gives 0..4, and applyNiceNumbers then rounds the ends.
    counts->setRange(0, std::max(top, 4));
    counts->applyNiceNumbers();
    m_chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
}

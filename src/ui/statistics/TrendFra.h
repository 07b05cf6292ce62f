#pragma once

#include "core/statistics/MonthTrend.h"

#include <QDate>
#include <QWidget>

#include <memory>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class TBrokerTallySet;
class TzyDBGrid;

// The agency's trend page of the statistics window: a bar chart of the listings
// and clients entered and the deals signed per month, and a grid of what each
// broker did in the same days.
class TTrendFra : public QWidget {
    Q_OBJECT
  public:
    explicit TTrendFra(QWidget* parent = nullptr);
    ~TTrendFra() override;

    // Counts the days given (see TMonthTrend::Range: the last twelve months when
    // neither is ticked) and redraws the chart and the grid. A failing query is
    // shown and leaves the page empty.
    void Refresh(const QDate& from, const QDate& to);
    // The day "today" stands for; the database's date when invalid (the default).
    void SetToday(const QDate& today) { m_today = today; }

    QChart* Chart() const { return m_chart; }
    TzyDBGrid* BrokerGrid() const { return m_grid; }
    TBrokerTallySet* BrokerSet() const { return m_brokers.get(); }
    const QList<TMonthCount>& MonthCounts() const { return m_months; }
    TMonthTrend::TRange Range() const { return m_range; }

  private:
    void DrawMonths();
    void Clear();

    std::unique_ptr<TBrokerTallySet> m_brokers;
    QList<TMonthCount> m_months;
    TMonthTrend::TRange m_range;
    QDate m_today;
    QChart* m_chart;
    QChartView* chartTrend1;
    QLabel* lblBrokers1;
    TzyDBGrid* m_grid;
    QPushButton* btnExport1;
};

#pragma once

#include "ui/forms/aFrm.h"

#include <memory>

class QChart;
class QChartView;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class TContactTallyFra;
class TCountSet;
class TTrendFra;
class TzyDateTimePicker;
class TzyDBGrid;

// The statistics window "统计": live listings or clients counted by a topic,
// optionally only those entered between two ticked days, shown as a pie chart
// and as a list with its total; a third page shows the agency's trend per month
// and per broker over the same days; for sa and the holders of right 31 a
// fourth page counts the contacts each operator saw per day. It stays above the
// other windows.
class TStatisticianFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TStatisticianFrm(QWidget* parent = nullptr);
    ~TStatisticianFrm() override;

    // Page numbers of the page control.
    enum TPage { kPiePage = 0, kListPage = 1, kTrendPage = 2, kContactPage = 3 };

    TCountSet* CountSet() const { return m_counts.get(); }
    QComboBox* ContentBox() const { return cbContent1; }
    QListWidget* TopicList() const { return lbTopics1; }
    TzyDateTimePicker* FromDate() const { return dtFrom1; }
    TzyDateTimePicker* ToDate() const { return dtTo1; }
    QTabWidget* Pages() const { return pcPages1; }
    QChart* PieChart() const { return m_pie; }
    TzyDBGrid* CountGrid() const { return grdCount1; }
    TTrendFra* TrendPage() const { return m_trend; }
    // The contact page; nullptr for an operator who may not see it.
    TContactTallyFra* ContactPage() const { return m_contacts; }

    // Refills the topic list for the selector's entry.
    void ContentChange();
    // Counts the selected topic over the ticked days and redraws pie and list;
    // nothing happens when no topic is selected.
    void TopicClick();
    // The chart of the page shown (the pie for the list page).
    QChart* CurrentChart() const;
    void PrintClick();
    void PdfClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    QLayout* CreateTopRow();
    void DrawPie();
    void ClearCounts();
    void DatesChanged();
    void PageChanged(int page);
    void CenterOnMainWindow();

    std::unique_ptr<TCountSet> m_counts;
    QComboBox* cbContent1;
    QListWidget* lbTopics1;
    TzyDateTimePicker* dtFrom1;
    TzyDateTimePicker* dtTo1;
    QTabWidget* pcPages1;
    QChart* m_pie;
    QChartView* chartPie1;
    TzyDBGrid* grdCount1;
    TTrendFra* m_trend;
    TContactTallyFra* m_contacts = nullptr;
    QPushButton* btnPrint1;
    QPushButton* btnPdf1;
    QPushButton* btnClose1;
    QPushButton* btnHelp1;
};

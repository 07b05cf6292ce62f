/*
 * Builds the statistics window and drives its pages from one top row: a content selector, two
 * optional dates, and print, PDF, close and help buttons. The selector fills the topic list
 * through TCountSet::ListTopics. Clicking a topic has TCountSet count over the dates; DrawPie then
 * turns the count set's dataset into pie slices, and the list page shows the same dataset in a
 * grid. Date changes and page switches refresh only the trend or contact page while it is shown,
 * each through its own Refresh. Print and PDF act on CurrentChart, so on the list page they print
 * the pie.
 */
#include "ui/statistics/StatisticianFrm.h"

#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "core/statistics/CountSet.h"
#include "core/statistics/PieSlices.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/statistics/ChartPrinter.h"
#include "ui/statistics/ContactTallyFra.h"
#include "ui/statistics/TrendFra.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyDateTimePicker.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Builds one of the two range pickers. Its checkbox lets a day be left out, and both the
// constructor and showEvent start both pickers unticked.
TzyDateTimePicker* DatePicker(const QString& name) {
    auto* picker = new TzyDateTimePicker;
    picker->setObjectName(name);
    picker->SetShowCheckbox(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    picker->setMinimumWidth(120);
    return picker;
}

// Up to this many slices are labelled on the pie alone.
constexpr int kLabelledSlices = 6;

// Clearly different colours for neighbouring slices; grey for "其它".
QColor SliceColor(qsizetype index, bool other) {
    // There are twelve colours, handed out in slice order; index 12 wraps back to the first
    // colour.
    static const QColor palette[] = {
        QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b), QColor(0xe1, 0x57, 0x59),
        QColor(0x76, 0xb7, 0xb2), QColor(0x59, 0xa1, 0x4f), QColor(0xed, 0xc9, 0x48),
        QColor(0xb0, 0x7a, 0xa1), QColor(0xff, 0x9d, 0xa7), QColor(0x9c, 0x75, 0x5f),
        QColor(0x2f, 0x4b, 0x7c), QColor(0x8c, 0xd1, 0x7d), QColor(0xd3, 0x72, 0x95)};
    // The merged slice is grey wherever it falls, so it never uses a palette colour.
    if (other)
        return QColor(0xba, 0xb0, 0xac);
    // std::size gives the palette length, so the modulo keeps any slice index in range.
    return palette[index % std::size(palette)];
}

QPushButton* Button(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setMinimumSize(75, 25);
    return button;
}

} // namespace

// The count set and m_pie are created before CreateControls runs, because the grid binds to the
// count set's dataset and the chart view wraps m_pie.
TStatisticianFrm::TStatisticianFrm(QWidget* parent)
    : TaFrm(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_counts(std::make_unique<TCountSet>()),
      m_pie(new QChart) {
    setObjectName(QStringLiteral("StatisticianFrm"));
    setWindowTitle(QStringLiteral("统计"));
    SetPlaceOnShow(false);
    CreateControls();
    resize(780, 600);

    // Entries 0 and 1 are the content index that ListTopics and CountBy receive.
    cbContent1->addItems({QStringLiteral("房源"), QStringLiteral("客户")});
    cbContent1->setCurrentIndex(0);
    // The selector's signal is connected only on the next line, so this direct call is what fills
    // the topic list the first time.
    ContentChange();
    ConnectGuarded(cbContent1, &QComboBox::currentIndexChanged, this, [this] { ContentChange(); });
    // Both pickers hold today's date but start unticked.
    const QDate today = QDate::currentDate();
    dtFrom1->SetAsDate(today);
    dtTo1->SetAsDate(today);
    dtFrom1->SetChecked(false);
    dtTo1->SetChecked(false);
    // The first topic is counted at once so the window does not open on an empty pie; it runs
    // through RunGuarded like the connected slots.
    if (lbTopics1->count() > 0) {
        lbTopics1->setCurrentRow(0);
        RunGuarded([this] { TopicClick(); });
    }
    // These are connected after the initial SetAsDate and SetChecked calls, so setting the pickers
    // up above triggers no refresh.
    for (TzyDateTimePicker* picker : {dtFrom1, dtTo1}) {
        ConnectGuarded(picker, &TzyDateTimePicker::CheckedChanged, this,
                       [this] { DatesChanged(); });
        // Ticking a box and changing a day both call DatesChanged. Neither recounts the pie; the
        // pie reads the dates at the next topic click.
        ConnectGuarded(picker, &QDateTimeEdit::dateChanged, this, [this] { DatesChanged(); });
    }
}

TStatisticianFrm::~TStatisticianFrm() = default;

void TStatisticianFrm::CreateControls() {
    lbTopics1 = new QListWidget;
    lbTopics1->setObjectName(QStringLiteral("lbTopics1"));
    lbTopics1->setFixedWidth(110);
    // Both a click and keyboard activation count the topic.
    ConnectGuarded(lbTopics1, &QListWidget::itemClicked, this, [this] { TopicClick(); });
    ConnectGuarded(lbTopics1, &QListWidget::itemActivated, this, [this] { TopicClick(); });

    chartPie1 = new QChartView(m_pie);
    chartPie1->setObjectName(QStringLiteral("chartPie1"));
    chartPie1->setRenderHint(QPainter::Antialiasing);
    QFont title = m_pie->titleFont();
    title.setPointSize(11);
    title.setBold(true);
    m_pie->setTitleFont(title);
    // The legend starts hidden. DrawPie shows it, on the right, only when there are too many
    // slices to label them all.
    m_pie->legend()->hide();
    m_pie->legend()->setAlignment(Qt::AlignRight);
    m_pie->setAnimationOptions(QChart::NoAnimation);
    grdCount1 = new TzyDBGrid;
    grdCount1->setObjectName(QStringLiteral("grdCount1"));
    grdCount1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCount1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid shows the count set's dataset, and its footer sums the Cnt column.
    grdCount1->SetDataSet(m_counts->DataSet());
    grdCount1->SumFooter(QStringLiteral("Cnt"));
    m_trend = new TTrendFra;
    pcPages1 = new QTabWidget;
    pcPages1->setObjectName(QStringLiteral("pcPages1"));
    // The tab order must match TPage: pie 0, list 1, trend 2, contact 3.
    pcPages1->addTab(chartPie1, QStringLiteral("图解式"));
    pcPages1->addTab(grdCount1, QStringLiteral("列表式"));
    pcPages1->addTab(m_trend, QStringLiteral("趋势"));
    // The fourth tab exists only with rtContactLog. Without it m_contacts stays nullptr and tab
    // index kContactPage never occurs.
    if (CurrentOperator().HasRight(rtContactLog)) {
        m_contacts = new TContactTallyFra;
        pcPages1->addTab(m_contacts, QStringLiteral("联系方式查看"));
    }
    ConnectGuarded(pcPages1, &QTabWidget::currentChanged, this, &TStatisticianFrm::PageChanged);

    auto* body = new QHBoxLayout;
    body->addWidget(lbTopics1);
    body->addWidget(pcPages1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CreateTopRow());
    layout->addLayout(body, 1);
}

// Creates the top-row controls as well as laying them out, so it must run before the constructor
// touches cbContent1 or the pickers.
QLayout* TStatisticianFrm::CreateTopRow() {
    cbContent1 = new QComboBox;
    cbContent1->setObjectName(QStringLiteral("cbContent1"));
    dtFrom1 = DatePicker(QStringLiteral("dtFrom1"));
    dtTo1 = DatePicker(QStringLiteral("dtTo1"));
    btnPrint1 = Button(QStringLiteral("btnPrint1"), QStringLiteral("打印"));
    btnPdf1 = Button(QStringLiteral("btnPdf1"), QStringLiteral("存为PDF"));
    btnClose1 = Button(QStringLiteral("btnClose1"), QStringLiteral("关闭"));
    btnHelp1 = Button(QStringLiteral("btnHelp1"), QStringLiteral("帮助"));
    ConnectGuarded(btnPrint1, &QPushButton::clicked, this, [this] { PrintClick(); });
    ConnectGuarded(btnPdf1, &QPushButton::clicked, this, [this] { PdfClick(); });
    ConnectGuarded(btnClose1, &QPushButton::clicked, this, &QWidget::close);
    ConnectGuarded(btnHelp1, &QPushButton::clicked, this, [this] { ShowHelp(); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("内容")));
    row->addWidget(cbContent1);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("日期")));
    row->addWidget(dtFrom1);
    row->addWidget(new QLabel(QStringLiteral("至")));
    row->addWidget(dtTo1);
    row->addStretch(1);
    for (QPushButton* button : {btnPrint1, btnPdf1, btnClose1, btnHelp1})
        row->addWidget(button);
    return row;
}

// Clearing the list drops the selection. The pie and grid keep the previous counts until a topic
// is clicked again.
void TStatisticianFrm::ContentChange() {
    QStringList topics;
    m_counts->ListTopics(cbContent1->currentIndex(), topics);
    lbTopics1->clear();
    lbTopics1->addItems(topics);
}

void TStatisticianFrm::TopicClick() {
    // The entry must be both current and selected, because a current row can exist without a
    // selection, for instance after the user deselects it.
    const QListWidgetItem* item = lbTopics1->currentItem();
    if (!item || !item->isSelected())
        return;
    // If counting fails, the old results are closed and the pie emptied before the exception goes
    // on, so no earlier counts stay on screen.
    try {
        m_counts->CountBy(cbContent1->currentIndex(), item->text(), dtFrom1->AsDate(),
                          dtTo1->AsDate());
    } catch (...) {
        ClearCounts();
        throw;
    }
    // The item column is titled after the topic.
    grdCount1->DefaultColumns();
    DrawPie();
    // The title, for example the selector text, " . " and the topic, also becomes the PDF file
    // name in PdfClick.
    m_pie->setTitle(cbContent1->currentText() + QStringLiteral(" . ") + item->text());
}

void TStatisticianFrm::ClearCounts() {
    m_counts->Close();
    DrawPie();
}

// Rebuilds the pie from scratch. The old series is removed, and each row of the count set becomes
// one group that PieSlices turns into the slices drawn. When the dataset is closed there are no
// groups, and an empty series is added.
void TStatisticianFrm::DrawPie() {
    m_pie->removeAllSeries();
    QList<TPieSlice> groups;
    TDataSet* ds = m_counts->DataSet();
    if (ds->Active()) {
        const int item = m_counts->ItemField()->Index();
        const int count = m_counts->CountField()->Index();
        for (int row = 0; row < ds->RecordCount(); ++row)
            groups << TPieSlice{ds->ValueAt(row, item).toString(),
                                ds->ValueAt(row, count).toLongLong()};
    }
    auto* series = new QPieSeries;
    const QList<TPieSlice> slices = PieSlices(groups);
    qint64 total = 0;
    for (const TPieSlice& s : slices)
        total += s.value;
    // Many slices are named in a legend beside the pie, and only the wide ones
    // carry their label as well, so that no two labels run into each other.
    const bool legend = slices.size() > kLabelledSlices;
    for (qsizetype i = 0; i < slices.size(); ++i) {
        const TPieSlice& s = slices[i];
        QPieSlice* slice =
            series->append(QStringLiteral("%1 (%2)").arg(s.label).arg(s.value), qreal(s.value));
        // With the legend on, a slice is labelled only if it holds at least a tenth of the total.
        // With a total of 200, a slice of 20 is labelled (200 ≥ 200) and one of 19 is not (190 <
        // 200). With six slices or fewer, every slice is labelled.
        slice->setLabelVisible(!legend || s.value * 10 >= total);
        slice->setColor(SliceColor(i, s.label == QString::fromUtf16(kOtherSlice)));
        slice->setBorderColor(Qt::white);
    }
    m_pie->legend()->setVisible(legend);
    // The pie fills 0.62 of the plot area, which leaves room around it for the labels.
    series->setPieSize(0.62);
    m_pie->addSeries(series);
}

// Refreshes only the page on screen. A hidden page is refreshed by PageChanged when it is shown,
// so it always shows the dates picked at that moment.
void TStatisticianFrm::DatesChanged() {
    if (pcPages1->currentIndex() == kTrendPage)
        RunGuarded([this] { m_trend->Refresh(dtFrom1->AsDate(), dtTo1->AsDate()); });
    else if (m_contacts && pcPages1->currentIndex() == kContactPage)
        RunGuarded([this] { m_contacts->Refresh(dtFrom1->AsDate(), dtTo1->AsDate()); });
}

// The contact page has no chart to print.
void TStatisticianFrm::PageChanged(int page) {
    // Print and PDF are disabled only on the contact page; on the list page they act on the pie.
    btnPrint1->setEnabled(page != kContactPage);
    btnPdf1->setEnabled(page != kContactPage);
    // The trend and contact pages are refreshed on entry, because DatesChanged skipped them while
    // they were hidden.
    if (page == kTrendPage || page == kContactPage)
        DatesChanged();
}

QChart* TStatisticianFrm::CurrentChart() const {
    // The pie is returned for every page but the trend page.
    return pcPages1->currentIndex() == kTrendPage ? m_trend->Chart() : m_pie;
}

void TStatisticianFrm::PrintClick() {
    PrintChart(CurrentChart(), this);
}

void TStatisticianFrm::PdfClick() {
    // The file name offered is the chart's title plus ".pdf".
    ExportChartPdf(CurrentChart(), this, CurrentChart()->title() + QStringLiteral(".pdf"));
}

void TStatisticianFrm::showEvent(QShowEvent* event) {
    // The date boxes are unticked again each time the window is shown.
    dtFrom1->SetChecked(false);
    dtTo1->SetChecked(false);
    TaFrm::showEvent(event);
    // SetPlaceOnShow(false) in the constructor leaves placement to this call, which runs after the
    // base handler.
    CenterOnMainWindow();
}

// Centres the window on its parent's top-level window, or else on its screen's available area.
// With neither, the rectangle is invalid and the window stays where it is.
void TStatisticianFrm::CenterOnMainWindow() {
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        main ? main->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (!area.isValid())
        return;
    QRect frame = frameGeometry();
    // The frame geometry is used, so the title bar is counted when the window is centred.
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

/*
 * Builds the contact page of the statistics window: a caption and an export button above a grid
 * bound to an owned TContactTallySet. Refresh works out the day range, writes it into the caption
 * and has the set tally it. The delegate marks the rows the set reports as over the limit, and it
 * keeps a reference to the set, so the destructor orders their teardown.
 */
#include "ui/statistics/ContactTallyFra.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/statistics/ContactTallySet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Draws the rows of the days above the limit in red and bold.
class TOverLimitDelegate : public QStyledItemDelegate {
  public:
    TOverLimitDelegate(const TContactTallySet& tally, QObject* parent)
        : QStyledItemDelegate(parent), m_tally(tally) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // An inactive data set, as after a failed Refresh, is never asked about a row, and such
        // rows keep the default look.
        if (!m_tally.DataSet()->Active() || !m_tally.IsOver(index.row()))
            return;
        option->palette.setColor(QPalette::Text, QColor(0xc0, 0x10, 0x10));
        option->palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xe0, 0xe0));
        option->font.setBold(true);
    }

  private:
    const TContactTallySet& m_tally;
};

} // namespace

TContactTallyFra::TContactTallyFra(QWidget* parent)
    : QWidget(parent), m_tally(std::make_unique<TContactTallySet>()), lblContacts1(new QLabel),
      m_grid(new TzyDBGrid), btnExport1(new QPushButton(QStringLiteral("导出"))) {
    setObjectName(QStringLiteral("ContactTallyFra"));
    lblContacts1->setObjectName(QStringLiteral("lblContacts1"));
    lblContacts1->setWordWrap(true);
    m_grid->setObjectName(QStringLiteral("grdContacts1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->SetDataSet(m_tally->DataSet());
    m_grid->setItemDelegate(new TOverLimitDelegate(*m_tally, m_grid));
    btnExport1->setObjectName(QStringLiteral("btnExport1"));
    btnExport1->setToolTip(QStringLiteral("导出联系方式查看统计"));
    ConnectGuarded(btnExport1, &QPushButton::clicked, this,
                   [this] { m_grid->PopupButtonClick(btnExport1); });

    auto* header = new QHBoxLayout;
    header->addWidget(lblContacts1, 1);
    header->addWidget(btnExport1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);
}

// Members are destroyed after this body, and child widgets only later in ~QWidget. Without this
// deletion, the grid and its delegate would outlive m_tally.
TContactTallyFra::~TContactTallyFra() {
    // The grid lets go of the rows before they go.
    delete m_grid;
}

void TContactTallyFra::Refresh(const QDate& from, const QDate& to) {
    // The last day is the to day if valid, otherwise the day set by SetToday, otherwise the
    // database server's date.
    const QDate last =
        to.isValid() ? to : (m_today.isValid() ? m_today : DbConnection().ServerNow().date());
    // Going back 29 days makes the default span 30 days counting both ends; for example, a last
    // day of the 30th starts on the 1st.
    const QDate first = from.isValid() ? from : last.addDays(-29);
    const int limit = TContactTallySet::DailyLimit();
    lblContacts1->setText(QStringLiteral("每名操作员每天查看或取走的联系方式 (%1 至 %2), "
                                         "每日上限 %3, 超出的标为“%4”")
                              .arg(first.toString(QStringLiteral("yyyy-MM-dd")),
                                   last.toString(QStringLiteral("yyyy-MM-dd")))
                              .arg(limit)
                              .arg(TContactTallySet::OverText()));
    try {
        m_tally->Tally(first, last, limit);
    } catch (const EOrbelError& e) {
        m_tally->Close();
        if (!e.Message().isEmpty())
            ShowInfo(e.Message());
    }
}

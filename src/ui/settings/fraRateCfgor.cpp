/*
 * Builds the rate page: a combo box of the TRateCopies tables above a four-column grid that shows
 * one of them. m_shown is the table the grid holds. The grid is read back into that table's copy
 * when the table changes, when focus leaves the grid, before generating and on Save. FillGrid
 * redraws the grid from the copy, and Generate asks for annual rates through AskRate and lets
 * TRateCopies fill the table.
 */
#include "ui/settings/fraRateCfgor.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "ui/forms/GuardedCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfraRateCfgor::TfraRateCfgor(QWidget* parent)
    : TOptionsPage(parent), m_tables(new QComboBox(this)), m_grid(new QTableWidget(this)),
      m_generate(new QPushButton(QStringLiteral("按年利率生成…"), this)) {
    setObjectName(QStringLiteral("fraRateCfgor"));
    m_tables->setObjectName(QStringLiteral("ComboBox1"));
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_generate->setObjectName(QStringLiteral("BtnGenerate1"));
    m_grid->verticalHeader()->hide();
    m_grid->setColumnCount(4);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* top = new QHBoxLayout;
    top->addWidget(m_tables, 1);
    top->addWidget(new QLabel(QStringLiteral("<- 请选择"), this));
    top->addStretch(0);
    top->addWidget(m_generate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    m_copies.Load();
    for (const TRateCopies::TTable& t : TRateCopies::Tables())
        m_tables->addItem(t.Name);
    ConnectGuarded(m_tables, &QComboBox::currentIndexChanged, this, &TfraRateCfgor::TableChosen);
    ConnectGuarded(m_generate, &QPushButton::clicked, this, [this] { Generate(); });
    connect(qApp, &QApplication::focusChanged, this, &TfraRateCfgor::FocusChanged);
    // Adding the first item already made index 0 current before the connection existed, so
    // TableChosen is called directly to fill the grid. With m_shown still -1, it reads nothing
    // back.
    m_tables->setCurrentIndex(0);
    TableChosen(0);
}

void TfraRateCfgor::FillGrid() {
    const QList<QStringList> rows = TRateCopies::ToCells(m_copies.Table(m_shown));
    // clear also drops the header labels, so they are set again after it.
    m_grid->clear();
    m_grid->setHorizontalHeaderLabels(QStringLiteral("利率,年,期,月均还款").split(u','));
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
}

void TfraRateCfgor::TableChosen(int index) {
    // The grid still holds the previous table, so it is read back into that table's copy before
    // m_shown moves on.
    if (m_shown >= 0 && m_shown != index)
        RunGuarded([this] { ReadBack(); });
    m_shown = index;
    if (index >= 0)
        FillGrid();
}

// The grid is read back when the focus leaves it (its cell editors included).
void TfraRateCfgor::FocusChanged(QWidget* old, QWidget* now) {
    // isAncestorOf counts a cell editor, a child of the grid, as inside. Moving between the grid
    // and its editor therefore reads nothing back.
    const bool wasIn = old && (old == m_grid || m_grid->isAncestorOf(old));
    const bool isIn = now && (now == m_grid || m_grid->isAncestorOf(now));
    if (wasIn && !isIn)
        RunGuarded([this] { ReadBack(); });
}

void TfraRateCfgor::ReadBack() {
    if (m_shown < 0)
        return;
    QList<QStringList> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << (m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString());
        rows << cells;
    }
    m_copies.SetTable(m_shown, TRateCopies::FromCells(rows));
}

bool TfraRateCfgor::AskRate(const QString& prompt, TAmount* rate) {
    // The stored fraction is shown as a percent with six significant digits; for example, 0.049 is
    // shown as 4.9.
    QString text = QString::number(rate->ToReal() * 100, 'g', 6);
    // The loop asks again after each invalid entry and returns false only when the dialog is
    // cancelled. Accepted values run from 0 to 100 and are divided by 100, so 4.9 is stored as
    // 0.049.
    while (Messenger().InputQuery(QStringLiteral("按年利率生成"), prompt, text)) {
        TAmount percent;
        if (TAmount::Parse(text, &percent) == TAmount::TParse::Ok && !percent.IsNegative() &&
            percent <= TAmount::FromYuan(100)) {
            *rate = percent.MulDiv(1, 100);
            return true;
        }
        ShowInfo(
            QStringLiteral("( %1 ) 不是有效的年利率,请输入0到100之间的百分数,例如4.9.").arg(text));
    }
    return false;
}

void TfraRateCfgor::Generate() {
    if (m_shown < 0)
        return;
    ReadBack();
    RRates rates = m_copies.Table(m_shown);
    if (rates.isEmpty())
        throw EOrbelError(QStringLiteral("该利率表中没有任何期限,无法生成."));
    // Banks quote one rate for terms of up to five years and one beyond.
    TAmount shortRate, longRate;
    bool hasShort = false, hasLong = false;
    for (const RRate& t : rates) {
        // Each term picks its band by its years. The first term met in each band gives that band's
        // suggested rate; for example, terms of 1, 3 and 10 years suggest the 1-year and 10-year
        // rates.
        TAmount& rate = t.Years <= 5 ? shortRate : longRate;
        bool& seen = t.Years <= 5 ? hasShort : hasLong;
        if (!seen)
            rate = TAmount::FromReal(t.Rate);
        seen = true;
    }
    // Only bands that have terms are asked for. Cancelling either question returns before
    // SetTable, so the copy stays as ReadBack left it.
    if (hasShort && !AskRate(QStringLiteral("五年及以下贷款的年利率(%):"), &shortRate))
        return;
    if (hasLong && !AskRate(QStringLiteral("五年以上贷款的年利率(%):"), &longRate))
        return;
    TRateCopies::Generate(rates, shortRate, longRate);
    m_copies.SetTable(m_shown, rates);
    FillGrid();
}

void TfraRateCfgor::Save() {
    ReadBack();
    m_copies.Save();
}

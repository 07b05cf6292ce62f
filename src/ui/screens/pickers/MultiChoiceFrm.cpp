/*
 * Lays one pick list out as checkable cells, two to a row, and converts between the checked cells
 * and a comma list through SplitCommaText and JoinCommaText.
 */
#include "ui/screens/pickers/MultiChoiceFrm.h"

#include "ui/forms/GuardedCommand.h"
#include "ui/screens/pickers/CommaText.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 2;

} // namespace

TMultiChoiceFrm::TMultiChoiceFrm(const QStringList& entries, QWidget* parent)
    : TADlgFrm(parent), m_list(new QTableWidget(Body())), m_count(int(entries.size())) {
    setObjectName(QStringLiteral("MultiChoiceFrm"));
    setWindowTitle(QStringLiteral("选择"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(10, 8, 10, 6);
    layout->addWidget(new QLabel(QStringLiteral("请从以下列表中打钩选择:")));
    layout->addWidget(m_list, 1);
    m_list->setObjectName(QStringLiteral("lstChoice1"));
    m_list->setColumnCount(kColumns);
    // Rounds up: 5 entries need (5 + 1) / 2 = 3 rows, the last with an empty right cell.
    m_list->setRowCount((m_count + kColumns - 1) / kColumns);
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    m_list->setShowGrid(false);
    // No edit trigger, so a double-click toggles the check through Toggle instead of opening an
    // editor.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < m_count; ++i) {
        auto* item = new QTableWidgetItem(entries[i]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        m_list->setItem(i / kColumns, i % kColumns, item);
    }
    ConnectGuarded(m_list, &QTableWidget::itemDoubleClicked, this,
                   [](QTableWidgetItem* item) { Toggle(item); });
    resize(469, 330);
}

QTableWidgetItem* TMultiChoiceFrm::Entry(int index) const {
    // Row-major mapping: index 3 is row 1, column 1.
    return m_list->item(index / kColumns, index % kColumns);
}

void TMultiChoiceFrm::Toggle(QTableWidgetItem* item) {
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TMultiChoiceFrm::SetText(const QString& commaText) {
    // Matching is by exact entry text; every entry the list does not name is unchecked, so SetText
    // replaces the whole choice.
    const QStringList words = SplitCommaText(commaText);
    for (int i = 0; i < m_count; ++i)
        Entry(i)->setCheckState(words.contains(Entry(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// The result follows the entry order, not the order of the text given to SetText: entries B and A
// with the text "A,B" give "B,A".
QString TMultiChoiceFrm::Text() const {
    QStringList checked;
    for (int i = 0; i < m_count; ++i) {
        if (Entry(i)->checkState() == Qt::Checked)
            checked << Entry(i)->text();
    }
    return JoinCommaText(checked);
}

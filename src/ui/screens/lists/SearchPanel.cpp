/*
 * Gives the house and client search panels a shared frame: a fixed-size deal-type list on the left
 * and two horizontal rows beside it. Subclasses append labels, combos and edits to these rows,
 * then the buttons. The static readers Text, Number and Decimal turn a control into a criterion
 * value, mapping empty or "不限" to the off value. On bad input they show a message and abort the
 * running command through Refuse.
 */
#include "ui/screens/lists/SearchPanel.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "ui/forms/GuardedCommand.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QString kAny = QStringLiteral("不限");
}

TSearchPanel::TSearchPanel(const QStringList& dealTypes, QWidget* parent)
    : QWidget(parent), m_dealTypes(new QListWidget(this)), m_rows{new QHBoxLayout, new QHBoxLayout},
      m_find(new QPushButton(QStringLiteral("查 找"), this)),
      m_reset(new QPushButton(QStringLiteral("重置"), this)) {
    m_dealTypes->setObjectName(QStringLiteral("DealTypeList"));
    m_dealTypes->addItems(dealTypes);
    m_dealTypes->setFixedWidth(64);
    // Sizes the list to show every item without scrolling. For example, 4 items with a row height
    // of 20 give 4 × 20 + 6 = 86 pixels.
    m_dealTypes->setFixedHeight(m_dealTypes->sizeHintForRow(0) * int(dealTypes.size()) + 6);
    ConnectGuarded(m_dealTypes, &QListWidget::itemClicked, this,
                   [this] { emit DealTypeChosen(DealType()); });
    m_find->setObjectName(QStringLiteral("FindButton"));
    m_reset->setObjectName(QStringLiteral("ResetButton"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dealTypes, 0, Qt::AlignTop);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    for (QHBoxLayout* row : m_rows) {
        row->setSpacing(4);
        rows->addLayout(row);
    }
    rows->addStretch(1);
    layout->addLayout(rows, 1);
}

QString TSearchPanel::DealType() const {
    const QListWidgetItem* item = m_dealTypes->currentItem();
    // The text is trimmed, so " 出售" gives "出售"; with no current item the result is empty.
    return item ? item->text().trimmed() : QString();
}

void TSearchPanel::SelectDealType(int index) {
    m_dealTypes->setCurrentRow(index);
    emit DealTypeChosen(DealType());
}

QString TSearchPanel::Text(const QComboBox* combo) {
    const QString text = combo->currentText().trimmed();
    // The text is trimmed before the comparison, so " 不限 " also counts as "不限".
    return text == kAny ? QString() : text;
}

namespace {

// Tells the operator which box holds no number and stops the search.
[[noreturn]] void Refuse(QComboBox* combo, const QString& caption, const QString& wanted) {
    // The message comes first, then focus and full selection on the box so the operator can
    // retype. Throwing EAbort ends the command.
    ShowInfo(caption + QStringLiteral(": ") + wanted);
    combo->setFocus(Qt::OtherFocusReason);
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
    throw EAbort();
}

} // namespace

int TSearchPanel::Number(QComboBox* combo, const QString& caption) {
    const QString text = Text(combo);
    // -1 is free to serve as the off value because any negative entry, including a typed "-1", is
    // refused below.
    if (text.isEmpty())
        return -1;
    bool ok = false;
    // QLocale::c() parses the same way whatever the system locale is.
    const int value = QLocale::c().toInt(text, &ok);
    if (!ok || value < 0)
        Refuse(combo, caption, QStringLiteral("请输入整数"));
    return value;
}

double TSearchPanel::Decimal(QComboBox* combo, const QString& caption) {
    const QString text = Text(combo);
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || value < 0)
        Refuse(combo, caption, QStringLiteral("请输入数字"));
    // Rounds to four decimals: 12.345678 × 10000 = 123456.78, which rounds to 123457, and dividing
    // by 10000 gives 12.3457.
    return std::round(value * 10000.0) / 10000.0;
}

QComboBox* TSearchPanel::AddCombo(const QString& name, const QStringList& items, int row,
                                  int column, int width) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // With no completer, typed text is never completed to a list item.
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setFixedWidth(width);
    Q_UNUSED(column);
    AddToRow(row, combo);
    return combo;
}

QLineEdit* TSearchPanel::AddEdit(const QString& name, int row, int column, int width) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    Q_UNUSED(column);
    AddToRow(row, edit);
    return edit;
}

QLabel* TSearchPanel::AddLabel(const QString& caption, int row, int column) {
    Q_UNUSED(column);
    auto* label = new QLabel(caption, this);
    AddToRow(row, label);
    return label;
}

void TSearchPanel::AddToRow(int row, QWidget* widget) {
    // `row` must be 0 or 1, the two entries of m_rows.
    m_rows[row]->addWidget(widget);
}

void TSearchPanel::AddButtons(int column, QPushButton* extra) {
    Q_UNUSED(column);
    m_rows[0]->addSpacing(12);
    m_rows[0]->addWidget(m_find);
    if (extra)
        m_rows[0]->addWidget(extra);
    m_rows[1]->addSpacing(12);
    m_rows[1]->addWidget(m_reset);
    // Row 1 keeps free the width that `extra` and its gap take on row 0.
    if (extra)
        m_rows[1]->addSpacing(extra->sizeHint().width() + m_rows[1]->spacing());
    m_rows[0]->addStretch(1);
    m_rows[1]->addStretch(1);
}

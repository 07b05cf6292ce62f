/*
 * Backs the sort dialog. Each row stores its field name in column 0 under kNameRole and a
 * direction code ("ASC", "DESC" or empty) in column 1 under kDirectionRole, shown as a word.
 * LoadFields fills the rows; SetSortString must come after it, since it only finds rows already
 * loaded. SetSortString clears all directions and moves the named rows to the top in text order.
 * Double-clicks, drags and the up/down buttons edit the rows. Produce then reads them top to
 * bottom back into text. UpdateButtons enables up/down from the selected row's position.
 */
#include "ui/toolkit/SortFrm.h"

#include "core/data/DataSet.h"
#include "ui/forms/GuardedCommand.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kDirectionRole = Qt::UserRole + 1;

// Any code other than exactly "ASC" or "DESC" shows as an empty cell.
QString WordOf(const QString& direction) {
    if (direction == QLatin1String("ASC"))
        return QStringLiteral("升序");
    if (direction == QLatin1String("DESC"))
        return QStringLiteral("降序");
    return QString();
}

// Memo and blob fields are never offered; other kinds are offered only when not calculated.
bool Sortable(const TField* field) {
    switch (field->Kind()) {
    case TFieldKind::Memo:
    case TFieldKind::Blob:
        return false;
    default:
        return !field->Calculated();
    }
}

} // namespace

TSortFrm::TSortFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_table(new QTreeWidget(this)), m_up(new QPushButton(QStringLiteral("上移(&U)"), this)),
      m_down(new QPushButton(QStringLiteral("下移(&D)"), this)),
      m_ok(new QPushButton(QStringLiteral("确定(&Y)"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消(&Q)"), this)),
      m_hint(new QLabel(
          QStringLiteral("提示:双击空白处切换排序方式(升/降/无),单击上下移动键调整优先顺序"),
          this)) {
    setObjectName(QStringLiteral("SortFrm"));
    setWindowTitle(QStringLiteral("排序"));
    SetEscCancels(true);
    m_table->setObjectName(QStringLiteral("sgSort1"));
    m_table->setColumnCount(2);
    m_table->setHeaderLabels({QStringLiteral("列"), QStringLiteral("排序方式")});
    m_table->setRootIsDecorated(false);
    m_table->setToolTip(QStringLiteral("双击可改变当前值"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are reordered by internal drag; items lack ItemIsDropEnabled, so a drop lands between
    // rows.
    m_table->setDragDropMode(QAbstractItemView::InternalMove);
    m_table->setDefaultDropAction(Qt::MoveAction);
    // A double-click only cycles the direction and does nothing else.
    m_table->setExpandsOnDoubleClick(false);
    m_table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_table->header()->setStretchLastSection(false);
    m_table->setColumnWidth(1, 70);
    m_hint->setEnabled(false);
    m_hint->setWordWrap(true);
    m_ok->setDefault(true);

    ConnectGuarded(m_table, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        CycleDirection(m_table->indexOfTopLevelItem(item));
    });
    ConnectGuarded(m_table, &QTreeWidget::itemSelectionChanged, this, &TSortFrm::UpdateButtons);
    // A dragged row, or one moved by code, is inserted again, so the buttons are refreshed on
    // every insertion.
    connect(m_table->model(), &QAbstractItemModel::rowsInserted, this, &TSortFrm::UpdateButtons);
    ConnectGuarded(m_up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    ConnectGuarded(m_down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    ConnectGuarded(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    // The table spans rows 0–4. Row 2 stretches, which pushes OK and Cancel to the bottom, and the
    // hint runs across both columns below.
    layout->addWidget(m_table, 0, 0, 5, 1);
    layout->addWidget(m_up, 0, 1);
    layout->addWidget(m_down, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(m_ok, 3, 1);
    layout->addWidget(m_cancel, 4, 1);
    layout->addWidget(m_hint, 5, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    resize(360, 380);
    // Nothing is selected yet, so both move buttons start disabled.
    UpdateButtons();
}

void TSortFrm::LoadFields(const TDataSet* dataSet, bool all) {
    // Clearing first makes a reload replace the rows; a null data set leaves the table empty.
    m_table->clear();
    if (!dataSet)
        return;
    for (const TField* field : dataSet->Fields()) {
        if (!Sortable(field) || (!all && !field->Visible()))
            continue;
        // The direction cell starts empty, which means the field is unsorted.
        auto* item = new QTreeWidgetItem(QStringList{field->DisplayLabel(), QString()});
        item->setData(0, kNameRole, field->FieldName());
        // Rows are dropped between rows, never onto one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        m_table->addTopLevelItem(item);
    }
    UpdateButtons();
}

void TSortFrm::SetDirection(QTreeWidgetItem* item, const QString& direction) {
    item->setData(1, kDirectionRole, direction);
    item->setText(1, WordOf(direction));
}

void TSortFrm::SetSortString(const QString& text) {
    for (int r = 0; r < m_table->topLevelItemCount(); ++r)
        SetDirection(m_table->topLevelItem(r), QString());
    // Rows before position are the sort fields already placed. Searching from position means a
    // field named twice is not found again and is skipped.
    int position = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // For "Code, Room desc": "Code" gets ASC, and " Room desc" splits into Room and DESC. A part
    // with three words, or with a direction other than ASC/DESC, is skipped.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2)
            continue;
        // A field without a direction sorts ascending, as the data set reads it.
        const QString direction = words.size() == 2 ? words[1].toUpper() : QStringLiteral("ASC");
        if (direction != QLatin1String("ASC") && direction != QLatin1String("DESC"))
            continue;
        for (int r = position; r < m_table->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = m_table->topLevelItem(r);
            if (item->data(0, kNameRole).toString().compare(words[0], Qt::CaseInsensitive) != 0)
                continue;
            SetDirection(item, direction);
            // Rows Name,Code,Room with "Room DESC,Code" become Room,Name,Code and then
            // Room,Code,Name.
            m_table->insertTopLevelItem(position++, m_table->takeTopLevelItem(r));
            break;
        }
    }
    UpdateButtons();
}

QString TSortFrm::Produce(bool labels) const {
    QString text;
    for (int r = 0; r < m_table->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = m_table->topLevelItem(r);
        const QString direction = item->data(1, kDirectionRole).toString();
        if (direction.isEmpty())
            continue;
        // Each sorted row adds a leading comma, and mid(1) drops the first one. With no sorted
        // row, the result is empty.
        text += u',';
        text += labels ? item->text(0) + u' ' + item->text(1)
                       : item->data(0, kNameRole).toString() + u' ' + direction;
    }
    return text.mid(1);
}

QString TSortFrm::SortString() const {
    return Produce(false);
}

QString TSortFrm::SortLabels() const {
    return Produce(true);
}

void TSortFrm::CycleDirection(int row) {
    // An unknown row, such as -1 for an item not at top level, gives a null item and is ignored.
    QTreeWidgetItem* item = m_table->topLevelItem(row);
    if (!item)
        return;
    const QString direction = item->data(1, kDirectionRole).toString();
    SetDirection(item, direction.isEmpty()                 ? QStringLiteral("ASC")
                       : direction == QLatin1String("ASC") ? QStringLiteral("DESC")
                                                           : QString());
}

void TSortFrm::MoveSelected(int step) {
    QTreeWidgetItem* item = m_table->currentItem();
    if (!item)
        return;
    const int row = m_table->indexOfTopLevelItem(item);
    const int target = row + step;
    // The top row cannot move up, nor the last row down; such a move does nothing.
    if (target < 0 || target >= m_table->topLevelItemCount())
        return;
    m_table->insertTopLevelItem(target, m_table->takeTopLevelItem(row));
    // The item is made current again after being taken out and reinserted.
    m_table->setCurrentItem(item);
    UpdateButtons();
}

void TSortFrm::UpdateButtons() {
    QTreeWidgetItem* item = m_table->currentItem();
    // The current item counts only while it is also selected; without one, both buttons are
    // disabled.
    const int row = item && item->isSelected() ? m_table->indexOfTopLevelItem(item) : -1;
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_table->topLevelItemCount() - 1);
}

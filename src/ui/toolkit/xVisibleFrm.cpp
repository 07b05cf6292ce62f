/*
 * Backs the column chooser. LoadColumns keeps a copy of the items and shows one row per item, with
 * kMark in column 1 when visible. A click on a row flips its mark. Columns returns the copy with
 * each Visible flag read from the mark text of the row at the same index. This relies on the rows
 * staying in load order, and nothing here reorders them.
 */
#include "ui/toolkit/xVisibleFrm.h"

#include "ui/forms/DlgButtonBar.h"
#include "ui/forms/GuardedCommand.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The same string both shows the mark and is compared against when reading it back.
const QString kMark = QStringLiteral("√");
}

TxVisibleFrm::TxVisibleFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_table(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("xVisibleFrm"));
    setWindowTitle(QStringLiteral("列选择"));
    SetEscCancels(true);
    m_table->setObjectName(QStringLiteral("sgColumns1"));
    m_table->setColumnCount(2);
    m_table->setHeaderLabels({QStringLiteral("列"), QStringLiteral("显示")});
    m_table->setRootIsDecorated(false);
    m_table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_table->header()->setStretchLastSection(false);
    m_table->setColumnWidth(1, 50);
    // A click on either cell of a row toggles it.
    ConnectGuarded(m_table, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ToggleRow(m_table->indexOfTopLevelItem(item));
    });

    auto* bar = new TDlgButtonBar(this);
    m_ok = bar->AddButton(QStringLiteral("确定(&Y)"));
    m_cancel = bar->AddButton(QStringLiteral("取消(&Q)"));
    m_ok->setDefault(true);
    ConnectGuarded(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The outer layout has no margins, so the button bar runs to the dialog's edges; only the
    // table body gets margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 4);
    body->addWidget(m_table);
    layout->addLayout(body, 1);
    layout->addWidget(bar);
    resize(300, 420);
}

void TxVisibleFrm::LoadColumns(const QList<TColumnItem>& items) {
    // The loaded items are kept so Columns can return every other member unchanged.
    m_items = items;
    m_table->clear();
    for (const TColumnItem& column : items)
        m_table->addTopLevelItem(
            new QTreeWidgetItem(QStringList{column.Caption, column.Visible ? kMark : QString()}));
}

void TxVisibleFrm::ToggleRow(int row) {
    QTreeWidgetItem* item = m_table->topLevelItem(row);
    // An unknown row gives a null item and is ignored.
    if (item)
        item->setText(1, item->text(1) == kMark ? QString() : kMark);
}

QList<TColumnItem> TxVisibleFrm::Columns() const {
    QList<TColumnItem> items = m_items;
    // The loop stops at the shorter of the item list and the row count.
    for (int i = 0; i < items.size() && i < m_table->topLevelItemCount(); ++i)
        items[i].Visible = m_table->topLevelItem(i)->text(1) == kMark;
    return items;
}

/*
 * Builds a dialog that asks for one field and a value. SetItems fills the combo with TBatchItem
 * labels, keeping each field name as item data, and leaves no entry chosen. After exec the caller
 * reads ItemIndex and Value. OK accepts only when an entry is chosen; Cancel and Esc reject.
 */
#include "ui/toolkit/BatchUpdateFrm.h"

#include "ui/forms/DlgButtonBar.h"
#include "ui/forms/GuardedCommand.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBatchUpdateFrm::TBatchUpdateFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_item(new QComboBox), m_value(new QLineEdit) {
    setObjectName(QStringLiteral("BatchUpdateFrm"));
    setWindowTitle(QStringLiteral("修改"));
    SetEscCancels(true);
    m_item->setObjectName(QStringLiteral("cbItem1"));
    m_item->setEditable(false);
    m_value->setObjectName(QStringLiteral("edtValue1"));

    auto* group = new QGroupBox(QStringLiteral("批量更新"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("项目"), m_item);
    form->addRow(QStringLiteral("值为"), m_value);

    auto* bar = new TDlgButtonBar(this);
    m_ok = bar->AddButton(QStringLiteral("确定"));
    m_cancel = bar->AddButton(QStringLiteral("取消"));
    m_ok->setDefault(true);
    // With no entry chosen the click does nothing and the dialog stays open.
    ConnectGuarded(m_ok, &QPushButton::clicked, this, [this] {
        if (ItemIndex() >= 0)
            accept();
    });
    ConnectGuarded(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 4);
    body->addWidget(group);
    body->addStretch(1);
    layout->addLayout(body, 1);
    layout->addWidget(bar);
    resize(320, 170);
}

void TBatchUpdateFrm::SetItems(const QList<TBatchItem>& items) {
    // The list is kept as given, so Items() returns it in the order of the combo rows.
    m_items = items;
    m_item->clear();
    for (const TBatchItem& item : items)
        m_item->addItem(item.Label, item.FieldName);
    // Index -1 clears the entry shown, so the user must pick a field; otherwise the box would make
    // the first entry current as the items were added.
    m_item->setCurrentIndex(-1);
}

int TBatchUpdateFrm::ItemIndex() const {
    return m_item->currentIndex();
}

void TBatchUpdateFrm::SetItemIndex(int index) {
    m_item->setCurrentIndex(index);
}

QString TBatchUpdateFrm::Value() const {
    return m_value->text();
}

void TBatchUpdateFrm::SetValue(const QString& value) {
    m_value->setText(value);
}

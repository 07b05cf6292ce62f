/*
 * Builds the two-page filter dialog in a QStackedWidget: page 0 lists the data set's text fields,
 * and page 1 takes a keyword. Next is enabled only while a field is selected. Next or a
 * double-click moves to page 1, and OK or Return in the keyword edit calls Apply, which sets a
 * like filter on the data set and accepts. Every signal goes through ConnectGuarded and the filter
 * change through RunGuarded. ShowFilter reloads the fields and always starts on page 0.
 */
#include "ui/toolkit/FltrDlgFrm.h"

#include "core/data/DataSet.h"
#include "ui/forms/GuardedCommand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Every dialog button has the same fixed 75 by 25 size.
QPushButton* Button(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFixedSize(75, 25);
    return button;
}

QHBoxLayout* ButtonRow(QPushButton* first, QPushButton* second) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

} // namespace

TFltrDlgFrm::TFltrDlgFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_steps(new QStackedWidget(this)), m_fields(new QListWidget), m_keyword(new QLineEdit) {
    setObjectName(QStringLiteral("FltrDlgFrm"));
    setWindowTitle(QStringLiteral("过滤"));
    SetEscCancels(true);

    auto* step1 = new QWidget;
    auto* l1 = new QVBoxLayout(step1);
    l1->addWidget(new QLabel(QStringLiteral("请选择过滤项目")));
    m_fields->setObjectName(QStringLiteral("lbFields1"));
    l1->addWidget(m_fields, 1);
    auto* hint = new QLabel(QStringLiteral("双击选择快捷确认"));
    hint->setEnabled(false);
    l1->addWidget(hint);
    m_next = Button(QStringLiteral("下一步"), step1);
    QPushButton* cancel1 = Button(QStringLiteral("取消"), step1);
    l1->addLayout(ButtonRow(m_next, cancel1));

    auto* step2 = new QWidget;
    auto* l2 = new QVBoxLayout(step2);
    l2->addWidget(new QLabel(QStringLiteral("请输入关键字")));
    m_keyword->setObjectName(QStringLiteral("edtKeyword1"));
    l2->addWidget(m_keyword);
    l2->addStretch(1);
    m_ok = Button(QStringLiteral("确定"), step2);
    QPushButton* cancel2 = Button(QStringLiteral("取消"), step2);
    l2->addLayout(ButtonRow(m_ok, cancel2));

    m_steps->addWidget(step1);
    m_steps->addWidget(step2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_steps);

    // Stays disabled until currentRowChanged reports a selected row.
    m_next->setEnabled(false);
    ConnectGuarded(m_fields, &QListWidget::currentRowChanged, this,
                   [this](int row) { m_next->setEnabled(row >= 0); });
    ConnectGuarded(m_fields, &QListWidget::itemDoubleClicked, this, &TFltrDlgFrm::GoNext);
    ConnectGuarded(m_next, &QPushButton::clicked, this, &TFltrDlgFrm::GoNext);
    ConnectGuarded(m_keyword, &QLineEdit::returnPressed, this, &TFltrDlgFrm::Apply);
    ConnectGuarded(m_ok, &QPushButton::clicked, this, &TFltrDlgFrm::Apply);
    ConnectGuarded(cancel1, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(cancel2, &QPushButton::clicked, this, &QDialog::reject);
    resize(300, 320);
}

void TFltrDlgFrm::LoadFields(TDataSet* dataSet) {
    // A null data set leaves the list empty and m_ds null, so Apply then does nothing.
    m_ds = dataSet;
    m_fields->clear();
    if (!dataSet)
        return;
    for (const TField* field : dataSet->Fields()) {
        // Only String and WideString fields that are visible and not calculated are offered; the
        // item shows the label, and UserRole holds the field name used in the filter.
        const bool text =
            field->Kind() == TFieldKind::WideString || field->Kind() == TFieldKind::String;
        if (!text || !field->Visible() || field->Calculated())
            continue;
        auto* item = new QListWidgetItem(field->DisplayLabel(), m_fields);
        item->setData(Qt::UserRole, field->FieldName());
    }
    // No row starts selected, so Next stays disabled until a field is picked.
    m_fields->setCurrentRow(-1);
    m_next->setEnabled(false);
}

bool TFltrDlgFrm::ShowFilter(TDataSet* dataSet) {
    LoadFields(dataSet);
    m_steps->setCurrentIndex(0);
    return exec() == QDialog::Accepted;
}

void TFltrDlgFrm::GoNext() {
    // A double-click or Next with no selection leaves the dialog on page 0.
    if (m_fields->currentRow() < 0)
        return;
    m_steps->setCurrentIndex(1);
    m_keyword->setFocus();
}

QString TFltrDlgFrm::FilterText(const QString& fieldName, const QString& keyword) {
    QString literal;
    // Wildcard characters are wrapped in brackets and a quote is doubled. Example: field Name with
    // keyword 50%'s gives Name like '%50[%]''s%'.
    for (QChar c : keyword) {
        if (c == u'%' || c == u'*' || c == u'_' || c == u'[')
            literal += u'[' + QString(c) + u']';
        else if (c == u'\'')
            literal += QStringLiteral("''");
        else
            literal += c;
    }
    // The two-argument arg substitutes in one pass, so a % inside the name or the literal is not
    // taken as a placeholder.
    return QStringLiteral("%1 like '%%2%'").arg(fieldName, literal);
}

void TFltrDlgFrm::Apply() {
    // Without a data set or a chosen field there is nothing to filter.
    if (!m_ds || !m_fields->currentItem())
        return;
    const QString field = m_fields->currentItem()->data(Qt::UserRole).toString();
    const QString keyword = m_keyword->text();
    RunGuarded([&] {
        // An empty keyword sets an empty filter while filtering stays on; accept comes last, so it
        // is reached only when both calls return normally.
        m_ds->SetFilter(keyword.isEmpty() ? QString() : FilterText(field, keyword));
        m_ds->SetFiltered(true);
        accept();
    });
}

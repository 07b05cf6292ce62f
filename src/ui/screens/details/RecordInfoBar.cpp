/*
 * Builds a single row of caption and value labels. Each value label is bound through the caller's
 * binder to a field looked up by name on the data set. Name makes the two operator names either
 * plain labels or click labels whose clicks re-emit this bar's own signals.
 */
#include "ui/screens/details/RecordInfoBar.h"

#include "core/data/DataSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/ClickLabel.h"
#include "ui/screens/details/FieldBinder.h"

#include <QHBoxLayout>
#include <QLabel>

TRecordInfoBar::TRecordInfoBar(TDataSet* data, TFieldBinder& binder, bool namesClickable,
                               QWidget* parent)
    : QWidget(parent), m_billman(Name(namesClickable, &TRecordInfoBar::BillmanClicked)),
      m_broker(Name(namesClickable, &TRecordInfoBar::BrokerClicked)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);
    // Each call adds the caption and the value with a 40-pixel minimum width and a 14-pixel gap,
    // then binds the value with the given format. The default format is empty.
    auto add = [&](const QString& caption, const QString& fieldName, QLabel* value,
                   TFieldBinder::TFormat format = {}) {
        auto* title = new QLabel(caption, this);
        title->setBuddy(value);
        row->addWidget(title);
        value->setMinimumWidth(40);
        row->addWidget(value);
        row->addSpacing(14);
        binder.Bind(value, data->FieldByName(fieldName), std::move(format));
    };
    add(QStringLiteral("编号:"), QStringLiteral("Code"), new QLabel(this));
    add(QStringLiteral("委托日期:"), QStringLiteral("BillTime"), new QLabel(this),
        &TFieldBinder::DateText);
    add(QStringLiteral("来源:"), QStringLiteral("ComeFrom"), new QLabel(this));
    add(QStringLiteral("状态:"), QStringLiteral("State"), new QLabel(this));
    add(QStringLiteral("登记人:"), QStringLiteral("Billman"), m_billman);
    add(QStringLiteral("经纪人:"), QStringLiteral("Broker"), m_broker);
    row->addStretch(1);
}

// Runs from the initializer list, before the layout exists, so the label is only parented here and
// placed later by add. The member pointer picks which signal a click emits.
QLabel* TRecordInfoBar::Name(bool clickable, void (TRecordInfoBar::*clicked)()) {
    if (!clickable)
        return new QLabel(this);
    auto* label = new TClickLabel(this);
    ConnectGuarded(label, &TClickLabel::Clicked, this, clicked);
    return label;
}

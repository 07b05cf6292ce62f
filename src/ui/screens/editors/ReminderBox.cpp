/*
 * Builds one row holding a reminder check box, a date picker and a day count, and keeps the picker
 * and the count enabled only while the box is checked. The check box alone decides whether a
 * reminder exists: HintDate reads null while it is unchecked, and writing a null or invalid date
 * unchecks it. BindTo publishes the date and the count as HintDate and HintDays to the dialog that
 * owns the row.
 */
#include "ui/screens/editors/ReminderBox.h"

#include "ui/forms/GuardedCommand.h"
#include "ui/screens/editors/DialogProperties.h"
#include "ui/toolkit/zyDateTimePicker.h"
#include "ui/toolkit/zyEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

TReminderBox::TReminderBox(QWidget* parent)
    : QWidget(parent), m_check(new QCheckBox(QStringLiteral("是否需要提醒？"), this)),
      m_date(new TzyDateTimePicker(this)), m_days(new TzyEdit(this)) {
    m_check->setObjectName(QStringLiteral("cbHint1"));
    m_date->setObjectName(QStringLiteral("dtpHintDate1"));
    m_days->setObjectName(QStringLiteral("edtHintDays1"));
    m_days->SetEditType(TzyEdit::etInteger);
    m_days->setText(QStringLiteral("3"));
    m_days->setFixedWidth(48);
    m_date->setMinimumWidth(110);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_check);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("提醒日期"), this));
    layout->addWidget(m_date);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("提前几天？"), this));
    layout->addWidget(m_days);
    layout->addStretch(1);

    // The direct call sets the first enabled state; the box starts unchecked, so toggled would not
    // fire on its own.
    ConnectGuarded(m_check, &QCheckBox::toggled, this, [this] { ShowState(); });
    ShowState();
}

void TReminderBox::ShowState() {
    const bool on = m_check->isChecked();
    m_date->setEnabled(on);
    m_days->setEnabled(on);
}

QVariant TReminderBox::HintDate() const {
    if (!m_check->isChecked())
        return QVariant();
    // Midnight of the picked day, so any time of day shown in the picker is dropped.
    return m_date->date().startOfDay();
}

void TReminderBox::SetHintDate(const QVariant& value) {
    const QDateTime date = value.toDateTime();
    if (value.isNull() || !date.isValid()) {
        m_check->setChecked(false);
        return;
    }
    // The date is set before the box is checked, so the toggled handler enables a picker that
    // already shows the new date.
    m_date->setDateTime(date);
    m_check->setChecked(true);
}

void TReminderBox::BindTo(TDialogProperties& props) {
    props.Bind(
        QStringLiteral("HintDate"), [this] { return HintDate(); },
        [this](const QVariant& v) { SetHintDate(v); });
    props.BindText(QStringLiteral("HintDays"), m_days);
}

/*
 * Keeps a check box and two date pickers in step as one search range. ShowState alone decides
 * whether the pickers are enabled and show "不限". It runs at construction, on every toggle of the
 * box, and after every value written through the bindings. BindTo hands the box and both pickers
 * to a TDialogProperties, so callers read and write them by name.
 */
#include "ui/screens/lists/FinderDateRange.h"

#include "ui/forms/GuardedCommand.h"
#include "ui/screens/editors/DialogProperties.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kAny = QStringLiteral("不限");

} // namespace

TFinderDateRange::TFinderDateRange(const QString& caption, QWidget* parent)
    : QWidget(parent), m_check(new QCheckBox(caption, this)), m_from(NewPicker()),
      m_to(NewPicker()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_check);
    layout->addWidget(m_from, 1);
    layout->addWidget(new QLabel(QStringLiteral("至"), this));
    layout->addWidget(m_to, 1);
    ConnectGuarded(m_check, &QCheckBox::toggled, this, [this] { ShowState(); });
    ShowState();
}

QDateTimeEdit* TFinderDateRange::NewPicker() {
    auto* picker = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    picker->setMinimumWidth(100);
    return picker;
}

// A picker shows its special text while its value is its minimum: an unchecked
// range pins the minimum to the value so that both pickers read "不限".
void TFinderDateRange::ShowState() {
    const bool on = m_check->isChecked();
    for (QDateTimeEdit* picker : {m_from, m_to}) {
        const QDateTime value = picker->dateTime();
        // The old minimum is cleared first, so a date pinned while unticked can move freely once
        // the box is ticked.
        picker->clearMinimumDateTime();
        picker->setSpecialValueText(on ? QString() : kAny);
        if (!on)
            picker->setMinimumDateTime(value);
        picker->setDateTime(value);
        picker->setEnabled(on);
    }
}

void TFinderDateRange::SetValue(QDateTimeEdit* picker, const QDateTime& value) {
    // Clearing the minimum lets a date earlier than the pinned one be set; ShowState pins it again
    // if the box is unticked.
    picker->clearMinimumDateTime();
    // An invalid value, such as an empty variant, falls back to the current date and time.
    picker->setDateTime(value.isValid() ? value : QDateTime::currentDateTime());
    ShowState();
}

void TFinderDateRange::BindTo(TDialogProperties& props, const QString& onName,
                              const QString& fromName, const QString& toName) {
    props.BindFlag(onName, m_check);
    for (auto [name, picker] : {std::pair{fromName, m_from}, std::pair{toName, m_to}}) {
        // The pointer is copied into p because a C++17 lambda cannot capture a structured binding.
        QDateTimeEdit* p = picker;
        props.Bind(
            name, [p] { return QVariant(p->dateTime()); },
            [this, p](const QVariant& v) { SetValue(p, v.toDateTime()); });
    }
}

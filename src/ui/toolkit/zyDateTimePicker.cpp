/*
 * Date editor with an optional check box that tells whether a value is given. The As getters
 * return null values when HasValue is false. The SetAs setters store the value and set the box's
 * check state. A change of that state runs ShowState, which greys or restores the text colour, and
 * emits CheckedChanged. PlaceCheckbox runs on each resize and whenever the box is shown or hidden,
 * reserving room for the box in the text margin.
 */
#include "ui/toolkit/zyDateTimePicker.h"

#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/FocusColor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>

TzyDateTimePicker::TzyDateTimePicker(QWidget* parent)
    : QDateTimeEdit(QDateTime::currentDateTime(), parent), m_checkbox(new QCheckBox(this)) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    // The display format drops what it does not show; the value keeps the time of day.
    setDateTime(QDateTime::currentDateTime());
    m_checkbox->setFocusPolicy(Qt::NoFocus);
    m_checkbox->setChecked(false);
    m_checkbox->hide();
    // toggled fires only when the state actually changes, so setting the same state again emits
    // nothing.
    ConnectGuarded(m_checkbox, &QCheckBox::toggled, this, [this](bool on) {
        ShowState();
        emit CheckedChanged(on);
    });
}

void TzyDateTimePicker::SetShowCheckbox(bool show) {
    m_showCheckbox = show;
    m_checkbox->setVisible(show);
    PlaceCheckbox();
    // Showing or hiding the box toggles nothing, so the colour is refreshed here directly.
    ShowState();
}

bool TzyDateTimePicker::Checked() const {
    return m_checkbox->isChecked();
}

void TzyDateTimePicker::SetChecked(bool checked) {
    m_checkbox->setChecked(checked);
}

QDateTime TzyDateTimePicker::AsDateTime() const {
    return HasValue() ? dateTime() : QDateTime();
}

QDate TzyDateTimePicker::AsDate() const {
    return HasValue() ? date() : QDate();
}

QTime TzyDateTimePicker::AsTime() const {
    return HasValue() ? time() : QTime();
}

void TzyDateTimePicker::SetAsDateTime(const QDateTime& value) {
    if (value.isValid()) {
        setDateTime(value);
        SetChecked(true);
        return;
    }
    // An invalid value resets the editor to now and unchecks the box, so a date is still shown.
    setDateTime(QDateTime::currentDateTime());
    SetChecked(false);
}

void TzyDateTimePicker::SetAsDate(const QDate& value) {
    // A valid date is taken at midnight; an invalid one becomes an invalid date-time and unchecks
    // the box.
    SetAsDateTime(value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}

void TzyDateTimePicker::SetAsTime(const QTime& value) {
    if (value.isValid()) {
        setTime(value);
        SetChecked(true);
    } else if (m_showCheckbox) {
        SetChecked(false);
    } else {
        setDateTime(QDateTime::currentDateTime());
    }
}

void TzyDateTimePicker::resizeEvent(QResizeEvent* event) {
    QDateTimeEdit::resizeEvent(event);
    PlaceCheckbox();
}

// The check box sits inside the frame at the left, before the text.
void TzyDateTimePicker::PlaceCheckbox() {
    const QSize box = m_checkbox->sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The box is centred vertically: with a height of 24 and a box of 16, y is 4.
    m_checkbox->setGeometry(frame + 2, (height() - box.height()) / 2, box.width(), box.height());
    // The left text margin is reserved only while the box is shown.
    lineEdit()->setTextMargins(m_showCheckbox ? box.width() + 2 : 0, 0, 0, 0);
}

// Without a date the text is greyed, as the operator sees that no date is given.
void TzyDateTimePicker::ShowState() {
    QPalette palette = lineEdit()->palette();
    // The text colour comes from this widget's own palette, taking the Active group when there is
    // a value and the Disabled group otherwise.
    const QPalette::ColorGroup group = HasValue() ? QPalette::Active : QPalette::Disabled;
    palette.setColor(QPalette::Text, this->palette().color(group, QPalette::Text));
    lineEdit()->setPalette(palette);
}

void TzyDateTimePicker::focusInEvent(QFocusEvent* event) {
    QDateTimeEdit::focusInEvent(event);
    SetBackground(this, kColorOnEnter);
}

void TzyDateTimePicker::focusOutEvent(QFocusEvent* event) {
    QDateTimeEdit::focusOutEvent(event);
    SetBackground(this, Qt::white);
}

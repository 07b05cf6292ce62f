/*
 * A line edit that filters typed characters by its edit type, paints its background while focused,
 * and converts its text to and from doubles, integers, dates, date-times and variants.
 * keyPressEvent asks AcceptsTyped about each printable keystroke. focusInEvent saves the
 * background that focusOutEvent puts back, and m_painted pairs the two calls. Each getter reads
 * empty or blank text as zero or an invalid value and throws through Fail on text it cannot parse.
 * Each setter writes zero or an invalid value as empty text, so empty text and zero round-trip.
 */
#include "ui/toolkit/zyEdit.h"

#include "core/app/Error.h"
#include "ui/toolkit/EnterMovesFocus.h"
#include "ui/toolkit/FocusColor.h"

#include <QKeyEvent>
#include <QLocale>

namespace {

// Only 0 to 9 pass; QChar::isDigit would also pass digits of other scripts.
bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Throws with %1 in the pattern replaced by the text; because it never returns, callers need no
// value after it.
[[noreturn]] void Fail(const char16_t* pattern, const QString& text) {
    throw EOrbelError(QString::fromUtf16(pattern).arg(text));
}

// Tries each format in turn and returns the first valid result, or an invalid QDateTime when none
// fits. Single M, d, h and m accept one- or two-digit fields, and both dash and slash separators
// are taken.
QDateTime ParseDateTime(const QString& text) {
    static const QStringList formats{
        QStringLiteral("yyyy-M-d h:m:s"), QStringLiteral("yyyy-M-d h:m"),
        QStringLiteral("yyyy/M/d h:m:s"), QStringLiteral("yyyy/M/d h:m")};
    for (const QString& f : formats) {
        const QDateTime dt = QDateTime::fromString(text, f);
        if (dt.isValid())
            return dt;
    }
    return {};
}

QDate ParseDate(const QString& text) {
    // The same search as ParseDateTime, for text without a time; text with a time part fails here.
    for (const QString& f : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d")}) {
        const QDate d = QDate::fromString(text, f);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

TzyEdit::TzyEdit(QWidget* parent)
    : QLineEdit(parent), m_colorOnEnter(kColorOnEnter), m_colorOnReadOnly(kColorOnReadOnly) {}

// The check looks at the whole current text, not at the cursor or a selection. For etFloat: with
// empty text a dot is refused; after 12.5 a second dot is refused; after 0 a typed 0 is refused,
// but after 0. it is accepted. Edit types other than etInteger and etFloat accept any character.
bool TzyEdit::AcceptsTyped(int editType, const QString& current, QChar typed) {
    if (editType == etInteger)
        return IsAsciiDigit(typed);
    if (editType != etFloat)
        return true;
    if (typed == u'.')
        return !current.isEmpty() && !current.contains(u'.');
    if (typed == u'0')
        return current.contains(u'.') || !current.startsWith(u'0');
    return IsAsciiDigit(typed);
}

void TzyEdit::keyPressEvent(QKeyEvent* event) {
    // An Enter that EnterMovesFocus handles ends here, before any filtering.
    if (m_tabOnEnter && EnterMovesFocus(this, event))
        return;
    const QString typed = event->text();
    // Ctrl and Alt chords do not count as characters, so shortcuts reach QLineEdit unfiltered.
    const bool isCharacter = typed.size() == 1 && typed[0].isPrint() &&
                             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (isCharacter && !AcceptsTyped(m_editType, text(), typed[0])) {
        // Accepting a refused key drops it without passing it on to a parent.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TzyEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // m_painted keeps a second focus-in from saving the highlight colour as the colour to restore.
    if (m_parentColor || m_painted)
        return;
    m_savedColor = BackgroundOf(this);
    m_painted = true;
    SetBackground(this, isReadOnly() ? m_colorOnReadOnly : m_colorOnEnter);
}

void TzyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!m_painted)
        return;
    m_painted = false;
    SetBackground(this, m_savedColor);
}

double TzyEdit::AsDouble() const {
    const QString t = text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // The C locale makes the dot the decimal separator whatever the system locale is.
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok)
        Fail(u"\"%1\" 不是有效的数字.", text());
    return value;
}

void TzyEdit::SetAsDouble(double value) {
    // Zero shows as empty text. FloatingPointShortest gives the fewest digits that read back as
    // the same value, so 0.1 is written as 0.1.
    setText(value == 0 ? QString()
                       : QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest));
}

int TzyEdit::AsInteger() const {
    const QString t = text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // toInt fails on a fraction such as 1.5 and on values beyond the int range.
    const int value = t.toInt(&ok);
    if (!ok)
        Fail(u"\"%1\" 不是有效的整数.", text());
    return value;
}

void TzyEdit::SetAsInteger(int value) {
    setText(value == 0 ? QString() : QString::number(value));
}

QDate TzyEdit::AsDate() const {
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    QDate d = ParseDate(t);
    // Text with a time part still yields its date.
    if (!d.isValid())
        d = ParseDateTime(t).date();
    if (!d.isValid())
        Fail(u"\"%1\" 不是有效的日期.", text());
    return d;
}

void TzyEdit::SetAsDate(const QDate& value) {
    setText(value.isValid() ? value.toString(kDateFormat) : QString());
}

QDateTime TzyEdit::AsDateTime() const {
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    QDateTime dt = ParseDateTime(t);
    if (!dt.isValid()) {
        const QDate d = ParseDate(t);
        // A date alone becomes midnight of that day.
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        Fail(u"\"%1\" 不是有效的日期.", text());
    return dt;
}

void TzyEdit::SetAsDateTime(const QDateTime& value) {
    setText(value.isValid() ? value.toString(kDateTimeFormat) : QString());
}

QVariant TzyEdit::AsVariant() const {
    // This check does not trim, so blank text in a float or integer edit reaches AsDouble or
    // AsInteger, which return 0.
    if (text().isEmpty())
        return {};
    switch (m_editType) {
    case etFloat:
        return AsDouble();
    case etInteger:
        return AsInteger();
    default:
        return text();
    }
}

void TzyEdit::SetAsVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        clear();
        return;
    }
    bool ok = true;
    if (m_editType == etFloat)
        SetAsDouble(value.toDouble(&ok));
    else if (m_editType == etInteger)
        SetAsInteger(value.toInt(&ok));
    else if (value.typeId() == QMetaType::QDateTime)
        SetAsDateTime(value.toDateTime());
    else if (value.typeId() == QMetaType::QDate)
        SetAsDate(value.toDate());
    else
        setText(value.toString());
    // On a failed conversion the setter has already run with the 0 it got back, so the edit is
    // empty when the error is thrown.
    if (!ok)
        Fail(m_editType == etFloat ? u"\"%1\" 不是有效的数字." : u"\"%1\" 不是有效的整数.",
             value.toString());
}

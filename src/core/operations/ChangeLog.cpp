/*
 * Decides whether an editor's new value changes a stored field and, when it does, appends a line
 * of the form label: "old" → "new" to the log text. Under the Typed rule, values are compared by
 * the field's own kind: numbers as doubles, then dates and booleans, otherwise as text. Under the
 * Text rule, the field's string is compared with the value, and the stored text is parsed as a
 * number or date when the new value is one. ValueText renders values both for the text comparison
 * and for the log line.
 */
#include "core/operations/ChangeLog.h"

#include "core/data/Field.h"

#include <QDateTime>

namespace {

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool IsDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// Zero counts as empty here, so an empty stored text against a new value of 0 is no change.
bool IsEmptyValue(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    if (IsNumber(v))
        return v.toDouble() == 0;
    if (IsDate(v))
        return !TField::ToDateTime(v).isValid();
    return v.toString().isEmpty();
}

bool NumbersDiffer(double stored, const QVariant& newValue) {
    return stored != newValue.toDouble();
}

bool TypedDiffers(const TField& field, const QVariant& newValue) {
    if (field.IsNull() || !newValue.isValid() || newValue.isNull())
        return true;
    if (IsNumber(newValue) &&
        (field.Kind() == TFieldKind::Integer || field.Kind() == TFieldKind::Float))
        return NumbersDiffer(field.AsFloat(), newValue);
    if (IsDate(newValue))
        return field.AsDateTime() != TField::ToDateTime(newValue);
    if (newValue.typeId() == QMetaType::Bool)
        return field.AsBoolean() != newValue.toBool();
    // Falls back to text, rendering the new value through ValueText so that a double 2.50 compares
    // as "2.5".
    return field.AsString() != TChangeLog::ValueText(newValue);
}

bool TextDiffers(const TField& field, const QVariant& newValue) {
    const QString stored = field.AsString();
    // An empty stored text differs only from a non-empty value: "" against 0 or a null date is no
    // change, "" against "x" is.
    if (stored.isEmpty())
        return !IsEmptyValue(newValue);
    if (!newValue.isValid() || newValue.isNull())
        return true;
    if (IsNumber(newValue)) {
        bool ok = false;
        const double d = stored.trimmed().toDouble(&ok);
        // Stored text that does not parse as a number always differs, e.g. "abc" against 5; " 3 "
        // against 3 is equal because the text is trimmed first.
        return !ok || NumbersDiffer(d, newValue);
    }
    if (IsDate(newValue)) {
        const QDateTime d = TField::ToDateTime(stored);
        return !d.isValid() || d != TField::ToDateTime(newValue);
    }
    return stored != newValue.toString();
}

QString PlainNumber(double d) {
    // Writes ten decimals, then strips trailing zeros and a bare point: 2.5 gives "2.5000000000"
    // and then "2.5", 3.0 gives "3", and -0.0 ends as "-0", which is turned into "0".
    QString s = QString::number(d, 'f', 10);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace

bool TChangeLog::Differs(TChangeRule rule, const TField& field, const QVariant& newValue) {
    return rule == TChangeRule::Typed ? TypedDiffers(field, newValue)
                                      : TextDiffers(field, newValue);
}

QString TChangeLog::ValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return PlainNumber(value.toDouble());
    if (IsDate(value)) {
        const QDateTime d = TField::ToDateTime(value);
        if (!d.isValid())
            return QString();
        // A date whose time is exactly midnight is shown as a date only.
        return d.toString(d.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                  : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return value.toString();
}

void TChangeLog::Compare(const TField& field, const QVariant& newValue) {
    if (!Differs(m_rule, field, newValue))
        return;
    // Each changed field adds one line ending in CRLF to m_text; the old value is rendered from
    // field.Value() before the field is written.
    m_text = QStringLiteral("%1%2: \"%3\" → \"%4\"%5")
                 .arg(m_text, field.DisplayLabel(), ValueText(field.Value()), ValueText(newValue),
                      QStringLiteral("\r\n"));
}

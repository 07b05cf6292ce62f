/*
 * Implements the property lookup and value conversion shared by every property editor. KindOf and
 * Publishes search the editor's published list by name; Normalize converts any incoming value to
 * the type its kind holds, treating null, whitespace-only text and invalid dates as blank and
 * raising an EOrbelError quoting the text when a non-blank string does not parse.
 */
#include "core/operations/PropertyEditor.h"

#include "core/app/Error.h"
#include "core/data/Field.h"

#include <cmath>

namespace {

// Only null values, whitespace-only strings and invalid dates count as blank; a number or bool is
// never blank, so 0 stays 0.
bool IsBlank(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().trimmed().isEmpty();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    default:
        return false;
    }
}

// Non-string values round half away from zero (2.5 gives 3); a string must parse as a whole
// integer after trimming, so "1.5" raises.
int ToInteger(const QVariant& v) {
    if (IsBlank(v))
        return 0;
    if (v.typeId() != QMetaType::QString)
        return int(std::llround(v.toDouble()));
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw EOrbelError(QStringLiteral("\"%1\" 不是有效的整数.").arg(v.toString()));
    return i;
}

double ToDecimal(const QVariant& v) {
    if (IsBlank(v))
        return 0;
    if (v.typeId() != QMetaType::QString)
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw EOrbelError(QStringLiteral("\"%1\" 不是有效的数字.").arg(v.toString()));
    return d;
}

QDateTime ToDateTime(const QVariant& v) {
    if (IsBlank(v))
        return QDateTime();
    const QDateTime d = TField::ToDateTime(v);
    if (!d.isValid())
        throw EOrbelError(QStringLiteral("\"%1\" 不是有效的日期.").arg(v.toString()));
    return d;
}

} // namespace

TPropertyKind TPropertyEditor::KindOf(const QString& name) const {
    return KindOf(Properties(), name);
}

TPropertyKind TPropertyEditor::KindOf(const TEditorProperties& published, const QString& name) {
    for (const TEditorProperty& p : published)
        if (p.Name == name)
            return p.Kind;
    throw EOrbelError(QStringLiteral("编辑窗口没有属性 %1").arg(name));
}

bool TPropertyEditor::Publishes(const QString& name) const {
    for (const TEditorProperty& p : Properties())
        if (p.Name == name)
            return true;
    return false;
}

QVariant TPropertyEditor::Normalize(TPropertyKind kind, const QVariant& value) {
    switch (kind) {
    case TPropertyKind::Text:
        // A null non-string becomes an empty QString; a whitespace-only string is kept as typed,
        // not trimmed.
        return IsBlank(value) && value.typeId() != QMetaType::QString ? QString()
                                                                      : value.toString();
    case TPropertyKind::Integer:
        return ToInteger(value);
    case TPropertyKind::Decimal:
        return ToDecimal(value);
    case TPropertyKind::Money:
        // Rounds to four decimals: 1.23456 gives 1.2346.
        return std::round(ToDecimal(value) * 10000.0) / 10000.0;
    case TPropertyKind::DateTime:
        return ToDateTime(value);
    case TPropertyKind::Date: {
        const QDateTime d = ToDateTime(value);
        return d.isValid() ? d.date().startOfDay() : QDateTime();
    }
    case TPropertyKind::OptionalDate: {
        const QDateTime d = ToDateTime(value);
        return d.isValid() ? QVariant(d.date().startOfDay()) : QVariant();
    }
    case TPropertyKind::Boolean:
        // A string is true only for "true" in any letter case or "1"; "yes" or "2" read false.
        if (value.typeId() == QMetaType::QString)
            return value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                   value.toString() == QLatin1String("1");
        return value.toBool();
    }
    return value;
}

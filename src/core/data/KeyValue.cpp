/*
 * Reads and writes single values of table keyvalue by key with plain statements, on the given
 * connection or the program-wide one. GetText and GetFlag build on GetValue and fall back to the
 * caller's default for a missing row or a NULL value. SetValue stores flags as "1" or "0", and
 * TextToFlag reads those back along with "true", "false" and other numbers.
 */
#include "core/data/KeyValue.h"

#include "core/data/Database.h"

TDatabase& TKeyValue::Database() const {
    return m_db ? *m_db : DbConnection();
}

QVariant TKeyValue::GetValue(int key) const {
    const QVariant value = Database().QueryValue(
        QStringLiteral("select [Value] from [keyvalue] where [KeyId]=:KeyId1"),
        {Param(QStringLiteral("KeyId1"), key)});
    // A NULL result, whether the row is missing or its value is NULL, comes back as an empty
    // QVariant.
    return value.isNull() ? QVariant() : value;
}

QString TKeyValue::GetText(int key, const QString& defaultText) const {
    const QVariant v = GetValue(key);
    return v.isNull() ? defaultText : v.toString();
}

bool TKeyValue::TextToFlag(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Anything else is read as a number: "2.5" gives true and "0" gives false, while "abc" fails
    // to parse, so *ok turns false and the result is false.
    const double number = t.toDouble(ok);
    return *ok && number != 0;
}

bool TKeyValue::GetFlag(int key, bool defaultFlag) const {
    const QVariant v = GetValue(key);
    if (v.isNull())
        return defaultFlag;
    bool ok = false;
    const bool flag = TextToFlag(v.toString(), &ok);
    return ok ? flag : defaultFlag;
}

TKeyValue& KeyValues() {
    // Created on the first call with no connection of its own, so it follows the program-wide one.
    static TKeyValue store;
    return store;
}

void TKeyValue::SetValue(int key, const QVariant& value) const {
    // [Value] is a text column: flags go in as "1" or "0".
    QVariant text;
    if (value.typeId() == QMetaType::Bool)
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    else if (!value.isNull())
        text = value.toString();
    else
        text = QVariant(QMetaType::fromType<QString>());

    // The row is looked up first because an update of a missing key would change nothing.
    const bool missing =
        Database()
            .QueryValue(QStringLiteral("select KeyId from keyvalue where KeyId=:KeyId"),
                        {Param(QStringLiteral("KeyId"), key)})
            .isNull();
    const TDBParameters params{Param(QStringLiteral("KeyId"), key),
                               Param(QStringLiteral("Value"), text)};
    if (missing)
        Database().Execute(
            QStringLiteral("insert into keyvalue(KeyId, [Value]) values (:KeyId, :Value)"), params);
    else
        Database().Execute(QStringLiteral("update keyvalue set [Value]=:Value where KeyId=:KeyId"),
                           params);
}

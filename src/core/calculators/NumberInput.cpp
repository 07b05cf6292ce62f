/*
 * Turns the text of a calculator input box into an amount in fixed steps. It strips grouping
 * commas and parses the text. It then refuses negatives, values above a hundred billion yuan and,
 * for shares, values above ten. Each refusal goes through Refuse, which shows a message and throws
 * EAbort.
 */
#include "core/calculators/NumberInput.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"

#include <QRegularExpression>

// The %1 of every message receives the text as typed, commas included.
const QString TNumberInput::kNotNumberMsg = QStringLiteral("\r\n( %1 ) 不是有效的数字.");
const QString TNumberInput::kTooLargeMsg =
    QStringLiteral("\r\n( %1 ) 数值太大,超出了可计算的范围.");
const QString TNumberInput::kNegativeMsg = QStringLiteral("\r\n( %1 ) 不能是负数.");
const QString TNumberInput::kShareMsg = QStringLiteral("\r\n( %1 ) 不是有效的成数,应在0到10之间.");

// "1,234.5" and "-12,345" pass; "12,34", "1234,567" and a grouped number with an exponent fail.
bool TNumberInput::StripGrouping(const QString& text, QString* plain) {
    if (!text.contains(QLatin1Char(','))) {
        *plain = text;
        return true;
    }
    static const QRegularExpression grouped(
        QStringLiteral("^\\s*[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?\\s*$"));
    if (!grouped.match(text).hasMatch())
        return false;
    *plain = QString(text).remove(QLatin1Char(','));
    return true;
}

void TNumberInput::Refuse(const QString& message, const QString& text) {
    Messenger().Message(TMsgKind::Information, message.arg(text), TMsgButtons::Ok);
    throw EAbort();
}

TAmount TNumberInput::Read(const QString& text, TRange range) {
    QString plain;
    if (!StripGrouping(text, &plain))
        Refuse(kNotNumberMsg, text);
    TAmount value;
    // Refuse never returns, so these cases do not fall through into each other.
    switch (TAmount::Parse(plain, &value)) {
    case TAmount::TParse::NotNumber:
        Refuse(kNotNumberMsg, text);
    case TAmount::TParse::TooLarge:
        Refuse(kTooLargeMsg, text);
    case TAmount::TParse::Ok:
        break;
    }
    if (value.IsNegative())
        Refuse(kNegativeMsg, text);
    // Amounts of money beyond a hundred billion yuan are no house price; keeping
    // every input below that leaves room for the products of the calculation.
    if (value > TAmount::FromYuan(100'000'000'000LL))
        Refuse(kTooLargeMsg, text);
    // "10" passes as ten tenths, while "10.5" is refused.
    if (range == TRange::Share && value > TAmount::FromYuan(10))
        Refuse(kShareMsg, text);
    return value;
}

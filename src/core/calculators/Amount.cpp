/*
 * Represents money as fixed point in ten-thousandths of a yuan, held in a qint64. Arithmetic
 * widens to __int128, and Checked turns any result beyond ±INT64_MAX into an EOrbelError carrying
 * kTooLargeMsg. Products and divisions round half to even through DivideHalfEven. Parse reads
 * decimal text with an optional exponent exactly, without going through double, while FromReal
 * rounds a double. The formatting functions round halves away from zero and group thousands.
 */
#include "core/calculators/Amount.h"

#include "core/app/Error.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

const QString TAmount::kTooLargeMsg = QStringLiteral("金额超出可计算的范围.");

namespace {

constexpr __int128 kMax = std::numeric_limits<qint64>::max();

qint64 Checked(__int128 value) {
    // The range stops at -kMax rather than the qint64 minimum, so every checked value can also be
    // negated.
    if (value > kMax || value < -kMax)
        throw EOrbelError(TAmount::kTooLargeMsg);
    return qint64(value);
}

// "1234567" as "1,234,567".
QString GroupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: for
        // 1234567, n is 7, so commas go before i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

// Rounds n / d to the nearest integer with ties going to the even quotient; d must be positive.
// For 5/2, q = 2 and twice equals d, and q is even, so the result is 2; 7/2 gives 4; -7/2 gives q
// = -3 and r = 1 after the sign flip, so the result is -4.
__int128 DivideHalfEven(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0)
        r = -r;
    const __int128 twice = 2 * r;
    if (twice > d || (twice == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

TAmount TAmount::FromYuan(qint64 yuan) {
    return TAmount(Checked(__int128(yuan) * kScale));
}

TAmount TAmount::FromReal(double yuan) {
    const double scaled = yuan * kScale;
    // The 9.2e18 bound lies below INT64_MAX (about 9.22e18), so the cast below cannot overflow.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw EOrbelError(kTooLargeMsg);
    return TAmount(qint64(std::nearbyint(scaled)));
}

TAmount::TParse TAmount::Parse(const QString& text, TAmount* result) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,6}))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return TParse::NotNumber;
    // The number is digits × 10^shift in ten-thousandths of a yuan.
    QString digits = m.captured(2) + m.captured(3);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    const int exponent = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    // For "12.5e1", digits is 125, the exponent is 1 and there is 1 fraction digit, so shift = 1 -
    // 1 + 4 = 4, giving 1250000 units, which is 125 yuan.
    qint64 shift = qint64(exponent) - m.captured(3).size() + 4;
    *result = TAmount();
    // Zero in any spelling is accepted before the size test, even with a huge exponent.
    if (digits == QLatin1String("0"))
        return TParse::Ok;
    // digits.size() + shift is the number of integer digits in the unit value; more than 19 digits
    // is at least 10^19, which is above INT64_MAX.
    if (digits.size() + shift > 19)
        return TParse::TooLarge;
    // Only the leading 30 digits are used; what follows only breaks a tie.
    bool sticky = false;
    // The truncation keeps digits.size() + shift unchanged, so after scaling the value stays below
    // 10^19 and fits in __int128.
    if (digits.size() > 30) {
        sticky = QStringView(digits).mid(30).contains(QRegularExpression(QStringLiteral("[1-9]")));
        shift += digits.size() - 30;
        digits.truncate(30);
    }
    __int128 value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - '0');
    if (shift >= 0) {
        for (qint64 s = 0; s < shift; ++s)
            value *= 10;
    } else if (-shift > 31) {
        // Thirty digits are below 10^30, and the divisor here would be at least 10^32, so less
        // than half a unit remains.
        value = 0; // far below a ten-thousandth
    } else {
        __int128 divisor = 1;
        for (qint64 s = shift; s < 0; ++s)
            divisor *= 10;
        __int128 q = value / divisor;
        const __int128 twice = 2 * (value % divisor);
        // Rounds half to even on the dropped digits, and a tie with sticky set counts as above
        // half: 0.00005 yuan is 0.5 units and becomes 0, while 0.00015 is 1.5 units and becomes 2.
        if (twice > divisor || (twice == divisor && (sticky || q % 2 != 0)))
            ++q;
        value = q;
    }
    // Exactly 19 digits can still be too large, for example 9999999999999999999 units.
    if (value > kMax)
        return TParse::TooLarge;
    *result = TAmount(qint64(m.captured(1) == QLatin1String("-") ? -value : value));
    return TParse::Ok;
}

TAmount TAmount::operator+(TAmount other) const {
    return TAmount(Checked(__int128(m_units) + other.m_units));
}

TAmount TAmount::operator-(TAmount other) const {
    return TAmount(Checked(__int128(m_units) - other.m_units));
}

TAmount TAmount::operator-() const {
    // Values that pass through Checked stay within ±INT64_MAX, so this negation cannot overflow.
    return TAmount(-m_units);
}

TAmount TAmount::Product(TAmount a, TAmount b) {
    // Both operands carry the scale, so the product is divided by kScale once: 2.5 times 3 yuan is
    // 25000 × 30000 / 10000 = 75000 units, which is 7.5 yuan.
    return TAmount(Checked(DivideHalfEven(__int128(a.m_units) * b.m_units, kScale)));
}

TAmount TAmount::MulDiv(qint64 num, qint64 den) const {
    __int128 n = __int128(m_units) * num;
    __int128 d = den;
    // The sign moves to the numerator so that DivideHalfEven always gets a positive divisor.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return TAmount(Checked(DivideHalfEven(n, d)));
}

TAmount TAmount::MulDiv(TAmount a, qint64 den) const {
    // Two amounts are multiplied here, so the divisor is scaled by kScale to keep the result in
    // units.
    return TAmount(Checked(DivideHalfEven(__int128(m_units) * a.m_units, __int128(den) * kScale)));
}

QString TAmount::FormatPlain(int decimals) const {
    // unit is 10^(4 - decimals); for 2 decimals that is 100 units per displayed step.
    qint64 unit = 1;
    for (int d = decimals; d < 4; ++d)
        unit *= 10;
    // Shown values round halves away from zero, as the display format does.
    const __int128 magnitude = m_units < 0 ? -__int128(m_units) : __int128(m_units);
    // For example, 12345 units (1.2345 yuan) at 2 decimals gives (12345 + 50) / 100 = 123, shown
    // as 1.23, while 12350 units gives 124, shown as 1.24.
    const qint64 scaled = qint64((magnitude + unit / 2) / unit);
    qint64 scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    QString text = QString::number(scaled / scale);
    if (decimals > 0)
        text += QLatin1Char('.') +
                QString::number(scaled % scale).rightJustified(decimals, QLatin1Char('0'));
    // A negative amount that rounds to zero is shown without a minus sign.
    return m_units < 0 && scaled != 0 ? QLatin1Char('-') + text : text;
}

QString TAmount::Format() const {
    QString text = FormatPlain(2);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Only the integer part is grouped; FormatPlain(2) always yields a point, and the decimals
    // after it are kept as they are.
    text = GroupThousands(text.left(point)) + text.mid(point);
    return negative ? QLatin1Char('-') + text : text;
}

QString TAmount::FormatWhole() const {
    const QString text = FormatPlain(0);
    // Zero is displayed as an empty string, and so is any amount that rounds to zero, such as 4999
    // units (0.4999 yuan).
    return text == QLatin1String("0") ? QString() : text;
}

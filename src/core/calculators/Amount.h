#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>

// A sum of money held as a whole number of 1/10000 yuan. Every product and
// quotient rounds to the nearest 1/10000 yuan, halves to even, in integer
// arithmetic; a result beyond the range raises kTooLargeMsg. No binary floating
// point takes part, so 0.1 + 0.2 is exactly 0.3.
class TAmount {
  public:
    static constexpr qint64 kScale = 10000;

    constexpr TAmount() = default;
    static constexpr TAmount FromUnits(qint64 units) { return TAmount(units); }
    // Whole yuan; raises when out of range.
    static TAmount FromYuan(qint64 yuan);
    // The nearest amount to a real number of yuan (halves to even); for values
    // that come from elsewhere as binary reals, such as the loan tables.
    static TAmount FromReal(double yuan);

    // What a text says: digits with an optional point and exponent ("1200000",
    // "8000.5", "-3", "1e3"), blanks around it allowed. Digits beyond the fourth
    // decimal round halves to even.
    enum class TParse { Ok, NotNumber, TooLarge };
    static TParse Parse(const QString& text, TAmount* result);

    constexpr qint64 Units() const { return m_units; }
    bool IsZero() const { return m_units == 0; }
    bool IsNegative() const { return m_units < 0; }
    double ToReal() const { return double(m_units) / kScale; }

    TAmount operator+(TAmount other) const;
    TAmount operator-(TAmount other) const;
    TAmount operator-() const;
    auto operator<=>(const TAmount&) const = default;

    // a × b of two amounts, rounded to an amount.
    static TAmount Product(TAmount a, TAmount b);
    // this × num / den, rounded to an amount; den must not be 0.
    TAmount MulDiv(qint64 num, qint64 den) const;
    // this × a / den, with `a` an amount, rounded to an amount (for example a loan
    // times a repayment per 10,000 yuan).
    TAmount MulDiv(TAmount a, qint64 den) const;
    // this × n for a count.
    TAmount Times(qint64 n) const { return MulDiv(n, 1); }

    // With thousands separators and two decimals: "1,234,567.50".
    QString Format() const;
    // Whole yuan without separators, zero as an empty text ("8000", "").
    QString FormatWhole() const;
    // Two or four decimals without separators ("66.00", "0.0490").
    QString FormatPlain(int decimals) const;

    static const QString kTooLargeMsg;

  private:
    explicit constexpr TAmount(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};

// Rounds n / d to the nearest whole number, halves to even; d > 0.
__int128 DivideHalfEven(__int128 n, __int128 d);

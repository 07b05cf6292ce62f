#pragma once

#include "core/calculators/Amount.h"

#include <QString>

// Reads what an operator typed into an input box of the calculators. Commas may
// group thousands ("1,200,000" reads as 1200000); a comma anywhere else makes
// the text no number. Bad input shows its message (the text as typed between
// the parentheses) and raises EAbort, so the calculation stops silently.
class TNumberInput {
  public:
    enum class TRange { NonNegative, Share };

    // The amount a box holds; NonNegative refuses values below zero, Share also
    // values above ten tenths.
    static TAmount Read(const QString& text, TRange range = TRange::NonNegative);
    // The text with its grouping commas removed; false when a comma stands
    // anywhere but between groups of three digits.
    static bool StripGrouping(const QString& text, QString* plain);

    static const QString kNotNumberMsg; // "\r\n( %1 ) 不是有效的数字."
    static const QString kTooLargeMsg;
    static const QString kNegativeMsg;
    static const QString kShareMsg;

  private:
    [[noreturn]] static void Refuse(const QString& message, const QString& text);
};

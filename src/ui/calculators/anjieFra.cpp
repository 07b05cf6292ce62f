/*
 * A TLoanFra given mortgage captions and a false flag, named anjieFra.
 */
#include "ui/calculators/anjieFra.h"

TanjieFra::TanjieFra(QWidget* parent)
    : TLoanFra({QStringLiteral("按揭方式"), QStringLiteral("按揭成数"), QStringLiteral("按揭年数")},
               false, parent) {
    setObjectName(QStringLiteral("anjieFra"));
}

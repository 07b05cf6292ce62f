/*
 * A TLoanFra given provident-fund captions and a true flag, named gongjijinFra.
 */
#include "ui/calculators/gongjijinFra.h"

TgongjijinFra::TgongjijinFra(QWidget* parent)
    : TLoanFra({QStringLiteral("方式:"), QStringLiteral("成数"), QStringLiteral("年数:")}, true,
               parent) {
    setObjectName(QStringLiteral("gongjijinFra"));
}

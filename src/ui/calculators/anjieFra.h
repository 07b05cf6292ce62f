#pragma once

#include "ui/calculators/LoanFra.h"

// "按揭计算": a commercial bank mortgage.
class TanjieFra : public TLoanFra {
    Q_OBJECT
  public:
    explicit TanjieFra(QWidget* parent = nullptr);
};

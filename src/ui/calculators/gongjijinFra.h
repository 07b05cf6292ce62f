#pragma once

#include "ui/calculators/LoanFra.h"

// "公积金计算": a housing provident-fund loan.
class TgongjijinFra : public TLoanFra {
    Q_OBJECT
  public:
    explicit TgongjijinFra(QWidget* parent = nullptr);
};

#pragma once

#include "ui/settings/OptionsPage.h"

class QSpinBox;

// "待跟进": after how many days without a follow-up a live house or client is
// listed under "待跟进", one number per deal type.
class TfraStaleOptions : public TOptionsPage {
    Q_OBJECT
  public:
    explicit TfraStaleOptions(QWidget* parent = nullptr);

    QSpinBox* SaleDays() const { return m_sale; }
    QSpinBox* RentDays() const { return m_rent; }
    QSpinBox* BuyDays() const { return m_buy; }
    QSpinBox* BorrowDays() const { return m_borrow; }
    void Save() override;

  private:
    QSpinBox* m_sale;
    QSpinBox* m_rent;
    QSpinBox* m_buy;
    QSpinBox* m_borrow;
};

#pragma once

#include <QWidget>

class QPushButton;
class TPriceInputs;
class TTaxSet;
class TzyDBGrid;

// "税费计算": every configured tax and fee for a price and an area, for
// residential and for other property, with the sums in the footer. The amounts
// live only in this tab's own copy of the tax list.
class TshuilvFra : public QWidget {
    Q_OBJECT
  public:
    explicit TshuilvFra(QWidget* parent = nullptr);
    ~TshuilvFra() override;

    TPriceInputs* Prices() const { return m_prices; }
    QPushButton* CalcButton() const { return m_calc; }
    TzyDBGrid* Grid() const { return m_grid; }
    TTaxSet* Taxes() const { return m_taxes; }

    // Runs "计算"; bad input shows its message and computes nothing.
    void Calculate();

  private:
    void Compute();

    TTaxSet* m_taxes;
    TPriceInputs* m_prices;
    QPushButton* m_calc;
    TzyDBGrid* m_grid;
};

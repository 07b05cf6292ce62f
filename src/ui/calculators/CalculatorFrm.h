#pragma once

#include "core/calculators/Amount.h"
#include "ui/forms/AInfoDlgFrm.h"

class QTabWidget;
class TPriceInputs;
class TanjieFra;
class TgongjijinFra;
class TshuilvFra;
class TzuheFra;

// "购房计算器": the mortgage, provident-fund and combined loan calculators and the
// tax calculator on four tabs.
class TCalculatorFrm : public TAInfoDlgFrm {
    Q_OBJECT
  public:
    explicit TCalculatorFrm(QWidget* parent = nullptr);

    QTabWidget* Pages() const { return m_pages; }
    TanjieFra* Anjie() const { return m_anjie; }
    TgongjijinFra* Gongjijin() const { return m_gongjijin; }
    TzuheFra* Zuhe() const { return m_zuhe; }
    TshuilvFra* Shuilv() const { return m_shuilv; }

    // Pre-filling from a house, into every tab: zero leaves the box empty.
    void SetArea(double area);
    void SetPrice(TAmount unitPrice);

    // Opens the window for a house's area and unit price (whole numbers).
    static void ShowFor(int area, int unitPrice, QWidget* parent = nullptr);

  private:
    QList<TPriceInputs*> AllPrices() const;

    QTabWidget* m_pages;
    TanjieFra* m_anjie;
    TgongjijinFra* m_gongjijin;
    TzuheFra* m_zuhe;
    TshuilvFra* m_shuilv;
};

#pragma once

#include "core/calculators/Amount.h"

#include <QObject>

class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

// The price boxes every calculator tab starts with: "按单价/面积计算" with unit
// price and area, or "直接输入房款总额" with the total. The chosen way enables
// its boxes in the window colour and greys out the others.
class TPriceInputs : public QObject {
    Q_OBJECT
  public:
    // Creates the controls on `owner` and lays them out in `grid` from `row` on
    // (three rows, six columns).
    TPriceInputs(QWidget* owner, QGridLayout* grid, int row);

    QRadioButton* ByUnitPrice() const { return m_byUnit; }
    QRadioButton* ByTotal() const { return m_byTotal; }
    QLineEdit* Price() const { return m_price; }
    QLineEdit* Area() const { return m_area; }
    QLineEdit* House() const { return m_house; }

    // The house price by the chosen way: unit price × area, or the total. Bad
    // input shows its message and raises EAbort.
    TAmount ReadHouse() const;
    TAmount ReadArea() const;
    void ShowHouse(TAmount house);

    // Pre-filling from a house: zero leaves the box empty.
    void SetArea(double area);
    void SetPrice(TAmount unitPrice);

  private:
    void ModeChanged();

    QRadioButton* m_byUnit;
    QRadioButton* m_byTotal;
    QLineEdit* m_price;
    QLineEdit* m_area;
    QLineEdit* m_house;
};

// A box the calculators write their results into: read-only, right-aligned.
QLineEdit* NewOutputBox(QWidget* owner, const char* name);
// A box for a number the operator types.
QLineEdit* NewInputBox(QWidget* owner, const char* name);
// Greys out or enables a box with the colour that says so.
void SetBoxEnabled(QLineEdit* box, bool enabled);

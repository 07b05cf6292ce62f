/*
 * Builds the price-entry controls the calculator tabs share: two grouped radio buttons choosing
 * between unit price with area and a typed total, plus the three boxes they govern, placed into
 * the caller's grid. ModeChanged runs once at construction and again on every toggle of the
 * unit-price button, so the boxes of the way not chosen are greyed and disabled. ReadHouse reads
 * whichever way is checked: by unit it combines the price and area boxes through
 * LoanMath::HousePrice, otherwise it reads the total box. The setters write formatted amounts back
 * for display or pre-filling, and the free helpers make the boxes and switch their look.
 */
#include "ui/calculators/PriceInputs.h"

#include "core/calculators/LoanMath.h"
#include "core/calculators/NumberInput.h"
#include "ui/forms/GuardedCommand.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

// Read-only, yet focus comes by click only, so the text can still be selected while Tab passes
// over the box.
QLineEdit* NewOutputBox(QWidget* owner, const char* name) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setMinimumWidth(110);
    return box;
}

QLineEdit* NewInputBox(QWidget* owner, const char* name) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(40);
    box->setMinimumWidth(90);
    return box;
}

// The shade is picked from the box's current Active palette and written into all three colour
// groups, so the disabled group shows the same colour as the others.
void SetBoxEnabled(QLineEdit* box, bool enabled) {
    QPalette p = box->palette();
    const QColor colour = enabled ? p.color(QPalette::Active, QPalette::Base)
                                  : p.color(QPalette::Active, QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    box->setPalette(p);
    box->setEnabled(enabled);
}

// The exclusive QButtonGroup owned by this object keeps exactly one radio button checked. Layout
// from `row`: the radios take three columns each, the next row holds price and total with their
// unit labels, and the row after that holds area.
TPriceInputs::TPriceInputs(QWidget* owner, QGridLayout* grid, int row)
    : QObject(owner), m_byUnit(new QRadioButton(QStringLiteral("按单价/面积计算"), owner)),
      m_byTotal(new QRadioButton(QStringLiteral("直接输入房款总额"), owner)),
      m_price(NewInputBox(owner, "EdtPrice1")), m_area(NewInputBox(owner, "EdtArea1")),
      m_house(NewInputBox(owner, "EdtHouse1")) {
    m_byUnit->setObjectName(QStringLiteral("RadioButton3"));
    m_byTotal->setObjectName(QStringLiteral("RadioButton4"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_byUnit);
    group->addButton(m_byTotal);
    m_byUnit->setChecked(true);

    grid->addWidget(m_byUnit, row, 0, 1, 3);
    grid->addWidget(m_byTotal, row, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("单价: "), owner), row + 1, 0, Qt::AlignRight);
    grid->addWidget(m_price, row + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("元/平方米"), owner), row + 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("总额: "), owner), row + 1, 3, Qt::AlignRight);
    grid->addWidget(m_house, row + 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("元"), owner), row + 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("面积: "), owner), row + 2, 0, Qt::AlignRight);
    grid->addWidget(m_area, row + 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("平方米"), owner), row + 2, 2);

    // Only the unit-price button is watched: in an exclusive group, checking either button toggles
    // this one, so one signal covers both switches.
    ConnectGuarded(m_byUnit, &QRadioButton::toggled, this, &TPriceInputs::ModeChanged);
    // setChecked ran before the connection, so no signal applied the initial greying; this call
    // does it.
    ModeChanged();
}

void TPriceInputs::ModeChanged() {
    const bool byUnit = m_byUnit->isChecked();
    SetBoxEnabled(m_price, byUnit);
    SetBoxEnabled(m_area, byUnit);
    SetBoxEnabled(m_house, !byUnit);
}

TAmount TPriceInputs::ReadArea() const {
    return TNumberInput::Read(m_area->text());
}

// In total mode the price and area boxes are not read, so leftover bad text there raises nothing;
// parse failures from TNumberInput::Read propagate to the caller.
TAmount TPriceInputs::ReadHouse() const {
    if (m_byUnit->isChecked()) {
        const TAmount unitPrice = TNumberInput::Read(m_price->text());
        return LoanMath::HousePrice(unitPrice, ReadArea());
    }
    return TNumberInput::Read(m_house->text());
}

void TPriceInputs::ShowHouse(TAmount house) {
    m_house->setText(house.Format());
}

void TPriceInputs::SetArea(double area) {
    // NaN, infinity or a magnitude of 1e12 or more leaves the box empty instead of being
    // converted; 95.5 goes through TAmount::FromReal and is shown by FormatWhole.
    const bool showable = std::isfinite(area) && std::fabs(area) < 1e12;
    m_area->setText(showable ? TAmount::FromReal(area).FormatWhole() : QString());
}

void TPriceInputs::SetPrice(TAmount unitPrice) {
    m_price->setText(unitPrice.FormatWhole());
}

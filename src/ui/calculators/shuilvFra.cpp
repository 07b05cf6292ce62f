#include "ui/calculators/shuilvFra.h"

#include "core/records/TaxSet.h"
#include "ui/calculators/PriceInputs.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TshuilvFra::TshuilvFra(QWidget* parent)
    : QWidget(parent), m_taxes(new TTaxSet), m_calc(new QPushButton(QStringLiteral("计算"), this)),
      m_grid(new TzyDBGrid(this)) {
    setObjectName(QStringLiteral("shuilvFra"));
    auto* top = new QWidget(this);
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    m_prices = new TPriceInputs(top, grid, 0);
    m_calc->setObjectName(QStringLiteral("Button1"));
    grid->addWidget(m_calc, 2, 4, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // Amounts show in yuan and cents, and so do their sums.
    m_taxes->LiveTaxFund()->SetDisplayFormat(QStringLiteral("0.00"));
    m_taxes->UnLiveTaxFund()->SetDisplayFormat(QStringLiteral("0.00"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->SetDataSet(m_taxes->DataSet());
    m_grid->SumFooter(QStringLiteral("LiveTaxFund"));
    m_grid->SumFooter(QStringLiteral("UnLiveTaxFund"));
    m_grid->DefaultColumns();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_grid, 1);
    ConnectGuarded(m_calc, &QPushButton::clicked, this, &TshuilvFra::Calculate);
}

TshuilvFra::~TshuilvFra() {
    m_grid->SetDataSet(nullptr);
    delete m_taxes;
}

void TshuilvFra::Calculate() {
    RunGuarded([this] { Compute(); });
}

void TshuilvFra::Compute() {
    // The area counts in every way of pricing (a fee per square metre), so it is
    // read first, even when the total is typed.
    const TAmount area = m_prices->ReadArea();
    const TAmount house = m_prices->ReadHouse();
    m_prices->ShowHouse(house);
    m_taxes->ComputeTaxes(house.ToReal(), area.ToReal());
}

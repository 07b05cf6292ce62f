/*
 * Builds the four-tab purchase calculator dialog and pushes a house's area and unit price into the
 * price boxes of every tab at once. ShowFor creates the window on the stack, fills it and runs it
 * modally, so the window lasts only for that call.
 */
#include "ui/calculators/CalculatorFrm.h"

#include "ui/calculators/PriceInputs.h"
#include "ui/calculators/anjieFra.h"
#include "ui/calculators/gongjijinFra.h"
#include "ui/calculators/shuilvFra.h"
#include "ui/calculators/zuheFra.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TCalculatorFrm::TCalculatorFrm(QWidget* parent)
    : TAInfoDlgFrm(parent), m_pages(new QTabWidget(Body())), m_anjie(new TanjieFra),
      m_gongjijin(new TgongjijinFra), m_zuhe(new TzuheFra), m_shuilv(new TshuilvFra) {
    setObjectName(QStringLiteral("CalculatorFrm"));
    setWindowTitle(QStringLiteral("购房计算器"));
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(m_anjie, QStringLiteral("按揭计算"));
    m_pages->addTab(m_gongjijin, QStringLiteral("公积金计算"));
    m_pages->addTab(m_zuhe, QStringLiteral("组合计算"));
    m_pages->addTab(m_shuilv, QStringLiteral("税费计算"));
    auto* note = new QLabel(QStringLiteral("按揭利率及公积金利率请在“选项”中设置."), Body());
    note->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(m_pages, 1);
    layout->addWidget(note);
    resize(600, 520);
}

// Each tab owns its own price boxes, so this one list lets SetArea and SetPrice reach all four, in
// the order the tabs were added.
QList<TPriceInputs*> TCalculatorFrm::AllPrices() const {
    return {m_anjie->Prices(), m_gongjijin->Prices(), m_zuhe->Prices(), m_shuilv->Prices()};
}

void TCalculatorFrm::SetArea(double area) {
    for (TPriceInputs* p : AllPrices())
        p->SetArea(area);
}

void TCalculatorFrm::SetPrice(TAmount unitPrice) {
    for (TPriceInputs* p : AllPrices())
        p->SetPrice(unitPrice);
}

void TCalculatorFrm::ShowFor(int area, int unitPrice, QWidget* parent) {
    TCalculatorFrm window(parent);
    window.SetArea(area);
    // The unit price arrives as whole yuan, and FromYuan turns it into the amount type the price
    // boxes take.
    window.SetPrice(TAmount::FromYuan(unitPrice));
    window.exec();
}

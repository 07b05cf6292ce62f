/*
 * Lays out one loan tab on the shared controls of TLoanFraBase, adding a term list and six output
 * boxes. Compute reads the house price, share and term, asks LoanMath for the cost and fills the
 * boxes. ComputeSchedule reuses the same reading to build the month-by-month rows.
 */
#include "ui/calculators/LoanFra.h"

#include "ui/calculators/PriceInputs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kMonthly = QStringLiteral("月均还款: ");
const QString kFirstMonth = QStringLiteral("首月还款: ");

} // namespace

TLoanFra::TLoanFra(const TCaptions& captions, bool providentFund, QWidget* parent)
    : TLoanFraBase(parent), m_providentFund(providentFund), m_years(new QComboBox(this)),
      m_total(NewOutputBox(this, "EdtTotal1")), m_first(NewOutputBox(this, "EdtFirst1")),
      m_month(NewOutputBox(this, "EdtMonth1")), m_decrease(NewOutputBox(this, "EdtDecrease1")),
      m_return(NewOutputBox(this, "EdtReturn1")), m_accrual(NewOutputBox(this, "EdtAccrual1")) {
    // BuildCommon uses rows 0 to 5 and leaves row 4 free, so the term list sits there below the
    // loan type row. The outputs start at the row it returns, 6.
    const int row = BuildCommon(captions.LoanType, captions.Share);
    m_years->setObjectName(QStringLiteral("CmBxYear1"));
    m_years->setMinimumContentsLength(10);
    AddLabel(captions.Years, 4, 0);
    Grid()->addWidget(m_years, 4, 1);

    QGridLayout* g = Grid();
    AddLabel(QStringLiteral("贷款总额: "), row, 0);
    g->addWidget(m_total, row, 1);
    AddLabel(QStringLiteral("首期付款: "), row, 3);
    g->addWidget(m_first, row, 4);
    m_monthLabel = AddLabel(kMonthly, row + 1, 0);
    g->addWidget(m_month, row + 1, 1);
    AddLabel(QStringLiteral("每月递减: "), row + 1, 3);
    g->addWidget(m_decrease, row + 1, 4);
    AddLabel(QStringLiteral("还款总额: "), row + 2, 0);
    g->addWidget(m_return, row + 2, 1);
    AddLabel(QStringLiteral("支付息款: "), row + 2, 3);
    g->addWidget(m_accrual, row + 2, 4);
    g->setRowStretch(row + 3, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);

    // Both run once here, so the month label and the term list match the starting state before any
    // signal fires: equal instalments and the first loan type.
    RepaymentChanged();
    LoadTerms();
}

void TLoanFra::LoadTerms() {
    FillTerms(m_years, TableId(LoanType()->currentIndex(), m_providentFund), true);
}

void TLoanFra::RepaymentChanged() {
    // Under equal principal the payment falls each month, so the box is captioned as the first
    // month's payment and the decrease box is used. Otherwise the decrease box is cleared and
    // disabled.
    const bool principal = Repayment() == TRepayment::EqualPrincipal;
    m_monthLabel->setText(principal ? kFirstMonth : kMonthly);
    m_decrease->setEnabled(principal);
    if (!principal)
        m_decrease->clear();
}

TLoanFra::TResult TLoanFra::Read() const {
    TResult r;
    r.House = Prices()->ReadHouse();
    r.Loan = LoanMath::Loan(r.House, ReadShare());
    r.Term = TermOf(m_years);
    return r;
}

void TLoanFra::Compute() {
    const TResult r = Read();
    const TLoanCost cost = LoanMath::Cost(Repayment(), r.Loan, r.Term);
    // The first payment is whatever the loan does not cover: a house of 1,000,000 with a loan of
    // 800,000 leaves 200,000.
    const TAmount first = r.House - r.Loan;
    // The house price read above is written back into the price boxes before the results are
    // shown.
    Prices()->ShowHouse(r.House);
    m_total->setText(r.Loan.Format());
    m_first->setText(first.Format());
    m_month->setText(cost.Monthly.Format());
    m_decrease->setText(Repayment() == TRepayment::EqualPrincipal ? cost.Decrease.Format()
                                                                  : QString());
    m_return->setText(cost.Total.Format());
    m_accrual->setText(cost.Interest.Format());
}

TSchedule TLoanFra::ComputeSchedule() {
    const TResult r = Read();
    return LoanMath::Schedule(Repayment(), r.Loan, r.Term);
}

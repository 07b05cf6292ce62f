/*
 * Builds the combined-loan tab on TLoanFraBase's common rows, adding a fund-share list, the
 * derived bank share, a term list per part and two five-row result columns. Read turns the inputs
 * into house price, loan, fund fraction and the two parts, reading a term only for a part that
 * borrows something. Compute and ComputeSchedule both start from Read and skip any zero part.
 * RepaymentChanged relabels the monthly rows and switches the decrease boxes; the constructor
 * calls it and LoadTerms once both columns exist.
 */
#include "ui/calculators/zuheFra.h"

#include "ui/calculators/PriceInputs.h"
#include "ui/forms/GuardedCommand.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The temporary Latin-1 bytes live until the end of the statement, and NewOutputBox turns the name
// into a QString before returning.
QLineEdit* Box(QWidget* owner, const QString& name) {
    return NewOutputBox(owner, name.toLatin1().constData());
}

} // namespace

TzuheFra::TzuheFra(QWidget* parent)
    : TLoanFraBase(parent), m_gjRate(new QComboBox(this)),
      m_ajRate(NewOutputBox(this, "EdtAjRate1")), m_gjYear(new QComboBox(this)),
      m_ajYear(new QComboBox(this)), m_total(NewOutputBox(this, "EdtTotal1")),
      m_first(NewOutputBox(this, "EdtFirst1")), m_month(NewOutputBox(this, "EdtMonth1")) {
    setObjectName(QStringLiteral("zuheFra"));
    // BuildCommon returns the first free row, from which the result block is laid out; the share
    // row is placed at fixed grid row 4.
    int row = BuildCommon(QStringLiteral("方式:"), QStringLiteral("成数"));
    QGridLayout* g = Grid();

    m_gjRate->setObjectName(QStringLiteral("CmbxGjRate1"));
    // Items 10% to 90% in steps of ten, at indexes 0 to 8; index -1 leaves nothing chosen until
    // the operator picks.
    for (int p = 10; p <= 90; p += 10)
        m_gjRate->addItem(QStringLiteral("%1%").arg(p));
    m_gjRate->setCurrentIndex(-1);
    AddLabel(QStringLiteral("公积金货款比例:"), 4, 0);
    g->addWidget(m_gjRate, 4, 1);
    AddLabel(QStringLiteral("银行按揭货款比例:"), 4, 3);
    g->addWidget(m_ajRate, 4, 4);
    ConnectGuarded(m_gjRate, &QComboBox::currentIndexChanged, this, &TzuheFra::ShareChosen);

    AddLabel(QStringLiteral("贷款总额:"), row, 0);
    g->addWidget(m_total, row, 1);
    ++row;
    auto* gjTitle = new QLabel(QStringLiteral("公积金"), this);
    auto* ajTitle = new QLabel(QStringLiteral("按揭"), this);
    g->addWidget(gjTitle, row, 1, Qt::AlignCenter);
    g->addWidget(ajTitle, row, 4, Qt::AlignCenter);
    ++row;
    m_gjYear->setObjectName(QStringLiteral("CmBxGjYear1"));
    m_ajYear->setObjectName(QStringLiteral("CmBxAjYear1"));
    AddLabel(QStringLiteral("年数"), row, 0);
    g->addWidget(m_gjYear, row, 1);
    AddLabel(QStringLiteral("年数"), row, 3);
    g->addWidget(m_ajYear, row, 4);
    ++row;
    m_gj = AddColumn("EdtGj", row, 0);
    m_aj = AddColumn("EdtAj", row, 3);
    // Each column takes five rows, First through Accrual.
    row += 5;
    AddLabel(QStringLiteral("首期总付款:"), row, 0);
    g->addWidget(m_first, row, 1);
    // This total label and each column's monthly label are collected so RepaymentChanged can
    // rename them.
    m_monthLabels << AddLabel(QStringLiteral("月均总还款:"), row, 3);
    g->addWidget(m_month, row, 4);
    g->setRowStretch(row + 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);

    // RepaymentChanged touches both columns' Decrease boxes, so it must run after AddColumn.
    RepaymentChanged();
    LoadTerms();
}

TzuheFra::TColumn TzuheFra::AddColumn(const char* prefix, int row, int column) {
    const QString p = QLatin1String(prefix);
    // Object names join prefix and suffix, for example "EdtGj" + "First1" gives "EdtGjFirst1".
    TColumn c{Box(this, p + "First1"), Box(this, p + "Month1"), Box(this, p + "Decrease1"),
              Box(this, p + "Return1"), Box(this, p + "Accrual1")};
    const QList<QPair<QString, QLineEdit*>> rows = {{QStringLiteral("首期付款:"), c.First},
                                                    {QStringLiteral("月均还款:"), c.Month},
                                                    {QStringLiteral("每月递减:"), c.Decrease},
                                                    {QStringLiteral("还款总额:"), c.Return},
                                                    {QStringLiteral("支付息款:"), c.Accrual}};
    for (int i = 0; i < rows.size(); ++i) {
        QLabel* label = AddLabel(rows[i].first, row + i, column);
        if (rows[i].second == c.Month)
            m_monthLabels << label;
        Grid()->addWidget(rows[i].second, row + i, column + 1);
    }
    return c;
}

// Index i is a fund share of (i+1)×10%, so the bank gets (9-i)×10%: index 2 (30%) shows "6" + "0%"
// = "60%". A cleared list (-1) leaves the old text.
void TzuheFra::ShareChosen(int index) {
    if (index >= 0)
        m_ajRate->setText(QString::number(9 - index) + QStringLiteral("0%"));
}

void TzuheFra::LoadTerms() {
    const int type = LoanType()->currentIndex();
    FillTerms(m_gjYear, TableId(type, true), false);
    FillTerms(m_ajYear, TableId(type, false), false);
}

void TzuheFra::RepaymentChanged() {
    const bool principal = Repayment() == TRepayment::EqualPrincipal;
    for (QLabel* label : m_monthLabels) {
        // Both the old and new total captions contain 总, so repeated calls still tell the total
        // label from the per-column ones.
        const bool total = label->text().contains(QStringLiteral("总"));
        label->setText(
            total ? (principal ? QStringLiteral("首月总还款:") : QStringLiteral("月均总还款:"))
                  : (principal ? QStringLiteral("首月还款:") : QStringLiteral("月均还款:")));
    }
    // Decrease only has a value with equal principal; otherwise the boxes are emptied and
    // disabled.
    for (QLineEdit* box : {m_gj.Decrease, m_aj.Decrease}) {
        box->setEnabled(principal);
        if (!principal)
            box->clear();
    }
}

TzuheFra::TParts TzuheFra::Read() const {
    TParts p;
    p.House = Prices()->ReadHouse();
    p.Loan = LoanMath::Loan(p.House, ReadShare());
    p.FundShare = LoanMath::FundShare(m_gjRate->currentIndex());
    p.Fund = TAmount::Product(p.Loan, p.FundShare);
    // Bank is the remainder rather than a second product, so the two parts always add back up to
    // Loan.
    p.Bank = p.Loan - p.Fund;
    // A part that borrows nothing needs no term.
    if (!p.Fund.IsZero())
        p.FundTerm = TermOf(m_gjYear);
    if (!p.Bank.IsZero())
        p.BankTerm = TermOf(m_ajYear);
    return p;
}

void TzuheFra::Show(const TColumn& c, TRepayment way, const TLoanCost& cost, TAmount first,
                    TAmount share) {
    c.First->setText(first.Format());
    c.Month->setText(cost.Monthly.Format());
    // Decrease is filled only for equal principal, matching the boxes RepaymentChanged enables.
    c.Decrease->setText(way == TRepayment::EqualPrincipal ? cost.Decrease.Format() : QString());
    c.Return->setText(cost.Total.Format());
    c.Accrual->setText(share.Format());
}

void TzuheFra::Compute() {
    const TParts p = Read();
    const TRepayment way = Repayment();
    // A zero part gets an empty TLoanCost and no calculation.
    const TLoanCost fund = p.Fund.IsZero() ? TLoanCost{} : LoanMath::Cost(way, p.Fund, p.FundTerm);
    const TLoanCost bank = p.Bank.IsZero() ? TLoanCost{} : LoanMath::Cost(way, p.Bank, p.BankTerm);
    // The down payment is split between the columns in the same proportion as the loan.
    const TAmount first = p.House - p.Loan;
    const TAmount bankShare = TAmount::FromYuan(1) - p.FundShare;
    Prices()->ShowHouse(p.House);
    m_total->setText(p.Loan.Format());
    // Interest is the part's total repaid minus its principal: loan 600000 at a 30% fund share
    // makes principal 180000, so a fund total of 250000 shows 70000.
    Show(m_gj, way, fund, TAmount::Product(first, p.FundShare),
         fund.Total - TAmount::Product(p.Loan, p.FundShare));
    Show(m_aj, way, bank, TAmount::Product(first, bankShare),
         bank.Total - TAmount::Product(p.Loan, bankShare));
    m_first->setText(first.Format());
    m_month->setText((fund.Monthly + bank.Monthly).Format());
}

TSchedule TzuheFra::ComputeSchedule() {
    const TParts p = Read();
    const TRepayment way = Repayment();
    const TSchedule fund =
        p.Fund.IsZero() ? TSchedule{} : LoanMath::Schedule(way, p.Fund, p.FundTerm);
    const TSchedule bank =
        p.Bank.IsZero() ? TSchedule{} : LoanMath::Schedule(way, p.Bank, p.BankTerm);
    // A part with no loan contributes an empty schedule to the merge.
    return LoanMath::Merge(fund, bank);
}

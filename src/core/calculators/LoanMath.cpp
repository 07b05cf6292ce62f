/*
 * Computes the loan calculators' figures from amounts and loan-table terms, each step in TAmount
 * arithmetic. Cost picks EqualInstalment, which takes the table's repayment per 10,000 yuan, or
 * EqualPrincipal, which derives interest from the annual rate. Schedule builds month-by-month rows
 * and Merge adds two schedules for a combined loan. The functions that divide by the month count
 * check it first through RequireMonths.
 */
#include "core/calculators/LoanMath.h"

#include "core/app/Error.h"

#include <algorithm>
#include <cmath>

namespace {

// The interest of one month on `owed` at an annual rate: owed × rate / 12.
TAmount MonthInterest(TAmount owed, TAmount annualRate) {
    // For example, 100,000 yuan at 0.049 gives 100000 × 0.049 / 12 = 408.3333 yuan after rounding
    // to 1/10000.
    return owed.MulDiv(annualRate, 12);
}

// Guards the divisions by Months, which MulDiv needs to be non-zero; zero or negative months raise
// EOrbelError with the count in its text.
void RequireMonths(const TLoanTerm& term) {
    if (term.Months <= 0)
        throw EOrbelError(QStringLiteral("该期限的期数为%1,无法计算.").arg(term.Months));
}

} // namespace

// The table's rate and repayment arrive as binary reals and become the nearest amounts.
TLoanTerm TLoanTerm::From(const RRate& term) {
    return {TAmount::FromReal(term.Rate), term.Years, term.Months, TAmount::FromReal(term.Returns)};
}

namespace LoanMath {

TAmount HousePrice(TAmount unitPrice, TAmount area) {
    return TAmount::Product(unitPrice, area);
}

TAmount Loan(TAmount house, TAmount share) {
    // With share 7, a house of 1,000,000 yuan gives 1,000,000 × 7 / 10 = 700,000 yuan.
    return house.MulDiv(share, 10);
}

TAmount FundShare(int index) {
    if (index < 0)
        return TAmount();
    // Index 0 gives 1/10 = 0.1 and index 8 gives 9/10 = 0.9.
    return TAmount::FromYuan(index + 1).MulDiv(1, 10);
}

TLoanCost EqualInstalment(TAmount loan, const TLoanTerm& term) {
    TLoanCost cost;
    // A loan of 300,000 yuan with a repayment of 530.33 per 10,000 gives 30 × 530.33 = 15,909.90 a
    // month.
    cost.Monthly = loan.MulDiv(term.Returns, 10000);
    cost.Total = cost.Monthly.Times(term.Months);
    cost.Interest = cost.Total - loan;
    return cost;
}

TLoanCost EqualPrincipal(TAmount loan, const TLoanTerm& term) {
    RequireMonths(term);
    const TAmount principal = loan.MulDiv(1, term.Months);
    TLoanCost cost;
    cost.Monthly = principal + MonthInterest(loan, term.Rate);
    // Each month the balance falls by one principal, so the interest falls by that principal's
    // monthly interest.
    cost.Decrease = MonthInterest(principal, term.Rate);
    // The interest falls evenly from loan × i to loan / n × i: in sum
    // loan × i × (n + 1) / 2 with i the monthly rate.
    cost.Interest = loan.MulDiv(term.Rate.Times(term.Months + 1), 24);
    // Total comes from this closed form, not from summing rounded monthly rows as Schedule does.
    cost.Total = loan + cost.Interest;
    return cost;
}

TLoanCost Cost(TRepayment way, TAmount loan, const TLoanTerm& term) {
    // Any way other than EqualPrincipal is costed as equal instalments.
    return way == TRepayment::EqualPrincipal ? EqualPrincipal(loan, term)
                                             : EqualInstalment(loan, term);
}

TSchedule Schedule(TRepayment way, TAmount loan, const TLoanTerm& term) {
    RequireMonths(term);
    // Equal instalments use the table's instalment while each row's interest uses the rate, so a
    // row's principal is the difference between them.
    const TAmount instalment = EqualInstalment(loan, term).Monthly;
    const TAmount principal = loan.MulDiv(1, term.Months);
    TSchedule rows;
    rows.reserve(term.Months);
    TAmount owed = loan;
    for (int month = 1; month <= term.Months; ++month) {
        TScheduleRow row;
        row.Month = month;
        // Interest is charged on the balance owed at the start of the month.
        row.Interest = MonthInterest(owed, term.Rate);
        // In the last month, for either way, the principal is whatever is still owed. Remaining
        // therefore ends at exactly zero, and the rounding left over from earlier months lands in
        // this row.
        if (month == term.Months)
            row.Principal = owed;
        else if (way == TRepayment::EqualPrincipal)
            row.Principal = principal;
        else
            row.Principal = instalment - row.Interest;
        row.Instalment = row.Principal + row.Interest;
        owed = owed - row.Principal;
        row.Remaining = owed;
        rows << row;
    }
    return rows;
}

TSchedule Merge(const TSchedule& a, const TSchedule& b) {
    TSchedule rows;
    // The result is as long as the longer schedule. Rows start at zero and months are renumbered
    // from 1. Past the shorter schedule's end, only the longer one contributes.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        TScheduleRow row;
        row.Month = int(i) + 1;
        for (const TSchedule* part : {&a, &b}) {
            if (i >= part->size())
                continue;
            const TScheduleRow& r = (*part)[i];
            row.Instalment = row.Instalment + r.Instalment;
            row.Principal = row.Principal + r.Principal;
            row.Interest = row.Interest + r.Interest;
            row.Remaining = row.Remaining + r.Remaining;
        }
        rows << row;
    }
    return rows;
}

TAmount AnnuityReturns(TAmount annualRate, int months) {
    if (months <= 0)
        throw EOrbelError(QStringLiteral("期数必须大于0."));
    // The power has no exact integer form; long double keeps the result far
    // within a cent of the exact value before it is rounded to cents.
    const long double i = (long double)annualRate.Units() / TAmount::kScale / 12.0L;
    // With a zero rate, the repayment is simply 10000 / months.
    long double perTenThousand = 10000.0L / months;
    if (i != 0.0L)
        perTenThousand = 10000.0L * i / (1.0L - std::pow(1.0L + i, -(long double)months));
    const TAmount exact = TAmount::FromReal(double(perTenThousand));
    // Rounds to the cent: 530.3280 / 100 rounds to 5.3033, and times 100 that gives 530.33.
    return exact.MulDiv(1, 100).Times(100);
}

} // namespace LoanMath

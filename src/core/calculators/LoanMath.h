#pragma once

#include "core/calculators/Amount.h"
#include "core/operations/RRates.h"

#include <QList>

// One term of a loan table in amounts: the annual rate as a fraction (0.049 for
// 4.9 %), the years, the number of monthly instalments and the monthly
// repayment per 10,000 yuan.
struct TLoanTerm {
    TAmount Rate;
    int Years = 0;
    int Months = 0;
    TAmount Returns;

    static TLoanTerm From(const RRate& term);
};

// What a loan costs, by either way of repaying.
struct TLoanCost {
    TAmount Monthly;  // the instalment; with equal principal the first month's
    TAmount Decrease; // how much less each month pays (equal principal only)
    TAmount Total;    // everything repaid
    TAmount Interest; // Total less the loan
};

// One month of a repayment schedule.
struct TScheduleRow {
    int Month = 0;
    TAmount Instalment;
    TAmount Principal;
    TAmount Interest;
    TAmount Remaining;
};
using TSchedule = QList<TScheduleRow>;

enum class TRepayment { EqualInstalment, EqualPrincipal };

// The arithmetic of the loan calculators, every step rounded to 1/10000 yuan.
namespace LoanMath {

// The price of a house: unit price × area.
TAmount HousePrice(TAmount unitPrice, TAmount area);
// The loan: share tenths of the price.
TAmount Loan(TAmount house, TAmount share);
// The provident-fund share of a combined loan chosen at `index` of "10%".."90%";
// no choice (-1) gives 0.
TAmount FundShare(int index);
// Equal instalments as the loan table gives them: the repayment per 10,000
// yuan of the term, times the months.
TLoanCost EqualInstalment(TAmount loan, const TLoanTerm& term);
// Equal principal: loan / months each month plus the interest on what is still
// owed at the term's rate, so the instalment falls by principal × monthly rate.
TLoanCost EqualPrincipal(TAmount loan, const TLoanTerm& term);
TLoanCost Cost(TRepayment way, TAmount loan, const TLoanTerm& term);
// Month by month; with equal instalments the last month pays what is left.
TSchedule Schedule(TRepayment way, TAmount loan, const TLoanTerm& term);
// Two schedules added month by month (a combined loan).
TSchedule Merge(const TSchedule& a, const TSchedule& b);

// The monthly repayment per 10,000 yuan of an annuity at an annual rate (a
// fraction) over `months`, to the cent.
TAmount AnnuityReturns(TAmount annualRate, int months);

} // namespace LoanMath

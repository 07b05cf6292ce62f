/*
 * Tests TAmount, a signed 64-bit count of ten-thousandths of a yuan, and the loan arithmetic built
 * on it. The data rows pin down parsing (exponents, halves rounded to even at the fifth decimal,
 * the exact limits of the range), rounding in MulDiv, exact sums, overflow raising EOrbelError,
 * and the two text formats. Input boxes are checked through TScriptedMessenger, which records each
 * message a failing read shows before it throws EAbort. The loan cases compare LoanMath's tables
 * and schedules with the textbook closed forms.
 */
#include "ScriptedMessenger.h"

#include "core/app/Error.h"
#include "core/calculators/Amount.h"
#include "core/calculators/LoanMath.h"
#include "core/calculators/NumberInput.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(TAmount::TParse)

namespace {

// Wraps a raw count of ten-thousandths: Units(10000) is one yuan.
TAmount Units(qint64 units) {
    return TAmount::FromUnits(units);
}

// For test text that must be valid; a failure stops the whole run, not just one case.
TAmount Yuan(const char* text) {
    TAmount a;
    if (TAmount::Parse(QString::fromLatin1(text), &a) != TAmount::TParse::Ok)
        qFatal("bad amount %s", text);
    return a;
}

// The annuity per 10,000 yuan as the textbook writes it.
double AnnuityFormula(double annualRate, int months) {
    // i is the monthly rate. For 4.9 % over 240 months this gives about 65.44 per 10,000 borrowed.
    const double i = annualRate / 12;
    return 10000 * i * std::pow(1 + i, months) / (std::pow(1 + i, months) - 1);
}

} // namespace

class TstAmount : public QObject {
    Q_OBJECT
  private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TAmount::TParse>("result");
        QTest::addColumn<qint64>("units");
        using P = TAmount::TParse;
        // Four decimal places: 1,200,000 yuan is 12,000,000,000 units.
        QTest::newRow("whole") << "1200000" << P::Ok << qint64(12000000000);
        QTest::newRow("decimals") << "8000.5" << P::Ok << qint64(80005000);
        QTest::newRow("blanks around") << "  66 " << P::Ok << qint64(660000);
        QTest::newRow("leading point") << ".0504" << P::Ok << qint64(504);
        QTest::newRow("trailing point") << "12." << P::Ok << qint64(120000);
        QTest::newRow("negative") << "-3" << P::Ok << qint64(-30000);
        QTest::newRow("exponent") << "1e3" << P::Ok << qint64(10000000);
        QTest::newRow("negative exponent") << "25E-2" << P::Ok << qint64(2500);
        // 0.00005 is exactly half a unit, so half to even gives 0; 0.00015 is 1.5 units and gives
        // 2.
        QTest::newRow("fifth decimal half to even, down") << "0.00005" << P::Ok << qint64(0);
        QTest::newRow("fifth decimal half to even, up") << "0.00015" << P::Ok << qint64(2);
        QTest::newRow("above half") << "0.000051" << P::Ok << qint64(1);
        // Any non-zero digit after the half, however far down, makes it round up.
        QTest::newRow("long tail breaks the tie")
            << "0.0000500000000000000000000000000000001" << P::Ok << qint64(1);
        QTest::newRow("tiny") << "1e-30" << P::Ok << qint64(0);
        QTest::newRow("zero with exponent") << "0e999999" << P::Ok << qint64(0);
        // The largest qint64, 9,223,372,036,854,775,807 units, written with its four decimals; one
        // unit more is TooLarge.
        QTest::newRow("largest") << "922337203685477.5807" << P::Ok
                                 << qint64(9223372036854775807LL);
        QTest::newRow("just too large") << "922337203685477.5808" << P::TooLarge << qint64(0);
        QTest::newRow("huge") << "1e300" << P::TooLarge << qint64(0);
        // Forty nines exceed the range and report TooLarge, not NotNumber.
        QTest::newRow("many digits") << QString(40, QLatin1Char('9')) << P::TooLarge << qint64(0);
        QTest::newRow("empty") << "" << P::NotNumber << qint64(0);
        QTest::newRow("blank") << "   " << P::NotNumber << qint64(0);
        QTest::newRow("letters") << "abc" << P::NotNumber << qint64(0);
        QTest::newRow("point only") << "." << P::NotNumber << qint64(0);
        QTest::newRow("two points") << "1.2.3" << P::NotNumber << qint64(0);
        // Parse accepts no grouping commas; TNumberInput::Read, tested below, does.
        QTest::newRow("comma") << "1,200" << P::NotNumber << qint64(0);
        QTest::newRow("number then letters") << "12abc" << P::NotNumber << qint64(0);
        QTest::newRow("inf") << "inf" << P::NotNumber << qint64(0);
        QTest::newRow("nan") << "nan" << P::NotNumber << qint64(0);
        // Only ASCII digits count.
        QTest::newRow("full-width digits") << "１２" << P::NotNumber << qint64(0);
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(TAmount::TParse, result);
        QFETCH(qint64, units);
        // Starts at 77 units so a successful parse is seen to overwrite it; on failure the amount
        // is not checked.
        TAmount a = Units(77);
        QCOMPARE(TAmount::Parse(text, &a), result);
        if (result == TAmount::TParse::Ok)
            QCOMPARE(a.Units(), units);
    }

    void roundsHalvesToEven_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("2.5 to 2") << qint64(5) << qint64(1) << qint64(2) << qint64(2);
        QTest::newRow("3.5 to 4") << qint64(7) << qint64(1) << qint64(2) << qint64(4);
        QTest::newRow("-2.5 to -2") << qint64(-5) << qint64(1) << qint64(2) << qint64(-2);
        QTest::newRow("-3.5 to -4") << qint64(-7) << qint64(1) << qint64(2) << qint64(-4);
        QTest::newRow("below half") << qint64(4) << qint64(1) << qint64(3) << qint64(1);
        QTest::newRow("above half") << qint64(5) << qint64(1) << qint64(3) << qint64(2);
        // 7 × 1 / -2 is -3.5, which rounds to the even -4.
        QTest::newRow("negative divisor") << qint64(7) << qint64(1) << qint64(-2) << qint64(-4);
    }
    void roundsHalvesToEven() {
        QFETCH(qint64, units);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, expected);
        QCOMPARE(Units(units).MulDiv(num, den).Units(), expected);
    }

    void addsExactly() {
        // Exact in units, unlike binary doubles, where 0.1 + 0.2 differs from 0.3.
        QCOMPARE((Yuan("0.1") + Yuan("0.2")).Units(), Yuan("0.3").Units());
        QCOMPARE((Yuan("0.3") - Yuan("0.1")).Units(), Yuan("0.2").Units());
    }

    void overflowRaises() {
        const TAmount big = Units(std::numeric_limits<qint64>::max());
        QVERIFY_THROWS_EXCEPTION(EOrbelError, big + Units(1));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, TAmount::Product(big, Yuan("2")));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, big.Times(2));
        // 10^15 yuan is 10^19 units, beyond the qint64 maximum of about 9.2 × 10^18.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, TAmount::FromYuan(1'000'000'000'000'000LL));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, TAmount::FromReal(1e300));
        // Not-a-number raises instead of converting to some amount.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, TAmount::FromReal(std::nan("")));
    }

    void formats_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("whole");
        // Format shows grouped cents and rounds halves up: 50 units (0.005) shows 0.01.
        // FormatWhole rounds to whole yuan with halves away from zero (0.50 gives 1, -1,234,567.50
        // gives -1234568) and is empty when the result is zero.
        QTest::newRow("zero") << qint64(0) << "0.00"
                              << "";
        QTest::newRow("small") << qint64(5000) << "0.50"
                               << "1";
        QTest::newRow("thousands") << qint64(12345675000) << "1,234,567.50"
                                   << "1234568";
        QTest::newRow("exact thousand") << qint64(10000000) << "1,000.00"
                                        << "1000";
        QTest::newRow("hundreds") << qint64(9999900) << "999.99"
                                  << "1000";
        QTest::newRow("half cent up") << qint64(50) << "0.01"
                                      << "";
        QTest::newRow("below half cent") << qint64(49) << "0.00"
                                         << "";
        QTest::newRow("negative") << qint64(-12345675000) << "-1,234,567.50"
                                  << "-1234568";
        // A negative amount that rounds to zero loses its sign.
        QTest::newRow("negative rounding to zero") << qint64(-49) << "0.00"
                                                   << "";
    }
    void formats() {
        QFETCH(qint64, units);
        QFETCH(QString, grouped);
        QFETCH(QString, whole);
        QCOMPARE(Units(units).Format(), grouped);
        QCOMPARE(Units(units).FormatWhole(), whole);
    }

    // What a box holds: the not-a-number message names the text as typed.
    void readsInputBoxes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("share");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<qint64>("units");
        const QString notNumber = TNumberInput::kNotNumberMsg;
        QTest::newRow("plain") << "1200000" << false << "" << qint64(12000000000);
        // Unlike TAmount::Parse, the input boxes accept commas grouping the whole part.
        QTest::newRow("grouped") << "1,200,000" << false << "" << qint64(12000000000);
        QTest::newRow("grouped with decimals") << "1,234.5" << false << "" << qint64(12345000);
        QTest::newRow("misplaced commas")
            << "1,2,3" << false << notNumber.arg("1,2,3") << qint64(0);
        QTest::newRow("comma in decimals")
            << "1.234,5" << false << notNumber.arg("1.234,5") << qint64(0);
        QTest::newRow("empty") << "" << false << notNumber.arg("") << qint64(0);
        QTest::newRow("letters") << "abc" << false << notNumber.arg("abc") << qint64(0);
        QTest::newRow("huge") << "1e300" << false << TNumberInput::kTooLargeMsg.arg("1e300")
                              << qint64(0);
        // This value is within TAmount's range but above the input boxes' own limit, so it is
        // refused as too large.
        QTest::newRow("beyond any price")
            << "200000000000" << false << TNumberInput::kTooLargeMsg.arg("200000000000")
            << qint64(0);
        QTest::newRow("negative") << "-100" << false << TNumberInput::kNegativeMsg.arg("-100")
                                  << qint64(0);
        QTest::newRow("zero") << "0" << false << "" << qint64(0);
        QTest::newRow("share 8") << "8" << true << "" << qint64(80000);
        QTest::newRow("share 7.5") << "7.5" << true << "" << qint64(75000);
        // 11 lies outside the Share range, while 8 and 7.5 are inside it.
        QTest::newRow("share 11") << "11" << true << TNumberInput::kShareMsg.arg("11") << qint64(0);
    }
    void readsInputBoxes() {
        QFETCH(QString, text);
        QFETCH(bool, share);
        QFETCH(QString, message);
        QFETCH(qint64, units);
        TScriptedMessenger messages;
        const auto range = share ? TNumberInput::TRange::Share : TNumberInput::TRange::NonNegative;
        // An empty expected message means the read succeeds and shows nothing. Otherwise it shows
        // exactly one information message and throws EAbort.
        if (message.isEmpty()) {
            QCOMPARE(TNumberInput::Read(text, range).Units(), units);
            QVERIFY(messages.shown.isEmpty());
        } else {
            QVERIFY_THROWS_EXCEPTION(EAbort, TNumberInput::Read(text, range));
            QCOMPARE(messages.shown, QStringList{message});
            QCOMPARE(messages.kinds, QList<TMsgKind>{TMsgKind::Information});
        }
    }

    void loanOfTheExample() {
        // 8,000 times 100 gives 800,000; share 8 then gives a loan of 640,000, which is 80 % of
        // it.
        const TAmount house = LoanMath::HousePrice(Yuan("8000"), Yuan("100"));
        QCOMPARE(house.Format(), QStringLiteral("800,000.00"));
        const TAmount loan = LoanMath::Loan(house, Yuan("8"));
        QCOMPARE(loan.Format(), QStringLiteral("640,000.00"));
        // The last field is the table's monthly return per 10,000. That gives 64 × 66 = 4,224 a
        // month and 1,013,760 over 240 months; less the 640,000 loan, 373,760 is interest.
        const TLoanTerm term{Yuan("0.049"), 20, 240, Yuan("66")};
        const TLoanCost cost = LoanMath::EqualInstalment(loan, term);
        QCOMPARE(cost.Monthly.Format(), QStringLiteral("4,224.00"));
        QCOMPARE(cost.Total.Format(), QStringLiteral("1,013,760.00"));
        QCOMPARE(cost.Interest.Format(), QStringLiteral("373,760.00"));
    }

    void fundShares_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("units");
        QTest::newRow("none") << -1 << qint64(0);
        // Index k gives (k + 1) tenths, so index 2 is 3,000 units (0.3); index -1 gives nothing.
        QTest::newRow("10%") << 0 << qint64(1000);
        QTest::newRow("30%") << 2 << qint64(3000);
        QTest::newRow("90%") << 8 << qint64(9000);
    }
    void fundShares() {
        QFETCH(int, index);
        QFETCH(qint64, units);
        QCOMPARE(LoanMath::FundShare(index).Units(), units);
    }

    // The loan table generated from an annual rate, and equal principal, against
    // the closed forms, for 4.9 % over 1 to 30 years.
    void agreesWithClosedForms_data() {
        QTest::addColumn<int>("years");
        for (int y = 1; y <= 30; ++y)
            QTest::addRow("%d years", y) << y;
    }
    void agreesWithClosedForms() {
        QFETCH(int, years);
        const int n = years * 12;
        const TAmount rate = Yuan("0.049");
        const TAmount returns = LoanMath::AnnuityReturns(rate, n);
        // The return must be within half a cent of the formula and rounded to whole cents, a
        // multiple of 100 units.
        QVERIFY2(std::fabs(returns.ToReal() - AnnuityFormula(0.049, n)) <= 0.005,
                 qPrintable(returns.FormatPlain(4)));
        QCOMPARE(returns.Units() % 100, 0); // whole cents

        const double loan = 640000;
        const TLoanTerm term{rate, years, n, returns};
        const TLoanCost cost = LoanMath::EqualPrincipal(Yuan("640000"), term);
        const double i = 0.049 / 12;
        // For 640,000 over 240 months at 4.9 %: 2,666.67 principal plus 2,613.33 interest makes a
        // first month of 5,280.00, falling about 10.89 each month.
        QVERIFY(std::fabs(cost.Monthly.ToReal() - (loan / n + loan * i)) <= 0.005);
        QVERIFY(std::fabs(cost.Decrease.ToReal() - loan / n * i) <= 0.005);
        // Total interest is the arithmetic series of the monthly interests, loan × i × (n + 1) /
        // 2.
        QVERIFY(std::fabs(cost.Interest.ToReal() - loan * i * (n + 1) / 2) <= 0.005);
        QCOMPARE(cost.Total, Yuan("640000") + cost.Interest);

        // The schedule repays the loan exactly and its interest is the closed
        // form's within the rounding of each month.
        const TSchedule rows = LoanMath::Schedule(TRepayment::EqualPrincipal, Yuan("640000"), term);
        QCOMPARE(rows.size(), n);
        QCOMPARE(rows.first().Instalment, cost.Monthly);
        // Each month's interest is rounded on its own: one ten-thousandth apart at most.
        QVERIFY(std::llabs((rows[0].Instalment - rows[1].Instalment - cost.Decrease).Units()) <= 1);
        QVERIFY(rows.last().Remaining.IsZero());
        TAmount principal, interest;
        for (const TScheduleRow& r : rows) {
            principal = principal + r.Principal;
            interest = interest + r.Interest;
        }
        QCOMPARE(principal, Yuan("640000"));
        // Each month's interest rounds to a unit on its own, so the sum may drift by up to one
        // unit (0.0001) per month.
        QVERIFY(std::fabs(interest.ToReal() - cost.Interest.ToReal()) <= 0.0001 * n);
    }

    void equalInstalmentScheduleEndsAtZero() {
        const TLoanTerm term{Yuan("0.049"), 20, 240, LoanMath::AnnuityReturns(Yuan("0.049"), 240)};
        const TSchedule rows =
            LoanMath::Schedule(TRepayment::EqualInstalment, Yuan("640000"), term);
        QCOMPARE(rows.size(), 240);
        const TAmount monthly = LoanMath::EqualInstalment(Yuan("640000"), term).Monthly;
        QCOMPARE(rows.first().Instalment, monthly);
        // The first month's interest is 640,000 × 0.049 / 12 = 2,613.33.
        QCOMPARE(rows.first().Interest.Format(), QStringLiteral("2,613.33"));
        QVERIFY(rows.last().Remaining.IsZero());
        // Every month but the last pays the table's instalment; the last one
        // settles what the table's rounding to cents left over.
        TAmount principal;
        for (int m = 0; m < rows.size(); ++m) {
            if (m + 1 < rows.size())
                QCOMPARE(rows[m].Instalment, monthly);
            principal = principal + rows[m].Principal;
        }
        QCOMPARE(principal, Yuan("640000"));
    }

    void zeroRateAndBadTerms() {
        // At zero rate the table return is 10,000 / 12 = 833.33, and equal principal charges no
        // interest.
        const TLoanTerm free{TAmount(), 1, 12, LoanMath::AnnuityReturns(TAmount(), 12)};
        QCOMPARE(free.Returns.Format(), QStringLiteral("833.33"));
        QCOMPARE(LoanMath::EqualPrincipal(Yuan("1200"), free).Interest, TAmount());
        // A term of zero months must raise for the cost, the schedule and the table alike.
        const TLoanTerm none{Yuan("0.049"), 0, 0, Yuan("0")};
        QVERIFY_THROWS_EXCEPTION(EOrbelError, LoanMath::EqualPrincipal(Yuan("1200"), none));
        QVERIFY_THROWS_EXCEPTION(EOrbelError,
                                 LoanMath::Schedule(TRepayment::EqualInstalment, Yuan("1"), none));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, LoanMath::AnnuityReturns(Yuan("0.049"), 0));
    }

    void mergesSchedulesOfDifferentLengths() {
        const TLoanTerm shortTerm{TAmount(), 1, 12, Yuan("833.33")};
        const TLoanTerm longTerm{TAmount(), 2, 24, Yuan("416.67")};
        // 1,200 over 12 months and 2,400 over 24 months both repay 100 a month. Merged, the first
        // 12 months pay 200 and the rest pay 100.
        const TSchedule merged =
            LoanMath::Merge(LoanMath::Schedule(TRepayment::EqualPrincipal, Yuan("1200"), shortTerm),
                            LoanMath::Schedule(TRepayment::EqualPrincipal, Yuan("2400"), longTerm));
        QCOMPARE(merged.size(), 24);
        QCOMPARE(merged.first().Instalment, Yuan("200"));
        QCOMPARE(merged.last().Instalment, Yuan("100"));
        // After month 12 the short loan is settled and the long one still owes 2,400 - 1,200 =
        // 1,200.
        QCOMPARE(merged[11].Remaining, Yuan("1200"));
    }
};

QTEST_GUILESS_MAIN(TstAmount)
#include "tst_amount.moc"

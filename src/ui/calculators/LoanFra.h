#pragma once

#include "ui/calculators/LoanFraBase.h"

// One loan from one loan table: the commercial mortgage and the provident-fund
// loan tabs, which differ only in their captions and tables.
class TLoanFra : public TLoanFraBase {
    Q_OBJECT
  public:
    struct TCaptions {
        QString LoanType; // "按揭方式" / "方式:"
        QString Share;    // "按揭成数" / "成数"
        QString Years;    // "按揭年数" / "年数:"
    };

    TLoanFra(const TCaptions& captions, bool providentFund, QWidget* parent = nullptr);

    QComboBox* Terms() const { return m_years; }

  protected:
    void LoadTerms() override;
    void Compute() override;
    TSchedule ComputeSchedule() override;
    void RepaymentChanged() override;

  private:
    struct TResult {
        TAmount House;
        TAmount Loan;
        TLoanTerm Term;
    };
    TResult Read() const;

    bool m_providentFund;
    QComboBox* m_years;
    QLineEdit* m_total;
    QLineEdit* m_first;
    QLineEdit* m_month;
    QLineEdit* m_decrease;
    QLineEdit* m_return;
    QLineEdit* m_accrual;
    QLabel* m_monthLabel;
};

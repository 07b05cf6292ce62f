#pragma once

#include "ui/calculators/LoanFraBase.h"

// "组合计算": one loan split into a provident-fund part and a commercial part,
// each with its own term, side by side.
class TzuheFra : public TLoanFraBase {
    Q_OBJECT
  public:
    explicit TzuheFra(QWidget* parent = nullptr);

    QComboBox* FundShareList() const { return m_gjRate; }
    QComboBox* FundTerms() const { return m_gjYear; }
    QComboBox* BankTerms() const { return m_ajYear; }

  protected:
    void LoadTerms() override;
    void Compute() override;
    TSchedule ComputeSchedule() override;
    void RepaymentChanged() override;

  private:
    // One column of results: "公积金" or "按揭".
    struct TColumn {
        QLineEdit* First;
        QLineEdit* Month;
        QLineEdit* Decrease;
        QLineEdit* Return;
        QLineEdit* Accrual;
    };
    struct TParts {
        TAmount House, Loan, FundShare, Fund, Bank;
        TLoanTerm FundTerm, BankTerm;
    };
    TParts Read() const;
    TColumn AddColumn(const char* prefix, int row, int column);
    static void Show(const TColumn& c, TRepayment way, const TLoanCost& cost, TAmount first,
                     TAmount share);
    void ShareChosen(int index);

    QComboBox* m_gjRate;
    QLineEdit* m_ajRate;
    QComboBox* m_gjYear;
    QComboBox* m_ajYear;
    QLineEdit* m_total;
    TColumn m_gj;
    TColumn m_aj;
    QLineEdit* m_first;
    QLineEdit* m_month;
    QList<QLabel*> m_monthLabels;
};

#pragma once

#include "core/calculators/LoanMath.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TPriceInputs;
class TUpDown;

// What the three loan calculators share: the price boxes, the loan type
// ("个人住房"/"营业房") with its term lists read from the loan tables, the loan
// share in tenths with its arrows, the way of repaying ("等额本息" as the tables
// give it, or "等额本金"), "计算" and "还款明细".
class TLoanFraBase : public QWidget {
    Q_OBJECT
  public:
    explicit TLoanFraBase(QWidget* parent = nullptr);

    TPriceInputs* Prices() const { return m_prices; }
    QComboBox* LoanType() const { return m_loanType; }
    QLineEdit* Share() const { return m_share; }
    QPushButton* CalcButton() const { return m_calc; }
    QPushButton* ScheduleButton() const { return m_schedule; }
    TRepayment Repayment() const;
    void SetRepayment(TRepayment way);

    // Runs "计算"; bad input shows its message and changes no output.
    void Calculate();
    // Calculates, then shows the month-by-month schedule.
    void ShowSchedule();

  protected:
    // Lays out the shared controls: price rows from row 0, then a row with the
    // loan type (`typeCaption`) and the share (`shareCaption` … "成"), then the
    // way of repaying with the two buttons. Returns the next free row.
    int BuildCommon(const QString& typeCaption, const QString& shareCaption);
    QGridLayout* Grid() const { return m_grid; }

    // Fills a term list from a loan table: one item "%d年(%d)期" per term.
    void FillTerms(QComboBox* list, int tableId, bool selectFirst);
    // The chosen term, or the first when none is chosen; raises when the table
    // has none.
    TLoanTerm TermOf(QComboBox* list) const;
    // The loan table for the chosen loan type: personal housing or business
    // premises.
    static int TableId(int loanTypeIndex, bool providentFund);
    // The share read from its box, and the loan it gives on `house`.
    TAmount ReadShare() const;

    QLabel* AddLabel(const QString& caption, int row, int column);

    virtual void LoadTerms() = 0;
    virtual void Compute() = 0;
    virtual TSchedule ComputeSchedule() = 0;
    virtual void RepaymentChanged() {}

  private:
    QGridLayout* m_grid;
    TPriceInputs* m_prices = nullptr;
    QComboBox* m_loanType = nullptr;
    QLineEdit* m_share = nullptr;
    TUpDown* m_upDown = nullptr;
    QRadioButton* m_equalInstalment = nullptr;
    QRadioButton* m_equalPrincipal = nullptr;
    QPushButton* m_calc = nullptr;
    QPushButton* m_schedule = nullptr;
    QHash<const QComboBox*, QList<TLoanTerm>> m_terms;
};

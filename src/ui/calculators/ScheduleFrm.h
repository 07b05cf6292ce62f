#pragma once

#include "core/calculators/LoanMath.h"
#include "ui/forms/AInfoDlgFrm.h"

class TZyClientDataSet;
class TzyDBGrid;

// "还款明细": a loan repaid month by month (instalment, principal, interest, what
// is still owed) in a grid that exports like every grid.
class TScheduleFrm : public TAInfoDlgFrm {
    Q_OBJECT
  public:
    TScheduleFrm(const TSchedule& rows, TRepayment way, QWidget* parent = nullptr);

    TzyDBGrid* Grid() const { return m_grid; }
    TZyClientDataSet* Rows() const { return m_rows; }

  private:
    void Fill(const TSchedule& rows);

    TZyClientDataSet* m_rows;
    TzyDBGrid* m_grid;
};

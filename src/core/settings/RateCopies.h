#pragma once

#include "core/calculators/Amount.h"
#include "core/operations/RRates.h"

#include <QList>
#include <QString>
#include <QStringList>

// Working copies of the four loan tables the options window edits, in the
// order the window lists them. Nothing is written before Save.
class TRateCopies {
  public:
    struct TTable {
        int TypId;
        QString Name;
    };
    // 壹万元个人住房按揭贷款表 (1), 营业房按揭 (0), 个人住房公积金 (3), 营业房公积金 (2).
    static const QList<TTable>& Tables();

    void Load();
    // Writes all four tables back, in list order.
    void Save() const;
    const RRates& Table(int i) const { return m_tables[i]; }
    void SetTable(int i, const RRates& rates) { m_tables[i] = rates; }

    // Reads edited cells back into a table: per row rate, years, months,
    // repayment. A cell that is no number raises an error naming it; nothing
    // changes then.
    static RRates FromCells(const QList<QStringList>& rows);
    // The cells of a table as shown: rate "#.0000", years, months, repayment
    // "#.00".
    static QList<QStringList> ToCells(const RRates& rates);

    // Sets every term's rate to the annual rate of its band (terms of up to five
    // years, longer terms) and its repayment per 10,000 yuan by the annuity
    // formula. Rates are fractions (0.049).
    static void Generate(RRates& rates, TAmount upToFiveYears, TAmount overFiveYears);

  private:
    QList<RRates> m_tables;
};

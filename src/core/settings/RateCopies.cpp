/*
 * Edits the four loan tables. Load reads each table through TRate in the fixed order of Tables, so
 * copy i belongs to Tables()[i], and Save writes it back under that TypId. FromCells and ToCells
 * convert between tables and grid text, and FromCells raises an error on the first bad cell.
 * Generate refills rates and repayments from two banded annual rates.
 */
#include "core/settings/RateCopies.h"

#include "core/app/Error.h"
#include "core/calculators/LoanMath.h"
#include "core/operations/Rate.h"

const QList<TRateCopies::TTable>& TRateCopies::Tables() {
    static const QList<TTable> tables = {
        {1, QStringLiteral("壹万元个人住房按揭贷款表")},
        {0, QStringLiteral("壹万元营业房按揭贷款表")},
        {3, QStringLiteral("壹万元个人住房公积金利率表")},
        {2, QStringLiteral("壹万元营业房公积金利率表")},
    };
    return tables;
}

void TRateCopies::Load() {
    m_tables.clear();
    const TRate rate;
    for (const TTable& t : Tables())
        m_tables << rate.LoadRates(t.TypId);
}

void TRateCopies::Save() const {
    const TRate rate;
    for (int i = 0; i < m_tables.size(); ++i)
        rate.SaveRates(Tables()[i].TypId, m_tables[i]);
}

namespace {

const QStringList kColumns = {QStringLiteral("利率"), QStringLiteral("年"), QStringLiteral("期"),
                              QStringLiteral("月均还款")};

// The message counts rows from one and asks for an integer in the years and months columns and for
// a number in the others.
[[noreturn]] void CellError(int row, int column, const QString& text) {
    throw EOrbelError(
        QStringLiteral("第%1行“%2”的“%3”不是有效的%4.")
            .arg(row + 1)
            .arg(kColumns[column], text,
                 column == 1 || column == 2 ? QStringLiteral("整数") : QStringLiteral("数字")));
}

double ReadAmount(const QStringList& cells, int row, int column) {
    TAmount value;
    // Text that does not parse, or a negative amount, is refused.
    if (TAmount::Parse(cells.value(column), &value) != TAmount::TParse::Ok || value.IsNegative())
        CellError(row, column, cells.value(column));
    return value.ToReal();
}

int ReadInt(const QStringList& cells, int row, int column) {
    bool ok = false;
    const int value = cells.value(column).trimmed().toInt(&ok);
    if (!ok || value < 0)
        CellError(row, column, cells.value(column));
    return value;
}

} // namespace

RRates TRateCopies::FromCells(const QList<QStringList>& rows) {
    RRates rates;
    // Cells are read by position as rate, years, months and repayment. A missing years or months
    // cell reads as empty, fails toInt and is refused, naming row r.
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        rates << RRate{ReadAmount(cells, r, 0), ReadInt(cells, r, 1), ReadInt(cells, r, 2),
                       ReadAmount(cells, r, 3)};
    }
    return rates;
}

QList<QStringList> TRateCopies::ToCells(const RRates& rates) {
    QList<QStringList> rows;
    for (const RRate& t : rates)
        rows << QStringList{TRate::FormatRate(t.Rate), QString::number(t.Years),
                            QString::number(t.Months), TRate::FormatReturns(t.Returns)};
    return rows;
}

void TRateCopies::Generate(RRates& rates, TAmount upToFiveYears, TAmount overFiveYears) {
    for (RRate& term : rates) {
        // The band is chosen by years: a term of exactly 5 years takes upToFiveYears, and a term
        // of 6 takes overFiveYears.
        const TAmount rate = term.Years <= 5 ? upToFiveYears : overFiveYears;
        term.Rate = rate.ToReal();
        term.Returns = LoanMath::AnnuityReturns(rate, term.Months).ToReal();
    }
}

/*
 * Builds a month-by-month table of listings and clients entered and deals signed. Months lays out
 * one "yyyy-MM" entry per month. Count runs three grouped queries bounded by the same days, and
 * AddCounts adds each result row into the entry whose month text matches.
 */
#include "core/statistics/MonthTrend.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/statistics/DateBounds.h"

TMonthTrend::TRange TMonthTrend::Range(const QDate& from, const QDate& to, const QDate& today) {
    TRange range;
    range.to = to.isValid() ? to : today;
    // A to day in March with no from day gives the first of April of the year before: twelve
    // months counting both ends.
    range.from = from.isValid() ? from : QDate(range.to.year(), range.to.month(), 1).addMonths(-11);
    return range;
}

QStringList TMonthTrend::Months(const QDate& from, const QDate& to) {
    QStringList months;
    if (!from.isValid() || !to.isValid() || from > to)
        return months;
    const QDate last(to.year(), to.month(), 1);
    // Stepping from the first of each month keeps addMonths from clamping a day such as the 31st.
    // The last month is included because its first day is what gets compared.
    for (QDate m(from.year(), from.month(), 1); m <= last; m = m.addMonths(1))
        months << m.toString(QStringLiteral("yyyy-MM"));
    return months;
}

TDatabase& TMonthTrend::Database() const {
    return m_db ? *m_db : DbConnection();
}

QList<TMonthCount> TMonthTrend::Count(const QDate& from, const QDate& to) const {
    QList<TMonthCount> months;
    for (const QString& m : Months(from, to))
        months << TMonthCount{m};
    // With no months, no query is run.
    if (months.isEmpty())
        return months;
    TDatabase& db = Database();
    const TDialect& dialect = db.Dialect();
    const QString house =
        QStringLiteral("select %1 as Mon, count(*) as Cnt from house where abs(IsRecycle)=0%2 "
                       "group by %1")
            .arg(dialect.MonthOf(QStringLiteral("AddTime")),
                 DateBounds(db, QStringLiteral("AddTime"), from, to));
    const QString client =
        QStringLiteral("select %1 as Mon, count(*) as Cnt from client where abs(IsRecycle)=0%2 "
                       "group by %1")
            .arg(dialect.MonthOf(QStringLiteral("AddTime")),
                 DateBounds(db, QStringLiteral("AddTime"), from, to));
    // Deals are bounded and grouped by their sign date, and count only when the joined listing is
    // not recycled.
    const QString deals =
        QStringLiteral("select %1 as Mon, count(*) as Cnt from deals d join house h on "
                       "h.Id=d.HouseId where abs(h.IsRecycle)=0%2 group by %1")
            .arg(dialect.MonthOf(QStringLiteral("d.SignDate")),
                 DateBounds(db, QStringLiteral("d.SignDate"), from, to));
    AddCounts(house, months, &TMonthCount::houses);
    AddCounts(client, months, &TMonthCount::clients);
    AddCounts(deals, months, &TMonthCount::deals);
    return months;
}

void TMonthTrend::AddCounts(const QString& sql, QList<TMonthCount>& months,
                            int TMonthCount::*member) const {
    TRecordSet rs(m_db);
    rs.Open(sql);
    TDataSet* ds = rs.DataSet();
    for (int row = 0; row < ds->RecordCount(); ++row) {
        const QString month = ds->ValueAt(row, 0).toString();
        for (TMonthCount& m : months) {
            // A row whose month text matches no entry adds nothing. A match adds rather than sets,
            // and the search stops at the first match.
            if (m.month == month) {
                m.*member += ds->ValueAt(row, 1).toInt();
                break;
            }
        }
    }
}

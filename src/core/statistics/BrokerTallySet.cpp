/*
 * Builds a record set of per-broker counts. The constructor declares the broker column and three
 * integer counts, and Tally fills them from one query over listings, follow-ups and deals within a
 * date range. After opening, rows with an unfilled broker are merged into one group, and then the
 * row count is returned.
 */
#include "core/statistics/BrokerTallySet.h"

#include "core/data/Database.h"
#include "core/statistics/DateBounds.h"
#include "core/statistics/UnfilledGroup.h"

TBrokerTallySet::TBrokerTallySet(TDatabase* db) : TRecordSet(db) {
    m_broker = AddField(TFieldKind::WideString, QStringLiteral("Broker"), 20, true,
                        QStringLiteral("经纪人"));
    m_broker->SetDisplayWidth(16);
    m_houses = AddField(TFieldKind::Integer, QStringLiteral("Houses"), -1, true,
                        QStringLiteral("新增房源"));
    m_visits =
        AddField(TFieldKind::Integer, QStringLiteral("Visits"), -1, true, QStringLiteral("跟进"));
    m_deals =
        AddField(TFieldKind::Integer, QStringLiteral("Deals"), -1, true, QStringLiteral("成交"));
    for (TField* f : {m_houses, m_visits, m_deals})
        f->SetDisplayWidth(10);
}

int TBrokerTallySet::Tally(const QDate& from, const QDate& to) {
    const TDatabase& db = Database();
    // The three bounds fill %1 to %3. %2 serves both follow-up parts, on housevisits and
    // clientvisits, because each aliases its table as v. Only the first select names the columns;
    // the union parts fill them by position.
    auto bounds = [&](const char* column) {
        return DateBounds(db, QLatin1String(column), from, to);
    };
    // Each part counts per person; the outer select adds the parts up.
    const QString sql =
        QStringLiteral(
            "select Broker, cast(sum(Houses) as integer) as Houses, "
            "cast(sum(Visits) as integer) as Visits, cast(sum(Deals) as integer) as Deals "
            "from ("
            "select Broker, count(*) as Houses, 0 as Visits, 0 as Deals from house "
            "where abs(IsRecycle)=0%1 group by Broker "
            "union all select v.Handman, 0, count(*), 0 from housevisits v join house h on "
            "h.Id=v.HouseId where abs(h.IsRecycle)=0%2 group by v.Handman "
            "union all select v.Handman, 0, count(*), 0 from clientvisits v join client c on "
            "c.Id=v.ClientId where abs(c.IsRecycle)=0%2 group by v.Handman "
            "union all select d.Handman, 0, 0, count(*) from deals d join house h on "
            "h.Id=d.HouseId where abs(h.IsRecycle)=0%3 group by d.Handman"
            ") t group by Broker order by Broker")
            .arg(bounds("AddTime"), bounds("v.VizDate"), bounds("d.SignDate"));
    Open(sql);
    // Runs on the opened rows, so the returned count is taken after the merge.
    MergeUnfilledGroups(DataSet(), m_broker, {m_houses, m_visits, m_deals});
    return DataSet()->RecordCount();
}

#include "core/records/LooseMatch.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

QString PickName(int i) {
    return QStringLiteral("NearId%1").arg(i + 1);
}

// A row whose exact condition is unknown (a NULL column) is not exact either:
// the case turns that into "not exact" where a plain "not" would drop the row.
QString NotExact(const TLooseMatch::TQuery& q) {
    return QStringLiteral("case when %1 then 1 else 0 end=0").arg(q.exact);
}

// The rows shown: the exact matches and the picked near misses by Id, in two
// parts so that each is read through its own index (one "or" across both would
// read the whole table). The list always has kNearMisses places, so the
// statement is the same every time; the places not used hold an Id no row has.
QString RowsStatement(const TLooseMatch::TQuery& q) {
    QStringList picks;
    for (int i = 0; i < TLooseMatch::kNearMisses; ++i)
        picks << u':' + PickName(i);
    return QStringLiteral("select * from %1 where abs(IsRecycle)=0 and (%2) union all "
                          "select * from %1 where Id in (%3) and abs(IsRecycle)=0 and %4")
        .arg(q.table, q.exact, picks.join(QStringLiteral(", ")), NotExact(q));
}

} // namespace

std::vector<TLooseMatch::TNear> TLooseMatch::NearMisses(TRecordSet& set, const TQuery& q) {
    const QString sql = QStringLiteral("select %1 from %2 where abs(IsRecycle)=0 and %3 and %4")
                            .arg(q.columns, q.table, q.near, NotExact(q));
    std::vector<TNear> found;
    set.Database().Read(sql, q.nearParams + q.exactParams, [&](QSqlQuery& query) {
        while (query.next())
            found.push_back({query.value(0).toInt(), q.gapOf(query)});
    });
    // Nearest first; of two as near, the newer listing or client.
    auto nearer = [](const TNear& a, const TNear& b) {
        const double sa = a.gap.Score(), sb = b.gap.Score();
        return sa != sb ? sa < sb : a.id > b.id;
    };
    const size_t kept = std::min(found.size(), size_t(kNearMisses));
    std::partial_sort(found.begin(), found.begin() + kept, found.end(), nearer);
    found.resize(kept);
    return found;
}

int TLooseMatch::Open(TRecordSet& set, const TQuery& query) {
    const std::vector<TNear> near = NearMisses(set, query);
    m_rank.clear();
    m_gaps.clear();
    TDBParameters params = query.exactParams;
    for (int i = 0; i < kNearMisses; ++i) {
        const bool used = i < int(near.size());
        params << Param(PickName(i), used ? near[size_t(i)].id : -1);
        if (used) {
            m_rank.insert(near[size_t(i)].id, i);
            m_gaps.push_back(near[size_t(i)].gap);
        }
    }
    m_statement = RowsStatement(query);
    return set.Open(m_statement, params);
}

QString TLooseMatch::Words(int id) const {
    const auto rank = m_rank.constFind(id);
    return rank == m_rank.cend() ? TMatchGap::ExactWords() : m_gaps[size_t(*rank)].Words();
}

void TLooseMatch::Arrange(std::vector<TRow>& rows, int idField) const {
    if (m_rank.isEmpty())
        return;
    auto rankOf = [this, idField](const TRow& row) {
        return m_rank.value(row.values.value(idField).toInt(), -1);
    };
    const auto near = std::stable_partition(rows.begin(), rows.end(),
                                            [&](const TRow& row) { return rankOf(row) < 0; });
    std::sort(near, rows.end(),
              [&](const TRow& a, const TRow& b) { return rankOf(a) < rankOf(b); });
}

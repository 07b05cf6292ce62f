/*
 * Finds the listings for a client's wishes. It uses either THouseSet's exact match or a loose
 * query that pairs an exact condition with a widened one and rates each row by its gap from the
 * wish. The wish is read from the current row of a client record set.
 */
#include "core/records/HouseMatches.h"

#include "core/records/ClientSet.h"

#include <QSqlQuery>

#include <cmath>

namespace {

// A null column becomes NaN rather than 0, so a missing area or price stays distinct from a stored
// zero when the gap is worked out.
double Number(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? std::nan("") : v.toDouble();
}

} // namespace

THouseMatches::THouseMatches(TDatabase* db) : TMatchSet<THouseSet>(db) {}

TMatchWish THouseMatches::WishOf(const TClientSet& client) {
    return {client.Room1Fld()->AsInteger(),  client.Room2Fld()->AsInteger(),
            client.Area1Fld()->AsFloat(),    client.Area2Fld()->AsFloat(),
            client.Fund1Fld()->AsFloat(),    client.Fund2Fld()->AsFloat(),
            client.DistrictFld()->AsString()};
}

int THouseMatches::MatchFor(const TClientSet& client, const TMatchMargins* loose) {
    return loose ? MatchLoose(WishOf(client), *loose) : MatchHousesFor(client);
}

int THouseMatches::MatchLoose(const TMatchWish& wish, const TMatchMargins& margins) {
    TLooseMatch::TQuery q;
    q.table = QStringLiteral("house");
    q.columns = QStringLiteral("Id, Room, BuildArea, Fund, RentFund, District");
    q.exact = MatchCondition(QString());
    q.exactParams = MatchParams(QString(), wish);
    q.near = MatchCondition(QStringLiteral("Near"));
    // The near condition repeats the exact clauses with Near-prefixed names, so both parameter
    // sets can sit in one query; it is bound to the wish widened by the margins.
    q.nearParams = MatchParams(QStringLiteral("Near"), margins.Widened(wish));
    if (!margins.IgnoreDistrict && !wish.District.isEmpty()) {
        q.near += QStringLiteral(" and District=:NearDistrict");
        q.nearParams << Param(QStringLiteral("NearDistrict"), wish.District);
    }
    q.gapOf = [wish](const QSqlQuery& row) {
        // Fund is stored in 10,000 yuan, so it is scaled to yuan to compare with the wish; a NaN
        // stays NaN.
        const TMatchOffer offer{row.value(1).toInt(), Number(row, 2), Number(row, 3) * 10000,
                                Number(row, 4), row.value(5).toString()};
        return TMatchGap::Between(wish, offer);
    };
    return OpenLoose(q);
}

/*
 * Finds the clients whose wishes one listing meets, exactly or loosely. MatchFor chooses the path:
 * with margins it builds the listing's offer and runs a loose query, and without margins it uses
 * TClientSet's exact match. The loose query uses TClientSet's bounds condition twice, once without
 * a prefix for exact hits and once with the Near prefix and stretched bounds, and a callback
 * measures each row's gap from the offer.
 */
#include "core/records/ClientMatches.h"

#include "core/records/HouseSet.h"

#include <QSqlQuery>

TClientMatches::TClientMatches(TDatabase* db) : TMatchSet<TClientSet>(db) {}

TMatchOffer TClientMatches::OfferOf(const THouseSet& house) {
    // Fund is held in 10,000 yuan, so a Fund of 85 becomes 850000 yuan; the rent is taken as it
    // stands.
    return {house.RoomFld()->AsInteger(), house.BuildAreaFld()->AsFloat(),
            house.FundFld()->AsFloat() * 10000, house.RentFundFld()->AsFloat(),
            house.DistrictFld()->AsString()};
}

int TClientMatches::MatchFor(const THouseSet& house, const TMatchMargins* loose) {
    return loose ? MatchLoose(OfferOf(house), *loose) : MatchClientsFor(house);
}

int TClientMatches::MatchLoose(const TMatchOffer& offer, const TMatchMargins& margins) {
    TLooseMatch::TQuery q;
    q.table = QStringLiteral("client");
    q.columns = QStringLiteral("Id, Room1, Room2, Area1, Area2, Fund1, Fund2, District");
    q.exact = MatchCondition(QString());
    q.exactParams = MatchParams(QString(), offer, offer);
    q.near = MatchCondition(QStringLiteral("Near"));
    q.nearParams = MatchParams(QStringLiteral("Near"), margins.StretchedUp(offer),
                               margins.StretchedDown(offer));
    // A client who names no district takes any; one who names another is a
    // near miss only when other districts are asked for.
    if (!margins.IgnoreDistrict) {
        q.near +=
            QStringLiteral(" and (District is null or District='' or District=:NearDistrict)");
        q.nearParams << Param(QStringLiteral("NearDistrict"), offer.District);
    }
    // The callback keeps its own copy of the offer and reads the columns in the order of
    // q.columns, index 0 being Id, to rebuild the client's wish.
    q.gapOf = [offer](const QSqlQuery& row) {
        const TMatchWish wish{row.value(1).toInt(),    row.value(2).toInt(),
                              row.value(3).toDouble(), row.value(4).toDouble(),
                              row.value(5).toDouble(), row.value(6).toDouble(),
                              row.value(7).toString()};
        return TMatchGap::Between(wish, offer);
    };
    return OpenLoose(q);
}

#pragma once

#include "core/records/MatchOffer.h"
#include "core/records/MatchWish.h"

class TKeyValue;

// How far a loose match may miss a client's wish: the price and the floor area by
// a percentage of the wished bound, the bedrooms by a number; and whether
// listings and clients of another district than the wished one are taken too
// (otherwise a near miss must lie in the wished district). Kept in keyvalue.
class TMatchMargins {
  public:
    int PricePercent = 10;
    int AreaPercent = 10;
    int Rooms = 1;
    bool IgnoreDistrict = false;

    static constexpr int kMaxPercent = 50;
    static constexpr int kMaxRooms = 3;

    // The stored margins; a missing or unreadable value reads as its default,
    // one out of range as the nearest allowed.
    static TMatchMargins Load(const TKeyValue& store);
    void Save(const TKeyValue& store) const;

    // The wish widened by the margins: the listings within it miss it by no more
    // than the margins.
    TMatchWish Widened(const TMatchWish& wish) const;
    // The offer stretched up and down by the margins: a wish misses the offer by
    // no more than the margins when its lower bounds are at most StretchedUp and
    // its upper bounds at least StretchedDown.
    TMatchOffer StretchedUp(const TMatchOffer& offer) const;
    TMatchOffer StretchedDown(const TMatchOffer& offer) const;

    // The margins in short: "价格±10%  面积±10%  户型±1室  同区域".
    QString Summary() const;

    bool operator==(const TMatchMargins&) const = default;

    // Where the margins are kept in keyvalue ([Value] as text).
    enum TKey { kPriceKey = 210, kAreaKey = 211, kRoomsKey = 212, kIgnoreDistrictKey = 213 };
};

#include "core/records/MatchMargins.h"

#include "core/data/KeyValue.h"

#include <algorithm>
#include <cmath>

namespace {

int StoredNumber(const TKeyValue& store, int key, int fallback, int highest) {
    bool ok = false;
    const int value = store.GetText(key).trimmed().toInt(&ok);
    return ok ? std::clamp(value, 0, highest) : fallback;
}

// Bounds moved by a percentage are kept to four decimals, as amounts are, so that
// both sides agree on a value at the very edge: 72 m² stretched up by 10 % is
// 80 m², not 79.99999999999999.
double FourDecimals(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

} // namespace

TMatchMargins TMatchMargins::Load(const TKeyValue& store) {
    TMatchMargins m;
    m.PricePercent = StoredNumber(store, kPriceKey, m.PricePercent, kMaxPercent);
    m.AreaPercent = StoredNumber(store, kAreaKey, m.AreaPercent, kMaxPercent);
    m.Rooms = StoredNumber(store, kRoomsKey, m.Rooms, kMaxRooms);
    m.IgnoreDistrict = store.GetFlag(kIgnoreDistrictKey, m.IgnoreDistrict);
    return m;
}

void TMatchMargins::Save(const TKeyValue& store) const {
    store.SetValue(kPriceKey, QString::number(std::clamp(PricePercent, 0, kMaxPercent)));
    store.SetValue(kAreaKey, QString::number(std::clamp(AreaPercent, 0, kMaxPercent)));
    store.SetValue(kRoomsKey, QString::number(std::clamp(Rooms, 0, kMaxRooms)));
    store.SetFlag(kIgnoreDistrictKey, IgnoreDistrict);
}

TMatchWish TMatchMargins::Widened(const TMatchWish& wish) const {
    const double price = PricePercent / 100.0;
    const double area = AreaPercent / 100.0;
    TMatchWish w = wish;
    w.Room1 = wish.Room1 - Rooms;
    w.Room2 = wish.Room2 + Rooms;
    w.Area1 = FourDecimals(wish.Area1 * (1 - area));
    w.Area2 = FourDecimals(wish.Area2 * (1 + area));
    w.Fund1 = FourDecimals(wish.Fund1 * (1 - price));
    w.Fund2 = FourDecimals(wish.Fund2 * (1 + price));
    return w;
}

// A lower bound b is missed by no more than the margin when b * (1 - m) <= v,
// that is b <= v / (1 - m); an upper bound when b * (1 + m) >= v. The margins stay
// below 100 %, so the division is sound.
TMatchOffer TMatchMargins::StretchedUp(const TMatchOffer& offer) const {
    const double price = PricePercent / 100.0;
    const double area = AreaPercent / 100.0;
    TMatchOffer o = offer;
    o.Rooms = offer.Rooms + Rooms;
    o.Area = FourDecimals(offer.Area / (1 - area));
    o.Price = FourDecimals(offer.Price / (1 - price));
    o.Rent = FourDecimals(offer.Rent / (1 - price));
    return o;
}

TMatchOffer TMatchMargins::StretchedDown(const TMatchOffer& offer) const {
    const double price = PricePercent / 100.0;
    const double area = AreaPercent / 100.0;
    TMatchOffer o = offer;
    o.Rooms = offer.Rooms - Rooms;
    o.Area = FourDecimals(offer.Area / (1 + area));
    o.Price = FourDecimals(offer.Price / (1 + price));
    o.Rent = FourDecimals(offer.Rent / (1 + price));
    return o;
}

QString TMatchMargins::Summary() const {
    return QStringLiteral("价格±%1%  面积±%2%  户型±%3室  %4")
        .arg(PricePercent)
        .arg(AreaPercent)
        .arg(Rooms)
        .arg(IgnoreDistrict ? QStringLiteral("不限区域") : QStringLiteral("同区域"));
}

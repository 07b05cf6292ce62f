/*
 * Measures how a listing misses a client's wish, and turns that into a score and a short text.
 * Between fills the four gaps from one wish and one offer. Score, Words and None all read those
 * same fields, so they agree on what counts as a miss.
 */
#include "core/records/MatchGap.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

// Percent of the bound by which `value` lies outside [low, high]: positive above
// the range, negative below it, 0 within. A value not known is infinitely far.
double Outside(double value, double low, double high) {
    if (std::isnan(value))
        return kFar;
    if (value < low)
        return low > 0 ? -(low - value) / low * 100 : -kFar;
    if (value > high)
        return high > 0 ? (value - high) / high * 100 : kFar;
    return 0;
}

// "2.5", "10", and never "0" for a miss that is there.
QString Percent(double percent) {
    // Rounds to one decimal and lifts anything smaller to 0.1, so 0.04 shows as "0.1%" rather than
    // "0%", and 12.0 shows as "12%".
    const double shown = std::max(std::round(std::abs(percent) * 10) / 10, 0.1);
    QString text = QString::number(shown, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + u'%';
}

QString RoomCount(int rooms) {
    static const char* const kWords[] = {"", "一", "两", "三"};
    return rooms < 4 ? QString::fromUtf8(kWords[rooms]) : QString::number(rooms);
}

} // namespace

TMatchGap TMatchGap::Between(const TMatchWish& wish, const TMatchOffer& offer) {
    TMatchGap gap;
    const double sale = Outside(offer.Price, wish.Fund1, wish.Fund2);
    const double rent = Outside(offer.Rent, wish.Fund1, wish.Fund2);
    // On a tie the sale price counts; a NaN rent is infinitely far, so the sale price counts then
    // too.
    gap.m_price = std::abs(rent) < std::abs(sale) ? rent : sale;
    gap.m_area = Outside(offer.Area, wish.Area1, wish.Area2);
    if (offer.Rooms < wish.Room1)
        gap.m_rooms = offer.Rooms - wish.Room1;
    else if (offer.Rooms > wish.Room2)
        gap.m_rooms = offer.Rooms - wish.Room2;
    gap.m_otherDistrict = !wish.District.isEmpty() && offer.District != wish.District;
    return gap;
}

bool TMatchGap::None() const {
    return m_price == 0 && m_area == 0 && m_rooms == 0 && !m_otherDistrict;
}

double TMatchGap::Score() const {
    return std::abs(m_price) + std::abs(m_area) + 10.0 * std::abs(m_rooms) +
           (m_otherDistrict ? 10.0 : 0.0);
}

QString TMatchGap::Words() const {
    QStringList words;
    if (m_price != 0)
        words << (m_price > 0 ? QStringLiteral("价格高 ") : QStringLiteral("价格低 ")) +
                     Percent(m_price);
    if (m_area != 0)
        words << (m_area > 0 ? QStringLiteral("面积大 ") : QStringLiteral("面积小 ")) +
                     Percent(m_area);
    if (m_rooms != 0)
        words << (m_rooms > 0 ? QStringLiteral("多") : QStringLiteral("少")) +
                     RoomCount(std::abs(m_rooms)) + QStringLiteral("室");
    if (m_otherDistrict)
        words << QStringLiteral("区域不同");
    return words.join(QStringLiteral("，"));
}

#pragma once

#include "core/records/MatchOffer.h"
#include "core/records/MatchWish.h"

#include <QString>

// How far a listing misses a client's wish: the price and the floor area in
// percent of the bound they pass (above it positive, below it negative), the
// bedrooms in rooms (more than wished positive), and whether the listing lies in
// another district than the wished one. Of the sale price and the rent, the one
// nearer the wished range counts, as a match takes either.
class TMatchGap {
  public:
    static TMatchGap Between(const TMatchWish& wish, const TMatchOffer& offer);

    double PricePercent() const { return m_price; }
    double AreaPercent() const { return m_area; }
    int Rooms() const { return m_rooms; }
    bool OtherDistrict() const { return m_otherDistrict; }
    bool None() const;

    // Lower is nearer: a point per percent of price or area, ten per bedroom,
    // ten for another district.
    double Score() const;
    // What differs, in words: "价格高 2.5%，少一室，区域不同"; empty when nothing does.
    QString Words() const;

    // The words of a row that meets the wish exactly.
    static QString ExactWords() { return QStringLiteral("完全匹配"); }

  private:
    double m_price = 0;
    double m_area = 0;
    int m_rooms = 0;
    bool m_otherDistrict = false;
};

#pragma once

#include <QString>

// What a listing offers, as matching compares it: bedrooms, floor area (m²), sale
// price and rent (both in yuan) and its district. A price the listing does not
// state is NaN; it meets no wish.
struct TMatchOffer {
    int Rooms = 0;
    double Area = 0;
    double Price = 0;
    double Rent = 0;
    QString District;
};

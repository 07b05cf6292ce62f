#pragma once

#include <QString>

// What a client wants, as matching compares it: ranges of bedrooms, floor area
// (m²) and price (yuan, for buying and renting alike), and the wished district
// (empty: any).
struct TMatchWish {
    int Room1 = 0;
    int Room2 = 0;
    double Area1 = 0;
    double Area2 = 0;
    double Fund1 = 0;
    double Fund2 = 0;
    QString District;
};

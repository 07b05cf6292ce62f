#pragma once

#include <QString>

class TDatabase;

// How many days without a follow-up make a live house or client stale, one
// number per deal type. A house offered for sale and for rent goes stale after
// the shorter of its two numbers.
struct TStaleDays {
    int Sale = 30;  // houses for sale (出售)
    int Rent = 14;  // houses for rent (出租)
    int Buy = 14;   // clients who want to buy (求购)
    int Borrow = 7; // clients who want to rent (求租)

    static constexpr int kMinDays = 1;
    static constexpr int kMaxDays = 3650;

    // The numbers stored in the key-value store; a number missing, not a whole
    // number or out of range keeps its default.
    static TStaleDays Stored(TDatabase* db = nullptr);
    // Writes the four numbers; an error of the store is raised.
    void Store(TDatabase* db = nullptr) const;

    // The number for a house's or a client's deal type; a house of any other
    // deal type counts as for sale, a client as wanting to buy.
    int ForHouse(const QString& dealType) const;
    int ForClient(const QString& dealType) const;

    bool operator==(const TStaleDays&) const = default;
};

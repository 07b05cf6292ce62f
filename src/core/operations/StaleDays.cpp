/*
 * Loads and saves the four stale-day numbers through the key-value store, and picks the number
 * that applies to a deal type.
 */
#include "core/operations/StaleDays.h"

#include "core/data/KeyValue.h"

#include <algorithm>

namespace {

// Trims and parses the stored text: " 45 " gives 45, while "0", "4000" or "abc" give `fallback`,
// which Stored takes from a default-constructed TStaleDays.
int StoredDays(const TKeyValue& store, int key, int fallback) {
    bool ok = false;
    const int days = store.GetText(key).trimmed().toInt(&ok);
    return ok && days >= TStaleDays::kMinDays && days <= TStaleDays::kMaxDays ? days : fallback;
}

} // namespace

TStaleDays TStaleDays::Stored(TDatabase* db) {
    const TKeyValue store(db);
    TStaleDays days;
    days.Sale = StoredDays(store, TKeyValue::kStaleSaleDays, days.Sale);
    days.Rent = StoredDays(store, TKeyValue::kStaleRentDays, days.Rent);
    days.Buy = StoredDays(store, TKeyValue::kStaleBuyDays, days.Buy);
    days.Borrow = StoredDays(store, TKeyValue::kStaleBorrowDays, days.Borrow);
    return days;
}

void TStaleDays::Store(TDatabase* db) const {
    const TKeyValue store(db);
    store.SetValue(TKeyValue::kStaleSaleDays, Sale);
    store.SetValue(TKeyValue::kStaleRentDays, Rent);
    store.SetValue(TKeyValue::kStaleBuyDays, Buy);
    store.SetValue(TKeyValue::kStaleBorrowDays, Borrow);
}

int TStaleDays::ForHouse(const QString& dealType) const {
    if (dealType == QStringLiteral("出租"))
        return Rent;
    // With the defaults, Sale 30 and Rent 14, a house offered as "租售" goes stale after 14 days.
    if (dealType == QStringLiteral("租售"))
        return std::min(Sale, Rent);
    return Sale;
}

int TStaleDays::ForClient(const QString& dealType) const {
    return dealType == QStringLiteral("求租") ? Borrow : Buy;
}

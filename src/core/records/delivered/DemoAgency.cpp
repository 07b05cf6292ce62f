/*
 * Fills an empty database with a demonstration agency: houses, then clients, then their history,
 * all drawn from one seeded random stream and dated from the server's clock. The history needs
 * both returned lists and continues the same stream, so the three calls keep this order.
 */
#include "core/records/delivered/DemoAgency.h"

#include "core/data/Database.h"
#include "core/records/delivered/DeliveredRows.h"
#include "core/records/delivered/DemoClients.h"
#include "core/records/delivered/DemoHistory.h"
#include "core/records/delivered/DemoHouses.h"
#include "core/records/delivered/DemoRandom.h"

namespace {
constexpr quint64 kSeed = 20120709;
}

void TDemoAgency::Install(TDatabase& db) {
    if (!TDeliveredRows::IsEmpty(db, QStringLiteral("house")) ||
        !TDeliveredRows::IsEmpty(db, QStringLiteral("client")))
        return;
    // The server's clock decides which reminders are due, so dates count from it.
    const QDateTime now = db.ServerNow();
    TDemoRandom random(kSeed);
    TDemoAgencyRecords agency;
    agency.houses = TDemoHouses::Install(db, random, now);
    agency.clients = TDemoClients::Install(db, random, now);
    TDemoHistory::Install(db, random, agency, now);
}

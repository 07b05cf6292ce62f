#include "core/records/SearchIndexes.h"

#include "core/data/Database.h"

QStringList TSearchIndexes::Statements() {
    // The lists show the newest rows first, so each index ends in Id: the rows of
    // a district or a price range are read from the index in that order.
    return {
        QStringLiteral("create index if not exists ix_house_district on house(District, Id)"),
        QStringLiteral("create index if not exists ix_house_fund on house(Fund, Id)"),
        QStringLiteral("create index if not exists ix_house_rentfund on house(RentFund, Id)"),
        // The loose match looks at every house near a client's price, sale or
        // rent: these hold every column it compares, so it never reads the rows.
        QStringLiteral("create index if not exists ix_house_fund_match on house(Fund, Room, "
                       "BuildArea, RentFund, District, IsRecycle)"),
        QStringLiteral("create index if not exists ix_house_rentfund_match on house(RentFund, "
                       "Room, BuildArea, Fund, District, IsRecycle)"),
    };
}

void TSearchIndexes::Create(TDatabase& db) {
    for (const QString& sql : Statements())
        db.Execute(sql);
}

/*
 * Keeps one text per layout number in table syscols, column F06 keyed by F02. Load reads it back,
 * and Store first checks for a row, then updates it or inserts a new one.
 */
#include "core/settings/GridLayoutStore.h"

#include "core/data/Database.h"

QString TGridLayoutStore::Load(int number) {
    return DbConnection()
        .QueryValue(QStringLiteral("select F06 from syscols where F02=:KeyId"),
                    {Param(QStringLiteral("KeyId"), number)})
        .toString();
}

bool TGridLayoutStore::Store(int number, const QString& text) {
    TDatabase& db = DbConnection();
    // The probe selects the constant 1, so a non-null result means a row already exists for the
    // number and Store must update rather than insert.
    const bool exists = !db.QueryValue(QStringLiteral("select 1 from syscols where F02=:Id"),
                                       {Param(QStringLiteral("Id"), number)})
                             .isNull();
    const int written =
        exists
            ? db.ExecSQL(
                  QStringLiteral("update syscols set F06=:Value where F02=:KeyId"),
                  {Param(QStringLiteral("Value"), text), Param(QStringLiteral("KeyId"), number)})
            : db.ExecSQL(QStringLiteral("insert into syscols (F02,F06) values (:Id, :S)"),
                         {Param(QStringLiteral("Id"), number), Param(QStringLiteral("S"), text)});
    return written == 1;
}

/*
 * Reports on the database the context opened: its engine and data source, the schema step it has
 * reached against the latest step this program knows, then one row count per table from a separate
 * count(*) query each.
 */
#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/Schema.h"

#include <QSqlQuery>

// Prints the engine, the schema step the database has reached and how many rows
// each table holds.
int RunInfo(TAdminContext& context) {
    TDatabase& db = context.Database();
    context.Print(QStringLiteral("数据库引擎: %1").arg(db.Provider()));
    context.Print(QStringLiteral("数据源: %1").arg(db.DataSource()));
    context.Print(QStringLiteral("架构版本: %1 (本程序: %2)")
                      .arg(TDeliveredDatabase::CurrentStep(db))
                      .arg(TDeliveredDatabase::LatestStep()));
    for (const QString& table : TSchema::TableNames()) {
        QSqlQuery query(db.EnsureOpen());
        db.Exec(query, QStringLiteral("select count(*) from %1").arg(table), {});
        // A count query that returns no row is printed as 0.
        const qint64 rows = query.next() ? query.value(0).toLongLong() : 0;
        context.Print(QStringLiteral("%1\t%2").arg(table).arg(rows));
    }
    return kExitOk;
}

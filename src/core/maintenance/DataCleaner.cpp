/*
 * Empties either the house tables or the client tables. Clear runs the statement list that
 * Statements gives for the scope and the reload callback inside one TTransaction, then commits.
 */
#include "core/maintenance/DataCleaner.h"

#include "core/data/Database.h"

QStringList TDataCleaner::Statements(TScope scope) {
    // The dependent tables come first and the main table last.
    if (scope == Houses)
        return {QStringLiteral("delete from houseattention"),
                QStringLiteral("delete from housechanges"),
                QStringLiteral("delete from housevisits"),
                QStringLiteral("delete from houseimages"),
                QStringLiteral("delete from deals"),
                QStringLiteral("delete from house")};
    return {QStringLiteral("delete from clientattention"),
            QStringLiteral("delete from clientchanges"), QStringLiteral("delete from clientvisits"),
            QStringLiteral("delete from client")};
}

void TDataCleaner::Clear(TDatabase& db, TScope scope, const std::function<void()>& reload) {
    TTransaction transaction(db);
    for (const QString& sql : Statements(scope))
        db.Execute(sql);
    // Reload runs before Commit, so an error thrown by reload also rolls back the deletes.
    if (reload)
        reload();
    transaction.Commit();
}

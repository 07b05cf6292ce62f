/*
 * Each valid bound appends its own " and" clause to the running string, so the 3rd to the 5th
 * gives >= the 3rd and < the 6th.
 */
#include "core/statistics/DateBounds.h"

#include "core/data/Database.h"

QString DateBounds(const TDatabase& db, const QString& column, const QDate& from, const QDate& to) {
    QString condition;
    if (from.isValid())
        condition = QStringLiteral("%1 and %2>=%3").arg(condition, column, db.DateLiteral(from));
    if (to.isValid())
        condition =
            QStringLiteral("%1 and %2<%3").arg(condition, column, db.DateLiteral(to.addDays(1)));
    return condition;
}

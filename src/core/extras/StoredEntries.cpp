/*
 * Reads menu entries from three tables through the shared database connection. Each statement
 * returns Id and Title, and the document and tool statements also return a Note column.
 */
#include "core/extras/StoredEntries.h"

#include "core/data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Id, title and, when the statement has a third column, the note of every row.
QList<TStoredEntry> Entries(const QString& sql, const TDBParameters& params = {}) {
    QList<TStoredEntry> entries;
    DbConnection().Read(sql, params, [&](QSqlQuery& rows) {
        // Whether a note is read depends on the column count of the result, so the two-column
        // report query yields entries with empty notes.
        const bool noted = rows.record().count() > 2;
        while (rows.next())
            entries.append({rows.value(0).toInt(), rows.value(1).toString(),
                            noted ? rows.value(2).toString() : QString()});
    });
    return entries;
}

} // namespace

QList<TStoredEntry> TStoredEntries::Documents() {
    return Entries(QStringLiteral("select Id, Title, [Note] from doc order by Id"));
}

QList<TStoredEntry> TStoredEntries::Tools() {
    return Entries(QStringLiteral("select Id, Title, [Note] from link order by Id"));
}

QList<TStoredEntry> TStoredEntries::Reports(int group) {
    return Entries(QStringLiteral("select Id, Title from report where GrpId=:G order by Id"),
                   {Param(QStringLiteral("G"), group)});
}

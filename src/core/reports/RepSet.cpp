/*
 * Wraps the report table in a record set with two fields, Id and Title; OpenGroup opens one
 * group's rows sorted by title, and TitleOf fetches a single title by Id through the connection
 * without going through the set.
 */
#include "core/reports/RepSet.h"

#include "core/data/Database.h"

TRepSet::TRepSet(TDatabase* db) : TRecordSet(db) {
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    m_title =
        AddField(TFieldKind::WideString, QStringLiteral("Title"), 20, true, QStringLiteral("标题"));
}

// The group number is bound as a named parameter rather than spliced into the SQL text; Open's
// result is passed back unchanged.
int TRepSet::OpenGroup(int group) {
    return Open(QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"),
                {Param(QStringLiteral("GroupId"), group)});
}

// Static, so it needs no open set: it asks the connection for the one value and converts it to a
// string.
QString TRepSet::TitleOf(int id) {
    return DbConnection()
        .QueryValue(QStringLiteral("select Title from report where Id=:Id"),
                    {Param(QStringLiteral("Id"), id)})
        .toString();
}

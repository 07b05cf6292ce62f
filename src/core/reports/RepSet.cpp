#include "core/reports/RepSet.h"

TRepSet::TRepSet(TDatabase* db) : TRecordSet(db) {
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    m_title =
        AddField(TFieldKind::WideString, QStringLiteral("Title"), 20, true, QStringLiteral("标题"));
}

int TRepSet::OpenGroup(int group) {
    return Open(QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"),
                {Param(QStringLiteral("GroupId"), group)});
}

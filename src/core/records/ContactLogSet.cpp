/*
 * Reads the contact log of one record for display. The constructor defines the five columns that
 * OpenFor's query selects, and OpenFor picks the entries of one owner and Id, with the operator's
 * name joined in.
 */
#include "core/records/ContactLogSet.h"

TContactLogSet::TContactLogSet(TDatabase* db) : TRecordSet(db) {
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    m_seenTime = AddField(TFieldKind::DateTime, QStringLiteral("SeenTime"), -1, true,
                          QStringLiteral("时间"));
    m_loginId = AddField(TFieldKind::WideString, QStringLiteral("LoginId"), 20, true,
                         QStringLiteral("操作员"));
    m_name =
        AddField(TFieldKind::WideString, QStringLiteral("Name"), 50, true, QStringLiteral("姓名"));
    m_action = AddField(TFieldKind::WideString, QStringLiteral("Action"), 10, true,
                        QStringLiteral("方式"));
}

int TContactLogSet::OpenFor(TContactOwner owner, int recordId) {
    // The left join keeps entries whose login matches no operator, with an empty Name. Ties in
    // SeenTime fall back to Id, so the entries of one batch keep a fixed order.
    return Open(QStringLiteral("select c.Id, c.SeenTime, c.LoginId, o.Name, c.Action "
                               "from contactlog c left join operator o on o.LoginId=c.LoginId "
                               "where c.RecordType=:RecordType and c.RecordId=:RecordId "
                               "order by c.SeenTime desc, c.Id desc"),
                {Param(QStringLiteral("RecordType"), int(owner)),
                 Param(QStringLiteral("RecordId"), recordId)});
}

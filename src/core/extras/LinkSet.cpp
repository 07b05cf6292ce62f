/*
 * Declares the tool list's columns and reads every row of link, in Id order, when the set is
 * constructed.
 */
#include "core/extras/LinkSet.h"

TLinkSet::TLinkSet(TDatabase* db) : TRecordSet(db) {
    // Id alone is added with false as its fourth argument. GroupId is selected but gets no field
    // here.
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    m_title =
        AddField(TFieldKind::WideString, QStringLiteral("Title"), 20, true, QStringLiteral("标题"));
    m_file = AddField(TFieldKind::WideString, QStringLiteral("lpFile"), 20, true,
                      QStringLiteral("文件"));
    m_parameters = AddField(TFieldKind::WideString, QStringLiteral("lpParameters"), 20, true,
                            QStringLiteral("参数"));
    m_note =
        AddField(TFieldKind::WideString, QStringLiteral("Note"), 20, true, QStringLiteral("说明"));
    Open(QStringLiteral("select Id,GroupId,Title,lpFile,lpParameters,Note from link order by Id"));
}

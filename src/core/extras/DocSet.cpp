/*
 * Declares the document list's columns and reads every row of doc, ordered by Id, inside the
 * constructor.
 */
#include "core/extras/DocSet.h"

TDocSet::TDocSet(TDatabase* db) : TRecordSet(db) {
    // The fields are added before Open, so they exist when the rows are read.
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    m_title =
        AddField(TFieldKind::WideString, QStringLiteral("Title"), 20, true, QStringLiteral("标题"));
    m_source = AddField(TFieldKind::WideString, QStringLiteral("Source"), 20, true,
                        QStringLiteral("来源"));
    m_note =
        AddField(TFieldKind::WideString, QStringLiteral("Note"), 20, true, QStringLiteral("备注"));
    Open(QStringLiteral("select * from doc order by Id"));
}

/*
 * Shared code of the per-parent row lists. A subclass calls AddKeyFields first, then adds its own
 * fields and calls SetWriteStatements. OpenByParent and EnsureOpen read one parent's rows, while
 * DeleteCurrent and Save write one row at a time.
 */
#include "core/records/HistorySet.h"

#include "core/data/Database.h"

THistorySet::THistorySet(const QString& table, const QString& parentColumn, const QString& order,
                         TDatabase* db)
    : TRecordSet(db), m_table(table), m_parentColumn(parentColumn), m_order(order) {}

void THistorySet::AddKeyFields() {
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    m_parentId = AddField(TFieldKind::Integer, m_parentColumn, -1, false, m_parentColumn);
}

void THistorySet::SetWriteStatements(const QString& insertSql, const QString& updateSql,
                                     const QList<TField*>& written) {
    m_insertSql = insertSql;
    m_updateSql = updateSql;
    m_written = written;
}

void THistorySet::OpenByParent(int parentId) {
    // With table deals, column HouseId and an empty order, this reads select * from deals where
    // HouseId=:HouseId.
    Open(QStringLiteral("select * from %1 where %2=:%2%3").arg(m_table, m_parentColumn, m_order),
         {Param(m_parentColumn, parentId)});
}

void THistorySet::EnsureOpen(int parentId) {
    if (!DataSet()->Active())
        OpenByParent(parentId);
}

void THistorySet::DeleteCurrent() {
    TDataSet* ds = DataSet();
    // An empty list that is editing a new row still goes on to delete that row.
    if (!ds->Active() || (ds->IsEmpty() && !ds->Editing()))
        return;
    Database().Execute(QStringLiteral("delete from %1 where Id=:Id").arg(m_table),
                       {Param(QStringLiteral("Id"), m_id->AsInteger())});
    ds->Delete();
}

int THistorySet::Save() {
    // Parameters are built only from the fields given to SetWriteStatements.
    return WriteRow(m_table, m_id, m_insertSql, m_updateSql, FieldParams(m_written), {}, true);
}

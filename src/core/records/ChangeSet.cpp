/*
 * Builds the change-log record set over any table tied to a parent by one column, newest rows
 * first, and writes its rows. The constructor adds the key fields and four columns, then registers
 * insert and update statements that name only the key, changer, time and details, so Save never
 * writes Notes. AddChange appends a stamped row and saves it through that write convention.
 * SetNotes writes the Notes column alone with its own update and keeps the local row in step with
 * the database.
 */
#include "core/records/ChangeSet.h"

#include "core/data/Database.h"
#include "core/operators/Operator.h"

TChangeSet::TChangeSet(const QString& table, const QString& parentColumn, TDatabase* db)
    : THistorySet(table, parentColumn, QStringLiteral(" order by Id desc"), db) {
    AddKeyFields();
    m_changer = AddField(TFieldKind::WideString, QStringLiteral("Changer"), 30, true,
                         QStringLiteral("修改人"));
    m_changeTime = AddField(TFieldKind::DateTime, QStringLiteral("ChangeTime"), -1, true,
                            QStringLiteral("修改时间"));
    m_changeDetails = AddField(TFieldKind::Memo, QStringLiteral("ChangeDetails"), -1, true,
                               QStringLiteral("修改内容"));
    m_notes = AddField(TFieldKind::Memo, QStringLiteral("Notes"), -1, true, QStringLiteral("备注"));
    SetWriteStatements(
        QStringLiteral("insert into %1(Id,%2,Changer, ChangeTime, ChangeDetails)values(:Id,:%2,"
                       ":Changer, :ChangeTime, :ChangeDetails)")
            .arg(table, parentColumn),
        QStringLiteral("update %1 set %2=:%2,Changer=:Changer, ChangeTime=:ChangeTime, "
                       "ChangeDetails=:ChangeDetails where Id=:Id")
            .arg(table, parentColumn),
        {IdFld(), ParentIdFld(), m_changer, m_changeTime, m_changeDetails});
}

void TChangeSet::AddChange(int parentId, const QString& text) {
    EnsureOpen(parentId);
    // The server clock is read before Append, so a failing read leaves no half-built row in the
    // list.
    const QDateTime now = Database().ServerNow();
    DataSet()->Append();
    ParentIdFld()->SetAsInteger(parentId);
    m_changer->SetAsString(CurrentOperator().LoginId);
    m_changeTime->SetAsDateTime(now);
    m_changeDetails->SetAsString(text);
    Save();
}

void TChangeSet::SetNotes(const QString& text) {
    TDataSet* ds = DataSet();
    if (!ds->Active() || ds->IsEmpty())
        return;
    // The local row is put in edit first and posted only after the update succeeds; on a failure
    // Cancel restores the old notes locally and the error is rethrown to the caller.
    ds->Edit();
    m_notes->SetAsString(text);
    try {
        Database().Execute(QStringLiteral("update %1 set Notes=:Notes where Id=:Id").arg(Table()),
                           {Param(QStringLiteral("Notes"), text),
                            Param(QStringLiteral("Id"), IdFld()->AsInteger())});
    } catch (...) {
        ds->Cancel();
        throw;
    }
    ds->Post();
}

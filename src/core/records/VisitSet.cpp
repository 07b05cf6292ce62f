/*
 * Defines the columns of a follow-up record held in a history set, and the statements that write
 * it, with the table and parent column chosen by the subclass.
 */
#include "core/records/VisitSet.h"

TVisitSet::TVisitSet(const QString& table, const QString& parentColumn, const QString& order,
                     TDatabase* db)
    : THistorySet(table, parentColumn, order, db) {
    AddKeyFields();
    m_vizDate =
        AddField(TFieldKind::DateTime, QStringLiteral("VizDate"), -1, true, QStringLiteral("日期"));
    m_vizType = AddField(TFieldKind::WideString, QStringLiteral("VizType"), 10, true,
                         QStringLiteral("跟进方式"));
    m_handman = AddField(TFieldKind::WideString, QStringLiteral("Handman"), 20, true,
                         QStringLiteral("跟进人"));
    m_details = AddField(TFieldKind::Memo, QStringLiteral("Details"), -1, false,
                         QStringLiteral("详情描述"));
    m_hintDate = AddField(TFieldKind::DateTime, QStringLiteral("HintDate"), -1, false,
                          QStringLiteral("提醒日期"));
    m_hintDays = AddField(TFieldKind::Integer, QStringLiteral("HintDays"), -1, false,
                          QStringLiteral("提前日数"));
    m_billman = AddField(TFieldKind::WideString, QStringLiteral("Billman"), 20, true,
                         QStringLiteral("登记人"));
    // Both statements take the table as %1 and the parent column as %2. The two-argument arg
    // replaces every %2, so for parent column P the update contains "P=:P". Each placeholder is
    // named after a field, which lets the data set's fields be bound as they are.
    SetWriteStatements(
        QStringLiteral("insert into %1(Id,%2,VizDate,VizType,Handman,Details,HintDate,HintDays,"
                       "Billman)values(:Id,:%2,:VizDate,:VizType,:Handman,:Details,:HintDate,"
                       ":HintDays,:Billman)")
            .arg(table, parentColumn),
        QStringLiteral("update %1 set %2=:%2,VizDate=:VizDate,VizType=:VizType,Handman=:Handman,"
                       "Details=:Details,HintDate=:HintDate,HintDays=:HintDays,Billman=:Billman "
                       "where Id=:Id")
            .arg(table, parentColumn),
        DataSet()->Fields());
}

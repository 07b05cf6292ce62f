/*
 * Lists the follow-ups of houses or clients whose reminder is due. DueSql builds the query over
 * <table>visits joined to its table, THintSet runs it, and the constructor declares the columns
 * that are read.
 */
#include "core/operations/VisitHintSet.h"

// A follow-up shows while its reminder window covers the day. With DueDay the 8th and NextDay the
// 9th, a HintDate of the 10th with HintDays 3 passes (10>=8, 7<9), and a HintDate of the 7th
// fails. A NULL HintDate fails both tests, so a visit without a reminder never shows.
QString TVisitHintSet::DueSql(const QString& table, const QString& ownerIdField,
                              const QString& codeField) {
    return QStringLiteral("SELECT %1visits.*, %1.Code as %3 from %1visits, %1 where "
                          "%1visits.%2=%1.Id and hintdate>=:DueDay and hintdate-hintdays<:NextDay")
        .arg(table, ownerIdField, codeField);
}

TVisitHintSet::TVisitHintSet(const QString& table, const QString& ownerIdField,
                             const QString& codeField, const QString& codeLabel, QObject* parent)
    : THintSet(DueSql(table, ownerIdField, codeField), parent) {
    // Id and the owner id are read but hidden; the code column takes the caller's label.
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, ownerIdField, -1, false, ownerIdField);
    AddField(TFieldKind::WideString, codeField, 20, true, codeLabel);
    AddField(TFieldKind::DateTime, QStringLiteral("VizDate"), -1, true, QStringLiteral("日期"));
    AddField(TFieldKind::WideString, QStringLiteral("Handman"), 20, true, QStringLiteral("跟进人"));
    AddField(TFieldKind::WideString, QStringLiteral("VizType"), 10, true,
             QStringLiteral("跟进方式"));
    AddField(TFieldKind::Memo, QStringLiteral("Details"), -1, false, QStringLiteral("详情描述"));
    AddField(TFieldKind::DateTime, QStringLiteral("HintDate"), -1, false,
             QStringLiteral("提醒日期"));
    AddField(TFieldKind::Integer, QStringLiteral("HintDays"), -1, false,
             QStringLiteral("提前日数"));
    AddField(TFieldKind::WideString, QStringLiteral("Billman"), 20, true, QStringLiteral("登记人"));
}

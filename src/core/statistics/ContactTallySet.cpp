#include "core/statistics/ContactTallySet.h"

#include "core/data/Database.h"
#include "core/data/KeyValue.h"

TContactTallySet::TContactTallySet(TDatabase* db) : TRecordSet(db) {
    m_day = AddField(TFieldKind::WideString, QStringLiteral("SeenDay"), 10, true,
                     QStringLiteral("日期"));
    m_loginId = AddField(TFieldKind::WideString, QStringLiteral("LoginId"), 20, true,
                         QStringLiteral("操作员"));
    m_name =
        AddField(TFieldKind::WideString, QStringLiteral("Name"), 50, true, QStringLiteral("姓名"));
    m_contacts = AddField(TFieldKind::Integer, QStringLiteral("Contacts"), -1, true,
                          QStringLiteral("联系方式数"));
    m_times =
        AddField(TFieldKind::Integer, QStringLiteral("Times"), -1, true, QStringLiteral("次数"));
    m_over = AddCalcField(TFieldKind::WideString, QStringLiteral("Over"), 10, true,
                          QStringLiteral("超限"));
    m_day->SetDisplayWidth(12);
    m_loginId->SetDisplayWidth(12);
    m_name->SetDisplayWidth(12);
    for (TField* f : {m_contacts, m_times, m_over})
        f->SetDisplayWidth(10);
}

int TContactTallySet::Tally(const QDate& from, const QDate& to, int limit) {
    m_limit = limit;
    // The days are bound: from the first moment of the from day to before the
    // first moment of the day after the to day.
    QString bounds;
    TDBParameters params;
    if (from.isValid()) {
        bounds += QStringLiteral(" and SeenTime>=:FromTime");
        params << Param(QStringLiteral("FromTime"), from.startOfDay());
    }
    if (to.isValid()) {
        bounds += QStringLiteral(" and SeenTime<:ToTime");
        params << Param(QStringLiteral("ToTime"), to.addDays(1).startOfDay());
    }
    // Both engines give a date-time as "yyyy-mm-dd hh:mm:ss" text (the server
    // connection uses the ISO date style): the day is its first ten characters.
    const QString day = QStringLiteral("substr(cast(SeenTime as varchar(19)), 1, 10)");
    // The inner select makes one row per operator, day and record, so that a
    // record seen many times in a day counts once among the contacts.
    const QString sql =
        QStringLiteral(
            "select t.SeenDay, t.LoginId, o.Name, cast(count(*) as integer) as Contacts, "
            "cast(sum(t.Times) as integer) as Times from ("
            "select %1 as SeenDay, LoginId, RecordType, RecordId, count(*) as Times "
            "from contactlog where 1=1%2 group by %1, LoginId, RecordType, RecordId"
            ") t left join operator o on o.LoginId=t.LoginId "
            "group by t.SeenDay, t.LoginId, o.Name order by t.SeenDay desc, t.LoginId")
            .arg(day, bounds);
    return Open(sql, params);
}

bool TContactTallySet::IsOver(int row) const {
    return DataSet()->ValueAt(row, m_contacts->Index()).toInt() > m_limit;
}

void TContactTallySet::CalcFields() {
    m_over->SetValue(m_contacts->AsInteger() > m_limit ? OverText() : QString());
}

int TContactTallySet::DailyLimit(TDatabase* db) {
    bool ok = false;
    const int limit = TKeyValue(db).GetText(kLimitKey).toInt(&ok);
    if (!ok)
        return kDefaultLimit;
    return qMax(1, limit);
}

void TContactTallySet::SetDailyLimit(int limit, TDatabase* db) {
    TKeyValue(db).SetValue(kLimitKey, qMax(1, limit));
}

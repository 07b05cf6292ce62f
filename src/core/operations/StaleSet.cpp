#include "core/operations/StaleSet.h"

#include "core/operations/HintSet.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"

namespace {

// One of the two halves of the list: houses or clients, with their follow-ups.
struct TStaleSide {
    TStaleSet::TKind Kind;
    const char* Table;
    const char* Visits;
    const char* Owner;  // the follow-ups' column naming the row followed up
    const char* Prefix; // of the side's parameter names
    // Deal types with a number of their own; every other deal type takes the
    // number of an empty one.
    QStringList DealTypes;
    int (TStaleDays::*Days)(const QString&) const;
};

// States of a row nobody follows up any more: the deal is done (sold, let,
// bought, rented) or the listing was marked invalid. Put on hold (暂缓) stays
// listed: such an owner or client is still worth a call now and then.
const QStringList& ClosedStates() {
    static const QStringList states{QStringLiteral("已售"), QStringLiteral("已租"),
                                    QStringLiteral("已购"), QStringLiteral("已租到"),
                                    QStringLiteral("无效")};
    return states;
}

// The condition leaving out the closed states, its parameters added.
QString OpenCondition(const TStaleSide& side, TDBParameters& params) {
    QStringList names;
    for (int i = 0; i < ClosedStates().size(); ++i) {
        const QString name = QLatin1String(side.Prefix) + QStringLiteral("Closed%1").arg(i);
        names << QLatin1Char(':') + name;
        params << Param(name, ClosedStates()[i]);
    }
    return QStringLiteral("coalesce(t.State,'') not in (%1)").arg(names.join(QStringLiteral(", ")));
}

// The moment since which a row has waited: its last follow-up, else its
// registration.
const QString kSince = QStringLiteral("coalesce(v.LastVisit, t.BillTime, t.AddTime)");

// Stale on `today` after `days` days: waiting since before the start of the
// day `days` - 1 days before today.
QDateTime Before(const QDate& today, int days) {
    return today.addDays(1 - days).startOfDay();
}

// The condition on the deal type and the waiting time, its parameters added.
QString DueCondition(const TStaleSide& side, const TStaleDays& days, const QDate& today,
                     TDBParameters& params) {
    const QString prefix = QLatin1String(side.Prefix);
    QStringList conditions, types;
    for (int i = 0; i < side.DealTypes.size(); ++i) {
        const QString type = prefix + QStringLiteral("Type%1").arg(i);
        const QString before = prefix + QStringLiteral("Before%1").arg(i);
        conditions << QStringLiteral("(t.DealType=:%1 and %2<:%3)").arg(type, kSince, before);
        types << QLatin1Char(':') + type;
        params << Param(type, side.DealTypes[i])
               << Param(before, Before(today, (days.*side.Days)(side.DealTypes[i])));
    }
    const QString before = prefix + QStringLiteral("Before");
    conditions << QStringLiteral("(coalesce(t.DealType,'') not in (%1) and %2<:%3)")
                      .arg(types.join(QStringLiteral(", ")), kSince, before);
    params << Param(before, Before(today, (days.*side.Days)(QString())));
    return conditions.join(QStringLiteral(" or "));
}

QString SideSql(const TStaleSide& side, const TStaleDays& days, const QDate& today, bool ownOnly,
                TDBParameters& params) {
    QString sql =
        QStringLiteral(
            "select %1 as Kind, t.Id, t.Code, t.DealType, t.District, t.HouseName, t.State, "
            "t.Broker, v.LastVisit, coalesce(t.BillTime, t.AddTime) as RegDate, %2 as Since "
            "from %3 t left join (select %4, max(VizDate) as LastVisit from %5 group by %4) v "
            "on v.%4=t.Id where abs(t.IsRecycle)=0 and %6 and (%7)")
            .arg(QString::number(side.Kind), kSince, QLatin1String(side.Table),
                 QLatin1String(side.Owner), QLatin1String(side.Visits), OpenCondition(side, params),
                 DueCondition(side, days, today, params));
    // A row's owner is its broker, or whoever entered it while it has none.
    if (ownOnly)
        sql += QStringLiteral(" and coalesce(nullif(t.Broker,''), nullif(t.Addor,''))=:Owner");
    return sql;
}

const TStaleSide& HouseSide() {
    static const TStaleSide side{TStaleSet::kHouse,
                                 "house",
                                 "housevisits",
                                 "HouseId",
                                 "House",
                                 {QStringLiteral("出租"), QStringLiteral("租售")},
                                 &TStaleDays::ForHouse};
    return side;
}

const TStaleSide& ClientSide() {
    static const TStaleSide side{TStaleSet::kClient,
                                 "client",
                                 "clientvisits",
                                 "ClientId",
                                 "Client",
                                 {QStringLiteral("求租")},
                                 &TStaleDays::ForClient};
    return side;
}

} // namespace

TStaleSet::TStaleSet(QObject* parent) {
    setParent(parent);
    m_kind = AddField(TFieldKind::Integer, QStringLiteral("Kind"), -1, false);
    m_kindName = AddCalcField(TFieldKind::WideString, QStringLiteral("KindName"), 4, true,
                              QStringLiteral("类别"));
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    m_code =
        AddField(TFieldKind::WideString, QStringLiteral("Code"), 20, true, QStringLiteral("编号"));
    AddField(TFieldKind::WideString, QStringLiteral("DealType"), 10, true,
             QStringLiteral("交易方式"));
    AddField(TFieldKind::WideString, QStringLiteral("District"), 20, true, QStringLiteral("区域"));
    AddField(TFieldKind::WideString, QStringLiteral("HouseName"), 30, true,
             QStringLiteral("物业名称/楼盘"));
    AddField(TFieldKind::WideString, QStringLiteral("State"), 10, true, QStringLiteral("状态"));
    m_broker = AddField(TFieldKind::WideString, QStringLiteral("Broker"), 10, true,
                        QStringLiteral("经纪人"));
    m_lastVisit = AddField(TFieldKind::DateTime, QStringLiteral("LastVisit"), -1, true,
                           QStringLiteral("最后跟进"));
    AddField(TFieldKind::DateTime, QStringLiteral("RegDate"), -1, true, QStringLiteral("登记日期"));
    m_since = AddField(TFieldKind::DateTime, QStringLiteral("Since"), -1, false,
                       QStringLiteral("起算日期"));
    m_days = AddCalcField(TFieldKind::Integer, QStringLiteral("Days"), -1, true,
                          QStringLiteral("未跟进天数"));
}

int TStaleSet::Load(const QDate& today, const TStaleDays& days,
                    const std::optional<QString>& owner) {
    m_today = today;
    const bool ownOnly = owner.has_value();
    TDBParameters params;
    const QString sql = SideSql(HouseSide(), days, today, ownOnly, params) +
                        QStringLiteral(" union all ") +
                        SideSql(ClientSide(), days, today, ownOnly, params) +
                        QStringLiteral(" order by Since, Kind, Id");
    if (ownOnly)
        params << Param(QStringLiteral("Owner"), *owner);
    return Open(sql, params);
}

int TStaleSet::LoadForOperator() {
    const TOperator& op = CurrentOperator();
    std::optional<QString> owner;
    if (!op.HasRight(rtOthersRecords))
        owner = op.LoginId;
    return Load(THintSet::Now().date(), TStaleDays::Stored(&Database()), owner);
}

bool TStaleSet::HasCurrent() const {
    return DataSet()->Active() && !DataSet()->IsEmpty();
}

bool TStaleSet::CurrentIsHouse() const {
    return HasCurrent() && m_kind->AsInteger() == kHouse;
}

void TStaleSet::CalcFields() {
    m_kindName->SetAsString(m_kind->AsInteger() == kHouse ? QStringLiteral("房源")
                                                          : QStringLiteral("客户"));
    const QDateTime since = m_since->AsDateTime();
    if (since.isValid() && m_today.isValid())
        m_days->SetAsInteger(int(since.date().daysTo(m_today)));
}

/*
 * Counts live houses or clients grouped by one column. The constructor adds the Itm and Cnt
 * fields, then fills an in-memory catalogue with one row per topic: its type, its name and a query
 * whose "%s" marks where the date conditions go. CountBy finds a topic's row by type and name,
 * puts the day bounds into that query, opens it and merges the blank groups into one row. Total
 * adds up the Cnt column of whatever is open.
 */
#include "core/statistics/CountSet.h"

#include "core/data/Database.h"
#include "core/data/ZyClientDataSet.h"
#include "core/statistics/DateBounds.h"
#include "core/statistics/UnfilledGroup.h"

namespace {

// One catalogue entry: the type counted, the topic name shown in the list, and the column grouped
// by.
struct TTopic {
    int type;
    const char16_t* name;
    const char* column;
};

// The catalogue in the order the topic list shows it.
const TTopic kTopics[] = {
    {TCountSet::kHouses, u"租售", "DealType"},  {TCountSet::kHouses, u"状态", "State"},
    {TCountSet::kHouses, u"区域", "District"},  {TCountSet::kHouses, u"来源", "ComeFrom"},
    {TCountSet::kHouses, u"用途", "Purpose"},   {TCountSet::kHouses, u"物业类别", "HouseType"},
    {TCountSet::kHouses, u"登记人", "Addor"},   {TCountSet::kHouses, u"经纪人", "Broker"},
    {TCountSet::kClients, u"来源", "ComeFrom"}, {TCountSet::kClients, u"状态", "State"},
    {TCountSet::kClients, u"登记人", "Addor"},  {TCountSet::kClients, u"经纪人", "Broker"},
    {TCountSet::kClients, u"类型", "DealType"},
};

// %1 is the column, used in both SELECT and GROUP BY, and %2 is the table. "%s" is no arg
// placeholder, so it survives for CountBy. District of houses gives SELECT District AS Itm,
// Count(*) AS Cnt FROM house where abs(IsRecycle)=0 %s GROUP BY District.
QString CountQuery(int type, const char* column) {
    return QStringLiteral("SELECT %1 AS Itm, Count(*) AS Cnt FROM %2 where abs(IsRecycle)=0 %s "
                          "GROUP BY %1")
        .arg(QLatin1String(column),
             type == TCountSet::kHouses ? QStringLiteral("house") : QStringLiteral("client"));
}

} // namespace

TCountSet::TCountSet(TDatabase* db) : TRecordSet(db), m_catalogue(new TZyClientDataSet(this)) {
    m_item =
        AddField(TFieldKind::WideString, QStringLiteral("Itm"), 50, true, QStringLiteral("项目"));
    m_item->SetDisplayWidth(24);
    m_count =
        AddField(TFieldKind::Integer, QStringLiteral("Cnt"), -1, true, QStringLiteral("数量"));
    m_count->SetDisplayWidth(10);
    FillCatalogue();
}

TCountSet::~TCountSet() = default;

TDataSet* TCountSet::Catalogue() const {
    return m_catalogue->DataSet();
}

void TCountSet::FillCatalogue() {
    TDataSet* c = m_catalogue->DataSet();
    c->AddField(TFieldKind::Integer, QStringLiteral("Id"));
    c->AddField(TFieldKind::Integer, QStringLiteral("TypeId"));
    c->AddField(TFieldKind::WideString, QStringLiteral("AlName"), 20);
    c->AddField(TFieldKind::Memo, QStringLiteral("SqlText"));
    m_catalogue->CreateDataSet();
    for (const TTopic& t : kTopics) {
        c->Append();
        c->FieldByName(QStringLiteral("TypeId"))->SetAsInteger(t.type);
        c->FieldByName(QStringLiteral("AlName"))->SetAsString(QString::fromUtf16(t.name));
        c->FieldByName(QStringLiteral("SqlText"))->SetAsString(CountQuery(t.type, t.column));
        c->Post();
    }
    c->First();
}

void TCountSet::ListTopics(int type, QStringList& list) const {
    list.clear();
    TDataSet* c = m_catalogue->DataSet();
    for (int row = 0; row < c->RecordCount(); ++row) {
        // Columns are read by position: 1 is TypeId and 2 is AlName, in the order FillCatalogue
        // added them after Id.
        if (c->ValueAt(row, 1).toInt() == type)
            list << c->ValueAt(row, 2).toString();
    }
}

int TCountSet::CountBy(int type, const QString& topic, const QDate& from, const QDate& to) {
    const QString condition = DateBounds(Database(), QStringLiteral("AddTime"), from, to);
    TDataSet* c = m_catalogue->DataSet();
    // Both keys are needed, since names such as 来源 and 状态 occur under each type. A successful
    // Locate also makes that row current for the SqlText read below.
    if (!c->Locate(QStringLiteral("TypeId;AlName"), {type, topic}))
        return -1;
    m_item->SetDisplayLabel(topic);
    QString sql = c->FieldByName(QStringLiteral("SqlText"))->AsString();
    // An empty condition just removes the marker. Otherwise the condition's leading " and" joins
    // it to the IsRecycle test.
    sql.replace(QStringLiteral("%s"), condition);
    Open(sql);
    MergeUnfilledGroups(DataSet(), m_item, {m_count});
    return DataSet()->RecordCount();
}

qint64 TCountSet::Total() const {
    TDataSet* ds = DataSet();
    qint64 total = 0;
    if (!ds->Active())
        return total;
    for (int row = 0; row < ds->RecordCount(); ++row)
        total += ds->ValueAt(row, m_count->Index()).toLongLong();
    return total;
}

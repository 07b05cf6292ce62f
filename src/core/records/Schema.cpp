/*
 * Keeps the database tables as compact column texts and renders them as CREATE statements for a
 * dialect. The listing and client tables take their column text from the record sets' field
 * macros, so their columns follow the field lists. Every other table is written out here.
 * TableNames, Columns and the create functions walk kTables in order and parse each entry the same
 * way: split on spaces, the name before the colon, the kind code after it, and an optional leading
 * mark. Create runs the whole statement list in one transaction.
 */
#include "core/records/Schema.h"

#include "core/data/Database.h"
#include "core/records/ClientSet.h"
#include "core/records/ContactLog.h"
#include "core/records/HouseSet.h"
#include "core/records/SearchIndexes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Column types: i integer, f float, b boolean (stored as 0/1), d date-time,
// tN text of N characters, t text without a stated length, m long text, x blob.
// A leading '*' marks the row identity (unique), '+' an identity the database
// fills, '@' the entry time filled by a column default.
// The listing and client tables have no text here: their columns are those of
// the record sets' field lists (see FieldColumns).
struct TTable {
    const char* name;
    const char* columns;
};

// A stored field of a record set's field list, as a column.
struct TFieldColumn {
    const char* name;
    TFieldKind kind;
    int size;
};

// Each stored field of the field-list macros becomes a name, kind and size; entries handed to the
// second and third macro arguments expand to nothing, so only these reach the arrays.
#define ORBEL_SCHEMA_COLUMN(name, kind, size, shown, label) {#name, TFieldKind::kind, size},
#define ORBEL_SCHEMA_SKIP(...)
const TFieldColumn kHouseColumns[] = {
    ORBEL_HOUSE_FIELDS(ORBEL_SCHEMA_COLUMN, ORBEL_SCHEMA_SKIP, ORBEL_SCHEMA_SKIP)};
const TFieldColumn kClientColumns[] = {
    ORBEL_CLIENT_FIELDS(ORBEL_SCHEMA_COLUMN, ORBEL_SCHEMA_SKIP, ORBEL_SCHEMA_SKIP)};
#undef ORBEL_SCHEMA_COLUMN
#undef ORBEL_SCHEMA_SKIP

QString KindCode(TFieldKind kind, int size) {
    switch (kind) {
    case TFieldKind::Integer:
        return QStringLiteral("i");
    case TFieldKind::Float:
        return QStringLiteral("f");
    case TFieldKind::Boolean:
        return QStringLiteral("b");
    case TFieldKind::DateTime:
        return QStringLiteral("d");
    case TFieldKind::Memo:
        return QStringLiteral("m");
    case TFieldKind::Blob:
        return QStringLiteral("x");
    default:
        // Every other kind becomes text; a size of 0 or less leaves the length unstated, while a
        // size of 20 gives t20.
        return size > 0 ? QStringLiteral("t%1").arg(size) : QStringLiteral("t");
    }
}

// The column text of a field list: Id is the row identity and AddTime the
// entry time.
template <std::size_t N> QString FieldColumns(const TFieldColumn (&fields)[N]) {
    QStringList columns;
    for (const TFieldColumn& f : fields) {
        const QLatin1String name(f.name);
        // Only Id and AddTime get a mark, so no field-list column becomes a database-filled
        // identity (+).
        const QString mark = name == QLatin1String("Id")        ? QStringLiteral("*")
                             : name == QLatin1String("AddTime") ? QStringLiteral("@")
                                                                : QString();
        columns << mark + name + u':' + KindCode(f.kind, f.size);
    }
    return columns.join(u' ');
}

// This order is the creation order that TableNames reports; house and client have no text of their
// own, and ColumnText fills it in.
const TTable kTables[] = {
    {"house", nullptr},
    {"client", nullptr},
    {"housevisits",
     "*Id:i HouseId:i VizDate:d VizType:t10 Handman:t20 Details:m HintDate:d HintDays:i "
     "Billman:t20"},
    {"clientvisits",
     "*Id:i ClientId:i VizDate:d VizType:t10 Handman:t20 Details:m HintDate:d HintDays:i "
     "Billman:t20"},
    {"deals",
     "*Id:i HouseId:i DealType:t10 SignDate:d ClientName:t50 ClientTel:t50 ClientNote:t250 "
     "Content:m HintDate:d HintDays:i Handman:t20 Billman:t20"},
    {"housechanges", "*Id:i HouseId:i Changer:t30 ChangeTime:d ChangeDetails:m Notes:m"},
    {"clientchanges", "*Id:i ClientId:i Changer:t30 ChangeTime:d ChangeDetails:m Notes:m"},
    {"houseimages", "*Id:i HouseId:i TypeId:i Ext:t20 Subject:t30 Photo:x"},
    {"houseattention", "LoginId:t20 HouseId:i"},
    {"clientattention", "LoginId:t20 ClientId:i"},
    {"tax", "*Id:i TaxName:t50 LiveRate:f LiveUnitId:i UnLiveRate:f UnLiveUnitId:i LiveTaxFund:f "
            "UnLiveTaxFund:f"},
    {"report", "*Id:i GrpId:i Title:t100 Fr3File:x"},
    {"link", "+Id:i GroupId:i Title:t100 lpFile:t255 lpParameters:t255 Note:t255"},
    {"doc", "+Id:i Title:t100 Source:t255 DocData:x Note:t255"},
    {"Company", "*Id:i CompanyName:t100 Manager:t50 Tel:t50 Fax:t50 Address:t100 Zip:t20 Profile:m "
                "UseCount:i Updated:b"},
    {"options", "*Key:i Label:t100 List:m"},
    {"keyvalue", "*KeyId:i Value:t255 Vstr:m Vint:i Vfloat:f Vbool:b"},
    {"operator", "*LoginId:t20 Password:t255 Name:t50 Contact:t100 Note:t250 Rights:m"},
    {"rates", "*TypId:i Rates:m Years:m Months:m Returns:m"},
    {"syscols", "*F02:i F06:m"},
    {"backup", "TypeId:i BackDir:t255"},
    // Who saw or took the contact of a house (RecordType 0) or client (1), when
    // and how (查看, 打印, 导出, 复制).
    {"contactlog", "+Id:i LoginId:t20 @SeenTime:d RecordType:i RecordId:i Action:t10"},
};

QString ColumnText(const TTable& t) {
    if (qstrcmp(t.name, "house") == 0)
        return FieldColumns(kHouseColumns);
    if (qstrcmp(t.name, "client") == 0)
        return FieldColumns(kClientColumns);
    return QString::fromLatin1(t.columns);
}

} // namespace

QStringList TSchema::TableNames() {
    QStringList names;
    for (const TTable& t : kTables)
        names << QLatin1String(t.name);
    return names;
}

QList<TSchemaColumn> TSchema::Columns(const QString& table) {
    QList<TSchemaColumn> columns;
    for (const TTable& t : kTables) {
        // Names are compared ignoring case, so "House" finds house; an unknown name matches
        // nothing and returns the empty list.
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& column : ColumnText(t).split(u' ', Qt::SkipEmptyParts)) {
            QString name = column.section(u':', 0, 0);
            const QString code = column.section(u':', 1);
            const QChar mark = name[0];
            if (mark == u'*' || mark == u'+' || mark == u'@')
                name = name.mid(1);
            // Only '+' sets identity, and only the first letter of the code is kept: "+Id:i" gives
            // {Id, 'i', true}, "*Id:i" gives {Id, 'i', false}, and "Tel:t50" gives kind 't'.
            columns.append({name, code[0].toLatin1(), mark == u'+'});
        }
    }
    return columns;
}

namespace {

// The CREATE TABLE statement of one table; with `ifMissing`, one that leaves an
// existing table alone.
QString CreateTableText(const TTable& t, const TDialect& dialect, bool ifMissing) {
    QStringList defs;
    for (const QString& column : ColumnText(t).split(u' ', Qt::SkipEmptyParts)) {
        QString name = column.section(u':', 0, 0);
        const QString code = column.section(u':', 1);
        const QChar mark = name[0];
        if (mark == u'*' || mark == u'+' || mark == u'@')
            name = name.mid(1);
        // Names are created unquoted (PostgreSQL folds them to lower case);
        // the reserved words among them need quotes on both engines.
        static const QStringList reserved = {QStringLiteral("Key"), QStringLiteral("Value"),
                                             QStringLiteral("Note"), QStringLiteral("Password"),
                                             QStringLiteral("Keys")};
        // The check is case-sensitive against the names as written, so Key in options and Value in
        // keyvalue get quotes while LoginId does not.
        QString def = reserved.contains(name) ? dialect.QuoteName(name) : name;
        def += u' ';
        // An identity column takes the dialect's whole identity type in place of the kind code, so
        // "+Id:i" never reaches ColumnType.
        if (mark == u'+')
            def += dialect.IdentityColumn();
        else
            def += dialect.ColumnType(code[0].toLatin1(), code.mid(1).toInt());
        // Only '*' adds the primary key; a '+' column gets only what IdentityColumn returns.
        if (mark == u'*')
            def += QStringLiteral(" not null primary key");
        // Only a code of exactly "b" matches, so every boolean column starts at 0 when an insert
        // leaves it out.
        if (code == QLatin1String("b"))
            def += QStringLiteral(" default 0");
        // The default lets inserts omit the entry time, as with SeenTime in contactlog.
        if (mark == u'@')
            def += QStringLiteral(" default ") + dialect.EntryTimeDefault();
        defs << def;
    }
    // With ifMissing the text reads "create table if not exists name (...)"; CreateStatements
    // passes false and CreateTableStatement passes true.
    return QStringLiteral("create table %1%2 (%3)")
        .arg(ifMissing ? QStringLiteral("if not exists ") : QString(), QLatin1String(t.name),
             defs.join(QStringLiteral(", ")));
}

} // namespace

QString TSchema::CreateTableStatement(const TDialect& dialect, const QString& table) {
    for (const TTable& t : kTables) {
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return CreateTableText(t, dialect, true);
    }
    return QString();
}

QStringList TSchema::CreateStatements(const TDialect& dialect) {
    QStringList statements;
    for (const TTable& t : kTables)
        statements << CreateTableText(t, dialect, false);
    // These indexes come after all the tables because each names a table and column created above;
    // unlike the search indexes, they carry no "if not exists".
    statements << QStringLiteral("create index ix_housevisits_house on housevisits(HouseId)")
               << QStringLiteral("create index ix_clientvisits_client on clientvisits(ClientId)")
               << QStringLiteral("create index ix_deals_house on deals(HouseId)")
               << QStringLiteral("create index ix_housechanges_house on housechanges(HouseId)")
               << QStringLiteral("create index ix_clientchanges_client on clientchanges(ClientId)")
               << QStringLiteral("create index ix_houseimages_house on houseimages(HouseId)")
               << QStringLiteral("create index ix_house_code on house(Code)")
               << QStringLiteral("create index ix_client_code on client(Code)");
    return statements + TSearchIndexes::Statements() + TContactLog::IndexStatements();
}

void TSchema::Create(TDatabase& db) {
    // Every statement runs in one transaction in list order, so each table exists before its
    // indexes; Commit comes only after the last one.
    TTransaction transaction(db);
    for (const QString& sql : CreateStatements(db.Dialect()))
        db.Execute(sql);
    transaction.Commit();
}

bool TSchema::Exists(TDatabase& db) {
    // Only the table list is read, so a database with a house table counts as existing whatever
    // else it lacks; case is ignored because PostgreSQL reports the name folded to lower case.
    const QStringList tables = db.EnsureOpen().tables();
    for (const QString& t : tables) {
        if (t.compare(QLatin1String("house"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

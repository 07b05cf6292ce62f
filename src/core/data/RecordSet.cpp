/*
 * Runs a select through a connection and turns its result into the rows of a local data set. It
 * also gives the table wrappers shared helpers for joining values, deleting locally and writing
 * rows back. Fields are either defined by the wrapper with AddField or made from the result
 * columns when none are defined. MapColumns ties each data field to a column, and its map is kept
 * while the columns and fields stay the same. A read error is shown to the user and raised as
 * EAbort, with the copy left closed.
 */
#include "core/data/RecordSet.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/data/SqliteRowReader.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Maps a column's Qt type to a field kind for fields made from a result; text and any type not
// listed become WideString.
TFieldKind KindOf(const QSqlField& f) {
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        return TFieldKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldKind::Float;
    case QMetaType::Bool:
        return TFieldKind::Boolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return TFieldKind::DateTime;
    case QMetaType::QByteArray:
        return TFieldKind::Blob;
    default:
        return TFieldKind::WideString;
    }
}

} // namespace

TRecordSet::TRecordSet(TDatabase* db) : m_db(db), m_dataSet(new TDataSet(this)) {
    // Each row's calculated fields are filled by the virtual CalcFields, so subclasses supply
    // their values.
    m_dataSet->SetCalcHandler([this] { CalcFields(); });
}

TRecordSet::~TRecordSet() = default;

TDatabase& TRecordSet::Database() const {
    return m_db ? *m_db : DbConnection();
}

TField* TRecordSet::AddField(TFieldKind kind, const QString& name, int size, bool visible,
                             const QString& label) {
    // The first defined field replaces the fields taken from an earlier result, so from then on
    // the set keeps only its own fields.
    if (m_autoFields) {
        m_dataSet->ClearFields();
        m_autoFields = false;
    }
    return m_dataSet->AddField(kind, name, size, visible, label);
}

TField* TRecordSet::AddCalcField(TFieldKind kind, const QString& name, int size, bool visible,
                                 const QString& label) {
    TField* f = AddField(kind, name, size, visible, label);
    f->SetCalculated(true);
    return f;
}

bool TRecordSet::HasPersistentFields() const {
    // Fields made from a result don't count, so the next result may bring different columns.
    return m_dataSet->FieldCount() > 0 && !m_autoFields;
}

int TRecordSet::Open(const QString& sql, const TDBParameters& params) {
    m_dataSet->Close();
    m_sql = sql;
    m_params = params;
    return Load(params);
}

int TRecordSet::Load(const TDBParameters& params) {
    QString error;
    std::vector<TRow> rows;
    try {
        // a missing parameter raises its own error
        Database().Read(m_sql, params, [&](QSqlQuery& query) { error = ReadRows(query, rows); });
    } catch (const EStatementError& e) {
        error = e.EngineMessage();
    }
    if (!error.isEmpty()) {
        ShowInfo(QStringLiteral("SQL语句错误,原文如下:\r\n") + m_sql +
                 QStringLiteral("\r\n\r\n错误提示:\r\n") + error);
        throw EAbort();
    }
    ArrangeRows(rows);
    m_dataSet->Load(std::move(rows));
    return m_dataSet->RecordCount();
}

QString TRecordSet::ReadRows(QSqlQuery& query, std::vector<TRow>& rows) {
    const QSqlRecord record = query.record();
    const int count = record.count();
    QStringList columns;
    columns.reserve(count);
    for (int c = 0; c < count; ++c)
        columns << record.fieldName(c);
    const bool persistent = HasPersistentFields();
    // With no fields of its own, the set rebuilds its fields from this result's columns in column
    // order, which MapColumns relies on.
    if (!persistent) {
        m_dataSet->ClearFields();
        m_autoFields = true;
        for (int i = 0; i < count; ++i)
            m_dataSet->AddField(KindOf(record.field(i)), columns[i]);
    }
    const QString missing = MapColumns(columns, persistent);
    if (!missing.isEmpty())
        return missing;
    const int width = m_dataSet->FieldCount();
    const std::vector<int>& dataFields = m_map.dataFields;
    const std::vector<int>& columnOf = m_map.columnOf;
    // Each row gets one slot per field, but only data fields are filled; calculated ones stay
    // empty for CalcFields.
    auto take = [&](auto&& value) {
        TRow& row = rows.emplace_back();
        row.values.resize(width);
        QVariant* values = row.values.data();
        for (int f : dataFields)
            values[f] = value(columnOf[size_t(f)]);
    };
    // When the query offers a SQLite reader it replaces the QSqlQuery loop, and its error text is
    // returned the same way.
    if (std::optional<TSqliteRowReader> reader = TSqliteRowReader::Of(query)) {
        while (reader->Next())
            take([&](int c) { return reader->Value(c); });
        return reader->Error();
    }
    while (query.next())
        take([&](int c) { return query.value(c); });
    // next() also returns false on an error, so the last error tells the end of the rows apart
    // from a failure.
    if (query.lastError().isValid())
        return query.lastError().text();
    return QString();
}

bool TRecordSet::TColumnMap::Fits(const QStringList& names, const TDataSet& ds) const {
    // The map is reused only when the same column names meet the very same field objects with
    // unchanged names and calculated flags.
    if (names != columns || size_t(ds.FieldCount()) != fields.size())
        return false;
    for (int f = 0; f < ds.FieldCount(); ++f) {
        const TField* field = ds.Field(f);
        if (field != fields[size_t(f)] || field->Calculated() != calculated[size_t(f)] ||
            field->FieldName() != fieldNames[f])
            return false;
    }
    return true;
}

QString TRecordSet::MapColumns(const QStringList& names, bool persistent) {
    if (m_map.Fits(names, *m_dataSet))
        return QString();
    TColumnMap map;
    const int width = m_dataSet->FieldCount();
    map.columnOf.assign(size_t(width), -1);
    for (int f = 0; f < width; ++f) {
        const TField* field = m_dataSet->Field(f);
        map.fields.push_back(field);
        map.fieldNames << field->FieldName();
        map.calculated.push_back(field->Calculated());
        if (field->Calculated())
            continue;
        // A join may repeat a column name: the first column of the name counts.
        int col = persistent ? -1 : f;
        for (int c = 0; persistent && c < names.size(); ++c) {
            if (names[c].compare(field->FieldName(), Qt::CaseInsensitive) == 0) {
                col = c;
                break;
            }
        }
        if (col < 0) {
            // The old map is dropped too, so the next read maps the columns again.
            m_map = TColumnMap();
            return QStringLiteral("找不到字段 %1.").arg(field->FieldName());
        }
        map.columnOf[size_t(f)] = col;
        map.dataFields.push_back(f);
    }
    map.columns = names;
    m_map = std::move(map);
    return QString();
}

void TRecordSet::Refresh() {
    if (!m_dataSet->Active())
        return;
    // Controls stay off during the reload and are switched on again on both the normal and the
    // failing path.
    m_dataSet->DisableControls();
    try {
        m_dataSet->Close();
        Load(m_params);
    } catch (...) {
        m_dataSet->EnableControls();
        throw;
    }
    m_dataSet->EnableControls();
}

QString TRecordSet::JoinValues(TField* field, const QString& separator) {
    if (!m_dataSet->Active() || m_dataSet->IsEmpty())
        return QString();
    QStringList parts;
    m_dataSet->First();
    while (!m_dataSet->Eof()) {
        parts << field->AsString();
        m_dataSet->Next();
    }
    return parts.join(separator);
}

void TRecordSet::AlignFields(TFieldAlignment alignment) {
    for (TField* f : m_dataSet->Fields())
        f->SetAlignment(alignment);
}

void TRecordSet::DeleteCurrent() {
    if (m_dataSet->Active() && !m_dataSet->IsEmpty())
        m_dataSet->Delete();
}

int TRecordSet::DeleteAll() {
    if (m_dataSet->Active())
        m_dataSet->DeleteAllRows();
    return 0;
}

TDBParameters TRecordSet::FieldParams(const QList<TField*>& fields) const {
    TDBParameters params;
    params.reserve(fields.size());
    // Each parameter takes its field's name, so statements must name their parameters after the
    // fields.
    for (TField* f : fields)
        params << Param(f->FieldName(), f->Value());
    return params;
}

int TRecordSet::NextId(const QString& table) {
    // Always asks the program-wide connection, even when this set has its own.
    return DbConnection().NextId(table);
}

int TRecordSet::WriteRow(const QString& table, TField* idField, const QString& insertSql,
                         const QString& updateSql, TDBParameters params,
                         const TxDBParameters& blobs, bool keepEditOnError) {
    TDataSet* ds = m_dataSet;
    if (!ds->Editing())
        ds->Edit();
    try {
        int id = idField->AsInteger();
        if (id == 0) {
            id = Database().InsertWithNewId(table, insertSql, params, blobs);
        } else {
            // Any Id the caller passed, in any letter case, is removed, so the row's own Id is the
            // only one bound.
            params.removeIf([](const TDBParameter& p) {
                return p.Name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0;
            });
            params << Param(QStringLiteral("Id"), id);
            Database().Execute(updateSql, params, blobs);
        }
        // The Id is stored before Post, so an inserted row keeps its new Id in the local copy.
        idField->SetAsInteger(id);
        ds->Post();
        return id;
    } catch (...) {
        if (!keepEditOnError)
            ds->Cancel();
        throw;
    }
}

TRecordSet& ScratchSet() {
    static TRecordSet* scratch = new TRecordSet;
    return *scratch;
}

#include "core/toolkit/RecordStreamSource.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/FieldMask.h"
#include "core/data/RecordSet.h"
#include "core/toolkit/DataSetExportSource.h"

#include <QSqlError>
#include <QSqlRecord>

TRecordStreamSource::TRecordStreamSource(TRecordSet& records, const QString& from,
                                         const TDBParameters& params, const QList<int>& fields)
    : m_records(records), m_fields(fields), m_query(records.Database().EnsureOpen()) {
    m_query.setForwardOnly(true);
    TDataSet* ds = records.DataSet();
    m_columns.assign(size_t(ds->FieldCount()), -1);
    records.Database().Exec(m_query, QStringLiteral("select ") + SelectList() + u' ' + from,
                            params);
    const QSqlRecord record = m_query.record();
    for (int f = 0; f < ds->FieldCount(); ++f) {
        if (m_columns[size_t(f)] < 0)
            continue;
        const int column = record.indexOf(ds->Field(f)->FieldName());
        if (column < 0)
            throw EOrbelError(QStringLiteral("找不到字段 %1.").arg(ds->Field(f)->FieldName()));
        m_columns[size_t(f)] = column;
    }
    ds->CreateDataSet();
    // Whether the mask names a field does not change from row to row.
    for (int f : m_fields)
        m_masked.push_back(ds->Mask() && ds->Mask()->Names(ds->Field(f)->FieldName()));
}

QString TRecordStreamSource::SelectList() {
    const TDataSet* ds = m_records.DataSet();
    bool calculated = false;
    for (int f : m_fields)
        calculated = calculated || ds->Field(f)->Calculated();
    // The confidential values of a row are shown or hidden by its broker.
    const TField* broker = ds->Mask() ? ds->FindField(QStringLiteral("Broker")) : nullptr;
    QStringList columns;
    for (int f = 0; f < ds->FieldCount(); ++f) {
        const TField* field = ds->Field(f);
        const bool needed = calculated || m_fields.contains(f) || field == broker;
        if (field->Calculated() || !needed)
            continue;
        m_columns[size_t(f)] = 0; // read; the result column is found after the query ran
        columns << u'[' + field->FieldName() + u']';
    }
    // A list of only calculated fields from nothing still needs a row per record.
    return columns.isEmpty() ? QStringLiteral("1 as One") : columns.join(u',');
}

TRecordStreamSource::~TRecordStreamSource() {
    m_records.Close();
}

QStringList TRecordStreamSource::Captions() const {
    return TDataSetExportSource(*m_records.DataSet(), m_fields).Captions();
}

QList<int> TRecordStreamSource::Widths() const {
    return TDataSetExportSource(*m_records.DataSet(), m_fields).Widths();
}

bool TRecordStreamSource::LoadBatch() {
    TDataSet* ds = m_records.DataSet();
    const int width = ds->FieldCount();
    std::vector<TRow> rows;
    rows.reserve(kBatchRows);
    while (int(rows.size()) < kBatchRows && m_query.next()) {
        TRow row;
        row.values.resize(width);
        for (int f = 0; f < width; ++f) {
            if (m_columns[size_t(f)] >= 0)
                row.values[f] = m_query.value(m_columns[size_t(f)]);
        }
        rows.push_back(std::move(row));
    }
    if (m_query.lastError().isValid())
        throw EOrbelError(m_query.lastError().text());
    m_atEnd = int(rows.size()) < kBatchRows;
    ds->Load(std::move(rows));
    m_row = 0;
    return !ds->IsEmpty();
}

bool TRecordStreamSource::Next(QStringList& texts) {
    TDataSet* ds = m_records.DataSet();
    if (m_row >= ds->RecordCount() && (m_atEnd || !LoadBatch()))
        return false;
    texts.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        texts[i] = m_masked[size_t(i)]
                       ? TDataSetExportSource::ExportText(*ds, m_row, m_fields[i])
                       : TDataSetExportSource::UnmaskedText(*ds, m_row, m_fields[i]);
    ++m_row;
    return true;
}

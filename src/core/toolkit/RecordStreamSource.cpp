#include "core/toolkit/RecordStreamSource.h"

#include "core/app/Error.h"
#include "core/data/FieldMask.h"
#include "core/data/RecordSet.h"
#include "core/data/RowReader.h"
#include "core/toolkit/DataSetExportSource.h"

#include <algorithm>
#include <cmath>

namespace {

// Kinds whose text is the stored text, or the stored integer in decimals.
bool TextOrInteger(TFieldKind kind) {
    return kind == TFieldKind::WideString || kind == TFieldKind::String ||
           kind == TFieldKind::Memo || kind == TFieldKind::Integer;
}

} // namespace

TRecordStreamSource::TRecordStreamSource(TRecordSet& records, const QString& from,
                                         const TDBParameters& params, const QList<int>& fields)
    : m_records(records), m_fields(fields) {
    TDataSet* ds = records.DataSet();
    m_columns.assign(size_t(ds->FieldCount()), -1);
    m_reader = std::make_unique<TRowReader>(
        records.Database(), QStringLiteral("select ") + SelectList() + u' ' + from, params);
    const QStringList names = m_reader->ColumnNames();
    for (int f = 0; f < ds->FieldCount(); ++f) {
        if (m_columns[size_t(f)] < 0)
            continue;
        const QString& name = ds->Field(f)->FieldName();
        int column = -1;
        for (int c = 0; c < names.size() && column < 0; ++c) {
            if (names[c].compare(name, Qt::CaseInsensitive) == 0)
                column = c;
        }
        if (column < 0)
            throw EOrbelError(QStringLiteral("找不到字段 %1.").arg(name));
        m_columns[size_t(f)] = column;
    }
    ds->CreateDataSet();

    bool calculated = false;
    for (int f : m_fields)
        calculated = calculated || ds->Field(f)->Calculated();
    // Without calculated fields, and with every row read shown as read, a field
    // the mask does not name is read straight from the result.
    const bool plain = !calculated && !ds->Filtered() && ds->Sort().isEmpty();
    bool throughRows = false;
    for (int f : m_fields) {
        // Whether the mask names a field does not change from row to row.
        const bool masked = ds->Mask() && ds->Mask()->Names(ds->Field(f)->FieldName());
        m_masked.push_back(masked);
        m_direct.push_back(plain && !masked);
        throughRows = throughRows || !m_direct.back();
    }
    // The other fields are read through a data set: every field read when one is
    // calculated (it may be made of any), else the confidential fields and the
    // Broker field their rule reads (see SelectList), in a set of their own so a
    // row holds no more than these.
    const TField* broker = ds->Mask() ? ds->FindField(QStringLiteral("Broker")) : nullptr;
    for (int f = 0; throughRows && f < ds->FieldCount(); ++f) {
        if (m_columns[size_t(f)] < 0)
            continue;
        bool needed = !plain || ds->Field(f) == broker;
        for (int i = 0; i < m_fields.size() && !needed; ++i)
            needed = m_fields[i] == f && !m_direct[size_t(i)];
        if (needed)
            m_rowFields.push_back(f);
    }
    m_rowSet = ds;
    if (throughRows && plain) {
        m_narrow = std::make_unique<TDataSet>();
        for (int f : m_rowFields) {
            const TField* field = ds->Field(f);
            TField* copy = m_narrow->AddField(field->Kind(), field->FieldName(), field->Size(),
                                              field->Visible(), field->DisplayLabel());
            copy->SetDisplayFormat(field->DisplayFormat());
        }
        m_narrow->SetMask(ds->Mask());
        m_narrow->CreateDataSet();
        m_rowSet = m_narrow.get();
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        const int f = m_fields[i];
        int index = f;
        if (m_narrow) {
            const auto at = std::find(m_rowFields.begin(), m_rowFields.end(), f);
            index = at == m_rowFields.end() ? -1 : int(at - m_rowFields.begin());
        }
        m_rowIndex.push_back(index);
    }
    m_texts.resize(size_t(kBatchRows) * size_t(m_fields.size()));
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

QString TRecordStreamSource::CellText(const TField& field, const TRowReader& reader, int column) {
    const TFieldKind kind = field.Kind();
    switch (reader.Cell(column)) {
    case TRowReader::TCell::Null:
        return QString();
    case TRowReader::TCell::Text:
        if (TextOrInteger(kind))
            return QString::fromUtf8(reader.TextAt(column));
        break;
    case TRowReader::TCell::Integer:
        if (TextOrInteger(kind))
            return QString::number(reader.IntegerAt(column));
        break;
    case TRowReader::TCell::Float:
        if (kind == TFieldKind::Float && field.DisplayFormat().isEmpty()) {
            const double d = reader.FloatAt(column);
            // A whole number of up to 15 digits shows its digits alone, as 'g'
            // with 15 digits writes it (a negative zero keeps its sign there).
            if (d == std::trunc(d) && std::fabs(d) < 1e15 && (d != 0 || !std::signbit(d)))
                return QString::number(qint64(d));
            return QString::number(d, 'g', 15);
        }
        break;
    default:
        break;
    }
    // Every other case as a row of the record set would show it.
    const QVariant value = reader.Value(column);
    return kind == TFieldKind::Memo ? value.toString() : field.DisplayTextOf(value);
}

bool TRecordStreamSource::LoadBatch() {
    TDataSet* ds = m_records.DataSet();
    const int width = m_rowSet->FieldCount();
    const size_t chosen = size_t(m_fields.size());
    std::vector<TRow> rows;
    if (!m_rowFields.empty())
        rows.reserve(kBatchRows);
    int count = 0;
    while (count < kBatchRows && m_reader->Next()) {
        QString* texts = m_texts.data() + size_t(count) * chosen;
        for (size_t i = 0; i < chosen; ++i) {
            if (m_direct[i]) {
                const int f = m_fields[qsizetype(i)];
                texts[i] = CellText(*ds->Field(f), *m_reader, m_columns[size_t(f)]);
            }
        }
        if (!m_rowFields.empty()) {
            TRow& row = rows.emplace_back();
            row.values.resize(width);
            for (size_t k = 0; k < m_rowFields.size(); ++k) {
                const int f = m_rowFields[k];
                row.values[m_narrow ? qsizetype(k) : f] = m_reader->Value(m_columns[size_t(f)]);
            }
        }
        ++count;
    }
    m_atEnd = count < kBatchRows;
    m_batchRows = count;
    if (!m_rowFields.empty()) {
        m_rowSet->Load(std::move(rows));
        m_batchRows = m_rowSet->RecordCount();
    }
    m_row = 0;
    return count > 0;
}

bool TRecordStreamSource::Next(QStringList& texts) {
    while (m_row >= m_batchRows) {
        if (m_atEnd || !LoadBatch())
            return false;
    }
    const size_t chosen = size_t(m_fields.size());
    QString* direct = m_texts.data() + size_t(m_row) * chosen;
    texts.resize(m_fields.size());
    for (size_t i = 0; i < chosen; ++i) {
        const int f = m_rowIndex[i];
        if (m_direct[i])
            texts[qsizetype(i)] = std::move(direct[i]);
        else if (m_masked[i])
            texts[qsizetype(i)] = TDataSetExportSource::ExportText(*m_rowSet, m_row, f);
        else
            texts[qsizetype(i)] = TDataSetExportSource::UnmaskedText(*m_rowSet, m_row, f);
    }
    ++m_row;
    return true;
}

/*
 * Hands out rows of a data set by index, so the current row is untouched, and notes each field
 * handed out in a contact trail. The data set is held by reference and must outlive the source.
 */
#include "core/toolkit/DataSetExportSource.h"

#include "core/data/DataSet.h"
#include "core/data/FieldMask.h"

TDataSetExportSource::TDataSetExportSource(const TDataSet& dataSet, const QList<int>& fields)
    : m_ds(dataSet), m_fields(fields) {}

QStringList TDataSetExportSource::Captions() const {
    QStringList captions;
    for (int f : m_fields)
        captions << m_ds.Field(f)->DisplayLabel();
    return captions;
}

QList<int> TDataSetExportSource::Widths() const {
    QList<int> widths;
    for (int f : m_fields)
        widths << qMax(m_ds.Field(f)->DisplayWidth(), m_ds.Field(f)->DisplayLabel().size() * 2);
    return widths;
}

qint64 TDataSetExportSource::RowCount() const {
    return m_ds.Active() ? m_ds.RecordCount() : 0;
}

QString TDataSetExportSource::ExportText(const TDataSet& ds, int row, int field) {
    if (ds.IsHidden(row, field))
        return kMaskText;
    return UnmaskedText(ds, row, field);
}

QString TDataSetExportSource::UnmaskedText(const TDataSet& ds, int row, int field) {
    // A memo's raw value carries every one of its lines; other fields use the data set's plain
    // text.
    if (ds.Field(field)->Kind() == TFieldKind::Memo)
        return ds.ValueAt(row, field).toString();
    return ds.PlainTextAt(row, field);
}

bool TDataSetExportSource::Next(QStringList& texts) {
    if (!m_ds.Active() || m_row >= m_ds.RecordCount())
        return false;
    texts.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        texts[i] = ExportText(m_ds, m_row, m_fields[i]);
        m_contacts.Note(m_ds, m_row, m_fields[i]);
    }
    ++m_row;
    return true;
}

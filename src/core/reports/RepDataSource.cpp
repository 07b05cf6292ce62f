#include "core/reports/RepDataSource.h"

#include "core/data/DataSet.h"

int TRepDataSource::FindField(const QString& nameOrLabel) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (FieldName(i).compare(nameOrLabel, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < FieldCount(); ++i)
        if (FieldLabel(i) == nameOrLabel)
            return i;
    return -1;
}

TRepDataSetSource::TRepDataSetSource(const QString& name, TDataSet* dataSet)
    : m_name(name), m_dataSet(dataSet) {}

int TRepDataSetSource::FieldCount() const {
    return m_dataSet->FieldCount();
}

QString TRepDataSetSource::FieldName(int field) const {
    return m_dataSet->Field(field)->FieldName();
}

QString TRepDataSetSource::FieldLabel(int field) const {
    return m_dataSet->Field(field)->DisplayLabel();
}

int TRepDataSetSource::RowCount() const {
    return m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
}

int TRepDataSetSource::CurrentRow() const {
    return m_dataSet->Active() && !m_dataSet->IsEmpty() ? m_dataSet->CurrentRow() : -1;
}

// Reports read what a writer may hand out: confidential values the operator may
// not see come back masked, whatever the template asks for.
QVariant TRepDataSetSource::Value(int row, int field) const {
    m_contacts.Note(*m_dataSet, row, field);
    return m_dataSet->ShownValueAt(row, field);
}

QString TRepDataSetSource::Text(int row, int field) const {
    m_contacts.Note(*m_dataSet, row, field);
    // A grid shows the first line of a long text; a report prints all of it.
    if (m_dataSet->Field(field)->Kind() == TFieldKind::Memo)
        return m_dataSet->ShownValueAt(row, field).toString().remove(QLatin1Char('\r'));
    return m_dataSet->DisplayTextAt(row, field);
}

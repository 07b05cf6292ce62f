/*
 * Collects the house and client Ids whose contact values left the screen. Know caches, per data
 * set, the Id column and which columns are contact fields. Note and NoteContact add a row's Id at
 * most once per owner. Record hands both lists to TContactLog, and Clear empties them.
 */
#include "core/records/ContactTrail.h"

#include "core/data/DataSet.h"

bool TContactTrail::Know(const TDataSet& data) {
    // The cache is reused only for the same data set object with the same field count; any change
    // in the fields redoes the lookup.
    if (&data == m_data && data.FieldCount() == m_fieldCount)
        return m_owned;
    m_data = &data;
    m_fieldCount = data.FieldCount();
    m_contact.fill(false, m_fieldCount);
    const TField* id = data.FindField(QStringLiteral("Id"));
    // A data set without an Id field, or without a house or client mask, has nothing noted.
    m_owned = id && TContactLog::OwnerOf(data, &m_owner);
    if (!m_owned)
        return false;
    m_idField = id->Index();
    for (const QString& name : TContactLog::ContactFields(m_owner)) {
        if (const TField* field = data.FindField(name))
            m_contact[field->Index()] = true;
    }
    return true;
}

void TContactTrail::Note(const TDataSet& data, int row, int field) {
    if (!Know(data) || field < 0 || field >= m_fieldCount || !m_contact[field])
        return;
    // A masked value or blank text gives nothing away and is not counted.
    if (data.IsHidden(row, field) || data.ValueAt(row, field).toString().trimmed().isEmpty())
        return;
    const int id = data.ValueAt(row, m_idField).toInt();
    const int owner = int(m_owner);
    // m_noted makes the duplicate check quick, while m_ids keeps the order in which Ids were first
    // noted.
    if (m_noted[owner].contains(id))
        return;
    m_noted[owner].insert(id);
    m_ids[owner] << id;
}

void TContactTrail::NoteContact(const TDataSet& data, int row) {
    if (!Know(data))
        return;
    for (int field = 0; field < m_fieldCount; ++field) {
        if (m_contact[field])
            Note(data, row, field);
    }
}

bool TContactTrail::IsEmpty() const {
    // Slot 0 holds houses and slot 1 holds clients, following the TContactOwner values.
    return m_ids[0].isEmpty() && m_ids[1].isEmpty();
}

const QList<int>& TContactTrail::Ids(TContactOwner owner) const {
    return m_ids[int(owner)];
}

void TContactTrail::Record(TContactAction action, TDatabase* db) const {
    TContactLog::Record(TContactOwner::House, action, Ids(TContactOwner::House), db);
    TContactLog::Record(TContactOwner::Client, action, Ids(TContactOwner::Client), db);
}

void TContactTrail::Clear() {
    for (int owner = 0; owner < 2; ++owner) {
        m_ids[owner].clear();
        m_noted[owner].clear();
    }
}

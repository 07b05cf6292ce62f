#pragma once

#include "core/records/ContactLog.h"

#include <QList>
#include <QSet>

class TDatabase;
class TDataSet;

// The houses and clients whose contact a view, print, export or copy hands out,
// gathered cell by cell as the values leave and then logged at once. A cell
// counts when it is a contact field of a house or client data set and its value
// leaves unmasked and not empty: a masked "*****" or an empty box gives nothing
// away. Each record counts once, however many of its cells left.
class TContactTrail {
  public:
    // Notes one cell of a visible row of `data`.
    void Note(const TDataSet& data, int row, int field);
    // Notes every contact field of the row.
    void NoteContact(const TDataSet& data, int row);

    bool IsEmpty() const;
    // The Ids noted of an owner, in the order they were first noted.
    const QList<int>& Ids(TContactOwner owner) const;
    // Logs every noted record with `action` (see TContactLog::Record); the notes stay.
    void Record(TContactAction action, TDatabase* db = nullptr) const;
    void Clear();

  private:
    // Reads which fields of `data` are contact fields, unless known already.
    bool Know(const TDataSet& data);

    const TDataSet* m_data = nullptr;
    int m_fieldCount = -1;
    bool m_owned = false;
    TContactOwner m_owner = TContactOwner::House;
    int m_idField = -1;
    QList<bool> m_contact; // per field of m_data
    QList<int> m_ids[2];
    QSet<int> m_noted[2];
};

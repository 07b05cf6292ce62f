#pragma once

#include "core/data/RecordSet.h"
#include "core/records/ContactLog.h"

// The contact log of one house or client, newest first: when, which operator
// (login name and name) and how the contact was seen or taken.
class TContactLogSet : public TRecordSet {
    Q_OBJECT
  public:
    explicit TContactLogSet(TDatabase* db = nullptr);

    // Reads the entries of the record; Id 0 (no record) reads none. Returns the
    // number of entries.
    int OpenFor(TContactOwner owner, int recordId);

    TField* SeenTimeFld() const { return m_seenTime; }
    TField* LoginIdFld() const { return m_loginId; }
    TField* NameFld() const { return m_name; }
    TField* ActionFld() const { return m_action; }

  private:
    TField* m_seenTime;
    TField* m_loginId;
    TField* m_name;
    TField* m_action;
};

#pragma once

#include "core/data/RecordSet.h"

// The stored documents in Id order, read when created.
class TDocSet : public TRecordSet {
    Q_OBJECT
  public:
    explicit TDocSet(TDatabase* db = nullptr);

    TField* IdFld() const { return m_id; }
    TField* TitleFld() const { return m_title; }
    TField* SourceFld() const { return m_source; }
    TField* NoteFld() const { return m_note; }

  private:
    TField* m_id;
    TField* m_title;
    TField* m_source;
    TField* m_note;
};

#pragma once

#include "core/data/RecordSet.h"

// The stored report templates of one group: Id and title, by title.
class TRepSet : public TRecordSet {
    Q_OBJECT
  public:
    explicit TRepSet(TDatabase* db = nullptr);

    TField* IdField() const { return m_id; }
    TField* TitleField() const { return m_title; }

    // The templates of a group (0 listings, 2 clients) in the order of their titles.
    int OpenGroup(int group);
    // The title of a stored template; empty when there is none under the Id.
    static QString TitleOf(int id);

  private:
    TField* m_id;
    TField* m_title;
};

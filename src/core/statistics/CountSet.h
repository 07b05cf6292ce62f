#pragma once

#include "core/data/RecordSet.h"

#include <QDate>
#include <QStringList>

class TZyClientDataSet;

// Counts of live listings or live clients grouped by one attribute (a topic),
// optionally only those entered between two days. The topics and their queries
// form a catalogue filled on creation; CountBy runs one of them into the rows
// Itm (the group) and Cnt (its count).
class TCountSet : public TRecordSet {
    Q_OBJECT
  public:
    // The kinds of rows counted; the number is the catalogue's TypeId.
    enum TType { kHouses = 0, kClients = 1 };

    explicit TCountSet(TDatabase* db = nullptr);
    ~TCountSet() override;

    TField* ItemField() const { return m_item; }
    TField* CountField() const { return m_count; }
    // The catalogue: Id (empty), TypeId, AlName (the topic) and SqlText (the
    // query, with %s where the extra conditions go).
    TDataSet* Catalogue() const;

    // Clears the list and adds the topics of a type in catalogue order.
    void ListTopics(int type, QStringList& list) const;
    QStringList Topics(int type) const {
        QStringList list;
        ListTopics(type, list);
        return list;
    }

    // Counts one topic of a type. An invalid day means no bound; the to day
    // counts whole. Rows whose group is null or blank come back as one row
    // "(未填)". Returns the number of groups; -1 when the type has no such topic
    // (the rows stay as they were). A failing query is shown and raised, and
    // leaves the rows closed.
    int CountBy(int type, const QString& topic, const QDate& from = {}, const QDate& to = {});
    // The sum of Cnt over all rows.
    qint64 Total() const;

  private:
    void FillCatalogue();

    TZyClientDataSet* m_catalogue;
    TField* m_item;
    TField* m_count;
};

#pragma once

#include "core/data/RecordSet.h"

#include <QDate>

// Per broker, what happened between two days: the live listings they broker
// that were entered, the follow-ups they made on live listings and clients, and
// the deals they handled on live listings. A row per broker with any of them;
// rows without a broker come back as one row "(未填)".
class TBrokerTallySet : public TRecordSet {
    Q_OBJECT
  public:
    explicit TBrokerTallySet(TDatabase* db = nullptr);

    // Counts the days given (an invalid day means no bound; the to day counts
    // whole). Returns the number of brokers. Query errors are shown and raised.
    int Tally(const QDate& from, const QDate& to);

    TField* BrokerFld() const { return m_broker; }
    TField* HousesFld() const { return m_houses; }
    TField* VisitsFld() const { return m_visits; }
    TField* DealsFld() const { return m_deals; }

  private:
    TField* m_broker;
    TField* m_houses;
    TField* m_visits;
    TField* m_deals;
};

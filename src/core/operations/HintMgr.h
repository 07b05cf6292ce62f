#pragma once

#include <QObject>

class THouseVisitHintSet;
class THouseDealHintSet;
class TClientVisitHintSet;
class TStaleSet;

// The lists of due reminders: house follow-ups, deals and client follow-ups,
// and the houses and clients waiting too long for a follow-up.
class THintMgr : public QObject {
    Q_OBJECT
  public:
    explicit THintMgr(QObject* parent = nullptr);

    THouseVisitHintSet* VisitHintSet() const { return m_visits; }
    THouseDealHintSet* DealHintSet() const { return m_deals; }
    TClientVisitHintSet* ClientVisitHintSet() const { return m_clientVisits; }
    TStaleSet* StaleSet() const { return m_stale; }

    // Reloads the lists, the stale rows as the logged-in operator sees them;
    // true when any of them has a row.
    bool RefreshHints();

  private:
    THouseVisitHintSet* m_visits;
    THouseDealHintSet* m_deals;
    TClientVisitHintSet* m_clientVisits;
    TStaleSet* m_stale;
};

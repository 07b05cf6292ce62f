/*
 * Owns the four reminder lists as Qt children, so they are destroyed with the manager.
 * RefreshHints loads all four every time, even once one has rows, and returns whether their row
 * counts sum above zero.
 */
#include "core/operations/HintMgr.h"

#include "core/operations/ClientVisitHintSet.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/operations/HouseVisitHintSet.h"
#include "core/operations/StaleSet.h"

THintMgr::THintMgr(QObject* parent)
    : QObject(parent), m_visits(new THouseVisitHintSet(this)), m_deals(new THouseDealHintSet(this)),
      m_clientVisits(new TClientVisitHintSet(this)), m_stale(new TStaleSet(this)) {}

bool THintMgr::RefreshHints() {
    const int visits = m_visits->LoadDue();
    const int deals = m_deals->LoadDue();
    const int clientVisits = m_clientVisits->LoadDue();
    const int stale = m_stale->LoadForOperator();
    return visits + deals + clientVisits + stale > 0;
}

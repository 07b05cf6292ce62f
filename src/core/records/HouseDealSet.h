/*
 * Declares the deal list of one listing: a THistorySet over table deals keyed by HouseId, with one
 * accessor per column for forms and reports.
 */
#pragma once

#include "core/records/HistorySet.h"

// Deals made on a listing.
class THouseDealSet : public THistorySet {
    Q_OBJECT
  public:
    explicit THouseDealSet(TDatabase* db = nullptr);

    // The open statement has no order clause, so the deals come in whatever order the database
    // returns them.
    void OpenByHouse(int houseId) { OpenByParent(houseId); }

    // HouseId is the parent key set up by AddKeyFields.
    TField* HouseIdFld() const { return ParentIdFld(); }
    TField* DealTypeFld() const { return m_dealType; }
    TField* ClientNameFld() const { return m_clientName; }
    TField* ClientTelFld() const { return m_clientTel; }
    TField* ClientNoteFld() const { return m_clientNote; }
    TField* SignDateFld() const { return m_signDate; }
    TField* ContentFld() const { return m_content; }
    TField* HintDateFld() const { return m_hintDate; }
    TField* HintDaysFld() const { return m_hintDays; }
    TField* HandmanFld() const { return m_handman; }
    TField* BillmanFld() const { return m_billman; }

  private:
    TField* m_dealType;
    TField* m_clientName;
    TField* m_clientTel;
    TField* m_clientNote;
    TField* m_signDate;
    TField* m_content;
    TField* m_hintDate;
    TField* m_hintDays;
    TField* m_handman;
    TField* m_billman;
};

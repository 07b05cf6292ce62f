#pragma once

#include "core/data/RecordSet.h"
#include "core/operations/StaleDays.h"

#include <QDate>

#include <optional>

// "待跟进": the live houses and clients (not recycled, not closed by a deal or
// marked invalid) nobody has followed up for the number
// of days of their deal type (TStaleDays), houses and clients in one list, the
// longest neglected first. A row's days count from its last follow-up; a row
// never followed up counts from its registration date (BillTime, or the entry
// time when that is empty). A row is stale once its days reach the number.
class TStaleSet : public TRecordSet {
    Q_OBJECT
  public:
    enum TKind { kHouse = 0, kClient = 1 };

    explicit TStaleSet(QObject* parent = nullptr);

    // Reads the rows stale on `today`. Without `owner` every row is listed;
    // with one only the rows of that operator: those he is the broker of, and
    // those without a broker that he entered. An empty name owns nothing.
    int Load(const QDate& today, const TStaleDays& days,
             const std::optional<QString>& owner = std::nullopt);
    // Load for the logged-in operator, with the stored numbers and the day of
    // the reminder clock: sa and operators with right 4 see every row, anyone
    // else his own.
    int LoadForOperator();

    TField* KindFld() const { return m_kind; }
    TField* IdFld() const { return m_id; }
    TField* CodeFld() const { return m_code; }
    TField* BrokerFld() const { return m_broker; }
    TField* LastVisitFld() const { return m_lastVisit; }
    TField* SinceFld() const { return m_since; }
    TField* DaysFld() const { return m_days; }

    bool HasCurrent() const;
    bool CurrentIsHouse() const;
    // The day the days are counted to; invalid before the first Load.
    QDate Today() const { return m_today; }

  protected:
    void CalcFields() override;

  private:
    TField* m_kind;
    TField* m_kindName;
    TField* m_id;
    TField* m_code;
    TField* m_broker;
    TField* m_lastVisit;
    TField* m_since;
    TField* m_days;
    QDate m_today;
};

#pragma once

#include "core/data/RecordSet.h"

#include <QDate>

// Per operator and day, how many contacts of houses and clients the operator saw
// or took (each record once a day, whichever way) and how many times in all,
// newest day first. A day above the daily limit is marked "超出上限".
class TContactTallySet : public TRecordSet {
    Q_OBJECT
  public:
    explicit TContactTallySet(TDatabase* db = nullptr);

    // Counts the days given (an invalid day means no bound; the to day counts
    // whole) and marks the rows whose contacts exceed `limit`. Returns the
    // number of rows. Query errors are shown and raised.
    int Tally(const QDate& from, const QDate& to, int limit);
    int Limit() const { return m_limit; }

    TField* DayFld() const { return m_day; }
    TField* LoginIdFld() const { return m_loginId; }
    TField* NameFld() const { return m_name; }
    TField* ContactsFld() const { return m_contacts; }
    TField* TimesFld() const { return m_times; }
    TField* OverFld() const { return m_over; }
    // Whether a row of the data set is over the limit.
    bool IsOver(int row) const;

    // The daily limit of the options window (keyvalue 9210), 50 when none is
    // stored; a stored value below 1 counts as 1.
    static int DailyLimit(TDatabase* db = nullptr);
    static void SetDailyLimit(int limit, TDatabase* db = nullptr);
    static constexpr int kLimitKey = 9210;
    static constexpr int kDefaultLimit = 50;
    static QString OverText() { return QStringLiteral("超出上限"); }

  protected:
    void CalcFields() override;

  private:
    TField* m_day;
    TField* m_loginId;
    TField* m_name;
    TField* m_contacts;
    TField* m_times;
    TField* m_over;
    int m_limit = kDefaultLimit;
};

#pragma once

#include "core/data/RecordSet.h"

#include <QDateTime>

#include <functional>

// A list of reminders that are due now. A reminder is due from the start of the
// day HintDate - HintDays to the end of the HintDate day, by the database
// server's clock: a follow-up to be reminded of today with three days' notice
// shows from three days before until today's midnight.
class THintSet : public TRecordSet {
    Q_OBJECT
  public:
    // Reads the due rows; returns their number.
    int LoadDue();

    // The moment that decides which reminders are due; the database server's
    // clock unless a test set another. An empty function restores the server's.
    static void SetClock(std::function<QDateTime()> clock);
    static QDateTime Now();

  protected:
    // `dueSql` selects the rows whose window holds the day that starts at
    // :DueDay (HintDate on or after it, HintDate-HintDays before :NextDay).
    THintSet(const QString& dueSql, QObject* parent);

  private:
    QString m_dueSql;
};

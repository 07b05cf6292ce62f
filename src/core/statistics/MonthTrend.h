#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

// What was entered and signed in one month.
struct TMonthCount {
    QString month; // "yyyy-mm"
    int houses = 0;
    int clients = 0;
    int deals = 0;
    bool operator==(const TMonthCount&) const = default;
};

// The agency's trend month by month: live listings and live clients entered,
// and deals signed on live listings.
class TMonthTrend {
  public:
    explicit TMonthTrend(TDatabase* db = nullptr) : m_db(db) {}

    // The days a trend covers: up to the to day (today when invalid), from the
    // from day (when invalid, the first day of the month eleven months before the
    // to day's, so twelve months in all).
    struct TRange {
        QDate from;
        QDate to;
    };
    static TRange Range(const QDate& from, const QDate& to, const QDate& today);
    // The months from the from day's to the to day's, as "yyyy-mm"; empty when
    // the from day is later than the to day.
    static QStringList Months(const QDate& from, const QDate& to);

    // One entry per month of the days (with zeros where nothing happened); the
    // to day counts whole. Query errors are shown and raised.
    QList<TMonthCount> Count(const QDate& from, const QDate& to) const;

  private:
    TDatabase& Database() const;
    // Runs a per-month count and adds its counts to the month entries.
    void AddCounts(const QString& sql, QList<TMonthCount>& months, int TMonthCount::*member) const;

    TDatabase* m_db;
};

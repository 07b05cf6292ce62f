#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

// Statements are written once in a common subset and rendered for the engine:
//   top N                 → LIMIT N
//   [Name]                → a quoted identifier
//   now, getdate()        → the engine's current local moment
//   #yyyy-mm-dd#          → a date literal of the engine
//   X-YDays (a date column minus a column of days) → the engine's date arithmetic
// Named parameters :Name are turned into positional ones by the caller (SqlText.h).
class TDialect {
  public:
    virtual ~TDialect() = default;

    // True for the server engine; the embedded engine answers false.
    virtual bool IsServer() const = 0;
    // The statement in this engine's SQL.
    virtual QString Render(const QString& sql) const = 0;
    // A day written into SQL text; compares as midnight of that day.
    virtual QString DateLiteral(const QDate& day) const = 0;
    // The statement that returns the engine's current local date and time.
    virtual QString ServerNowQuery() const = 0;
    // A bound value as the engine stores it (booleans as 0/1, date-times as the
    // engine's date-time text). Every value bound to a statement passes here,
    // so text loses its control characters here (CleanText), whatever the
    // engine: criteria typed by the operator and text saved alike.
    QVariant BindValue(const QVariant& value) const;
    // Control characters other than tab, line feed and carriage return dropped:
    // the server ends a value at a NUL, and a NUL in a LIKE pattern of the
    // embedded engine matches every row.
    static QString CleanText(const QString& text);
    // An expression giving the month of a date-time column as "yyyy-mm" text, for
    // grouping rows by the month they fall in.
    virtual QString MonthOf(const QString& column) const = 0;

    static std::unique_ptr<TDialect> ForServer(bool server);

  protected:
    // BindValue after the text was cleaned.
    virtual QVariant EngineValue(const QVariant& value) const = 0;
};

// The fixed text form of a date-time inside the database.
inline constexpr const char* kDbDateTimeFormat = "yyyy-MM-dd hh:mm:ss";

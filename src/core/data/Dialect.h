#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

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

    // A name written as a quoted identifier of the engine (for reserved words).
    virtual QString QuoteName(const QString& name) const = 0;
    // The type of a table column of kind i integer, f float, b boolean (0/1),
    // d date-time, t text (of `length` characters when above 0), m long text,
    // x blob.
    virtual QString ColumnType(char kind, int length) const = 0;
    // The definition after the name of an integer key the engine numbers itself.
    virtual QString IdentityColumn() const = 0;
    // The column default that fills in the moment a row is added.
    virtual QString EntryTimeDefault() const = 0;

    // The one dialect of each engine; a dialect holds no state.
    static const TDialect& Of(bool server);
    static std::unique_ptr<TDialect> ForServer(bool server);

  protected:
    // BindValue after the text was cleaned.
    virtual QVariant EngineValue(const QVariant& value) const = 0;
};

// The fixed text form of a date-time inside the database.
inline constexpr const char* kDbDateTimeFormat = "yyyy-MM-dd hh:mm:ss";

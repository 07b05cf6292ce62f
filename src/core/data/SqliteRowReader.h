#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QSqlQuery;
struct sqlite3_stmt;

// Reads the rows of a select that Qt's driver for the embedded engine has run
// straight from the engine's statement: the same values the driver gives (whole
// numbers as 64-bit integers, reals as doubles, texts as strings, blobs as bytes,
// a null as a null string), without the driver's row cache and the copies into
// and out of it. The record sets read their rows this way.
class TSqliteRowReader {
  public:
    // The reader of `query` when it ran on the embedded engine and has not been
    // moved to a row yet; none otherwise.
    static std::optional<TSqliteRowReader> Of(QSqlQuery& query);

    // Moves to the next row: true with a row, false at the end or when the row
    // cannot be read (Error() says why).
    bool Next();
    QVariant Value(int column) const { return ValueAt(m_statement, column); }
    // A column of the row a statement of the engine stands on, as the driver
    // would give it.
    static QVariant ValueAt(sqlite3_stmt* statement, int column);
    const QString& Error() const { return m_error; }

  private:
    TSqliteRowReader(QSqlQuery& query, sqlite3_stmt* statement)
        : m_query(&query), m_statement(statement) {}

    QSqlQuery* m_query;
    sqlite3_stmt* m_statement;
    bool m_started = false;
    QString m_error;
};

#pragma once

#include <QString>

class QVariant;

struct sqlite3;
struct sqlite3_stmt;
class TDatabase;

// A statement prepared through the SQLite C library; finalised on destruction.
class TSqliteStatement {
  public:
    // Raises EStatementError with the library's message and the statement when
    // the library refuses it.
    TSqliteStatement(sqlite3* db, const QString& sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    sqlite3_stmt* Handle() const { return m_st; }
    // Steps once: true with a row, false when done; raises on an error.
    bool Step();
    void Reset();
    // Binds a value to parameter `index` (from 1) the way the engine's Qt driver
    // does: null values of every kind as NULL, whole numbers and flags as
    // integers, bytes as a blob, dates as ISO text, everything else as text.
    // Texts and bytes are not copied: the value must live until the step.
    // Returns the library's result code.
    int Bind(int index, const QVariant& value);

  private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// The message of the library's last error on `db`.
QString SqliteMessage(sqlite3* db);
// The sqlite3 handle beneath an open embedded connection.
sqlite3* SqliteHandle(TDatabase& db);

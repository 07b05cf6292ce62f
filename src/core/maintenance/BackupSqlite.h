#pragma once

#include "core/data/SqliteStatement.h"
#include "core/records/Schema.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

struct sqlite3;

// The pieces the backup writer, checker and restorer share: an SQLite file opened
// through the C library, prepared statements, the canonical form of a value and
// the order-independent checksum of a table.

// One SQLite database file opened through the C library; closed on destruction.
class TSqliteFile {
  public:
    // Raises EOrbelError with the library's message when the file cannot be opened.
    TSqliteFile(const QString& path, bool writable);
    ~TSqliteFile();
    TSqliteFile(const TSqliteFile&) = delete;
    TSqliteFile& operator=(const TSqliteFile&) = delete;

    sqlite3* Handle() const { return m_db; }
    // Runs statements without parameters or rows; raises on failure.
    void Exec(const QString& sql);
    // Closes now and reports a failure to close (a write that did not reach the disk).
    void Close();

  private:
    sqlite3* m_db = nullptr;
};

// The checksum of a table: every row is reduced to a digest of its values in
// their canonical form (tagged by kind, dates as "yyyy-MM-dd hh:mm:ss"), and the
// row digests are added up, so the order the engine returns the rows in does not
// matter.
class TTableDigest {
  public:
    void AddNull();
    void AddInt(qint64 value);
    void AddFloat(double value);
    void AddText(const char* utf8, qsizetype size);
    void AddBlob(const char* bytes, qsizetype size);
    void EndRow();

    qint64 Rows() const { return m_rows; }
    QString Result() const;

  private:
    QByteArray m_row;
    quint64 m_sum[2] = {0, 0};
    qint64 m_rows = 0;
};

// A date-time text in the database's one form "yyyy-MM-dd hh:mm:ss"; a text of
// another known form is converted, anything else comes back unchanged.
QByteArray CanonicalDateTime(const char* text, qsizetype size);

// Column lists of a table for SQL: every name quoted, lower-case for the server.
QString QuotedColumns(const QList<TSchemaColumn>& columns, bool server);
// The checksum of a table of an SQLite file, reading each column by its kind.
TTableDigest DigestSqliteTable(sqlite3* db, const QString& table,
                               const QList<TSchemaColumn>& columns);

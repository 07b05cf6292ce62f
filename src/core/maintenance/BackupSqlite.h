#pragma once

#include "core/data/SqliteStatement.h"
#include "core/records/Schema.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <vector>

struct sqlite3;

// The pieces the backup writer, checker and restorer share: an SQLite file opened
// through the C library, prepared statements, the canonical form of a value and
// the order-independent checksum of a table.

// One SQLite database file opened through the C library, for use by one thread;
// closed on destruction.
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
// matter. New backups digest rows with the fast 128-bit row hash; the files of
// earlier versions carry MD5 row digests and are still checked with MD5.
class TTableDigest {
  public:
    enum class TAlgorithm { RowHash, Md5 };

    explicit TTableDigest(TAlgorithm algorithm = TAlgorithm::RowHash) : m_algorithm(algorithm) {}

    // The algorithm a manifest names (its "checksum" entry; an empty name is the
    // MD5 of the first backup files); false when the name is unknown.
    static bool AlgorithmNamed(const QString& name, TAlgorithm& algorithm);
    static QString NameOf(TAlgorithm algorithm);

    // The values of a row, in their canonical form, tagged by kind.
    void AddNull() { *Room(1) = 'N'; }
    void AddInt(qint64 value) {
        char* at = Room(9);
        at[0] = 'I';
        qToLittleEndian(value, at + 1);
    }
    void AddFloat(double value) {
        char* at = Room(9);
        at[0] = 'F';
        std::memcpy(at + 1, &value, 8);
    }
    void AddText(const char* utf8, qsizetype size) { AddBytes('T', utf8, size); }
    void AddBlob(const char* bytes, qsizetype size) { AddBytes('X', bytes, size); }
    void EndRow();

    qint64 Rows() const { return m_rows; }
    QString Result() const;

  private:
    void AddBytes(char tag, const char* bytes, qsizetype size) {
        char* at = Room(5 + size);
        at[0] = tag;
        qToLittleEndian(quint32(size), at + 1);
        if (size > 0)
            std::memcpy(at + 5, bytes, size_t(size));
    }
    // Space for `size` more bytes at the end of the row; the buffer keeps its
    // capacity from row to row.
    char* Room(qsizetype size) {
        if (m_used + size > qsizetype(m_row.size()))
            m_row.resize(size_t(2 * (m_used + size)));
        char* at = m_row.data() + m_used;
        m_used += size;
        return at;
    }

    TAlgorithm m_algorithm;
    std::vector<char> m_row;
    qsizetype m_used = 0;
    quint64 m_sum[2] = {0, 0};
    qint64 m_rows = 0;
};

// A date-time text in the database's one form "yyyy-MM-dd hh:mm:ss"; a text of
// another known form is converted, anything else comes back unchanged.
QByteArray CanonicalDateTime(const char* text, qsizetype size);
// Whether a date-time text is already in that form (checked without parsing).
bool IsCanonicalDateTime(const char* text, qsizetype size);

// Column lists of a table for SQL: every name quoted, lower-case for the server.
QString QuotedColumns(const QList<TSchemaColumn>& columns, bool server);
// The checksum of a table of an SQLite file, reading each column by its kind.
TTableDigest
DigestSqliteTable(sqlite3* db, const QString& table, const QList<TSchemaColumn>& columns,
                  TTableDigest::TAlgorithm algorithm = TTableDigest::TAlgorithm::RowHash);

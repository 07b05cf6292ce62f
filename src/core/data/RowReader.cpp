/*
 * Reads a query's rows one at a time, through a forward-only QSqlQuery on SQL Server or a prepared
 * SQLite statement with its parameters bound. Callers step with Next and then read the current
 * row's columns. The typed accessors read the SQLite statement directly, while Value serves both
 * paths.
 */
#include "core/data/RowReader.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/SqliteRowReader.h"
#include "core/data/SqliteStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

TRowReader::TRowReader(TDatabase& db, const QString& sql, const TDBParameters& params) {
    if (db.IsSqlServer()) {
        m_query = std::make_unique<QSqlQuery>(db.EnsureOpen());
        m_query->setForwardOnly(true);
        db.Exec(*m_query, sql, params);
        return;
    }
    sqlite3* handle = SqliteHandle(db);
    const TBoundStatement bound = db.Bind(sql, params);
    m_statement = std::make_unique<TSqliteStatement>(handle, bound.sql);
    m_values = bound.values; // bound without a copy: kept while the statement runs
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        // SQLite numbers parameters from 1. A bind failure raises with the engine message, the
        // statement and the extended error code.
        if (m_statement->Bind(int(i + 1), m_values[i]) != SQLITE_OK)
            throw EStatementError(SqliteMessage(handle), sql,
                                  QString::number(sqlite3_extended_errcode(handle)));
    }
}

TRowReader::~TRowReader() = default;

QStringList TRowReader::ColumnNames() const {
    QStringList names;
    if (m_query) {
        const QSqlRecord record = m_query->record();
        for (int c = 0; c < record.count(); ++c)
            names << record.fieldName(c);
        return names;
    }
    sqlite3_stmt* st = m_statement->Handle();
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        names << QString::fromUtf8(sqlite3_column_name(st, c));
    return names;
}

bool TRowReader::Next() {
    if (m_query) {
        if (m_query->next())
            return true;
        // next() also returns false on an error, so the last error tells the end of the rows from
        // a failure and turns the failure into an exception.
        if (m_query->lastError().isValid())
            throw EOrbelError(m_query->lastError().text());
        return false;
    }
    return m_statement->Step();
}

TRowReader::TCell TRowReader::Cell(int column) const {
    // The QSqlQuery path reports no storage type per cell, only Variant.
    if (m_query)
        return TCell::Variant;
    switch (sqlite3_column_type(m_statement->Handle(), column)) {
    case SQLITE_NULL:
        return TCell::Null;
    case SQLITE_INTEGER:
        return TCell::Integer;
    case SQLITE_FLOAT:
        return TCell::Float;
    case SQLITE_BLOB:
        return TCell::Blob;
    default:
        return TCell::Text;
    }
}

// The typed readers use the SQLite statement only, so they apply after Cell has reported a SQLite
// type.
qint64 TRowReader::IntegerAt(int column) const {
    return sqlite3_column_int64(m_statement->Handle(), column);
}

double TRowReader::FloatAt(int column) const {
    return sqlite3_column_double(m_statement->Handle(), column);
}

QByteArrayView TRowReader::TextAt(int column) const {
    sqlite3_stmt* st = m_statement->Handle();
    // The text is fetched before its length, as SQLite requires for the byte count to match the
    // UTF-8 text. The view points into the statement's memory and lasts only until the next step.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return QByteArrayView(text, sqlite3_column_bytes(st, column));
}

QVariant TRowReader::Value(int column) const {
    if (m_query)
        return m_query->value(column);
    return TSqliteRowReader::ValueAt(m_statement->Handle(), column);
}

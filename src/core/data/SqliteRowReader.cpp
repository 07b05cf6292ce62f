#include "core/data/SqliteRowReader.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

// The engine's statement beneath a query of Qt's driver for it.
sqlite3_stmt* StatementOf(const QSqlQuery& query) {
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

} // namespace

std::optional<TSqliteRowReader> TSqliteRowReader::Of(QSqlQuery& query) {
    // The driver gives reals as doubles under these two policies only.
    const QSql::NumericalPrecisionPolicy policy = query.numericalPrecisionPolicy();
    if (!query.isActive() || !query.isSelect() || query.at() != QSql::BeforeFirstRow ||
        (policy != QSql::LowPrecisionDouble && policy != QSql::HighPrecision))
        return std::nullopt;
    sqlite3_stmt* statement = StatementOf(query);
    if (!statement)
        return std::nullopt;
    return TSqliteRowReader(query, statement);
}

bool TSqliteRowReader::Next() {
    if (!m_started) {
        // The driver has already stepped to the first row to learn the columns
        // and keeps it; taking it from the driver leaves the statement there.
        m_started = true;
        if (m_query->next())
            return true;
        if (m_query->lastError().isValid())
            m_error = m_query->lastError().text();
        return false;
    }
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    return false;
}

QVariant TSqliteRowReader::ValueAt(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, column)),
                                   sqlite3_column_bytes(st, column)));
    default: {
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(st, column));
        return QVariant(
            QString(text, sqlite3_column_bytes16(st, column) / qsizetype(sizeof(QChar))));
    }
    }
}

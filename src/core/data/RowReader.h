#pragma once

#include "core/data/DBParameter.h"

#include <QByteArrayView>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;
class TDatabase;
class TSqliteStatement;

// The rows of a select read forward only, one row at a time, for readers of
// many rows that keep none. On the embedded engine the statement runs through
// the C library and a cell can be read as the library holds it (a number, or
// text as UTF-8), without the QVariant Qt SQL makes of every cell; on the
// server it runs as a forward-only query. Parameters are bound by name as
// TDatabase::Exec binds them.
class TRowReader {
  public:
    // How a cell of the current row is held: as the embedded engine stores it,
    // or Variant on the server, where only Value reads it.
    enum class TCell { Null, Integer, Float, Text, Blob, Variant };

    // Runs the statement; raises EStatementError when the engine refuses it.
    TRowReader(TDatabase& db, const QString& sql, const TDBParameters& params);
    ~TRowReader();
    TRowReader(const TRowReader&) = delete;
    TRowReader& operator=(const TRowReader&) = delete;

    // The names of the result columns, as the engine gives them.
    QStringList ColumnNames() const;
    // Moves to the next row; false after the last. Raises on an engine error.
    bool Next();

    TCell Cell(int column) const;
    // For an Integer, Float or Text cell of the embedded engine.
    qint64 IntegerAt(int column) const;
    double FloatAt(int column) const;
    // Valid until the next row.
    QByteArrayView TextAt(int column) const;
    // The cell as Qt SQL hands it out: text as a QString, integers as qlonglong,
    // reals as double, blobs as QByteArray, NULL as a null QString.
    QVariant Value(int column) const;

  private:
    std::unique_ptr<TSqliteStatement> m_statement;
    QList<QVariant> m_values; // bound to m_statement
    std::unique_ptr<QSqlQuery> m_query;
};

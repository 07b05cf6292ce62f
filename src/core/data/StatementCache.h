#pragma once

#include "core/data/SqlText.h"

#include <QHash>
#include <QString>

#include <memory>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class TDialect;

// The statements one connection has run, kept by their text as the program
// writes it: the text rendered for the engine with its parameters made
// positional, and the query prepared on the connection. A statement that runs
// again is neither rendered nor prepared again. Both lists are bounded: when one
// is full it starts afresh, so statements built from changing text cannot grow it
// without end.
class TStatementCache {
  public:
    TStatementCache();
    ~TStatementCache();
    TStatementCache(const TStatementCache&) = delete;
    TStatementCache& operator=(const TStatementCache&) = delete;

    // Renders with `dialect` from now on; forgets everything kept so far.
    void SetDialect(const TDialect& dialect);
    // The statement in the engine's SQL with positional parameters.
    const TPositionalSql& Positional(const QString& sql);
    // The query for `sql` on `db`, prepared when it has parameters; it lives on
    // with its holder when it is dropped from the cache meanwhile. Returns
    // nullptr with `error` set when the engine refuses to prepare it; nothing is
    // kept then.
    std::shared_ptr<QSqlQuery> Query(QSqlDatabase& db, const QString& sql, QSqlError* error);
    // True when the query of this statement is prepared once and then run with
    // its values bound; false when it runs from its text each time.
    static bool Prepared(const TPositionalSql& positional);
    // Drops the query kept for `sql`, so that its next run prepares afresh.
    void Forget(const QString& sql);
    // Drops every prepared query (when the connection closes or the tables change).
    void ForgetQueries();

  private:
    const TDialect* m_dialect = nullptr;
    QHash<QString, TPositionalSql> m_rendered;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_queries;
};

#include "core/data/StatementCache.h"

#include "core/data/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Enough for every fixed statement of the program; searches and lists built
// from criteria make new texts, which only ever fill the lists up to here.
constexpr qsizetype kMaxRendered = 1000;
constexpr qsizetype kMaxQueries = 200;

} // namespace

bool TStatementCache::Prepared(const TPositionalSql& positional) {
    // A select without parameters is prepared as well, so a list opened again
    // is not parsed again. Other statements without parameters run as they are:
    // the server cannot prepare data-definition statements.
    if (!positional.names.isEmpty())
        return true;
    const QStringView sql = QStringView(positional.sql).trimmed();
    return sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

TStatementCache::TStatementCache() = default;

TStatementCache::~TStatementCache() = default;

void TStatementCache::SetDialect(const TDialect& dialect) {
    m_dialect = &dialect;
    m_rendered.clear();
    m_queries.clear();
}

const TPositionalSql& TStatementCache::Positional(const QString& sql) {
    auto it = m_rendered.find(sql);
    if (it != m_rendered.end())
        return *it;
    if (m_rendered.size() >= kMaxRendered)
        m_rendered.clear();
    return *m_rendered.insert(sql, ToPositional(m_dialect->Render(sql)));
}

std::shared_ptr<QSqlQuery> TStatementCache::Query(QSqlDatabase& db, const QString& sql,
                                                  QSqlError* error) {
    auto it = m_queries.find(sql);
    if (it != m_queries.end())
        return *it;
    const TPositionalSql& positional = Positional(sql);
    auto query = std::make_shared<QSqlQuery>(db);
    // The embedded engine hands rows over one by one without keeping them;
    // the server's driver would then fetch each row as a result of its own, so
    // there the whole result comes in one piece.
    query->setForwardOnly(!m_dialect->IsServer());
    if (Prepared(positional) && !query->prepare(positional.sql)) {
        *error = query->lastError();
        return nullptr;
    }
    if (m_queries.size() >= kMaxQueries)
        m_queries.clear();
    m_queries.insert(sql, query);
    return query;
}

void TStatementCache::Forget(const QString& sql) {
    m_queries.remove(sql);
}

void TStatementCache::ForgetQueries() {
    m_queries.clear();
}

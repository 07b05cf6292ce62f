#include "core/data/SqliteStatement.h"

#include "core/app/Error.h"
#include "core/data/Database.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

QString SqliteMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

sqlite3* SqliteHandle(TDatabase& db) {
    const QVariant handle = db.EnsureOpen().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EOrbelError(QStringLiteral("数据库连接不是 SQLite 数据库文件."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

TSqliteStatement::TSqliteStatement(sqlite3* db, const QString& sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
        throw EStatementError(SqliteMessage(db), sql,
                              QString::number(sqlite3_extended_errcode(db)));
}

TSqliteStatement::~TSqliteStatement() {
    sqlite3_finalize(m_st);
}

bool TSqliteStatement::Step() {
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw EOrbelError(SqliteMessage(m_db));
}

void TSqliteStatement::Reset() {
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

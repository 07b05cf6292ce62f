#include "core/data/Database.h"

#include "core/app/Error.h"
#include "core/app/LocalTimeZone.h"
#include "core/app/Messenger.h"
#include "core/data/ConnectFault.h"
#include "core/data/ConnectionString.h"
#include "core/data/SqlText.h"
#include "core/data/StatementCache.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Every program of the agency reads dates through its database connection, so
// the time zone is settled where that connection lives.
Q_COREAPP_STARTUP_FUNCTION(ReadLocalTimeZoneOnce)

namespace {

QAtomicInt g_connectionCounter;

QString EngineMessage(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}

EStatementError StatementFailure(const QSqlError& e, const QString& sql) {
    return EStatementError(EngineMessage(e), sql, e.nativeErrorCode());
}

// The primary result code of the embedded engine (extended codes keep it in
// the low byte); -1 for a server error, whose SQLSTATE has five characters.
int SqliteCode(const QString& nativeCode) {
    if (nativeCode.size() >= 5)
        return -1;
    bool ok = false;
    const int code = nativeCode.toInt(&ok);
    return ok ? code & 0xff : -1;
}

const QString kIdSavepoint = QStringLiteral("orbel_new_id");

// Statements that change the tables make the prepared statements of the server
// stale, so they are dropped before one runs.
bool ChangesTables(const QString& sql) {
    const QStringView s = QStringView(sql).trimmed();
    for (const char* verb : {"create", "drop", "alter"}) {
        if (s.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool EStatementError::IsUniqueViolation() const {
    if (m_code == QLatin1String("23505"))
        return true;
    // SQLITE_CONSTRAINT covers NOT NULL and CHECK as well: only a key counts.
    return SqliteCode(m_code) == 19 && (m_engine.contains(QLatin1String("UNIQUE")) ||
                                        m_engine.contains(QLatin1String("PRIMARY KEY")));
}

bool EStatementError::IsBusy() const {
    const int code = SqliteCode(m_code);
    return code == 5 || code == 6;
}

TDatabase::TDatabase()
    : m_name(QStringLiteral("orbel-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1))),
      m_dialect(&TDialect::Of(false)), m_statements(std::make_unique<TStatementCache>()) {
    m_statements->SetDialect(*m_dialect);
}

TDatabase::~TDatabase() {
    Close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

bool TDatabase::Connect(const QString& connectionString) {
    Close();
    m_connStr = connectionString;
    QString error;
    if (Open(&error))
        return true;
    ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(error));
    return false;
}

bool TDatabase::Connected() const {
    return m_db.isValid() && m_db.isOpen();
}

void TDatabase::SetConnected(bool open) {
    if (open == Connected())
        return;
    if (!open) {
        Close();
        return;
    }
    QString error;
    if (!Open(&error))
        throw EOrbelError(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(error));
}

void TDatabase::Close() {
    m_statements->ForgetQueries();
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
    m_inTransaction = false;
}

bool TDatabase::Open(QString* error) {
    const auto pairs = ParseConnectionString(m_connStr);
    const QString provider = pairs.value(QStringLiteral("provider"));
    const QString source = pairs.value(QStringLiteral("data source"));
    const bool server = provider != QLatin1String(kProviderSqlite);
    if (m_connStr.trimmed().isEmpty()) {
        *error = TConnectFault::NotConfigured();
        return false;
    }
    if (provider.isEmpty()) {
        *error = QStringLiteral("连接字符串中没有指定数据提供程序(Provider).");
        return false;
    }
    if (provider != QLatin1String(kProviderSqlite) &&
        provider != QLatin1String(kProviderPostgres)) {
        *error = QStringLiteral("不支持的数据提供程序: %1").arg(provider);
        return false;
    }

    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_dialect = &TDialect::Of(server);
    m_statements->SetDialect(*m_dialect);

    if (!server) {
        if (source.isEmpty()) {
            *error = QStringLiteral("没有指定数据库文件.");
            return false;
        }
        const QFileInfo file(source);
        if (!file.exists() && !m_createMissing) {
            *error = QStringLiteral("数据库文件\"%1\"不存在.").arg(source);
            return false;
        }
        if (file.exists()) {
            *error = TConnectFault::OfDatabaseFile(source);
            if (!error->isEmpty())
                return false;
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(source);
        // A second program on the same file waits for a lock instead of failing.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        const qsizetype comma = source.lastIndexOf(u',');
        QString host = comma < 0 ? source : source.left(comma).trimmed();
        if (comma >= 0) {
            bool ok = false;
            const int port = source.mid(comma + 1).trimmed().toInt(&ok);
            if (!ok || port <= 0 || port > 65535) {
                *error = QStringLiteral("服务器端口\"%1\"无效.").arg(source.mid(comma + 1));
                return false;
            }
            m_db.setPort(port);
        }
        m_db.setHostName(host);
        m_db.setDatabaseName(pairs.value(QStringLiteral("initial catalog")));
        m_db.setUserName(pairs.value(QStringLiteral("user id")));
        m_db.setPassword(pairs.value(QStringLiteral("password")));
        m_db.setConnectOptions(QStringLiteral("connect_timeout=15"));
    }
    if (!m_db.open()) {
        *error = EngineMessage(m_db.lastError());
        if (server)
            *error = TConnectFault::OfServer(m_db.hostName(), m_db.port(), m_db.userName(), *error);
        return false;
    }
    QSqlQuery q(m_db);
    if (!server) {
        // Reading the catalogue proves the file is a database; WAL lets readers
        // on other seats go on while one writes.
        if (!q.exec(QStringLiteral("select count(*) from sqlite_master")) ||
            !q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            *error = EngineMessage(q.lastError());
            m_db.close();
            return false;
        }
    } else {
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    return true;
}

QSqlDatabase& TDatabase::EnsureOpen() {
    if (!Connected()) {
        QString error;
        if (!Open(&error))
            throw EOrbelError(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(error));
    }
    return m_db;
}

const TDialect& TDatabase::Dialect() const {
    return *m_dialect;
}

QString TDatabase::StatementError(const QString& engineMessage, const QString& sql) {
    return engineMessage + QStringLiteral("\r\n") + sql;
}

QList<QVariant> TDatabase::BoundValues(const QString& sql, const QStringList& names,
                                       const TDBParameters& params,
                                       const TxDBParameters& blobs) const {
    QList<QVariant> values(names.size());
    QList<bool> bound(names.size(), false);
    auto bind = [&](const QString& name, const QVariant& value) {
        bool found = false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
                values[i] = value;
                bound[i] = true;
                found = true;
            }
        }
        if (!found)
            throw EOrbelError(QStringLiteral("参数 %1 不存在.").arg(name));
    };
    for (const TDBParameter& p : params)
        bind(p.Name, m_dialect->BindValue(p.Value));
    for (const TxDBParameter& b : blobs)
        bind(b.Name, QVariant(b.Stream.isNull() ? QByteArray("") : b.Stream));
    for (qsizetype i = 0; i < bound.size(); ++i) {
        if (!bound[i])
            throw EStatementError(QStringLiteral("参数 %1 没有给定值.").arg(names[i]), sql);
    }
    return values;
}

TBoundStatement TDatabase::Bind(const QString& sql, const TDBParameters& params) {
    const TPositionalSql positional = m_statements->Positional(sql);
    return {positional.sql, BoundValues(sql, positional.names, params, {})};
}

void TDatabase::Exec(QSqlQuery& query, const QString& sql, const TDBParameters& params,
                     const TxDBParameters& blobs) {
    const TPositionalSql positional = m_statements->Positional(sql);
    const QList<QVariant> values = BoundValues(sql, positional.names, params, blobs);
    // A statement without parameters runs as it is: the server cannot prepare
    // data-definition statements.
    const bool prepared = !values.isEmpty();
    if (prepared) {
        if (!query.prepare(positional.sql))
            throw StatementFailure(query.lastError(), sql);
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i]);
    }
    auto run = [&] { return prepared ? query.exec() : query.exec(positional.sql); };
    if (run())
        return;
    const EStatementError failure = StatementFailure(query.lastError(), sql);
    // Another program held the embedded file for longer than the busy
    // time-out: wait once more before the operator hears of it. Inside a
    // transaction the write lock is already held, so only a statement of its
    // own can meet this.
    if (!failure.IsBusy() || m_inTransaction)
        throw failure;
    if (!run())
        throw StatementFailure(query.lastError(), sql);
}

QVariant TDatabase::SingleValue(const QString& sql, const TDBParameters& params) {
    QSqlQuery query(EnsureOpen());
    query.setForwardOnly(true);
    Exec(query, sql, params);
    return query.next() ? query.value(0) : QVariant();
}

void TDatabase::ExecuteOnce(const QString& sql, const TDBParameters& params) {
    QSqlQuery query(EnsureOpen());
    Exec(query, sql, params);
}

int TDatabase::NextId(const QString& table, const QString& idColumn) {
    return SingleValue(QStringLiteral("select max(%1) from %2").arg(idColumn, table)).toInt() + 1;
}

int TDatabase::InsertWithNewId(const QString& table, const QString& insertSql, TDBParameters params,
                               const TxDBParameters& blobs, const QString& idColumn) {
    params.removeIf(
        [&](const TDBParameter& p) { return p.Name.compare(idColumn, Qt::CaseInsensitive) == 0; });
    params << Param(idColumn, 0);
    // The statement outlives a refused attempt: the server frees it only after
    // the rollback to the savepoint.
    QSqlQuery query(EnsureOpen());
    return InsertWithNewId(
        table, 0,
        [&](int id) {
            params.last().Value = id;
            Exec(query, insertSql, params, blobs);
        },
        idColumn);
}

int TDatabase::InsertWithNewId(const QString& table, int firstTry,
                               const std::function<void(int id)>& insert, const QString& idColumn) {
    // A refused statement aborts the server's transaction unless a savepoint
    // was set before it; the embedded engine undoes the refused statement alone.
    const bool savepoint = m_inTransaction && m_dialect->IsServer();
    int id = firstTry > 0 ? firstTry : NextId(table, idColumn);
    for (int attempt = 1;; ++attempt) {
        if (savepoint)
            ExecuteOnce(QStringLiteral("savepoint ") + kIdSavepoint);
        try {
            insert(id);
        } catch (const EStatementError& e) {
            if (savepoint) {
                ExecuteOnce(QStringLiteral("rollback to savepoint ") + kIdSavepoint);
                ExecuteOnce(QStringLiteral("release savepoint ") + kIdSavepoint);
            }
            if (!e.IsUniqueViolation() || attempt >= kInsertAttempts)
                throw;
            id = NextId(table, idColumn);
            continue;
        }
        if (savepoint)
            ExecuteOnce(QStringLiteral("release savepoint ") + kIdSavepoint);
        return id;
    }
}

std::shared_ptr<QSqlQuery> TDatabase::Run(const QString& sql, const TDBParameters& params,
                                          const TxDBParameters& blobs) {
    try {
        return RunOnce(sql, params, blobs);
    } catch (const EStatementError& e) {
        // Another program held the embedded file for longer than the busy
        // time-out: wait once more before the operator hears of it. Inside a
        // transaction the write lock is already held, so only a statement of its
        // own can meet this.
        if (!e.IsBusy() || m_inTransaction)
            throw;
        return RunOnce(sql, params, blobs);
    }
}

std::shared_ptr<QSqlQuery> TDatabase::RunOnce(const QString& sql, const TDBParameters& params,
                                              const TxDBParameters& blobs) {
    QSqlDatabase& db = EnsureOpen();
    const TPositionalSql positional = m_statements->Positional(sql);
    const QList<QVariant> values = BoundValues(sql, positional.names, params, blobs);
    if (values.isEmpty() && ChangesTables(positional.sql))
        m_statements->ForgetQueries();
    QSqlError refused;
    const std::shared_ptr<QSqlQuery> query = m_statements->Query(db, sql, &refused);
    if (!query)
        throw StatementFailure(refused, sql);
    bool ok = false;
    if (!TStatementCache::Prepared(positional)) {
        ok = query->exec(positional.sql);
    } else {
        for (qsizetype i = 0; i < values.size(); ++i)
            query->bindValue(int(i), values[i]);
        ok = query->exec();
    }
    if (!ok) {
        const EStatementError failure = StatementFailure(query->lastError(), sql);
        query->finish();
        // A failed statement is prepared afresh next time, in case the tables
        // changed under it.
        m_statements->Forget(sql);
        throw failure;
    }
    return query;
}

void TDatabase::Execute(const QString& sql, const TDBParameters& params,
                        const TxDBParameters& blobs) {
    Run(sql, params, blobs)->finish();
}

int TDatabase::ExecSQL(const QString& sql, const TDBParameters& params,
                       const TxDBParameters& blobs) {
    const std::shared_ptr<QSqlQuery> query = Run(sql, params, blobs);
    const int rows = query->numRowsAffected();
    query->finish();
    return qMax(0, rows);
}

void TDatabase::Read(const QString& sql, const TDBParameters& params,
                     const std::function<void(QSqlQuery&)>& read) {
    const std::shared_ptr<QSqlQuery> query = Run(sql, params, {});
    try {
        read(*query);
    } catch (...) {
        query->finish();
        throw;
    }
    // A row the engine failed to produce ends next() as the last row does; the
    // error tells them apart, so that a cut result is never taken as whole.
    const QSqlError failure = query->lastError();
    query->finish();
    if (failure.isValid())
        throw StatementFailure(failure, sql);
}

QVariant TDatabase::QueryValue(const QString& sql, const TDBParameters& params) {
    QVariant value;
    Read(sql, params, [&](QSqlQuery& query) {
        if (query.next())
            value = query.value(0);
        if (query.lastError().isValid())
            throw StatementFailure(query.lastError(), sql);
    });
    return value;
}

QString TDatabase::ConnStrValue(const QString& key) const {
    const qsizetype at = m_connStr.indexOf(key);
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size() + 1;
    const qsizetype end = m_connStr.indexOf(u';', start);
    if (end < 0)
        return QString();
    return m_connStr.mid(start, end - start);
}

bool TDatabase::IsSqlServer() const {
    return Provider() != QLatin1String(kProviderSqlite);
}

QString TDatabase::DateLiteral(const QDateTime& d) const {
    return DateLiteral(d.date());
}

QString TDatabase::DateLiteral(const QDate& d) const {
    return TDialect::Of(IsSqlServer()).DateLiteral(d);
}

QDateTime TDatabase::ServerNow() {
    QSqlQuery query(EnsureOpen());
    const QString sql = m_dialect->ServerNowQuery();
    if (!query.exec(sql) || !query.next())
        throw StatementFailure(query.lastError(), sql);
    const QVariant v = query.value(0);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString(), QLatin1String(kDbDateTimeFormat));
}

void TDatabase::BeginTrans() {
    if (m_inTransaction)
        throw EOrbelError(QStringLiteral("不支持嵌套的事务."));
    if (m_dialect->IsServer()) {
        if (!EnsureOpen().transaction())
            throw EOrbelError(EngineMessage(m_db.lastError()));
    } else {
        // The embedded engine takes its write lock at the start, so a
        // transaction that reads and then writes never meets a writer of
        // another program between the two (that would end it with "database is
        // locked"); it waits for the busy time-out instead, and once more.
        ExecuteOnce(QStringLiteral("begin immediate"));
    }
    m_inTransaction = true;
}

void TDatabase::CommitTrans() {
    if (!m_inTransaction)
        return;
    const bool ok = m_db.commit();
    m_inTransaction = false;
    if (!ok)
        throw EOrbelError(EngineMessage(m_db.lastError()));
}

void TDatabase::RollbackTrans() {
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.rollback())
        throw EOrbelError(EngineMessage(m_db.lastError()));
}

TDatabase& DbConnection() {
    static TDatabase* db = new TDatabase;
    return *db;
}

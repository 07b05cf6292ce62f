#pragma once

#include "core/app/Error.h"
#include "core/data/DBParameter.h"
#include "core/data/Dialect.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QSqlQuery;
class TStatementCache;

// A statement the engine refused: the text shown is the engine's message, CR LF
// and the statement; EngineMessage() is the engine's message alone.
class EStatementError : public EOrbelError {
  public:
    EStatementError(const QString& engineMessage, const QString& sql,
                    const QString& nativeCode = QString())
        : EOrbelError(engineMessage + QStringLiteral("\r\n") + sql), m_engine(engineMessage),
          m_code(nativeCode) {}
    const QString& EngineMessage() const { return m_engine; }
    // The engine's own error code: the SQLSTATE on the server, the result code
    // on the embedded engine; empty when the refusal did not come from the engine.
    const QString& NativeCode() const { return m_code; }
    // A second row with the same key (SQLSTATE 23505, or a primary key or unique
    // constraint of the embedded engine).
    bool IsUniqueViolation() const;
    // The embedded engine's file is locked by another program (SQLITE_BUSY).
    bool IsBusy() const;

  private:
    QString m_engine;
    QString m_code;
};

// A statement as the engine runs it: the text rendered with positional
// parameters, and the values bound to them in order.
struct TBoundStatement {
    QString sql;
    QList<QVariant> values;
};

// Provider names of the connection string. The embedded engine plays the role of
// the desktop database file, the server engine that of the shared server.
inline constexpr const char* kProviderSqlite = "SQLite";
inline constexpr const char* kProviderPostgres = "PostgreSQL";

// The program's one database connection. It is opened from a connection string
// of Key=Value; pairs, runs statements with named parameters, owns the engine's
// SQL dialect and the one transaction level.
class TDatabase {
  public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // Closes, takes the new string and opens. A failure is shown as
    // "连接时失败,提示如下:\r\n…" and gives false; nothing is raised.
    bool Connect(const QString& connectionString);
    bool Connected() const;
    // Opens (with the current string) or closes.
    void SetConnected(bool open);
    void Close();

    // A statement without result rows. Errors are raised with the engine's
    // message, CR LF and the statement.
    void Execute(const QString& sql, const TDBParameters& params = {},
                 const TxDBParameters& blobs = {});
    // As Execute, prepared; returns the number of rows affected.
    int ExecSQL(const QString& sql, const TDBParameters& params = {},
                const TxDBParameters& blobs = {});
    // The first column of the first row of a query; null when no row comes back.
    QVariant QueryValue(const QString& sql, const TDBParameters& params = {});
    // Runs a query and hands its result to `read`, positioned before the first
    // row. The query is the connection's own for this statement text, prepared
    // once: `read` takes what it needs and runs no other statement meanwhile.
    // An engine error met while `read` stepped through the rows raises
    // EStatementError once it returns.
    void Read(const QString& sql, const TDBParameters& params,
              const std::function<void(QSqlQuery&)>& read);

    QString ConnectionString() const { return m_connStr; }
    // The value of one key of the connection string, read as the string is
    // written: the text after "key=" up to the next ';'.
    QString ConnStrValue(const QString& key) const;
    QString DataSource() const { return ConnStrValue(QStringLiteral("Data Source")); }
    QString Provider() const { return ConnStrValue(QStringLiteral("Provider")); }
    // True for the server engine. Decided by the Provider key alone.
    bool IsSqlServer() const;
    // The day of `d` as a date literal of the engine's SQL.
    QString DateLiteral(const QDateTime& d) const;
    QString DateLiteral(const QDate& d) const;
    QDateTime ServerNow();

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }

    const TDialect& Dialect() const;
    // Opens when closed; raises the connection error when that fails.
    QSqlDatabase& EnsureOpen();
    // Runs `sql` (rendered for the engine) on `query` with the parameters bound by
    // name. Raises "参数 … 不存在" for a parameter the statement does not use and
    // EStatementError when the engine refuses the statement.
    void Exec(QSqlQuery& query, const QString& sql, const TDBParameters& params,
              const TxDBParameters& blobs = {});
    // `sql` rendered for the engine with its parameters made positional, and the
    // values Exec binds to them; raises as Exec does for a parameter the
    // statement does not use or one it lacks.
    TBoundStatement Bind(const QString& sql, const TDBParameters& params);
    // The text of an engine error followed by CR LF and the statement.
    static QString StatementError(const QString& engineMessage, const QString& sql);

    // Inserts one row that takes max(<idColumn>)+1 of `table` as its key, bound
    // to :<idColumn>. When another seat took that key first, the key is read
    // again and the insert repeated, a bounded number of times; inside a
    // transaction on the server each attempt runs under a savepoint, so a
    // refused attempt leaves the transaction usable (the embedded engine undoes
    // a refused statement alone). Returns the key stored. When the attempts
    // run out, the last refusal is raised as it came from the engine.
    int InsertWithNewId(const QString& table, const QString& insertSql, TDBParameters params,
                        const TxDBParameters& blobs = {},
                        const QString& idColumn = QStringLiteral("Id"));
    // The same for a caller with its own statement: `insert` stores the row
    // under the key it is given and raises EStatementError when refused. The
    // first key tried is `firstTry`, or max(<idColumn>)+1 when it is 0.
    int InsertWithNewId(const QString& table, int firstTry,
                        const std::function<void(int id)>& insert,
                        const QString& idColumn = QStringLiteral("Id"));
    // max(<idColumn>)+1 of `table`; 1 for an empty table.
    int NextId(const QString& table, const QString& idColumn = QStringLiteral("Id"));
    static constexpr int kInsertAttempts = 20;

    // When set, opening an embedded database file that does not exist creates it;
    // otherwise a missing file is a connection error.
    void SetCreateMissingFile(bool create) { m_createMissing = create; }

  private:
    bool Open(QString* error);
    QVariant SingleValue(const QString& sql, const TDBParameters& params = {});
    void ExecuteOnce(const QString& sql, const TDBParameters& params = {});
    QList<QVariant> BoundValues(const QString& sql, const QStringList& names,
                                const TDBParameters& params, const TxDBParameters& blobs) const;
    // Runs a statement on the connection's kept query for its text; the query
    // stays on its result until the caller finishes it.
    std::shared_ptr<QSqlQuery> RunOnce(const QString& sql, const TDBParameters& params,
                                       const TxDBParameters& blobs);
    std::shared_ptr<QSqlQuery> Run(const QString& sql, const TDBParameters& params,
                                   const TxDBParameters& blobs);

    QString m_connStr;
    QString m_name;
    QSqlDatabase m_db;
    const TDialect* m_dialect;
    std::unique_ptr<TStatementCache> m_statements;
    bool m_inTransaction = false;
    bool m_createMissing = false;
};

// The program-wide connection.
TDatabase& DbConnection();

// Rolls back the transaction it began unless Commit was called.
class TTransaction {
  public:
    explicit TTransaction(TDatabase& db) : m_db(db) { m_db.BeginTrans(); }
    ~TTransaction() {
        if (!m_done) {
            try {
                m_db.RollbackTrans();
            } catch (...) {
            }
        }
    }
    void Commit() {
        m_db.CommitTrans();
        m_done = true;
    }

  private:
    TDatabase& m_db;
    bool m_done = false;
};

/*
 * Wraps the libpq calls the backup writer and restorer need on the server connection that Qt
 * already holds. Results live in a unique_ptr that clears them. Check turns an unexpected status
 * into an EStatementError that carries the statement. PostgresAbandon returns a connection left in
 * a COPY or an open transaction to idle.
 */
#include "core/maintenance/BackupPostgres.h"

#include "core/app/Error.h"
#include "core/data/Database.h"

#include <QSqlDriver>
#include <QVariant>

#include <memory>

PGconn* PostgresHandle(TDatabase& db) {
    const QVariant handle = db.EnsureOpen().driver()->handle();
    // The Qt driver may report the handle under either type name; any other driver, or no handle
    // at all, is refused.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw EOrbelError(QStringLiteral("数据库连接不是 PostgreSQL 服务器."));
    return *static_cast<PGconn* const*>(handle.constData());
}

QString PostgresMessage(PGconn* pg) {
    return QString::fromUtf8(PQerrorMessage(pg)).trimmed();
}

namespace {

struct TResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using TResult = std::unique_ptr<PGresult, TResultFree>;

void Check(PGconn* pg, const TResult& result, ExecStatusType expected, const QString& sql) {
    if (!result || PQresultStatus(result.get()) != expected) {
        const QString message =
            result ? QString::fromUtf8(PQresultErrorMessage(result.get())) : PostgresMessage(pg);
        throw EStatementError(message.trimmed(), sql);
    }
}

} // namespace

void PostgresExec(PGconn* pg, const QString& sql, ExecStatusType expected) {
    const TResult result(PQexec(pg, sql.toUtf8().constData()));
    Check(pg, result, expected, sql);
}

QByteArray PostgresValue(PGconn* pg, const QString& sql, const QList<QByteArray>& params) {
    QList<const char*> values;
    for (const QByteArray& p : params)
        values << p.constData();
    // Every parameter goes as zero-terminated text with a type the server infers, and the result
    // is requested in text format.
    const TResult result(PQexecParams(pg, sql.toUtf8().constData(), int(values.size()), nullptr,
                                      values.constData(), nullptr, nullptr, 0));
    Check(pg, result, PGRES_TUPLES_OK, sql);
    // No rows, a NULL first value and an empty text all return an empty array.
    if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
        return QByteArray();
    return QByteArray(PQgetvalue(result.get(), 0, 0), PQgetlength(result.get(), 0, 0));
}

void PostgresAbandon(PGconn* pg) {
    // At most 100 pending results are drained, so the loop ends even if the connection keeps
    // producing them.
    for (int round = 0; round < 100; ++round) {
        PGresult* r = PQgetResult(pg);
        if (!r)
            break;
        const ExecStatusType status = PQresultStatus(r);
        PQclear(r);
        if (status == PGRES_COPY_IN) {
            // Ending an incoming COPY with an error message makes the server fail it instead of
            // keeping the rows.
            PQputCopyEnd(pg, "aborted");
        } else if (status == PGRES_COPY_OUT) {
            char* buffer = nullptr;
            // Blocking reads drain an outgoing COPY until libpq reports its end or an error.
            while (PQgetCopyData(pg, &buffer, 0) > 0)
                PQfreemem(buffer);
        }
    }
    if (PQtransactionStatus(pg) != PQTRANS_IDLE)
        PQclear(PQexec(pg, "ROLLBACK"));
}

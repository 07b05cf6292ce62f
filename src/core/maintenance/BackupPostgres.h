#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <libpq-fe.h>

class TDatabase;

// The libpq connection beneath an open server connection, for the COPY streams
// the backup writer and the restorer use on it.
PGconn* PostgresHandle(TDatabase& db);
// Runs a statement without parameters; raises with the server's message when it
// does not end with `expected`.
void PostgresExec(PGconn* pg, const QString& sql, ExecStatusType expected = PGRES_COMMAND_OK);
// Runs a statement with text parameters and returns the first value of the first
// row (empty when there is none).
QByteArray PostgresValue(PGconn* pg, const QString& sql, const QList<QByteArray>& params = {});
// The server's last message on the connection.
QString PostgresMessage(PGconn* pg);
// Ends whatever the connection is in after a failure (a COPY stream in either
// direction, an open transaction) and rolls back, so the connection works again.
void PostgresAbandon(PGconn* pg);

/*
 * Restores a verified backup file into the program's database, on SQLite or PostgreSQL. Restore
 * checks the file through TBackupFile::Verify and refuses newer schema steps. It upgrades an older
 * backup in a temporary copy, creates the schema if needed, and lists the schema tables the backup
 * holds. FillSqlite attaches the backup and copies within the engine. FillServer streams rows from
 * the backup through COPY. Both empty and refill every table in one transaction and report
 * progress through m_progress.
 */
#include "core/maintenance/Restorer.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupPostgres.h"
#include "core/maintenance/BackupSqlite.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/Schema.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstring>

namespace {

// Rows between progress reports during a server copy.
constexpr qint64 kProgressEvery = 5000;
// Buffered COPY bytes are sent once they reach this size.
constexpr qsizetype kCopyChunk = 512 * 1024;

void SqliteExec(sqlite3* db, const QString& sql, const QString& bound = QString()) {
    TSqliteStatement st(db, sql);
    const QByteArray value = bound.toUtf8();
    // A null `bound` means the statement has no parameter; an empty string is still bound.
    if (!bound.isNull())
        sqlite3_bind_text(st.Handle(), 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    try {
        while (st.Step()) {
        }
    } catch (const EOrbelError& e) {
        // A step failure is thrown again with the SQL attached.
        throw EStatementError(e.Message(), sql);
    }
}

QStringList SqliteColumns(sqlite3* db, const QString& schema, const QString& table) {
    TSqliteStatement st(db, QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(schema, table));
    QStringList names;
    while (st.Step())
        names << QString::fromUtf8(
                     reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 1)))
                     .toLower();
    return names;
}

QStringList TablesOf(const QString& file) {
    TSqliteFile in(file, false);
    QStringList tables;
    // Only schema tables found in the backup, matched without case, are restored, in the schema's
    // order; other tables are ignored.
    for (const QString& table : TSchema::TableNames()) {
        TSqliteStatement st(in.Handle(), QStringLiteral("select count(*) from sqlite_master where "
                                                        "type='table' and name=? collate nocase"));
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st.Handle(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (st.Step() && sqlite3_column_int(st.Handle(), 0) > 0)
            tables << table;
    }
    return tables;
}

// A copy of an older backup brought up to this program's schema steps.
QString UpgradedCopy(const QString& path, const QTemporaryDir& dir) {
    const QString copy = dir.filePath(QStringLiteral("upgrade.db"));
    if (!QFile::copy(path, copy))
        throw EOrbelError(QStringLiteral("无法复制备份文件到临时目录."));
    // Permissions are set so the copy is writable even when the backup file was read-only.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        TDatabase work;
        if (!work.Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(copy)))
            throw EAbort();
        TDeliveredDatabase::InstallSettings(work);
        work.Close();
    }
    // Runs after the connection is closed and moves the copy to the rollback journal, so the whole
    // database sits in one file before it is read.
    TSqliteFile(copy, true).Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return copy;
}

// One value of the backup as COPY's text form.
void AppendCopyValue(QByteArray& out, sqlite3_stmt* st, int i, char kind) {
    // Null is written as COPY's \N marker.
    if (sqlite3_column_type(st, i) == SQLITE_NULL) {
        out.append("\\N", 2);
        return;
    }
    switch (kind) {
    case 'i':
    case 'b':
        out.append(QByteArray::number(sqlite3_column_int64(st, i)));
        return;
    case 'f':
        // 17 significant digits bring a double back exactly.
        out.append(QByteArray::number(sqlite3_column_double(st, i), 'g', 17));
        return;
    case 'x': {
        const char* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
        const int size = sqlite3_column_bytes(st, i);
        // Writes a backslash escaped for COPY, then x and hex, which PostgreSQL reads as bytea hex
        // input. A zero-length blob can give a null pointer, so it is replaced with "".
        out.append("\\\\x", 3);
        out.append(QByteArray::fromRawData(bytes ? bytes : "", size).toHex());
        return;
    }
    default:
        break;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    const int size = sqlite3_column_bytes(st, i);
    QByteArray date;
    if (kind == 'd') {
        // Date text is rewritten by CanonicalDateTime and written without escaping.
        date = CanonicalDateTime(text, size);
        out.append(date);
        return;
    }
    // Backslash, tab, newline and carriage return are escaped, because COPY's text form uses them
    // as delimiters.
    for (int k = 0; k < size; ++k) {
        const char c = text[k];
        switch (c) {
        case '\\':
            out.append("\\\\", 2);
            break;
        case '\t':
            out.append("\\t", 2);
            break;
        case '\n':
            out.append("\\n", 2);
            break;
        case '\r':
            out.append("\\r", 2);
            break;
        default:
            out.append(c);
        }
    }
}

void PutCopyData(PGconn* pg, QByteArray& buffer) {
    if (buffer.isEmpty())
        return;
    // libpq returns 1 when the data is queued; any other result is treated as a failure.
    if (PQputCopyData(pg, buffer.constData(), int(buffer.size())) != 1)
        throw EOrbelError(PostgresMessage(pg));
    buffer.clear();
}

} // namespace

TBackupManifest TRestorer::Restore(const QString& path) {
    // The restore opens its own transaction, so an open one would mix the two.
    if (m_db.InTransaction())
        throw EOrbelError(QStringLiteral("当前有未完成的事务, 不能恢复."));
    m_db.EnsureOpen();
    const TBackupManifest manifest =
        TBackupFile::Verify(path, [this](const QString& table, qint64 done, qint64 total) {
            if (m_progress)
                m_progress(QStringLiteral("校验 ") + table, done, total);
        });
    const int latest = TDeliveredDatabase::LatestStep();
    if (manifest.schemaStep > latest)
        throw EOrbelError(QStringLiteral("这个备份文件由更新版本的程序写成(数据结构版本 %1), "
                                         "本程序(数据结构版本 %2)不能恢复它, 请先升级本程序.")
                              .arg(manifest.schemaStep)
                              .arg(latest));
    QTemporaryDir work;
    QString source = path;
    // The temporary directory has to outlive the fill, because `source` may point into it.
    if (manifest.schemaStep < latest) {
        if (!work.isValid())
            throw EOrbelError(QStringLiteral("无法建立临时目录."));
        source = UpgradedCopy(path, work);
    }
    if (!TSchema::Exists(m_db))
        TSchema::Create(m_db);
    const QStringList tables = TablesOf(source);
    // The server branch works on a PostgreSQL connection handle.
    if (m_db.IsSqlServer())
        FillServer(source, tables, manifest);
    else
        FillSqlite(source, tables);
    return manifest;
}

// The backup is attached to the program's connection and each table is copied by
// the engine itself; with the same columns in the same order the engine moves the
// stored rows as they are.
void TRestorer::FillSqlite(const QString& source, const QStringList& tables) {
    sqlite3* db = SqliteHandle(m_db);
    // The file name is bound as a parameter, so quotes in the path do no harm to the SQL.
    SqliteExec(db, QStringLiteral("ATTACH DATABASE ? AS orbel_backup"), source);
    try {
        TTransaction transaction(m_db);
        int done = 0;
        for (const QString& table : tables) {
            if (m_progress)
                m_progress(table, done, tables.size());
            SqliteExec(db, QStringLiteral("delete from main.\"%1\"").arg(table));
            const QList<TSchemaColumn> columns = TSchema::Columns(table);
            // Identical column lists can use select *; otherwise the schema's columns are named on
            // both sides.
            const bool same = SqliteColumns(db, QStringLiteral("main"), table) ==
                              SqliteColumns(db, QStringLiteral("orbel_backup"), table);
            const QString list = QuotedColumns(columns, false);
            SqliteExec(db, same ? QStringLiteral("insert into main.\"%1\" select * from "
                                                 "orbel_backup.\"%1\"")
                                      .arg(table)
                                : QStringLiteral("insert into main.\"%1\" (%2) select %2 from "
                                                 "orbel_backup.\"%1\"")
                                      .arg(table, list));
            ++done;
        }
        // The last call has an empty table name and done equal to the total.
        if (m_progress)
            m_progress(QString(), done, tables.size());
        transaction.Commit();
    } catch (...) {
        // This handler runs after the transaction object has rolled back and gone, since SQLite
        // cannot detach inside a transaction. Errors from this detach are ignored so the first
        // error is the one passed on.
        sqlite3_exec(db, "DETACH DATABASE orbel_backup", nullptr, nullptr, nullptr);
        throw;
    }
    SqliteExec(db, QStringLiteral("DETACH DATABASE orbel_backup"));
}

// Every table is emptied with delete (which other seats' snapshots do not see,
// unlike truncate) and refilled through a COPY stream, all in one transaction.
void TRestorer::FillServer(const QString& source, const QStringList& tables,
                           const TBackupManifest& manifest) {
    PGconn* pg = PostgresHandle(m_db);
    TSqliteFile in(source, false);
    qint64 total = 0, done = 0;
    for (const QString& table : tables)
        total += manifest.Rows(table);
    TTransaction transaction(m_db);
    try {
        for (const QString& table : tables) {
            const QList<TSchemaColumn> columns = TSchema::Columns(table);
            // Table names are lower-cased for the server.
            const QString name = table.toLower();
            if (m_progress)
                m_progress(table, done, total);
            PostgresExec(pg, QStringLiteral("delete from \"%1\"").arg(name));
            const QString copy = QStringLiteral("COPY \"%1\" (%2) FROM STDIN")
                                     .arg(name, QuotedColumns(columns, true));
            PostgresExec(pg, copy, PGRES_COPY_IN);
            // Columns are selected in the same order as the COPY list, so each value goes into its
            // matching field.
            TSqliteStatement select(
                in.Handle(),
                QStringLiteral("select %1 from \"%2\"").arg(QuotedColumns(columns, false), table));
            QByteArray buffer;
            // The extra room holds the row that pushes the buffer past the chunk size.
            buffer.reserve(kCopyChunk + 64 * 1024);
            qint64 rows = 0;
            while (select.Step()) {
                for (int i = 0; i < columns.size(); ++i) {
                    if (i > 0)
                        buffer.append('\t');
                    AppendCopyValue(buffer, select.Handle(), i, columns[i].kind);
                }
                buffer.append('\n');
                if (buffer.size() >= kCopyChunk)
                    PutCopyData(pg, buffer);
                if (++rows % kProgressEvery == 0 && m_progress)
                    m_progress(table, done + rows, total);
            }
            PutCopyData(pg, buffer);
            if (PQputCopyEnd(pg, nullptr) != 1)
                throw EOrbelError(PostgresMessage(pg));
            // Every result of the COPY is read until none is left, so the connection is free for
            // the next command.
            for (PGresult* r = PQgetResult(pg); r; r = PQgetResult(pg)) {
                const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
                const QString message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
                PQclear(r);
                if (!ok)
                    throw EStatementError(message, copy);
            }
            for (const TSchemaColumn& c : columns) {
                // Each identity sequence is set so the next value is max+1, or 1 for an empty
                // table, since false marks the value as not yet used.
                if (c.identity)
                    PostgresValue(pg,
                                  QStringLiteral("select setval(pg_get_serial_sequence($1, $2), "
                                                 "coalesce(max(\"%2\"), 0) + 1, false) from \"%1\"")
                                      .arg(name, c.name.toLower()),
                                  {name.toUtf8(), c.name.toLower().toUtf8()});
            }
            done += rows;
        }
        if (m_progress)
            m_progress(QString(), done, total);
    } catch (...) {
        // PostgresAbandon runs before the rethrow destroys the transaction, which is declared
        // outside this try.
        PostgresAbandon(pg);
        throw;
    }
    transaction.Commit();
}

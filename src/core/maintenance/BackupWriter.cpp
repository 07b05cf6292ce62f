#include "core/maintenance/BackupWriter.h"

#include "core/app/AppInfo.h"
#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupPostgres.h"
#include "core/maintenance/BackupSqlite.h"
#include "core/records/Schema.h"

#include <QDate>
#include <QFile>
#include <QtEndian>

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// The reached schema step lives in keyvalue under this key.
constexpr int kStepKey = 9000;
constexpr qint64 kProgressEvery = 5000;

void WriteManifest(TSqliteFile& out, const TBackupManifest& manifest) {
    out.Exec(QStringLiteral("create table %1 (Entry text not null primary key, Value text, "
                            "RowCount integer, Checksum text)")
                 .arg(QLatin1String(TBackupFile::kManifestTable)));
    TSqliteStatement insert(out.Handle(),
                            QStringLiteral("insert into %1 (Entry, Value, RowCount, Checksum) "
                                           "values (?, ?, ?, ?)")
                                .arg(QLatin1String(TBackupFile::kManifestTable)));
    auto add = [&](const QString& entry, const QString& value, qint64 rows,
                   const QString& checksum) {
        const QByteArray e = entry.toUtf8(), v = value.toUtf8(), c = checksum.toUtf8();
        sqlite3_bind_text(insert.Handle(), 1, e.constData(), int(e.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.Handle(), 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert.Handle(), 3, rows);
        sqlite3_bind_text(insert.Handle(), 4, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        insert.Step();
        insert.Reset();
    };
    add(QStringLiteral("format"), QLatin1String(TBackupFile::kFormat), 0, QString());
    add(QStringLiteral("program"), manifest.program, 0, QString());
    add(QStringLiteral("engine"), manifest.engine, 0, QString());
    add(QStringLiteral("time"), manifest.time.toString(QLatin1String(kDbDateTimeFormat)), 0,
        QString());
    add(QStringLiteral("schema"), QString::number(manifest.schemaStep), 0, QString());
    add(QStringLiteral("checksum"), manifest.checksumAlgorithm, 0, QString());
    for (const TBackupTable& t : manifest.tables)
        add(QStringLiteral("table:") + t.name, QString(), t.rows, t.checksum);
}

// Makes the file's contents durable before it is given the backup's name.
void SyncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        throw EOrbelError(reason);
    }
    ::close(fd);
}

TBackupManifest NewManifest(TDatabase& db) {
    TBackupManifest manifest;
    manifest.program = TAppInfo::Edition();
    manifest.engine = db.Provider();
    manifest.time = QDateTime::currentDateTime();
    manifest.checksumAlgorithm = TTableDigest::NameOf(TTableDigest::TAlgorithm::RowHash);
    return manifest;
}

bool SqliteHasTable(sqlite3* db, const QString& table) {
    TSqliteStatement st(db, QStringLiteral("select count(*) from sqlite_master where type='table' "
                                           "and name=? collate nocase"));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st.Handle(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    return st.Step() && sqlite3_column_int(st.Handle(), 0) > 0;
}

qint64 SqliteInteger(sqlite3* db, const char* sql) {
    TSqliteStatement st(db, QString::fromLatin1(sql));
    return st.Step() ? sqlite3_column_int64(st.Handle(), 0) : 0;
}

int SqliteSchemaStep(sqlite3* db) {
    if (!SqliteHasTable(db, QStringLiteral("keyvalue")))
        return 0;
    TSqliteStatement st(db,
                        QStringLiteral("select Vint from keyvalue where KeyId=%1").arg(kStepKey));
    return st.Step() ? sqlite3_column_int(st.Handle(), 0) : 1;
}

// The statements that make the tables, and apart from them the indexes, which are
// cheaper to build once the rows are in.
void SplitSchema(QStringList& tables, QStringList& indexes) {
    for (const QString& sql : TSchema::CreateStatements(TDialect::Of(false)))
        (sql.startsWith(QLatin1String("create table")) ? tables : indexes) << sql;
}

// A timestamp of COPY's binary form (microseconds since 2000-01-01) as the text
// "yyyy-MM-dd hh:mm:ss" in `text` (32 bytes); returns its length.
int TimestampText(qint64 micros, char* text) {
    qint64 seconds = micros / 1000000;
    if (micros % 1000000 < 0)
        --seconds;
    qint64 days = seconds / 86400;
    qint64 rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date of a day count (days from 1970-01-01), in 400-year eras.
    const qint64 z = days + 10957 + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    if (y < 1 || y > 9999) {
        // Outside four-digit years (rare) the calendar of QDate, which has no year 0.
        int qy = 0, qm = 0, qd = 0;
        QDate(2000, 1, 1).addDays(days).getDate(&qy, &qm, &qd);
        const int n = std::snprintf(text, 32, "%04d-%02d-%02d %02d:%02d:%02d", qy, qm, qd,
                                    int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
        return qMin(n, 31);
    }
    auto two = [](char* at, int value) {
        at[0] = char('0' + value / 10);
        at[1] = char('0' + value % 10);
    };
    two(text, int(y / 100));
    two(text + 2, int(y % 100));
    text[4] = '-';
    two(text + 5, m);
    text[7] = '-';
    two(text + 8, d);
    text[10] = ' ';
    two(text + 11, int(rest / 3600));
    text[13] = ':';
    two(text + 14, int(rest / 60 % 60));
    text[16] = ':';
    two(text + 17, int(rest % 60));
    return 19;
}

// Reads the binary COPY stream of one table into the insert statement of the
// backup file, adding every row to the table's checksum.
class TCopyReader {
  public:
    TCopyReader(PGconn* pg, const QList<TSchemaColumn>& columns, sqlite3_stmt* insert)
        : m_pg(pg), m_columns(columns), m_insert(insert), m_dates(columns.size()) {}

    // Returns the rows read; `progress` is called now and then with the count.
    TTableDigest Run(const QString& sql, const std::function<void(qint64)>& progress) {
        PostgresExec(m_pg, sql, PGRES_COPY_OUT);
        for (;;) {
            char* buffer = nullptr;
            const int n = PQgetCopyData(m_pg, &buffer, 0);
            if (n == -1)
                break;
            if (n < 0)
                throw EOrbelError(PostgresMessage(m_pg));
            // The server sends one row per message: it is read where libpq put it,
            // and only the rest of a row split across messages is kept.
            try {
                if (m_pending.isEmpty()) {
                    const qsizetype used = Consume(buffer, n, progress);
                    m_pending.append(buffer + used, n - used);
                } else {
                    m_pending.append(buffer, n);
                    m_pending.remove(0, Consume(m_pending.constData(), m_pending.size(), progress));
                }
            } catch (...) {
                PQfreemem(buffer);
                throw;
            }
            PQfreemem(buffer);
        }
        sqlite3_clear_bindings(m_insert);
        for (PGresult* r = PQgetResult(m_pg); r; r = PQgetResult(m_pg)) {
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            const QString message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            if (!ok)
                throw EStatementError(message, sql);
        }
        return m_digest;
    }

  private:
    // The header and the complete tuples at the start of `data`; returns the bytes
    // they took.
    qsizetype Consume(const char* data, qsizetype size,
                      const std::function<void(qint64)>& progress) {
        qsizetype at = 0;
        if (!m_headerDone) {
            if (size < 19)
                return 0;
            const quint32 extension = qFromBigEndian<quint32>(data + 15);
            if (size < 19 + qsizetype(extension))
                return 0;
            at = 19 + extension;
            m_headerDone = true;
        }
        while (!m_ended) {
            const qsizetype used = ParseRow(data + at, size - at, m_ended);
            if (used == 0)
                break;
            at += used;
            if (m_digest.Rows() % kProgressEvery == 0 && progress)
                progress(m_digest.Rows());
        }
        return at;
    }

    // One tuple from `data`; returns the bytes it took, 0 when it is not complete.
    qsizetype ParseRow(const char* data, qsizetype size, bool& ended) {
        if (size < 2)
            return 0;
        const qint16 fields = qFromBigEndian<qint16>(data);
        if (fields == -1) {
            ended = true;
            return 2;
        }
        if (fields != m_columns.size())
            throw EOrbelError(QStringLiteral("COPY 数据的列数不符."));
        // First make sure the whole tuple is there.
        qsizetype at = 2;
        for (int i = 0; i < fields; ++i) {
            if (size - at < 4)
                return 0;
            const qint32 length = qFromBigEndian<qint32>(data + at);
            at += 4 + qMax(0, length);
            if (at > size)
                return 0;
        }
        at = 2;
        for (int i = 0; i < fields; ++i) {
            const qint32 length = qFromBigEndian<qint32>(data + at);
            at += 4;
            Bind(i, data + at, length);
            at += qMax(0, length);
        }
        m_digest.EndRow();
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            throw EOrbelError(SqliteMessage(sqlite3_db_handle(m_insert)));
        sqlite3_reset(m_insert);
        return at;
    }

    void Bind(int i, const char* value, qint32 length) {
        sqlite3_stmt* st = m_insert;
        if (length < 0) {
            sqlite3_bind_null(st, i + 1);
            m_digest.AddNull();
            return;
        }
        switch (m_columns[i].kind) {
        case 'i':
        case 'b': {
            const qint64 v = qFromBigEndian<qint64>(value);
            sqlite3_bind_int64(st, i + 1, v);
            m_digest.AddInt(v);
            break;
        }
        case 'f': {
            const quint64 bits = qFromBigEndian<quint64>(value);
            double v;
            std::memcpy(&v, &bits, 8);
            sqlite3_bind_double(st, i + 1, v);
            m_digest.AddFloat(v);
            break;
        }
        case 'd': {
            char* text = m_dates[i].data();
            const int size = TimestampText(qFromBigEndian<qint64>(value), text);
            sqlite3_bind_text(st, i + 1, text, size, SQLITE_STATIC);
            m_digest.AddText(text, size);
            break;
        }
        // Texts and blobs are bound where they lie: the buffer stays untouched
        // until the row has been inserted.
        case 'x':
            if (length == 0)
                sqlite3_bind_zeroblob(st, i + 1, 0);
            else
                sqlite3_bind_blob(st, i + 1, value, length, SQLITE_STATIC);
            m_digest.AddBlob(value, length);
            break;
        default:
            sqlite3_bind_text(st, i + 1, value, length, SQLITE_STATIC);
            m_digest.AddText(value, length);
        }
    }

    PGconn* m_pg;
    const QList<TSchemaColumn>& m_columns;
    sqlite3_stmt* m_insert;
    // One text buffer per column for the dates, alive while the row is inserted.
    std::vector<std::array<char, 32>> m_dates;
    QByteArray m_pending;
    bool m_headerDone = false;
    bool m_ended = false;
    TTableDigest m_digest;
};

// The select of a table that gives every column in the binary form the reader
// expects, whatever integer or text type the column has on the server.
QString CopySelect(const QString& table, const QList<TSchemaColumn>& columns) {
    QStringList casts;
    for (const TSchemaColumn& c : columns) {
        const QString name = QLatin1Char('"') + c.name.toLower() + QLatin1Char('"');
        switch (c.kind) {
        case 'i':
        case 'b':
            casts << name + QStringLiteral("::int8");
            break;
        case 'f':
            casts << name + QStringLiteral("::float8");
            break;
        case 'd':
            casts << name + QStringLiteral("::timestamp");
            break;
        case 'x':
            casts << name + QStringLiteral("::bytea");
            break;
        default:
            casts << name + QStringLiteral("::text");
        }
    }
    return QStringLiteral("COPY (select %1 from \"%2\") TO STDOUT (FORMAT binary)")
        .arg(casts.join(QStringLiteral(", ")), table.toLower());
}

} // namespace

QString TBackupWriter::CopyFailedMessage() {
    return QStringLiteral("备份时,复制文件失败,请检查备份路径是否正确,或者目标文件已存在.");
}

TBackupManifest TBackupWriter::Write(const QString& path) {
    if (m_db.InTransaction())
        throw EOrbelError(QStringLiteral("当前有未完成的事务, 不能备份."));
    m_db.EnsureOpen();
    const QString work = path + QStringLiteral(".part");
    QFile::remove(work);
    TBackupManifest manifest;
    try {
        TSqliteFile out(work, true);
        manifest = m_db.IsSqlServer() ? CopyFromServer(out) : CopyFromSqlite(out);
        out.Close();
        SyncFile(work);
    } catch (const EOrbelError& e) {
        QFile::remove(work);
        QFile::remove(work + QStringLiteral("-journal"));
        throw EOrbelError(CopyFailedMessage() + QStringLiteral("\r\n") + e.Message());
    }
    try {
        TBackupFile::Verify(work);
    } catch (const EOrbelError&) {
        QFile::remove(work);
        throw;
    }
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) !=
        0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(work);
        throw EOrbelError(CopyFailedMessage() + QStringLiteral("\r\n") + reason);
    }
    return manifest;
}

// Pages are copied and the checksums counted inside one read transaction of the
// program's own connection, so both describe the same moment.
TBackupManifest TBackupWriter::CopyFromSqlite(TSqliteFile& out) {
    sqlite3* source = SqliteHandle(m_db);
    TBackupManifest manifest = NewManifest(m_db);
    auto exec = [source](const char* sql) {
        if (sqlite3_exec(source, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw EOrbelError(SqliteMessage(source));
    };
    // The work file is thrown away on any failure, and synced once when complete,
    // so while it is written it needs neither a journal nor a sync per commit.
    out.Exec(QStringLiteral("PRAGMA synchronous=OFF"));
    out.Exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    // The page copy and the checksums read every page of the source: through
    // mapped memory rather than copied by a read call each. The connection gets
    // its own setting back afterwards.
    const QByteArray mmapBefore =
        "PRAGMA mmap_size=" + QByteArray::number(SqliteInteger(source, "PRAGMA mmap_size"));
    exec("PRAGMA mmap_size=1073741824");
    exec("BEGIN");
    try {
        exec("select count(*) from sqlite_master");
        sqlite3_backup* copy = sqlite3_backup_init(out.Handle(), "main", source, "main");
        if (!copy)
            throw EOrbelError(SqliteMessage(out.Handle()));
        const int rc = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE)
            throw EOrbelError(QString::fromUtf8(sqlite3_errstr(rc)));
        manifest.schemaStep = SqliteSchemaStep(source);
        qint64 done = 0;
        for (const QString& table : TSchema::TableNames()) {
            if (!SqliteHasTable(source, table))
                continue;
            if (m_progress)
                m_progress(table, done, 0);
            const TTableDigest digest = DigestSqliteTable(source, table, TSchema::Columns(table));
            manifest.tables.append({table, digest.Rows(), digest.Result()});
            done += digest.Rows();
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(source, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(source, mmapBefore.constData(), nullptr, nullptr, nullptr);
        throw;
    }
    exec(mmapBefore.constData());
    // The copied header names the source's write-ahead log; a backup file is an
    // ordinary single file.
    out.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    out.Exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    out.Exec(QStringLiteral("BEGIN"));
    out.Exec(
        QStringLiteral("drop table if exists %1").arg(QLatin1String(TBackupFile::kManifestTable)));
    WriteManifest(out, manifest);
    out.Exec(QStringLiteral("COMMIT"));
    return manifest;
}

TBackupManifest TBackupWriter::CopyFromServer(TSqliteFile& out) {
    PGconn* pg = PostgresHandle(m_db);
    TBackupManifest manifest = NewManifest(m_db);
    QStringList tables, indexes;
    SplitSchema(tables, indexes);
    out.Exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    out.Exec(QStringLiteral("PRAGMA synchronous=OFF"));
    // Room for the rows and the sorts of the index builds without spilling.
    out.Exec(QStringLiteral("PRAGMA cache_size=-65536"));
    out.Exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    out.Exec(QStringLiteral("BEGIN"));
    for (const QString& sql : tables)
        out.Exec(sql);

    PostgresExec(pg, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    try {
        const QByteArray step =
            PostgresValue(pg, QStringLiteral("select vint from keyvalue where keyid=$1"),
                          {QByteArray::number(kStepKey)});
        manifest.schemaStep = step.isEmpty() ? 1 : step.toInt();
        qint64 total = 0;
        for (const QString& table : TSchema::TableNames())
            total += PostgresValue(
                         pg, QStringLiteral("select count(*) from \"%1\"").arg(table.toLower()))
                         .toLongLong();
        qint64 done = 0;
        for (const QString& table : TSchema::TableNames()) {
            const QList<TSchemaColumn> columns = TSchema::Columns(table);
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            TSqliteStatement insert(
                out.Handle(), QStringLiteral("insert into \"%1\" (%2) values (%3)")
                                  .arg(table, QuotedColumns(columns, false), marks.join(u',')));
            if (m_progress)
                m_progress(table, done, total);
            TCopyReader reader(pg, columns, insert.Handle());
            const TTableDigest digest = reader.Run(CopySelect(table, columns), [&](qint64 rows) {
                if (m_progress)
                    m_progress(table, done + rows, total);
            });
            manifest.tables.append({table, digest.Rows(), digest.Result()});
            done += digest.Rows();
        }
        PostgresExec(pg, QStringLiteral("COMMIT"));
    } catch (...) {
        PostgresAbandon(pg);
        throw;
    }
    for (const QString& sql : indexes)
        out.Exec(sql);
    WriteManifest(out, manifest);
    out.Exec(QStringLiteral("COMMIT"));
    out.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return manifest;
}

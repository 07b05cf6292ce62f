/*
 * Opens a backup file read-only as SQLite and either reads its manifest or checks the file fully
 * against the stored row counts and checksums. Both paths call RequireFile first, and its errors
 * pass through unwrapped. Inside, any EOrbelError is rewrapped as a damaged-file message unless it
 * already says the file is not a backup. Verify runs the engine integrity check before reading the
 * manifest, then digests each listed table with the schema's columns and the manifest's algorithm,
 * reporting progress between tables.
 */
#include "core/maintenance/BackupFile.h"

#include "core/app/Error.h"
#include "core/data/Dialect.h"
#include "core/maintenance/BackupSqlite.h"
#include "core/records/Schema.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

// Names are matched case-insensitively, so "DOC" finds a table stored as "doc"; a table absent
// from the list counts as 0 rows.
qint64 TBackupManifest::Rows(const QString& table) const {
    for (const TBackupTable& t : tables) {
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return t.rows;
    }
    return 0;
}

QString TBackupFile::DamagedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("备份文件\"%1\"已损坏或不完整, 不能使用.\r\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

namespace {

// The byte count is passed, so the text is taken by its length and not up to a zero byte; a NULL
// column gives an empty text.
QString Text(sqlite3_stmt* st, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

QString NotABackup(const QString& path) {
    return QStringLiteral("文件\"%1\"不是本系统的备份文件.").arg(QDir::toNativeSeparators(path));
}

// The manifest of an open file; raises the reason when there is none.
TBackupManifest ManifestOf(sqlite3* db, const QString& path) {
    TSqliteStatement exists(
        db, QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"));
    const QByteArray name(TBackupFile::kManifestTable);
    sqlite3_bind_text(exists.Handle(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    // A file without the manifest table is refused as foreign before any of its contents are read.
    if (!exists.Step() || sqlite3_column_int(exists.Handle(), 0) == 0)
        throw EOrbelError(NotABackup(path));

    TBackupManifest manifest;
    // This becomes true only when a format entry equals kFormat; if several format entries exist,
    // the last one read decides.
    bool formatOk = false;
    TSqliteStatement rows(db, QStringLiteral("select Entry, Value, RowCount, Checksum from %1")
                                  .arg(QLatin1String(TBackupFile::kManifestTable)));
    while (rows.Step()) {
        sqlite3_stmt* st = rows.Handle();
        const QString entry = Text(st, 0);
        const QString value = Text(st, 1);
        if (entry == QLatin1String("format"))
            formatOk = value == QLatin1String(TBackupFile::kFormat);
        else if (entry == QLatin1String("program"))
            manifest.program = value;
        else if (entry == QLatin1String("engine"))
            manifest.engine = value;
        else if (entry == QLatin1String("time"))
            manifest.time = QDateTime::fromString(value, QLatin1String(kDbDateTimeFormat));
        else if (entry == QLatin1String("schema"))
            manifest.schemaStep = value.toInt();
        else if (entry == QLatin1String("checksum"))
            manifest.checksumAlgorithm = value;
        else if (entry.startsWith(QLatin1String("table:")))
            manifest.tables.append({entry.mid(6), sqlite3_column_int64(st, 2), Text(st, 3)});
    }
    if (!formatOk)
        throw EOrbelError(NotABackup(path));
    return manifest;
}

void RequireFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        throw EOrbelError(
            QStringLiteral("备份文件\"%1\"不存在.").arg(QDir::toNativeSeparators(path)));
    if (info.size() == 0)
        throw EOrbelError(TBackupFile::DamagedMessage(path, QStringLiteral("文件是空的.")));
}

} // namespace

TBackupManifest TBackupFile::ReadManifest(const QString& path) {
    RequireFile(path);
    try {
        TSqliteFile file(path, false);
        return ManifestOf(file.Handle(), path);
    } catch (const EOrbelError& e) {
        // NotABackup messages start this way and are rethrown as they are. Any other failure, such
        // as an open error, becomes a damaged-file message that carries that reason.
        if (e.Message().startsWith(QStringLiteral("文件\"")))
            throw;
        throw EOrbelError(DamagedMessage(path, e.Message()));
    }
}

TBackupManifest TBackupFile::Verify(const QString& path, const TBackupProgress& progress) {
    RequireFile(path);
    TBackupManifest manifest;
    try {
        TSqliteFile file(path, false);
        // The check and the checksums read every page, one pass after the other:
        // pages mapped rather than copied, and kept for the second pass.
        file.Exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
        file.Exec(QStringLiteral("PRAGMA cache_size=-65536"));
        // A file that is no database at all fails here already.
        TSqliteStatement check(file.Handle(), QStringLiteral("PRAGMA integrity_check"));
        QStringList problems;
        while (check.Step()) {
            const QString line = Text(check.Handle(), 0);
            if (line != QLatin1String("ok"))
                problems << line;
        }
        // At most the first three problem lines are quoted, joined by semicolons.
        if (!problems.isEmpty())
            throw EOrbelError(QStringLiteral("完整性检查失败: %1")
                                  .arg(problems.mid(0, 3).join(QStringLiteral("; "))));
        manifest = ManifestOf(file.Handle(), path);
        TTableDigest::TAlgorithm algorithm;
        // An empty algorithm name maps to MD5; a name AlgorithmNamed does not know stops the
        // check.
        if (!TTableDigest::AlgorithmNamed(manifest.checksumAlgorithm, algorithm))
            throw EOrbelError(QStringLiteral("未知的校验算法 %1.").arg(manifest.checksumAlgorithm));
        // The total comes from the manifest's counts, so progress can be shown before any table
        // has been read.
        qint64 total = 0, done = 0;
        for (const TBackupTable& t : manifest.tables)
            total += t.rows;
        for (const TBackupTable& t : manifest.tables) {
            const QList<TSchemaColumn> columns = TSchema::Columns(t.name);
            if (columns.isEmpty())
                throw EOrbelError(QStringLiteral("未知的数据表 %1.").arg(t.name));
            // Progress is reported before each table with the rows finished so far. With tables of
            // 100 and 50 rows, the calls pass done 0 and then 100, both with total 150.
            if (progress)
                progress(t.name, done, total);
            const TTableDigest digest =
                DigestSqliteTable(file.Handle(), t.name, columns, algorithm);
            // The row count is compared before the checksum, so a missing or extra row is reported
            // as such rather than as a checksum mismatch.
            if (digest.Rows() != t.rows)
                throw EOrbelError(QStringLiteral("数据表 %1 应有 %2 行, 实有 %3 行.")
                                      .arg(t.name)
                                      .arg(t.rows)
                                      .arg(digest.Rows()));
            if (digest.Result() != t.checksum)
                throw EOrbelError(QStringLiteral("数据表 %1 的校验和不符.").arg(t.name));
            done += t.rows;
        }
        // A final call with an empty table name and done equal to total marks the end of a
        // successful check.
        if (progress)
            progress(QString(), done, total);
    } catch (const EOrbelError& e) {
        if (e.Message().startsWith(QStringLiteral("文件\"")))
            throw;
        throw EOrbelError(DamagedMessage(path, e.Message()));
    }
    return manifest;
}

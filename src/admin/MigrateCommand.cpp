/*
 * Copies a whole agency from the context's database into the database named by --to. It connects
 * to the target, letting that connect create a missing file, and refuses a target that already
 * holds houses, clients or follow-ups unless --replace is given. It then writes a backup of the
 * source into a temporary directory and restores that file into the target. Progress of both
 * halves goes to the terminal, and the backup manifest supplies the row counts printed at the end.
 */
#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupWriter.h"
#include "core/maintenance/Restorer.h"
#include "core/records/Schema.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Whether the target already holds an agency: any house, client or follow-up.
bool HoldsData(TDatabase& db) {
    // A target without the schema has no tables to query, so it counts as empty.
    if (!TSchema::Exists(db))
        return false;
    // The first table with at least one row answers true; the remaining tables are not counted.
    for (const char* table : {"house", "client", "housevisits", "clientvisits", "deals"}) {
        QSqlQuery query(db.EnsureOpen());
        db.Exec(query, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)), {});
        if (query.next() && query.value(0).toLongLong() > 0)
            return true;
    }
    return false;
}

} // namespace

// Copies the whole agency into another database of either engine: a backup of the
// source into a work file, restored into the target in one transaction.
int RunMigrate(TAdminContext& context) {
    const QString to = context.Option(QStringLiteral("to"));
    if (to.isEmpty() || !context.Args().isEmpty()) {
        TAdminContext::Message(
            QStringLiteral("用法: orbel-admin migrate --to \"<目标连接字符串>\" [--replace]"));
        return kExitUsage;
    }
    TDatabase& source = context.Database();
    TDatabase target;
    // Only the connect may create a missing database file; the flag is cleared right after it.
    target.SetCreateMissingFile(true);
    if (!target.Connect(to))
        throw EOrbelError(QStringLiteral("无法连接目标数据库"));
    target.SetCreateMissingFile(false);
    if (HoldsData(target) && !context.Flag(QStringLiteral("replace")))
        throw EOrbelError(
            QStringLiteral("目标数据库中已有数据; 如要用源数据库的数据替换它们, 请加 --replace"));

    // The directory and the backup file inside it are removed when work goes out of scope, which
    // is after the restore has read the file.
    QTemporaryDir work;
    if (!work.isValid())
        throw EOrbelError(QStringLiteral("无法建立临时目录."));
    const QString file = QDir(work.path()).filePath(QStringLiteral("migrate.bak"));
    TBackupWriter writer(source);
    writer.SetProgress([](const QString& table, qint64 done, qint64 total) {
        TAdminContext::Progress(QStringLiteral("读取 %1").arg(table), done, total);
    });
    // The manifest is kept so the house and client row counts can be printed after the restore.
    const TBackupManifest manifest = writer.Write(file);
    TAdminContext::EndProgress();
    TRestorer restorer(target);
    restorer.SetProgress([](const QString& table, qint64 done, qint64 total) {
        TAdminContext::Progress(table.isEmpty() ? QStringLiteral("写入")
                                                : QStringLiteral("写入 %1").arg(table),
                                done, total);
    });
    restorer.Restore(file);
    TAdminContext::EndProgress();
    context.Print(QStringLiteral("迁移完成: %1 → %2").arg(source.Provider(), target.Provider()));
    context.Print(QStringLiteral("房源 %1 条, 客户 %2 条")
                      .arg(manifest.Rows(QStringLiteral("house")))
                      .arg(manifest.Rows(QStringLiteral("client"))));
    return kExitOk;
}

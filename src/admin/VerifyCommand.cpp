/*
 * Checks a backup file with TBackupFile::Verify, which needs no database connection, showing
 * progress per table. It then prints the manifest it returns: program, source engine, backup time,
 * schema step and the rows of each table.
 */
#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/app/Error.h"
#include "core/maintenance/BackupFile.h"

// Checks a backup file without a database: integrity, row counts and checksums.
int RunVerify(TAdminContext& context) {
    if (context.Args().size() != 1) {
        TAdminContext::Message(QStringLiteral("用法: orbel-admin verify <备份文件>"));
        return kExitUsage;
    }
    const TBackupManifest manifest = TBackupFile::Verify(
        context.Args().first(), [](const QString& table, qint64 done, qint64 total) {
            TAdminContext::Progress(QStringLiteral("校验 %1").arg(table), done, total);
        });
    TAdminContext::EndProgress();
    context.Print(QStringLiteral("备份文件完好: %1").arg(context.Args().first()));
    context.Print(QStringLiteral("程序版本: %1").arg(manifest.program));
    context.Print(QStringLiteral("来源数据库: %1").arg(manifest.engine));
    // The time is printed to the second in the fixed form yyyy-MM-dd hh:mm:ss.
    context.Print(QStringLiteral("备份时间: %1")
                      .arg(manifest.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    context.Print(QStringLiteral("数据结构版本: %1").arg(manifest.schemaStep));
    for (const TBackupTable& t : manifest.tables)
        context.Print(QStringLiteral("%1\t%2").arg(t.name).arg(t.rows));
    return kExitOk;
}

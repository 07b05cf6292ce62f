/*
 * Writes a verified backup of the agency database to the one file named on the command line,
 * showing per-table progress, and then prints the row counts of houses and clients from the
 * backup's manifest.
 */
#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/app/Error.h"
#include "core/maintenance/BackupWriter.h"

#include <QFileInfo>

// Writes a verified backup file of the database.
int RunBackup(TAdminContext& context) {
    if (context.Args().size() != 1) {
        TAdminContext::Message(QStringLiteral("用法: orbel-admin backup <备份文件>"));
        return kExitUsage;
    }
    // Made absolute so the confirmation names the exact file written, whatever the working
    // directory.
    const QString file = QFileInfo(context.Args().first()).absoluteFilePath();
    TBackupWriter writer(context.Database());
    writer.SetProgress([](const QString& table, qint64 done, qint64 total) {
        TAdminContext::Progress(QStringLiteral("备份 %1").arg(table), done, total);
    });
    const TBackupManifest manifest = writer.Write(file);
    TAdminContext::EndProgress();
    context.Print(QStringLiteral("备份完成并已校验: %1").arg(file));
    context.Print(QStringLiteral("房源 %1 条, 客户 %2 条")
                      .arg(manifest.Rows(QStringLiteral("house")))
                      .arg(manifest.Rows(QStringLiteral("client"))));
    return kExitOk;
}

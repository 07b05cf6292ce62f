/*
 * Restores a backup file over the context's database after a confirmation on the terminal, which
 * --yes skips. A refused or unanswered question leaves the database unchanged and returns the
 * failure code. Otherwise the restorer replaces the rows and reports its progress per table.
 */
#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/Restorer.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Asks on the terminal; only "yes" or "y" goes on.
bool Confirmed(const QString& question) {
    std::fprintf(stderr, "%s [y/N] ", question.toUtf8().constData());
    std::fflush(stderr);
    std::string answer;
    // End of input, as with a closed stdin in an unattended run, counts as no, so such a run
    // without --yes stops here.
    if (!std::getline(std::cin, answer))
        return false;
    // Only an exact match is accepted: "YES", "Yes" or an answer with surrounding spaces is
    // refused.
    return answer == "y" || answer == "Y" || answer == "yes";
}

} // namespace

// Replaces every row of the database by the rows of a backup file.
int RunRestore(TAdminContext& context) {
    if (context.Args().size() != 1) {
        TAdminContext::Message(QStringLiteral("用法: orbel-admin restore <备份文件> [--yes]"));
        return kExitUsage;
    }
    TDatabase& db = context.Database();
    if (!context.Flag(QStringLiteral("yes")) &&
        !Confirmed(QStringLiteral("数据库 %1 的全部数据将被备份文件中的数据替换, 确定要恢复吗?")
                       .arg(db.DataSource()))) {
        TAdminContext::Message(QStringLiteral("已取消, 数据库没有改变."));
        return kExitFailed;
    }
    TRestorer restorer(db);
    restorer.SetProgress([](const QString& table, qint64 done, qint64 total) {
        // An empty table name means overall progress and is shown as the bare word.
        TAdminContext::Progress(table.isEmpty() ? QStringLiteral("恢复")
                                                : QStringLiteral("恢复 %1").arg(table),
                                done, total);
    });
    restorer.Restore(context.Args().first());
    TAdminContext::EndProgress();
    context.Print(QStringLiteral("恢复操作执行成功: %1").arg(context.Args().first()));
    return kExitOk;
}

/*
 * Exports the live houses or clients to a file in csv, txt, html or xlsx form. The format comes
 * from --format or the file's suffix; an operator named by --operator is logged in first, so
 * confidential values appear as that operator may see them. Wrong arguments or an unknown format
 * return the usage exit code before any database work.
 */
#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/operators/Operator.h"
#include "core/toolkit/ListExport.h"

#include <QFileInfo>

namespace {

// Confidential values are written as the named operator may see them; without
// an operator they are all hidden.
void LogInOperator(TAdminContext& context, TDatabase& db) {
    const QString login = context.Option(QStringLiteral("operator"));
    if (login.isEmpty())
        return;
    // Operators are read through the program-wide connection.
    if (!DbConnection().Connected() && !DbConnection().Connect(db.ConnectionString()))
        throw EOrbelError(QStringLiteral("无法连接数据库"));
    QString password = context.Option(QStringLiteral("password"));
    if (password.isEmpty())
        password = qEnvironmentVariable("ORBEL_PASSWORD");
    if (!CurrentOperator().LogIn(login, password))
        throw EOrbelError(QStringLiteral("操作员 %1 的用户名或密码不正确").arg(login));
}

} // namespace

int RunExport(TAdminContext& context) {
    const QStringList& args = context.Args();
    // Exactly two positional values are required: the list, which must be houses or clients, and
    // the output path.
    if (args.size() != 2 ||
        (args[0] != QLatin1String("houses") && args[0] != QLatin1String("clients"))) {
        TAdminContext::Message(
            QStringLiteral("用法: orbel-admin export houses|clients --format csv|txt|html|xlsx "
                           "[--fields \"编号,区域,…\"] [--deal-type 出售] FILE"));
        return kExitUsage;
    }
    const QString path = args[1];
    QString word = context.Option(QStringLiteral("format"));
    if (word.isEmpty())
        word = QFileInfo(path).suffix();
    TExportFormat format;
    if (!ExportFormatByWord(word, &format)) {
        TAdminContext::Message(
            QStringLiteral("未知的导出格式 \"%1\": 可用 csv、txt、html 或 xlsx").arg(word));
        return kExitUsage;
    }
    TDatabase& db = context.Database();
    LogInOperator(context, db);
    TListExport list(args[0] == QLatin1String("houses") ? TListExport::TList::Houses
                                                        : TListExport::TList::Clients,
                     &db);
    list.SetDealType(context.Option(QStringLiteral("deal-type")));
    list.SetFields(context.Option(QStringLiteral("fields")));
    // Progress passes -1 as the total so only the running count is shown; the callback always
    // returns true.
    const qint64 rows = list.Write(format, path, [](qint64 done, qint64) {
        TAdminContext::Progress(QStringLiteral("导出"), done, -1);
        return true;
    });
    TAdminContext::EndProgress();
    TAdminContext::Print(QStringLiteral("已导出 %1 条记录到 %2").arg(rows).arg(path));
    return kExitOk;
}

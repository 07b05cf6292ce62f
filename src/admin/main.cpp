// orbel-admin: backup, restore, migrate, import, export and inspect an agency
// database from a terminal, a cron job or a systemd timer.
#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/app/Error.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Lists each command that AdminCommands() returns, with its usage and summary, below the fixed
// help on connection strings.
void PrintHelp() {
    std::string text =
        "Usage: orbel-admin [--db \"<connection string>\"] <command> [arguments]\n\n"
        "Without --db the program's cfg.ini names the database.\n"
        "Connection strings: \"Provider=SQLite;Data Source=/path/orbel.db\" or\n"
        "\"Provider=PostgreSQL;Data Source=host,port;Initial Catalog=db;User ID=u;Password=p\".\n\n"
        "Commands:\n";
    for (const TAdminCommand& command : AdminCommands())
        text +=
            "  " + command.usage.toStdString() + "\n      " + command.summary.toStdString() + "\n";
    text += "\nExit codes: 0 success, 1 failure, 2 wrong usage.\n";
    std::fputs(text.c_str(), stdout);
}

// Splits "--name value", "--name=value" and bare flags from the positional values.
// Flags that take no value are listed here so they do not swallow the next word.
void SplitArguments(const QStringList& args, QStringList& positional,
                    QHash<QString, QString>& options) {
    // Without this list, a flag such as --yes followed by a positional value would take that word
    // as its own value.
    static const QStringList kFlags = {QStringLiteral("help"), QStringLiteral("yes"),
                                       QStringLiteral("replace"), QStringLiteral("dry-run")};
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            positional << arg;
            continue;
        }
        QString name = arg.mid(2);
        // The split is at the first '=', so the value may contain more of them:
        // --to=Provider=SQLite gives the name "to" and the value "Provider=SQLite".
        const int eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0)
            options.insert(name.left(eq), name.mid(eq + 1));
        else if (kFlags.contains(name) || i + 1 >= args.size())
            options.insert(name, QStringLiteral("1"));
        else
            options.insert(name, args[++i]);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList positional;
    QHash<QString, QString> options;
    SplitArguments(app.arguments().mid(1), positional, options);
    // With no command word, help is printed; the exit is success when --help was asked for and the
    // usage code when it was not.
    if (options.contains(QStringLiteral("help")) || positional.isEmpty()) {
        PrintHelp();
        return positional.isEmpty() && !options.contains(QStringLiteral("help")) ? kExitUsage
                                                                                 : kExitOk;
    }
    // The positional values left after the command name become the command's Args.
    const QString name = positional.takeFirst();
    for (const TAdminCommand& command : AdminCommands()) {
        if (command.name != name)
            continue;
        TAdminContext context(positional, options);
        // EAbort and EOrbelError become a message and the failure code; any other exception is not
        // caught here.
        try {
            return command.run(context);
        } catch (const EAbort&) {
            TAdminContext::Message(QStringLiteral("已取消"));
            return kExitFailed;
        } catch (const EOrbelError& e) {
            TAdminContext::Message(QStringLiteral("错误: %1").arg(e.Message()));
            return kExitFailed;
        }
    }
    // Reached only when no command has this name.
    TAdminContext::Message(
        QStringLiteral("未知的命令: %1 (orbel-admin --help 列出全部命令)").arg(name));
    return kExitUsage;
}

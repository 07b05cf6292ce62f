#pragma once

#include <QList>
#include <QString>

class TAdminContext;

// One command of orbel-admin: its name, a usage line and a one-line summary in
// English for --help, and what it runs (returns the exit code).
struct TAdminCommand {
    QString name;
    QString usage;
    QString summary;
    int (*run)(TAdminContext& context);
};

// Every command, in the order --help lists them. One line per command.
const QList<TAdminCommand>& AdminCommands();

// The commands, each in its own file.
int RunInfo(TAdminContext& context);
int RunBackup(TAdminContext& context);
int RunRestore(TAdminContext& context);
int RunVerify(TAdminContext& context);
int RunMigrate(TAdminContext& context);
int RunImport(TAdminContext& context);
int RunExport(TAdminContext& context);

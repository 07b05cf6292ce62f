/*
 * Builds the table of orbel-admin commands that the dispatcher and --help read. Each entry pairs a
 * name, a usage line and a summary with a pointer to the function that runs the command and
 * returns its exit code. The list order is the order --help shows.
 */
#include "AdminCommands.h"

const QList<TAdminCommand>& AdminCommands() {
    // A function-local static, built once on the first call and shared by every later caller; the
    // reference returned stays valid for the rest of the program.
    static const QList<TAdminCommand> commands = {
        {QStringLiteral("info"), QStringLiteral("info"),
         QStringLiteral("engine, schema version and row count of every table"), RunInfo},
        {QStringLiteral("backup"), QStringLiteral("backup FILE"),
         QStringLiteral("write a verified backup file of the database"), RunBackup},
        {QStringLiteral("restore"), QStringLiteral("restore FILE [--yes]"),
         QStringLiteral("replace all data by a backup file's (asks unless --yes)"), RunRestore},
        {QStringLiteral("verify"), QStringLiteral("verify FILE"),
         QStringLiteral("check a backup file: integrity, row counts, checksums"), RunVerify},
        {QStringLiteral("migrate"), QStringLiteral("migrate --to \"CONNECTION\" [--replace]"),
         QStringLiteral("copy the whole agency into another database of either engine"),
         RunMigrate},
        {QStringLiteral("import"),
         QStringLiteral("import houses|clients FILE [--sheet NAME] [--dry-run]"),
         QStringLiteral("import the rows of an .xls, .xlsx or .csv sheet in one transaction"),
         RunImport},
        {QStringLiteral("export"),
         QStringLiteral(
             "export houses|clients --format csv|txt|html|xlsx [--fields \"LABEL,LABEL,...\"] "
             "[--deal-type TYPE] [--operator LOGIN [--password PW]] FILE"),
         QStringLiteral("export the live listings or clients (confidential values as the operator "
                        "may see them; hidden without --operator)"),
         RunExport},
    };
    return commands;
}

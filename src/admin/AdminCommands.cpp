#include "AdminCommands.h"

const QList<TAdminCommand>& AdminCommands() {
    static const QList<TAdminCommand> commands = {
        {QStringLiteral("info"), QStringLiteral("info"),
         QStringLiteral("engine, schema version and row count of every table"), RunInfo},
        {QStringLiteral("import"),
         QStringLiteral("import houses|clients FILE [--sheet NAME] [--dry-run]"),
         QStringLiteral("import the rows of an .xls, .xlsx or .csv sheet in one transaction"),
         RunImport},
    };
    return commands;
}

#include "AdminCommands.h"

const QList<TAdminCommand>& AdminCommands() {
    static const QList<TAdminCommand> commands = {
        {QStringLiteral("info"), QStringLiteral("info"),
         QStringLiteral("engine, schema version and row count of every table"), RunInfo},
    };
    return commands;
}

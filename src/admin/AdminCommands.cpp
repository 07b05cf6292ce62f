#include "AdminCommands.h"

const QList<TAdminCommand>& AdminCommands() {
    static const QList<TAdminCommand> commands = {
        {QStringLiteral("info"), QStringLiteral("info"),
         QStringLiteral("engine, schema version and row count of every table"), RunInfo},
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

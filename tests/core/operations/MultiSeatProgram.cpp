// One seat of the multi-seat test as a program of its own:
//   multiseat_program <connection string> <seat number> <houses>
// registers the houses through the house manager and prints every message it
// was shown, one per line; the exit code is 0 when it was shown none.

#include "MultiSeatWork.h"

#include "core/operators/Operator.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: multiseat_program <connection> <seat> <houses>\n");
        return 2;
    }
    CurrentOperator().LoginId = QStringLiteral("sa");
    SetCurrentLoginId(QStringLiteral("sa"));
    TSeatWork work;
    work.houses = args[3].toInt();
    work.details = false;
    const TSeatReport report = RunSeat(args[1], args[2].toInt(), work, false);
    for (const QString& error : report.errors)
        std::printf("%s\n", error.toUtf8().constData());
    std::printf("editors %d steps %d\n", report.editorsShown, report.steps);
    return report.errors.isEmpty() && report.editorsShown == report.steps ? 0 : 1;
}

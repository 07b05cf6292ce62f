// The program's way to its main window on a large agency (200,000 houses,
// 100,000 clients) against the delivered database, and the memory of the
// client list scrolled from top to bottom. Both databases are SQLite files
// generated in this run. Prints the best of several rounds and the ratios.

#include "core/app/Error.h"
#include "core/data/Company.h"
#include "core/data/Database.h"
#include "core/data/Options.h"
#include "core/operators/Operator.h"
#include "core/records/DeliveredDatabase.h"
#include "ui/app/mainFrm.h"
#include "ui/screens/lists/ClientCenterFra.h"
#include "ui/toolkit/zyDBGrid.h"

#include "BenchData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Reads a positive whole number from the environment; qEnvironmentVariableIntValue gives 0 when
// the variable is unset or not a number, so unset, zero, negative and non-numeric values all fall
// back, e.g. ORBEL_BENCH_ROUNDS=0 leaves 3 rounds.
int Setting(const char* name, int fallback) {
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}
const int kHouses = Setting("ORBEL_BENCH_HOUSES", 200000);
const int kClients = Setting("ORBEL_BENCH_CLIENTS", 100000);
const int kRounds = Setting("ORBEL_BENCH_ROUNDS", 3);

// Resident memory of this process in kilobytes.
long ResidentKb() {
    // Linux only; returns 0 when the status file cannot be opened or has no VmRSS line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

void Connect(const QString& file) {
    TDatabase& db = DbConnection();
    // Closing first makes every round and every file start on a fresh connection, and allowing a
    // missing file lets the first Connect create the empty temporary databases.
    db.Close();
    db.SetCreateMissingFile(true);
    if (!db.Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file)))
        throw EOrbelError(QStringLiteral("cannot open ") + file);
}

// What the start-up does from the connection to the shown main window.
std::unique_ptr<TmainFrm> ReachMainWindow() {
    // Company and options are loaded before the main window is built, in the order start-up uses
    // them.
    CurrentCompany().Load();
    ProgramOptions().Refresh();
    auto main = std::make_unique<TmainFrm>();
    main->BuildDynamicMenus();
    main->resize(1366, 768);
    main->show();
    // Lets the pending show and layout events run so the timed span includes the window actually
    // appearing.
    QApplication::processEvents();
    return main;
}

double BestStart(const QString& file) {
    // Starts far above any real time so the first round replaces it; only the fastest round is
    // kept.
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        Connect(file);
        QElapsedTimer t;
        t.start();
        auto main = ReachMainWindow();
        // The timer is read before the window of this round is destroyed at the end of the loop
        // body, so teardown and the Connect above are not timed.
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Opens the client list and scrolls it from top to bottom a page at a time.
void ScrollClients(const QString& file) {
    Connect(file);
    auto main = ReachMainWindow();
    main->ShowView(1);
    TzyDBGrid* grid = main->ClientList()->DBGrid1();
    QApplication::processEvents();
    // Taken after the events of showing the list have run, as the baseline for the scrolling
    // ratio.
    const long opened = ResidentKb();
    QScrollBar* bar = grid->verticalScrollBar();
    // Steps a page at a time; max(1, …) keeps the loop moving if the page step is 0. With maximum
    // 1010 and page step 40 it sets 0, 40, …, 1000.
    for (int v = 0; v <= bar->maximum(); v += std::max(1, bar->pageStep())) {
        bar->setValue(v);
        QApplication::processEvents();
    }
    // Reaches the true bottom when the maximum is not a multiple of the step, 1010 in the example
    // above.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const long scrolled = ResidentKb();
    std::printf("client list rows                %8d\n", grid->model()->rowCount());
    std::printf("memory after opening            %8ld kB\n", opened);
    std::printf("memory after scrolling          %8ld kB\n", scrolled);
    std::printf("scrolled / opened               %8.2f  (goal <= 1.20)\n",
                double(scrolled) / double(opened));
}

} // namespace

int main(int argc, char** argv) {
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CurrentOperator().LoginId = QStringLiteral("sa");
    // The temporary directory and both databases are removed when main returns.
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("delivered.db"));
    const QString large = dir.filePath(QStringLiteral("large.db"));
    try {
        // The small file gets everything that is delivered, the large one only the settings before
        // its rows are generated.
        Connect(small);
        TDeliveredDatabase::InstallAll(DbConnection());
        Connect(large);
        TDeliveredDatabase::InstallSettings(DbConnection());
        // Closed because the fill functions are given the file path rather than the program's
        // connection.
        DbConnection().Close();
        QElapsedTimer fill;
        fill.start();
        FillHouses(large, kHouses);
        FillClients(large, kClients);
        std::printf("filled %d houses and %d clients in %.0f ms\n", kHouses, kClients,
                    fill.nsecsElapsed() / 1e6);

        const double delivered = BestStart(small);
        const double big = BestStart(large);
        std::printf("main window, delivered database %8.1f ms\n", delivered);
        std::printf("main window, large database     %8.1f ms\n", big);
        std::printf("large / delivered               %8.2f  (goal <= 2.00)\n", big / delivered);
        ScrollClients(large);
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}

// Exporting live houses (20 chosen fields) to CSV and to .xlsx through the
// program's export, against the sqlite3 shell writing the same columns of the
// same rows with -csv, in one run on one generated SQLite file. Peak memory is
// measured in child processes of this program that export 10,000 and 100,000
// houses, so that it is the export's own and not the generation's.

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/WorkbookReader.h"
#include "core/maintenance/WorkbookRowReader.h"
#include "core/operators/Operator.h"
#include "core/records/HouseSet.h"
#include "core/records/Schema.h"
#include "core/toolkit/Exporter.h"
#include "core/toolkit/RecordStreamSource.h"

#include "BenchData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int Setting(const char* name, int fallback) {
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}
const int kHouses = Setting("ORBEL_BENCH_ROWS", 100000);
const int kRounds = Setting("ORBEL_BENCH_ROUNDS", 3);

const QStringList kFields = {
    QStringLiteral("Code"),      QStringLiteral("District"),   QStringLiteral("Place"),
    QStringLiteral("Address"),   QStringLiteral("HouseName"),  QStringLiteral("Seat"),
    QStringLiteral("Floor"),     QStringLiteral("FloorCount"), QStringLiteral("DoorNo"),
    QStringLiteral("HouseType"), QStringLiteral("Purpose"),    QStringLiteral("Room"),
    QStringLiteral("Hall"),      QStringLiteral("Bath"),       QStringLiteral("BuildArea"),
    QStringLiteral("DealType"),  QStringLiteral("Fund"),       QStringLiteral("Price"),
    QStringLiteral("Linkman"),   QStringLiteral("Billman")};
const QString kFrom = QStringLiteral("from house where abs(IsRecycle)=0 order by Id desc");

QString MakeDatabase(const QString& file, int houses) {
    TDatabase db;
    db.SetCreateMissingFile(true);
    if (!db.Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file)))
        qFatal("cannot create %s", qPrintable(file));
    TSchema::Create(db);
    db.Close();
    FillHouses(file, houses);
    return file;
}

// Our export of the chosen fields into `out`; returns the rows written.
qint64 Export(TExportFormat format, const QString& out) {
    THouseSet houses;
    QList<int> fields;
    for (const QString& name : kFields)
        fields << houses.DataSet()->FieldByName(name)->Index();
    TRecordStreamSource source(houses, kFrom, {}, fields);
    return TExporter::Write(source, format, out);
}

// Processor time (user and system) of this process and of its waited-for
// children, in nanoseconds. The machine the bench runs on may be shared, so
// processor time is compared; wall time is printed beside it.
qint64 CpuNs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto ns = [](const timeval& t) {
        return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

struct TTiming {
    double wallMs = 1e300;
    double cpuMs = 1e300;
};

// Runs and keeps the best wall and processor times; a child's processor time
// counts when `child`.
void Timed(TTiming& best, bool child, const std::function<void()>& run) {
    const int who = child ? RUSAGE_CHILDREN : RUSAGE_SELF;
    const qint64 cpu = CpuNs(who);
    QElapsedTimer t;
    t.start();
    run();
    best.wallMs = std::min(best.wallMs, t.nsecsElapsed() / 1e6);
    best.cpuMs = std::min(best.cpuMs, (CpuNs(who) - cpu) / 1e6);
}

// The cells of a CSV file as UTF-8 texts, row by row.
std::vector<std::vector<QByteArray>> CsvCells(const QString& path) {
    std::vector<std::vector<QByteArray>> rows;
    auto reader = TWorkbookReader::Open(path);
    const auto source = reader->ReadRows(0);
    int row = 0;
    TWorkbookRow cells;
    while (source->Next(&row, cells)) {
        std::vector<QByteArray>& texts = rows.emplace_back();
        for (const TWorkbookCell& c : cells)
            texts.push_back(c.ToText().toUtf8());
    }
    return rows;
}

// The workbook library alone writing the given texts as our export does (text
// cells in constant memory, a frozen title row): what no export through the
// library can go below.
void BareLibraryLoop(const std::vector<std::vector<QByteArray>>& rows, const QString& out) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(out).constData(), &options);
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].constData(),
                                       text);
    if (workbook_close(book) != LXW_NO_ERROR)
        throw EOrbelError(QStringLiteral("the bare library loop failed"));
}

void SqliteShell(const QString& db, const QString& out) {
    QProcess shell;
    shell.setStandardOutputFile(out);
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-csv"), db,
                 QStringLiteral("select ") + kFields.join(u',') + u' ' + kFrom});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
}

int LineCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    while (!f.atEnd()) {
        f.readLine();
        ++lines;
    }
    return lines;
}

// The peak resident memory of this process so far, in KiB (VmHWM; unlike
// getrusage it starts afresh at exec, so it is not the parent's).
long PeakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Child mode: export one database and exit; the parent reads the peak memory.
int ExportChild(const QString& db, const QString& format, const QString& out) {
    if (!DbConnection().Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(db)))
        return 1;
    CurrentOperator().LoginId = QStringLiteral("sa");
    TExportFormat f;
    ExportFormatByWord(format, &f);
    Export(f, out);
    std::printf("%ld\n", PeakKib());
    return 0;
}

// Runs a child export and returns the peak memory it reported.
long ChildPeak(const QString& db, const QString& format, const QString& out) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), db, format, out});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("export child failed");
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLong();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args[1] == QLatin1String("--child"))
            return ExportChild(args[2], args[3], args[4]);

        QTemporaryDir dir;
        QElapsedTimer fill;
        fill.start();
        const QString small = MakeDatabase(dir.filePath(QStringLiteral("small.db")), kHouses / 10);
        const QString large = MakeDatabase(dir.filePath(QStringLiteral("large.db")), kHouses);
        std::printf("filled %d and %d houses in %.0f ms\n", kHouses / 10, kHouses,
                    fill.nsecsElapsed() / 1e6);
        if (!DbConnection().Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(large)))
            return 1;
        CurrentOperator().LoginId = QStringLiteral("sa");

        const QString ourCsv = dir.filePath(QStringLiteral("ours.csv"));
        const QString ourXlsx = dir.filePath(QStringLiteral("ours.xlsx"));
        const QString shellCsv = dir.filePath(QStringLiteral("shell.csv"));
        SqliteShell(large, shellCsv); // warm the page cache
        TTiming best[3];
        qint64 rows = 0;
        for (int round = 0; round < kRounds; ++round) {
            Timed(best[0], false, [&] { rows = Export(TExportFormat::Csv, ourCsv); });
            Timed(best[1], true, [&] { SqliteShell(large, shellCsv); });
            Timed(best[2], false, [&] { Export(TExportFormat::Excel, ourXlsx); });
        }
        // The library's floor, on the same texts read back from our CSV.
        const auto cells = CsvCells(ourCsv);
        const QString bareXlsx = dir.filePath(QStringLiteral("bare.xlsx"));
        TTiming bare;
        for (int round = 0; round < kRounds; ++round)
            Timed(bare, false, [&] { BareLibraryLoop(cells, bareXlsx); });
        std::printf("rows: %lld exported, csv lines %d (ours, with captions) and %d (sqlite3)\n",
                    static_cast<long long>(rows), LineCount(ourCsv), LineCount(shellCsv));
        std::printf("sizes: %lld bytes (our csv), %lld (sqlite3 csv), %lld (our xlsx)\n",
                    static_cast<long long>(QFileInfo(ourCsv).size()),
                    static_cast<long long>(QFileInfo(shellCsv).size()),
                    static_cast<long long>(QFileInfo(ourXlsx).size()));
        std::printf("export to CSV              %8.1f ms processor, %8.1f ms wall\n", best[0].cpuMs,
                    best[0].wallMs);
        std::printf("sqlite3 -csv               %8.1f ms processor, %8.1f ms wall\n", best[1].cpuMs,
                    best[1].wallMs);
        std::printf("export to xlsx             %8.1f ms processor, %8.1f ms wall\n", best[2].cpuMs,
                    best[2].wallMs);
        std::printf("bare library loop, same    %8.1f ms processor, %8.1f ms wall\n", bare.cpuMs,
                    bare.wallMs);
        std::printf("xlsx / bare library loop %.2f; bare library loop / CSV %.2f\n",
                    best[2].cpuMs / bare.cpuMs, bare.cpuMs / best[0].cpuMs);
        std::printf("wall: CSV / sqlite3 %.2f, xlsx / CSV %.2f\n", best[0].wallMs / best[1].wallMs,
                    best[2].wallMs / best[0].wallMs);
        std::printf("CSV / sqlite3 -csv         %8.2f  (goal <= 1.50)\n",
                    best[0].cpuMs / best[1].cpuMs);
        std::printf("xlsx / CSV                 %8.2f  (goal <= 3.00)\n",
                    best[2].cpuMs / best[0].cpuMs);

        DbConnection().Close();
        for (const QString& format : {QStringLiteral("csv"), QStringLiteral("xlsx")}) {
            const QString out = dir.filePath(QStringLiteral("child.") + format);
            const long smallPeak = ChildPeak(small, format, out);
            const long largePeak = ChildPeak(large, format, out);
            std::printf("peak memory %-4s          %6ld KiB (%d rows), %6ld KiB (%d rows)\n",
                        qPrintable(format), smallPeak, kHouses / 10, largePeak, kHouses);
            std::printf("%s peak 100k / 10k        %8.2f  (goal <= 1.20)\n", qPrintable(format),
                        double(largePeak) / double(smallPeak));
        }
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}

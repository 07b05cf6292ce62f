// The import of 100,000 listings (27 filled columns of the 80, as agencies' sheets
// are): through the importer from an .xlsx and from a .csv into SQLite, against the sqlite3 shell's
// .import of the same CSV into the same table; and reading the .xlsx alone against reading the CSV
// alone. Both stream the rows: the peak memory of an import is printed to show
// that the rows are not held.

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/TableImporter.h"
#include "core/maintenance/WorkbookRowReader.h"
#include "core/records/HouseSet.h"
#include "core/records/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 100000;

// The columns an agency's listing sheet typically fills; the others stay empty.
const QStringList kFilled = {
    "Code",       "District", "Place",     "Address",   "HouseName", "Seat",       "Floor",
    "FloorCount", "DoorNo",   "HouseType", "Purpose",   "Direction", "Decoration", "BuildYear",
    "Room",       "Hall",     "Bath",      "BuildArea", "DealType",  "Fund",       "Price",
    "Linkman",    "LinkTel",  "BillTime",  "State",     "ComeFrom",  "Note"};

// The value of one column in one row, by the field's kind; the Id column
// numbers the rows so the shell's import can take them as they are.
QString Value(const TField* f, int r) {
    if (f->FieldName() == QLatin1String("Id"))
        return QString::number(r + 1);
    if (!kFilled.contains(f->FieldName()))
        return QString();
    switch (f->Kind()) {
    case TFieldKind::Integer:
        return QString::number(r % 30);
    case TFieldKind::Float:
        return QString::number(50 + r % 100) + QStringLiteral(".5");
    case TFieldKind::DateTime:
        return QStringLiteral("2024-03-%1").arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    case TFieldKind::Boolean:
        return QStringLiteral("0");
    case TFieldKind::Blob:
        return QString();
    default:
        return QStringLiteral("%1%2").arg(f->DisplayLabel().left(2)).arg(r % 9973);
    }
}

// The stored columns of table house in table order: the CSV matches the table
// so the shell can import it unchanged.
QList<const TField*> Columns(const THouseSet& houses) {
    QList<const TField*> columns;
    for (const TField* f : houses.DataSet()->Fields())
        if (!f->Calculated())
            columns << f;
    return columns;
}

void WriteFiles(const QString& csv, const QString& xlsx) {
    THouseSet houses;
    const QList<const TField*> columns = Columns(houses);
    QFile out(csv);
    out.open(QIODevice::WriteOnly);
    QStringList titles;
    for (const TField* f : columns)
        titles << f->DisplayLabel();
    out.write(titles.join(QLatin1Char(',')).toUtf8() + '\n');
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(xlsx).constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int c = 0; c < columns.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), titles[c].toUtf8().constData(), nullptr);
    for (int r = 0; r < kRows; ++r) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c) {
            const QString v = Value(columns[c], r);
            values << v;
            if (v.isEmpty())
                continue;
            const TFieldKind kind = columns[c]->Kind();
            if (kind == TFieldKind::Integer || kind == TFieldKind::Float)
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toUtf8().constData(),
                                       nullptr);
        }
        out.write(values.join(QLatin1Char(',')).toUtf8() + '\n');
    }
    workbook_close(wb);
}

QString NewDatabase(const QTemporaryDir& dir, const QString& name) {
    const QString file = dir.filePath(name);
    TDatabase& db = DbConnection();
    db.SetCreateMissingFile(true);
    if (!db.Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file)))
        throw EOrbelError(QStringLiteral("cannot create ") + file);
    TSchema::Create(db);
    return file;
}

// The peak resident memory since the last call, in MiB (Linux: VmHWM, reset
// through clear_refs).
double PeakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    double peak = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    return peak;
}

struct TRun {
    double ms = 0;
    double peakMiB = 0;
};

TRun ImportRun(const QString& path) {
    PeakMiB();
    QElapsedTimer t;
    t.start();
    THouseSet houses;
    TTableImporter importer(houses, QStringLiteral("house"), [&] { houses.OpenById(-1); });
    auto reader = TWorkbookReader::Open(path);
    importer.SetRows(reader->ReadRows(0));
    importer.BuildMapping();
    if (importer.ImportRows({}, false) != kRows)
        throw EOrbelError(QStringLiteral("not every row was imported"));
    return {double(t.nsecsElapsed()) / 1e6, PeakMiB()};
}

double ReadMs(const QString& path) {
    QElapsedTimer t;
    t.start();
    auto reader = TWorkbookReader::Open(path);
    const auto rows = reader->ReadRows(0);
    int row = 0;
    int count = 0;
    TWorkbookRow cells;
    while (rows->Next(&row, cells))
        ++count;
    if (count != kRows + 1)
        throw EOrbelError(QStringLiteral("not every row was read"));
    return double(t.nsecsElapsed()) / 1e6;
}

double ShellImportMs(const QString& db, const QString& csv) {
    QElapsedTimer t;
    t.start();
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {db, QStringLiteral(".import --csv --skip 1 %1 house").arg(csv)});
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        throw EOrbelError(QStringLiteral("sqlite3 .import failed: ") +
                          QString::fromUtf8(shell.readAllStandardError()));
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // ORBEL_BENCH_KEEP keeps the generated files for a closer look (a profiler).
    if (qEnvironmentVariableIsSet("ORBEL_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("files kept in %s\n", qPrintable(dir.path()));
    }
    const QString csv = dir.filePath(QStringLiteral("houses.csv"));
    const QString xlsx = dir.filePath(QStringLiteral("houses.xlsx"));
    try {
        WriteFiles(csv, xlsx);
        // Reads are short: the best of three of each, taken in turns, so that a
        // moment of load on the machine does not decide the ratio.
        double readCsv = 1e300;
        double readXlsx = 1e300;
        for (int round = 0; round < 3; ++round) {
            readCsv = std::min(readCsv, ReadMs(csv));
            readXlsx = std::min(readXlsx, ReadMs(xlsx));
        }
        NewDatabase(dir, QStringLiteral("xlsx.db"));
        const TRun xlsxRun = ImportRun(xlsx);
        const double fromXlsx = xlsxRun.ms;
        NewDatabase(dir, QStringLiteral("csv.db"));
        const TRun csvRun = ImportRun(csv);
        const double fromCsv = csvRun.ms;
        const QString shellDb = NewDatabase(dir, QStringLiteral("shell.db"));
        DbConnection().Close();
        const double shell = ShellImportMs(shellDb, csv);
        std::printf("rows                          %8d\n", kRows);
        std::printf("read .csv                     %8.0f ms\n", readCsv);
        std::printf("read .xlsx                    %8.0f ms\n", readXlsx);
        std::printf("import .xlsx                  %8.0f ms\n", fromXlsx);
        std::printf("import .csv                   %8.0f ms\n", fromCsv);
        std::printf("sqlite3 .import .csv          %8.0f ms\n", shell);
        std::printf("peak memory import .xlsx      %8.0f MiB\n", xlsxRun.peakMiB);
        std::printf("peak memory import .csv       %8.0f MiB\n", csvRun.peakMiB);
        std::printf("import .xlsx / sqlite3        %8.2f  (goal <= 3.00)\n", fromXlsx / shell);
        std::printf("import .csv / sqlite3         %8.2f  (goal <= 3.00)\n", fromCsv / shell);
        std::printf("read .xlsx / read .csv        %8.2f  (goal <= 2.00)\n", readXlsx / readCsv);
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}

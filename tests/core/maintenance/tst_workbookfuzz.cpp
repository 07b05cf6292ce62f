/*
 * Feeds the workbook reader five hundred damaged copies of real and generated workbooks. Each copy
 * must either read all its sheets or fail with an error naming the file, and must do so within one
 * second. The sources are every .xls in the test data folder, a small generated .xlsx and a short
 * CSV. A fixed seed brings back the same variants on every run. Each variant is written to its own
 * file with its source's extension, read, timed and removed.
 */
#include "WorkbookFixtures.h"

#include "core/app/Error.h"
#include "core/maintenance/WorkbookReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small .xlsx with shared strings, numbers, dates and booleans.
QByteArray SmallXlsx(const QString& path) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "房源");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    // Forty rows, each with digits stored as a string, a number, a date-formatted serial and an
    // alternating boolean. Damage can therefore land in shared strings, in styles or in any of
    // these cell kinds.
    for (int r = 0; r < 40; ++r) {
        worksheet_write_string(ws, lxw_row_t(r), 0, QByteArray::number(r * 7).constData(), nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 1, r * 1.5, nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 2, 45000 + r, date);
        worksheet_write_boolean(ws, lxw_row_t(r), 3, r % 2, nullptr);
    }
    workbook_close(wb);
    return FileBytes(path);
}

} // namespace

// Damaged variants of real workbooks: truncated, bytes flipped, a piece cut out
// of the middle. Each must end in a message naming the file or in a read, within
// a second, without a crash.
class TWorkbookFuzzTest : public QObject {
    Q_OBJECT

  private slots:
    void damagedVariants();

  private:
    QTemporaryDir m_dir;
};

void TWorkbookFuzzTest::damagedVariants() {
    QList<QPair<QString, QByteArray>> sources;
    const QDir data(QStringLiteral(ORBEL_TEST_WORKBOOKS));
    for (const QString& name : data.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name))
        sources << qMakePair(QStringLiteral(".xls"), FileBytes(data.filePath(name)));
    sources << qMakePair(QStringLiteral(".xlsx"),
                         SmallXlsx(m_dir.filePath(QStringLiteral("small.xlsx"))));
    sources << qMakePair(QStringLiteral(".csv"),
                         QStringLiteral("编号,备注\nA1,\"x,\"\"y\"\"\"\nA2,z\n").toUtf8());
    QRandomGenerator random(20240305);
    int messages = 0;
    int reads = 0;
    for (int i = 0; i < 500; ++i) {
        // Each round picks one source at random and damages a copy of its bytes.
        const auto& source = sources[int(random.bounded(int(sources.size())))];
        QByteArray bytes = source.second;
        const int size = int(bytes.size());
        // Mode 0 truncates to a random length below the original. Mode 1 overwrites one to twenty
        // random positions with random byte values. Mode 2 cuts a run out of the file.
        const int mode = int(random.bounded(3));
        if (mode == 0) {
            bytes.truncate(int(random.bounded(size)));
        } else if (mode == 1) {
            const int flips = 1 + int(random.bounded(20));
            for (int k = 0; k < flips; ++k)
                bytes[int(random.bounded(size))] = char(random.bounded(256));
        } else {
            const int at = int(random.bounded(size));
            // The run starts at `at`, is at most 600 bytes long and never goes past the end.
            // Because at is below size, size - at is at least 1 and the bound stays positive. For
            // example, size 1000 and at 950 removes 1 to 50 bytes.
            bytes.remove(at, 1 + int(random.bounded(qMax(1, qMin(600, size - at)))));
        }
        // The name keeps the source's extension, e.g. v17.xlsx, so each variant is still presented
        // as its kind of file.
        const QString path = m_dir.filePath(QStringLiteral("v%1%2").arg(i).arg(source.first));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QElapsedTimer timer;
        timer.start();
        try {
            auto reader = TWorkbookReader::Open(path);
            for (int s = 0; s < reader->SheetNames().size(); ++s)
                reader->ReadSheet(s);
            ++reads;
        } catch (const EOrbelError& e) {
            // A refusal counts only if its message names the damaged file.
            QVERIFY2(e.Message().contains(path), qPrintable(e.Message()));
            ++messages;
        }
        // The time covers both opening and reading every sheet, whichever way the attempt ends.
        QVERIFY2(timer.elapsed() < 1000,
                 qPrintable(QStringLiteral("%1: %2 ms").arg(path).arg(timer.elapsed())));
        QFile::remove(path);
    }
    qInfo("%d variants refused with a message, %d read", messages, reads);
    // At least one variant must be refused; otherwise the damage never reached the reader's
    // checks.
    QVERIFY(messages > 0);
}

QTEST_GUILESS_MAIN(TWorkbookFuzzTest)
#include "tst_workbookfuzz.moc"

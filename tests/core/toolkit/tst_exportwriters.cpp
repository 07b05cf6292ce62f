/*
 * Tests the exporters end to end: a data set or a counting source is written through
 * TExporter::Write, and the file is read back. Text, CSV and HTML output is compared byte for byte
 * with golden files or fixed bytes in GB18030 with CR LF line ends. Excel output is read back cell
 * by cell through TXlsxCells. Other tests cover empty sets, sort and filter, extension
 * replacement, cancels and write failures leaving no files, the code page writer and progress
 * calls.
 */
#include "XlsxCells.h"

#include "core/app/Error.h"
#include "core/data/DataSet.h"
#include "core/toolkit/DataSetExportSource.h"
#include "core/toolkit/EncodedFile.h"
#include "core/toolkit/ExportSource.h"
#include "core/toolkit/Exporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kFourByte = QString::fromUtf8("\xF0\xA0\x80\x80\xF0\x9F\x98\x80"); // 𠀀😀

// Values that trip naive writers: separators, quotes, line breaks, markup, a
// formula, characters outside GBK, empty texts and NULLs.
std::unique_ptr<TDataSet> AwkwardRows() {
    // Tests pick fields 0 to 3 by index; Room's values 3, NULL, 0 and -1 are what rowsAsShown
    // filters and sorts on.
    auto ds = std::make_unique<TDataSet>();
    ds->AddField(TFieldKind::WideString, QStringLiteral("Code"), 20, true, QStringLiteral("编号"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Note"), 50, true, QStringLiteral("备注"));
    ds->AddField(TFieldKind::Memo, QStringLiteral("LinkNote"), -1, false, QStringLiteral("说明"));
    ds->AddField(TFieldKind::Integer, QStringLiteral("Room"), -1, true, QStringLiteral("室,厅<&>"));
    ds->CreateDataSet();
    const QList<QVariantList> rows = {
        {QStringLiteral("A,1"), QStringLiteral("say \"hi\""), QStringLiteral("line1\r\nline2"), 3},
        {QStringLiteral("<b>"), QStringLiteral("a&b"), QStringLiteral("tab\there"), QVariant()},
        {QStringLiteral("=1+1"), kFourByte, QString(""), 0},
        {QVariant(), QStringLiteral("中文 二手房"), QStringLiteral("one\ntwo\rthree"), -1},
    };
    for (const QVariantList& row : rows) {
        ds->Append();
        for (int f = 0; f < row.size(); ++f)
            ds->Field(f)->SetValue(row[f]);
        ds->Post();
    }
    // Leaves the cursor on the first row after the appends.
    ds->First();
    return ds;
}

// A golden file kept beside this source.
QString GoldenFile(const QString& name) {
    const QDir folder(QStringLiteral(ORBEL_TEST_SOURCE_DIR));
    // The folder is fixed at build time, so golden files are found beside the source rather than
    // the build output.
    return folder.filePath(QStringLiteral("golden/") + name);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows made on demand, so a test can stop an export part way.
class TCountingSource : public TExportSource {
  public:
    explicit TCountingSource(int rows) : m_rows(rows) {}
    QStringList Captions() const override { return {QStringLiteral("编号")}; }
    qint64 RowCount() const override { return m_rows; }
    bool Next(QStringList& texts) override {
        if (m_done >= m_rows)
            return false;
        // Rows are numbered 1 to m_rows, and Next returns false once all have been given.
        texts = QStringList{QString::number(++m_done)};
        return true;
    }

  private:
    int m_rows;
    int m_done = 0;
};

QStringList FilesIn(const QString& dir) {
    // Hidden files are listed too, so a hidden leftover also fails the check.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TstExportWriters : public QObject {
    Q_OBJECT
  private slots:
    // Each text format byte for byte against its golden file (GB18030, CR LF).
    void goldenFiles_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("golden");
        QTest::newRow("text") << int(TExportFormat::Text) << "awkward.txt";
        QTest::newRow("csv") << int(TExportFormat::Csv) << "awkward.csv";
        QTest::newRow("html") << int(TExportFormat::Html) << "awkward.html";
    }
    void goldenFiles() {
        QFETCH(int, format);
        QFETCH(QString, golden);
        auto ds = AwkwardRows();
        QTemporaryDir dir;
        const QString path = dir.filePath(golden);
        TDataSetExportSource source(*ds, {0, 1, 2, 3});
        // Write returns the number of data rows written, here 4.
        QCOMPARE(TExporter::Write(source, TExportFormat(format), path), qint64(4));
        const QString expected = GoldenFile(golden);
        QVERIFY2(QFile::exists(expected), qPrintable(expected));
        const QByteArray written = ReadAll(path);
        // With this variable set, the golden file is first overwritten from this output, so the
        // comparison below then passes.
        if (qEnvironmentVariableIsSet("ORBEL_UPDATE_GOLDEN")) {
            QFile out(expected);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(written);
        }
        QCOMPARE(written, ReadAll(expected));
        // Nothing typed is lost on the way through the code page.
        QStringDecoder decoder("GB18030");
        // Decoding the bytes back must raise no error and must recover both the kFourByte text and
        // the Chinese text.
        const QString text = decoder(written);
        QVERIFY(!decoder.hasError());
        QVERIFY(text.contains(kFourByte));
        QVERIFY(text.contains(QStringLiteral("中文 二手房")));
    }

    // The workbook read back: every value as text in its cell, the formula-like
    // one included, titles in row 1, the title row frozen.
    void workbookHoldsTheTexts() {
        auto ds = AwkwardRows();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("awkward.xlsx"));
        TDataSetExportSource source(*ds, {0, 1, 2, 3});
        QCOMPARE(TExporter::Write(source, TExportFormat::Excel, path), qint64(4));
        const TXlsxCells cells = TXlsxCells::Read(path);
        // Five rows: the title row and four data rows.
        QCOMPARE(cells.rows.size(), 5);
        QCOMPARE(cells.rows[0], QStringList({"编号", "备注", "说明", "室,厅<&>"}));
        QCOMPARE(cells.rows[1], QStringList({"A,1", "say \"hi\"", "line1\r\nline2", "3"}));
        // The NULL Room in the last column produces no cell, so this row has three entries.
        QCOMPARE(cells.rows[2], QStringList({"<b>", "a&b", "tab\there"}));
        // The empty text becomes an empty cell between filled ones.
        QCOMPARE(cells.rows[3], QStringList({"=1+1", kFourByte, QString(), "0"}));
        QCOMPARE(cells.rows[4], QStringList({QString(), "中文 二手房", "one\ntwo\rthree", "-1"}));
        // The formula-like =1+1 is stored as text: there is no f element and no cell of type str.
        QVERIFY(!cells.hasFormula);
        QVERIFY(!cells.cellTypes.contains(QStringLiteral("str")));
        QCOMPARE(cells.frozenCell, QStringLiteral("A2"));
    }

    // Two fields of three rows as text: four lines, each ending in a tab.
    void twoFieldsOfThreeRows() {
        auto ds = AwkwardRows();
        // Deleting the last row leaves three.
        ds->Last();
        ds->Delete();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        // Fields are written in the order given: Room, then Code.
        TDataSetExportSource source(*ds, {3, 0});
        QCOMPARE(TExporter::Write(source, TExportFormat::Text, path), qint64(3));
        const QList<QByteArray> lines = ReadAll(path).split('\n');
        // Four lines (captions and three rows) each end in CR LF, so splitting on LF leaves an
        // empty fifth piece.
        QCOMPARE(lines.size(), 5); // the last line ends the file
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i < 4; ++i)
            QVERIFY2(lines[i].endsWith("\t\r"), lines[i].constData());
        // Every field, the last one included, is followed by a tab.
        QCOMPARE(lines[1], QByteArray("3\tA,1\t\r"));
    }

    // An empty data set: the caption line, or a table with only the title row.
    void emptyDataSet_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("expected");
        QStringEncoder gbk("GB18030");
        QTest::newRow("csv") << int(TExportFormat::Csv)
                             << QByteArray(gbk(QStringLiteral("编号,\"室,厅<&>\",\r\n")));
        // Captions are escaped for markup, and each is followed by &nbsp;.
        QTest::newRow("html")
            << int(TExportFormat::Html)
            << QByteArray(gbk(QStringLiteral(
                   "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                   "charset=gb18030\">\r\n<title></title>\r\n</"
                   "head>\r\n<body>\r\n<table>\r\n<tr>\r\n"
                   "<td nowrap>编号&nbsp;</td>\r\n<td nowrap>室,厅&lt;&amp;&gt;&nbsp;</td>\r\n"
                   "</tr>\r\n</table>\r\n</body>\r\n</html>\r\n")));
    }
    void emptyDataSet() {
        QFETCH(int, format);
        QFETCH(QByteArray, expected);
        auto ds = AwkwardRows();
        ds->DeleteAllRows();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty"));
        TDataSetExportSource source(*ds, {0, 3});
        // Zero rows are reported, and the captions are still written.
        QCOMPARE(TExporter::Write(source, TExportFormat(format), path), qint64(0));
        QCOMPARE(ReadAll(path), expected);
    }

    void emptyWorkbook() {
        auto ds = AwkwardRows();
        ds->DeleteAllRows();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty.xlsx"));
        TDataSetExportSource source(*ds, {0});
        TExporter::Write(source, TExportFormat::Excel, path);
        const TXlsxCells cells = TXlsxCells::Read(path);
        // Only the title row remains.
        QCOMPARE(cells.rows, QList<QStringList>{QStringList{"编号"}});
    }

    // The sorted and filtered rows are written, and the current row stays.
    void rowsAsShown() {
        auto ds = AwkwardRows();
        ds->SetSort(QStringLiteral("Room DESC"));
        // The filter keeps Room 3 and -1, since 0 and NULL fail it; sorted descending that gives
        // 3, then -1.
        ds->SetFilter(QStringLiteral("Room<0 or Room>0"));
        ds->SetFiltered(true);
        ds->SetCurrentRow(1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shown.csv"));
        TDataSetExportSource source(*ds, {3});
        QCOMPARE(TExporter::Write(source, TExportFormat::Csv, path), qint64(2));
        QCOMPARE(ReadAll(path).split('\n').mid(1, 2), QList<QByteArray>({"3,\r", "-1,\r"}));
        // Exporting leaves the data set's current row where it was.
        QCOMPARE(ds->CurrentRow(), 1);
    }

    void replacesTheExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("txt to csv") << "a.txt"
                                    << "csv"
                                    << "a.csv";
        QTest::newRow("no extension") << "/tmp/a"
                                      << "html"
                                      << "/tmp/a.html";
        // Only a dot in the file name counts, not one in a folder.
        QTest::newRow("dot in the folder") << "/tmp/v1.2/a"
                                           << "txt"
                                           << "/tmp/v1.2/a.txt";
        // Only the last dot starts the extension.
        QTest::newRow("two dots") << "房源.2026.txt"
                                  << "xlsx"
                                  << "房源.2026.xlsx";
        QTest::newRow("trailing dot") << "a."
                                      << "csv"
                                      << "a.csv";
    }
    void replacesTheExtension() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(WithExtension(name, extension), expected);
    }

    // A cancel or a failure leaves no partly written file, and a file that was
    // to be replaced keeps its content.
    void cancelLeavesNothing_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("existing");
        // Two rows per format: a new file, and an existing file that is to be replaced.
        for (const TExportFormatInfo& info : ExportFormats()) {
            QTest::addRow("%s new", qPrintable(info.word)) << int(info.format) << false;
            QTest::addRow("%s over a file", qPrintable(info.word)) << int(info.format) << true;
        }
    }
    void cancelLeavesNothing() {
        QFETCH(int, format);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.out"));
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        TCountingSource source(5000);
        qint64 seen = 0;
        QVERIFY_THROWS_EXCEPTION(EAbort, TExporter::Write(source, TExportFormat(format), path,
                                                          [&seen](qint64 done, qint64 total) {
                                                              seen = done;
                                                              // Returning false cancels; that happens once 1000
                                                              // rows are reported for the 5000-row source.
                                                              return total == 5000 && done < 1000;
                                                          }));
        // Progress was reported up to the cancel point, and the export stopped before the end.
        QVERIFY(seen >= 1000 && seen < 5000);
        // No new file is left, and an existing file keeps its content.
        QCOMPARE(FilesIn(dir.path()), existing ? QStringList{"rows.out"} : QStringList());
        if (existing)
            QCOMPARE(ReadAll(path), QByteArray("old"));
    }

    void unwritablePlace() {
        QTemporaryDir dir;
        // The missing subfolder makes the file impossible to create.
        const QString path = dir.filePath(QStringLiteral("missing/rows.csv"));
        TCountingSource source(3);
        try {
            TExporter::Write(source, TExportFormat::Csv, path);
            QFAIL("no error");
        } catch (const EAbort&) {
            QFAIL("silent abort");
        } catch (const EOrbelError& e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("无法写入文件")),
                     qPrintable(e.Message()));
        }
        // A failed write leaves nothing behind.
        QCOMPARE(FilesIn(dir.path()), QStringList());
    }

    // A text file holds what the code page makes of each line as a whole, whether
    // its characters are ASCII, Chinese, beyond the plane or stray surrogate
    // halves, and lines longer than the write buffer.
    void codePageAsTheCodec_data() {
        QTest::addColumn<QString>("line");
        // Lone surrogate halves, placed into lines as they are.
        const QChar high(0xD840), low(0xDC00);
        QTest::newRow("ascii") << QStringLiteral("FY000123,12,,\"a\"\t~\x7f");
        QTest::newRow("chinese") << QStringLiteral("东区,人民路12号，阳光花园·二期");
        QTest::newRow("beyond the plane")
            << (QStringLiteral("a") + kFourByte + QStringLiteral("中"));
        QTest::newRow("stray high half") << (QStringLiteral("a") + high + QStringLiteral("b"));
        QTest::newRow("stray low half") << (QStringLiteral("中") + low + QStringLiteral("b"));
        QTest::newRow("high half at the end") << (QStringLiteral("ab") + high);
        QTest::newRow("halves swapped") << (QString(low) + high + QStringLiteral("x"));
        QTest::newRow("edges of the plane")
            << QString::fromUtf16(u"\u0080\u00ff\u20ac\ue000\uf8ff\ufeff\ufffd\uffff");
        // 7 characters repeated 20000 times makes a 140000-character line.
        QTest::newRow("longer than the buffer") << QStringLiteral("房源FY,").repeated(20000);
    }
    void codePageAsTheCodec() {
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.txt"));
        {
            TEncodedFile file(path);
            file.WriteLine(line);
            file.Write(line);
            file.Close();
        }
        // Stateless means each conversion starts afresh, so one encoding serves both copies; the
        // file must equal the codec's output for the whole line.
        QStringEncoder codec(TEncodedFile::Encoding(), QStringConverter::Flag::Stateless);
        const QByteArray once = codec(line);
        // WriteLine adds CR LF, while Write adds nothing.
        QCOMPARE(ReadAll(path), once + "\r\n" + once);
    }

    void progressIsTold() {
        QTemporaryDir dir;
        TCountingSource source(1000);
        QList<qint64> calls;
        TExporter::Write(source, TExportFormat::Text, dir.filePath(QStringLiteral("p.txt")),
                         [&calls](qint64 done, qint64) {
                             calls << done;
                             return true;
                         });
        // Called every 256 rows, and once at the end with the full count.
        QCOMPARE(calls, (QList<qint64>{256, 512, 768, 1000}));
    }
};

QTEST_MAIN(TstExportWriters)
#include "tst_exportwriters.moc"

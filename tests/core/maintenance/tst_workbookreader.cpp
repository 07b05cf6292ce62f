/*
 * Checks how the workbook reader reads legacy .xls, .xlsx and CSV files, both as whole sheets and
 * row by row, and how it refuses files it cannot read. Genuine sample workbooks fix sheet names,
 * row counts and chosen cells. BIFF8 and BIFF5 workbooks built record by record with TBiffWriter
 * and wrapped by WriteCompoundFile cover the cell record kinds, a code page and the 1904 date
 * system. The .xlsx files come from libxlsxwriter and are then patched through libzip to hold
 * escapes, other writers' markup or damage. Whole-sheet rows count from the title row, while Cell
 * counts from the first data row.
 */
#include "WorkbookFixtures.h"

#include "core/app/Error.h"
#include "core/maintenance/CsvReader.h"
#include "core/maintenance/WorkbookReader.h"
#include "core/maintenance/WorkbookRowReader.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>
#include <zip.h>

namespace {

using TKind = TWorkbookCell::TKind;
using W = TBiffWriter;

QString TestData(const QString& name) {
    // Joins the name to the folder fixed at build time by ORBEL_TEST_WORKBOOKS.
    return QStringLiteral(ORBEL_TEST_WORKBOOKS "/") + name;
}

// The message a read gives, or an empty text when it succeeds.
QString ReadAll(const QString& path) {
    try {
        auto reader = TWorkbookReader::Open(path);
        for (int i = 0; i < reader->SheetNames().size(); ++i)
            reader->ReadSheet(i);
        return QString();
    } catch (const EOrbelError& e) {
        // Success returns an empty text, so an empty message is replaced by a marker. This way a
        // refusal can never pass for a success.
        return e.Message().isEmpty() ? QStringLiteral("(empty message)") : e.Message();
    }
}

// A BIFF8 workbook with every cell record the reader knows: a shared string
// split over a CONTINUE record with a change from 8-bit to 16-bit characters, a
// rich-text string, RK and MULRK numbers, dates by built-in and custom formats,
// formulas with cached text, flag, error and number, flags, errors and blanks,
// and a hidden second sheet.
QByteArray Biff8Workbook(bool date1904) {
    // The workbook globals. date1904 changes only the value of one record, and that is the only
    // difference between the two workbooks the tests build.
    auto globals = [&](const QList<int>& offsets) {
        W g;
        g.Record(0x0809, W::Bof(true, 0x0005));
        g.Record(0x0042, W::U16(1200));
        g.Record(0x0022, W::U16(date1904 ? 1 : 0));
        g.Record(0x041E, W::U16(164) + W::Unicode(QStringLiteral("yyyy\"年\"m\"月\"d\"日\""), 2));
        g.Record(0x041E, W::U16(165) + W::Unicode(QStringLiteral("0.00_);[Red](0.00)"), 2));
        // XF records are written in this order, so a cell's format index n picks the nth of 0, 14,
        // 164, 165 and 22. Index 3 is the red number format, which the test expects to stay a
        // number. Index 4 is format 22, under which 45000.75 is expected back as a date and time.
        for (int format : {0, 14, 164, 165, 22})
            g.Record(0x00E0, W::U16(0) + W::U16(quint16(format)) + QByteArray(16, 0));
        // Each sheet entry holds the offset of its sheet's first record. The byte after the offset
        // is 0 for the first sheet and 1 for the second, which the test expects to be hidden.
        g.Record(0x0085, W::U32(quint32(offsets.value(0))) + QByteArray(1, 0) + QByteArray(1, 0) +
                             W::Unicode(QStringLiteral("数据"), 1));
        g.Record(0x0085, W::U32(quint32(offsets.value(1))) + QByteArray(1, 1) + QByteArray(1, 0) +
                             W::Unicode(QStringLiteral("Hidden"), 1));
        // SST: "名称", "ABCDEFGHIJ" split after "ABCDE" (the rest 16-bit), then a
        // rich-text "粗体" with two formatting runs, the last one in the CONTINUE.
        QByteArray sst = W::U32(3) + W::U32(3) + W::Unicode(QStringLiteral("名称"), 2);
        // The count of 10 covers the whole string, so the reader must keep counting past the
        // record boundary. It resumes at the flag byte the next record starts with.
        sst += W::U16(10) + QByteArray(1, 0) + QByteArray("ABCDE");
        QByteArray more = QByteArray(1, 1) + W::Chars(QStringLiteral("FGHIJ"), true);
        more +=
            W::U16(2) + QByteArray(1, 0x09) + W::U16(2) + W::Chars(QStringLiteral("粗体"), true);
        // The formatting runs, eight bytes for the two runs.
        more += QByteArray(8, 0);
        g.Record(0x00FC, sst);
        g.Record(0x003C, more);
        g.Record(0x000A, QByteArray());
        return g.Bytes();
    };
    W s1;
    s1.Record(0x0809, W::Bof(true, 0x0010));
    // The first and third titles are shared strings 0 and 1; the middle title is written in the
    // cell itself. The expected column names follow that order.
    s1.Record(0x00FD, W::Cell(0, 0, 0) + W::U32(0));
    s1.Record(0x0204, W::Cell(0, 1, 0) + W::Unicode(QStringLiteral("价格"), 2));
    s1.Record(0x00FD, W::Cell(0, 2, 0) + W::U32(1));
    s1.Record(0x0203, W::Cell(1, 0, 0) + W::F64(3.5));
    // Each RK number sits above two flag bits. The test expects 120 from the first word and 1.23
    // from the second, which has both low bits set.
    s1.Record(0x027E, W::Cell(1, 1, 0) + W::U32((120u << 2) | 2u));
    s1.Record(0x027E, W::Cell(1, 2, 3) + W::U32((123u << 2) | 3u));
    // Three values, each with its own format index: 45000 under index 1 (format 14), 7 under index
    // 0, and 45001 under index 2 (format 164). The first and third are expected back as dates, the
    // middle one as a number.
    s1.Record(0x00BD, W::Cell(2, 0, 1) + W::U32((45000u << 2) | 2u) + W::U16(0) +
                          W::U32((7u << 2) | 2u) + W::U16(2) + W::U32((45001u << 2) | 2u) +
                          W::U16(2));
    // The same trailing fields follow the result of every formula record below.
    const QByteArray tail = W::U16(0) + W::U32(0) + W::U16(0);
    // The three results that are not numbers differ only in their leading bytes. The test expects
    // them back, in order, as the text of the string record that follows (合计), a true flag, and
    // #DIV/0!.
    s1.Record(0x0006, W::Cell(3, 0, 0) + QByteArray("\0\0\0\0\0\0\xFF\xFF", 8) + tail);
    s1.Record(0x0207, W::Unicode(QStringLiteral("合计"), 2));
    s1.Record(0x0006, W::Cell(3, 1, 0) + QByteArray("\x01\0\x01\0\0\0\xFF\xFF", 8) + tail);
    s1.Record(0x0006, W::Cell(3, 2, 0) + QByteArray("\x02\0\x07\0\0\0\xFF\xFF", 8) + tail);
    // Two number results: 42 under format 0, and 45000.75 under index 4. The second is expected as
    // 18:00 on 2023-03-15, since .75 of a day is 18 hours.
    s1.Record(0x0006, W::Cell(3, 3, 0) + W::F64(42) + tail);
    s1.Record(0x0006, W::Cell(3, 4, 4) + W::F64(45000.75) + tail);
    // Data row 3 holds a false flag, an error expected as #N/A, a single blank and a run of
    // blanks. None of the blanks may be taken as a value.
    s1.Record(0x0205, W::Cell(4, 0, 0) + QByteArray(1, 0) + QByteArray(1, 0));
    s1.Record(0x0205, W::Cell(4, 1, 0) + QByteArray(1, 0x2A) + QByteArray(1, 1));
    s1.Record(0x0201, W::Cell(4, 2, 0));
    s1.Record(0x00BE, W::Cell(4, 3, 0) + W::U16(0) + W::U16(4));
    // Sheet row 6 is written with nothing at sheet row 5. Data row 4 therefore stays empty, and
    // data row 5 gets shared string 2, the rich text.
    s1.Record(0x00FD, W::Cell(6, 1, 0) + W::U32(2));
    s1.Record(0x000A, QByteArray());
    W s2;
    s2.Record(0x0809, W::Bof(true, 0x0010));
    s2.Record(0x0204, W::Cell(0, 0, 0) + W::Unicode(QStringLiteral("secret"), 2));
    s2.Record(0x000A, QByteArray());
    // The offsets are 4-byte fields, so the globals have the same size whatever offsets they hold.
    // Measuring once with zeros gives where sheet one starts; sheet two starts after sheet one's
    // bytes.
    const int size = int(globals({0, 0}).size());
    return globals({size, size + s1.Size()}) + s1.Bytes() + s2.Bytes();
}

// A BIFF5 workbook in the GBK code page with the 1904 date system.
QByteArray Biff5GbkWorkbook() {
    QStringEncoder gbk("GBK");
    // Strings here are GBK bytes preceded by their byte count, one or two bytes wide. For example,
    // 物业名称 is four characters but eight GBK bytes, so its prefix is 8.
    auto text = [&](const QString& s, int lengthBytes) {
        const QByteArray b = gbk(s);
        return (lengthBytes == 1 ? QByteArray(1, char(b.size())) : W::U16(quint16(b.size()))) + b;
    };
    auto globals = [&](int offset) {
        W g;
        g.Record(0x0809, W::Bof(false, 0x0005));
        g.Record(0x0042, W::U16(936));
        g.Record(0x0022, W::U16(1));
        g.Record(0x041E, W::U16(164) + text(QStringLiteral("yyyy年m月d日"), 1));
        for (int format : {0, 164})
            g.Record(0x00E0, W::U16(0) + W::U16(quint16(format)) + QByteArray(12, 0));
        g.Record(0x0085,
                 W::U32(quint32(offset)) + QByteArray(2, 0) + text(QStringLiteral("房源表"), 1));
        g.Record(0x000A, QByteArray());
        return g.Bytes();
    };
    W s;
    s.Record(0x0809, W::Bof(false, 0x0010));
    s.Record(0x0204, W::Cell(0, 0, 0) + text(QStringLiteral("物业名称"), 2));
    s.Record(0x0204, W::Cell(0, 1, 0) + text(QStringLiteral("委托日期"), 2));
    s.Record(0x0204, W::Cell(1, 0, 0) + text(QStringLiteral("阳光花园"), 2));
    // Serial 0 under the custom date format. With the 1904 record set to 1, the test expects
    // 1904-01-01.
    s.Record(0x0203, W::Cell(1, 1, 1) + W::F64(0));
    // A formula with a text result, taken from the string record right after it (东区).
    s.Record(0x0006, W::Cell(1, 2, 0) + QByteArray("\0\0\0\0\0\0\xFF\xFF", 8) + W::U16(0) +
                         W::U32(0) + W::U16(0));
    s.Record(0x0207, text(QStringLiteral("东区"), 2));
    s.Record(0x000A, QByteArray());
    const int size = int(globals(0).size());
    return globals(size) + s.Bytes();
}

// Replaces one part of a zip package.
bool ReplaceZipPart(const QString& path, const char* name, const QByteArray& bytes) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &error);
    if (!z)
        return false;
    // The bytes are copied into malloc'd memory because the source is created with freep set:
    // libzip frees that buffer itself once the archive has been written.
    void* copy = malloc(size_t(bytes.size()));
    memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(bytes.size()), 1);
    const zip_int64_t index = zip_name_locate(z, name, 0);
    const bool ok = index >= 0 && zip_file_replace(z, zip_uint64_t(index), src, 0) == 0;
    // Changes reach the file only in zip_close, so its result counts along with the replace.
    return zip_close(z) == 0 && ok;
}

// Reads one part whole into memory, sized by the uncompressed length that zip_stat reports.
QByteArray ZipPart(const QString& path, const char* name) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    zip_stat_t st;
    zip_stat(z, name, 0, &st);
    QByteArray b(qsizetype(st.size), 0);
    zip_file_t* f = zip_fopen(z, name, 0);
    zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    zip_discard(z);
    return b;
}

// An .xlsx with every cell kind libxlsxwriter writes: shared or inline strings
// (constant memory mode), a rich string, numbers, dates by built-in and custom
// formats, booleans, formulas with cached results, blanks, a sparse far cell, a
// hidden sheet between two visible ones.
void WriteKindsXlsx(const QString& path, bool inlineStrings) {
    lxw_workbook_options options = {};
    // constant_memory makes libxlsxwriter write strings inline in the sheet part instead of into
    // the shared string part.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "类型");
    lxw_worksheet* hidden = workbook_add_worksheet(wb, "隐藏");
    lxw_worksheet* last = workbook_add_worksheet(wb, "Last");
    lxw_format* date = workbook_add_format(wb);
    // Built-in format 14 is a date. The custom format mixes quoted Chinese text with a time. The
    // money format's [Red] and digits must not be taken for a date.
    format_set_num_format_index(date, 14);
    lxw_format* custom = workbook_add_format(wb);
    format_set_num_format(custom, "yyyy\"年\"m\"月\"d\"日\" hh:mm");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00;[Red]-#,##0.00");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_write_string(ws, 0, 0, "文字", nullptr);
    worksheet_write_string(ws, 0, 1, "数字", nullptr);
    worksheet_write_string(ws, 1, 0, "O'Neil \"100%\"", nullptr);
    worksheet_write_number(ws, 1, 1, 1234.5, money);
    lxw_datetime d1 = {2024, 3, 5, 0, 0, 0};
    worksheet_write_datetime(ws, 2, 0, &d1, date);
    lxw_datetime d2 = {2024, 3, 5, 8, 30, 15};
    worksheet_write_datetime(ws, 2, 1, &d2, custom);
    worksheet_write_boolean(ws, 3, 0, 1, nullptr);
    worksheet_write_boolean(ws, 3, 1, 0, nullptr);
    worksheet_write_formula_num(ws, 4, 0, "=B2*2", nullptr, 2469);
    worksheet_write_formula_str(ws, 4, 1, "=A1&\"!\"", nullptr, "文字!");
    worksheet_write_blank(ws, 5, 0, bold);
    // The rich string is written in shared-string mode only, and the test checks it only in that
    // mode.
    if (!inlineStrings) {
        lxw_rich_string_tuple f1 = {bold, const_cast<char*>("粗")};
        lxw_rich_string_tuple f2 = {nullptr, const_cast<char*>("细")};
        lxw_rich_string_tuple* rich[] = {&f1, &f2, nullptr};
        worksheet_write_rich_string(ws, 5, 1, rich, nullptr);
    }
    // Sheet row 9, column 5, far from the other cells. It makes DataRowCount 9 and leaves sheet
    // rows 6 to 8 empty.
    worksheet_write_number(ws, 9, 5, -7, nullptr);
    worksheet_write_string(hidden, 0, 0, "h", nullptr);
    worksheet_hide(hidden);
    worksheet_write_string(last, 0, 0, "z", nullptr);
    workbook_close(wb);
}

} // namespace

class TWorkbookReaderTest : public QObject {
    Q_OBJECT

  private slots:
    void genuineSheets_data();
    void genuineSheets();
    void genuineCells_data();
    void genuineCells();
    void biff8Records();
    void biff5GbkAnd1904();
    void xlsxKinds_data();
    void xlsxKinds();
    void xlsx1904();
    void xlsxLargeSheet();
    void xlsxEscapes_data();
    void xlsxEscapes();
    void xlsxControlCharactersComeBack();
    void xlsxSheetLeftPartway();
    void xlsxSavedOverWhileOpen();
    void xlsxSheetDamagedMidway();
    void xlsxRowsOneAtATime();
    void xlsxSheetCut_data();
    void xlsxSheetCut();
    void csv_data();
    void csv();
    void csvRowsOneAtATime();
    void refused_data();
    void refused();
    void serialDates_data();
    void serialDates();
    void dateFormats_data();
    void dateFormats();
    void columnNames();

  private:
    QTemporaryDir m_dir;
};

void TWorkbookReaderTest::genuineSheets_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QList<int>>("rowCounts"); // rows per sheet, title row included
    const QStringList three = {"Sheet1", "Sheet2", "Sheet3"};
    QTest::newRow("Formate") << "Formate.xls" << QStringList{"Blätt1", "ÖÄÜ", "Blätt3", "Formate"}
                             << QList<int>{10, 3, 12, 3};
    QTest::newRow("corrupted_error")
        << "corrupted_error.xls"
        << QStringList{"Трубы ВГП", "Трубы эл.св", "Трубы профильные", "УГОЛОК", "ШВЕЛЛЕР",
                       "ЛИСТ",      "КВАДРАТ",     "КРУГ,АРМАТУРА",    "ПОЛОСА"}
        << QList<int>{17, 40, 71, 26, 14, 12, 7, 19, 10};
    // Only the first sheet of these samples holds cells; the other two count 0.
    QTest::newRow("formula_test_names") << "formula_test_names.xls" << three << QList<int>{8, 0, 0};
    QTest::newRow("formula_test_sjmachin")
        << "formula_test_sjmachin.xls" << three << QList<int>{8, 0, 0};
    QTest::newRow("invalid_formula") << "invalid_formula.xls" << three << QList<int>{1, 0, 0};
    QTest::newRow("issue20") << "issue20.xls" << three << QList<int>{12, 0, 0};
    QTest::newRow("namesdemo") << "namesdemo.xls"
                               << QStringList{"Sheet1", "Sheet2", "Sheet3", "Seamus O'Reilly"}
                               << QList<int>{12, 0, 27, 1};
    QTest::newRow("picture_in_cell")
        << "picture_in_cell.xls" << QStringList{"Sheet1"} << QList<int>{0};
    QTest::newRow("profiles") << "profiles.xls"
                              << QStringList{"PROFILEDEF", "AXISDEF", "TRAVERSALCHAINAGE",
                                             "AXISDATUMLEVELS", "PROFILELEVELS"}
                              << QList<int>{15, 15, 15, 15, 15};
    QTest::newRow("ragged") << "ragged.xls" << three << QList<int>{5, 0, 0};
    QTest::newRow("xf_class") << "xf_class.xls" << QStringList{"table1", "table2", "table3"}
                              << QList<int>{10, 4, 3};
}

void TWorkbookReaderTest::genuineSheets() {
    QFETCH(QString, file);
    QFETCH(QStringList, sheets);
    QFETCH(QList<int>, rowCounts);
    auto reader = TWorkbookReader::Open(TestData(file));
    QCOMPARE(reader->SheetNames(), sheets);
    for (int i = 0; i < sheets.size(); ++i) {
        // None of the sample sheets is hidden.
        QVERIFY(!reader->SheetHidden(i));
        // rows holds the title row too, matching the counts given in the data.
        QCOMPARE(int(reader->ReadSheet(i).rows.size()), rowCounts[i]);
    }
}

void TWorkbookReaderTest::genuineCells_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("row"); // in the sheet, from 0 (the title row)
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("kind"); // TWorkbookCell::TKind
    QTest::addColumn<QString>("text");
    const int text = int(TKind::Text), number = int(TKind::Number), date = int(TKind::Date),
              flag = int(TKind::Boolean), error = int(TKind::Error), empty = int(TKind::Empty);
    auto row = [](const char* name, const char* file, int sheet, int r, int c, int kind,
                  const QString& value) {
        QTest::newRow(name) << QString::fromUtf8(file) << sheet << r << c << kind << value;
    };
    // Rows in this table count from the title row. For row 0, genuineCells asks Cell for row -1,
    // which must give the title row itself.
    row("Formate umlaut", "Formate.xls", 0, 1, 0, text, "Äcker");
    row("Formate date", "Formate.xls", 0, 0, 1, date, "1907-07-03");
    row("Formate later date", "Formate.xls", 0, 1, 1, date, "2005-02-23");
    // A time without a date lands on 1899-12-30, day 0 of the 1900 system, as in the "time alone"
    // row of serialDates.
    row("Formate time", "Formate.xls", 0, 5, 1, date, "1899-12-30 17:47:13");
    row("Formate percent", "Formate.xls", 0, 6, 1, number, "0.974");
    row("Formate negative", "Formate.xls", 1, 0, 0, number, "-100");
    row("Formate merged", "Formate.xls", 1, 2, 2, text, "MERGED CELLS");
    row("Formate after a chart", "Formate.xls", 2, 7, 0, number, "800");
    row("cyrillic title", "corrupted_error.xls", 0, 3, 6, text, "Цена за тонну");
    row("cyrillic number", "corrupted_error.xls", 0, 4, 5, number, "1.21");
    row("names unary", "formula_test_names.xls", 0, 1, 1, number, "-7");
    row("names if", "formula_test_names.xls", 0, 5, 1, text, "b");
    row("names bool", "formula_test_names.xls", 0, 7, 1, flag, "TRUE");
    row("names arrow", "formula_test_names.xls", 0, 7, 0, text, "Binary operation → bool");
    row("sjmachin text", "formula_test_sjmachin.xls", 0, 1, 1, text, "МОСКВА Москва");
    row("sjmachin number", "formula_test_sjmachin.xls", 0, 2, 1, number, "0.142857142857143");
    row("sjmachin formula text", "formula_test_sjmachin.xls", 0, 3, 1, text, "ABCDEF");
    // A formula whose cached text is empty is expected as an empty cell, not as an empty text.
    row("sjmachin empty text", "formula_test_sjmachin.xls", 0, 4, 1, empty, "");
    row("sjmachin boolean", "formula_test_sjmachin.xls", 0, 5, 1, flag, "TRUE");
    // A cached error result keeps its error text, e.g. #DIV/0!.
    row("sjmachin error", "formula_test_sjmachin.xls", 0, 6, 1, error, "#DIV/0!");
    row("sjmachin non-latin formula", "formula_test_sjmachin.xls", 0, 7, 1, text, "МОСКВА Москва");
    row("invalid formula", "invalid_formula.xls", 0, 0, 0, error, "#REF!");
    row("issue20", "issue20.xls", 0, 4, 0, text, "asasa");
    row("namesdemo month", "namesdemo.xls", 2, 0, 7, text, "Jul");
    row("namesdemo number", "namesdemo.xls", 2, 5, 0, number, "4321");
    row("namesdemo quote sheet", "namesdemo.xls", 3, 0, 0, number, "42");
    row("profiles text", "profiles.xls", 0, 0, 0, text, "PROFIL");
    row("profiles number", "profiles.xls", 0, 1, 1, number, "100");
    row("profiles formula", "profiles.xls", 4, 1, 3, number, "265.13081");
    row("profiles umlaut", "profiles.xls", 4, 0, 1, text, "Quergefälle");
    row("ragged", "ragged.xls", 0, 4, 3, text, "l");
    row("ragged gap", "ragged.xls", 0, 4, 1, empty, "");
    row("xf_class", "xf_class.xls", 0, 4, 2, text, "BOTTOM");
    row("xf_class merged", "xf_class.xls", 1, 3, 2, text, "MERGED");
}

void TWorkbookReaderTest::genuineCells() {
    QFETCH(QString, file);
    QFETCH(int, sheet);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const TWorkbookSheet s = TWorkbookReader::Open(TestData(file))->ReadSheet(sheet);
    // Cell counts from the first data row, so the title-based row is lowered by one.
    const TWorkbookCell& cell = s.Cell(row - 1, column);
    QCOMPARE(int(cell.kind), kind);
    QCOMPARE(cell.ToText(), text);
}

void TWorkbookReaderTest::biff8Records() {
    const QString path = m_dir.filePath(QStringLiteral("records.xls"));
    QVERIFY(WriteCompoundFile(path, Biff8Workbook(false)));
    auto reader = TWorkbookReader::Open(path);
    QCOMPARE(reader->SheetNames(), QStringList({QStringLiteral("数据"), QStringLiteral("Hidden")}));
    QVERIFY(!reader->SheetHidden(0));
    QVERIFY(reader->SheetHidden(1));
    const TWorkbookSheet s = reader->ReadSheet(0);
    QCOMPARE(s.ColumnNames(), QStringList({QStringLiteral("名称"), QStringLiteral("价格"),
                                           QStringLiteral("ABCDEFGHIJ")}));
    // Data row 0: 3.5 stored as a full double, 120 from the plain RK word, and 1.23 from the
    // scaled one.
    QCOMPARE(s.Cell(0, 0).number, 3.5);
    QCOMPARE(s.Cell(0, 1).number, 120.0);
    QCOMPARE(s.Cell(0, 2).kind, TKind::Number); // "0.00_);[Red](0.00)" is no date
    QCOMPARE(s.Cell(0, 2).number, 1.23);
    QCOMPARE(s.Cell(1, 0).kind, TKind::Date);
    // 45000 under format 14 is 2023-03-15 in the 1900 system.
    QCOMPARE(s.Cell(1, 0).date, QDateTime(QDate(2023, 3, 15), QTime(0, 0)));
    QCOMPARE(s.Cell(1, 1).kind, TKind::Number);
    QCOMPARE(s.Cell(1, 1).number, 7.0);
    QCOMPARE(s.Cell(1, 2).date, QDateTime(QDate(2023, 3, 16), QTime(0, 0)));
    QCOMPARE(s.Cell(2, 0).text, QStringLiteral("合计"));
    QCOMPARE(s.Cell(2, 1).kind, TKind::Boolean);
    QVERIFY(s.Cell(2, 1).flag);
    QCOMPARE(s.Cell(2, 2).kind, TKind::Error);
    QCOMPARE(s.Cell(2, 2).text, QStringLiteral("#DIV/0!"));
    QCOMPARE(s.Cell(2, 3).number, 42.0);
    // 45000.75 under format 22 keeps its fraction as the time of day.
    QCOMPARE(s.Cell(2, 4).date, QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    QCOMPARE(s.Cell(3, 0).kind, TKind::Boolean);
    QVERIFY(!s.Cell(3, 0).flag);
    // The #N/A error comes back as its text.
    QCOMPARE(s.Cell(3, 1).text, QStringLiteral("#N/A"));
    QVERIFY(s.Cell(3, 2).IsEmpty());
    QVERIFY(s.Cell(3, 4).IsEmpty());
    QVERIFY(s.Cell(4, 1).IsEmpty()); // the row the file leaves out
    QCOMPARE(s.Cell(5, 1).text, QStringLiteral("粗体"));
    // A sheet can be picked by name as well as by index, and a hidden sheet is still read.
    QCOMPARE(reader->ReadSheet(QStringLiteral("Hidden")).ColumnNames().value(0),
             QStringLiteral("secret"));
}

void TWorkbookReaderTest::biff5GbkAnd1904() {
    const QString path = m_dir.filePath(QStringLiteral("gbk.xls"));
    QVERIFY(WriteCompoundFile(path, Biff5GbkWorkbook(), "Book"));
    auto reader = TWorkbookReader::Open(path);
    QCOMPARE(reader->SheetNames(), QStringList{QStringLiteral("房源表")});
    const TWorkbookSheet s = reader->ReadSheet(0);
    QCOMPARE(s.ColumnNames(),
             QStringList({QStringLiteral("物业名称"), QStringLiteral("委托日期")}));
    QCOMPARE(s.Cell(0, 0).text, QStringLiteral("阳光花园"));
    QCOMPARE(s.Cell(0, 1).kind, TKind::Date);
    // Serial 0 in the 1904 system is its origin, 1904-01-01.
    QCOMPARE(s.Cell(0, 1).date, QDateTime(QDate(1904, 1, 1), QTime(0, 0)));
    QCOMPARE(s.Cell(0, 2).text, QStringLiteral("东区"));

    const QString biff8 = m_dir.filePath(QStringLiteral("d1904.xls"));
    QVERIFY(WriteCompoundFile(biff8, Biff8Workbook(true)));
    // The same serial 45000 in the 1904 system lands 1462 days after biff8Records' 2023-03-15, on
    // 2027-03-16.
    QCOMPARE(TWorkbookReader::Open(biff8)->ReadSheet(0).Cell(1, 0).date,
             QDateTime(QDate(2027, 3, 16), QTime(0, 0)));
}

void TWorkbookReaderTest::xlsxKinds_data() {
    QTest::addColumn<bool>("inlineStrings");
    QTest::newRow("shared strings") << false;
    QTest::newRow("inline strings") << true;
}

void TWorkbookReaderTest::xlsxKinds() {
    QFETCH(bool, inlineStrings);
    // The name carries 0 or 1, so the two data rows write separate files.
    const QString path = m_dir.filePath(QStringLiteral("kinds%1.xlsx").arg(inlineStrings));
    WriteKindsXlsx(path, inlineStrings);
    auto reader = TWorkbookReader::Open(path);
    QCOMPARE(reader->SheetNames(),
             QStringList({QStringLiteral("类型"), QStringLiteral("隐藏"), QStringLiteral("Last")}));
    QVERIFY(!reader->SheetHidden(0));
    QVERIFY(reader->SheetHidden(1));
    QVERIFY(!reader->SheetHidden(2));
    const TWorkbookSheet s = reader->ReadSheet(0);
    QCOMPARE(s.ColumnNames(), QStringList({QStringLiteral("文字"), QStringLiteral("数字")}));
    // Quotes, apostrophe and percent sign come back exactly as written, whether the string was
    // shared or inline.
    QCOMPARE(s.Cell(0, 0).text, QStringLiteral("O'Neil \"100%\""));
    QCOMPARE(s.Cell(0, 1).kind, TKind::Number);
    QCOMPARE(s.Cell(0, 1).number, 1234.5);
    QCOMPARE(s.Cell(1, 0).kind, TKind::Date);
    QCOMPARE(s.Cell(1, 0).date, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // The custom format with quoted Chinese text still counts as a date, and the time of day
    // survives.
    QCOMPARE(s.Cell(1, 1).date, QDateTime(QDate(2024, 3, 5), QTime(8, 30, 15)));
    QCOMPARE(s.Cell(2, 0).kind, TKind::Boolean);
    QVERIFY(s.Cell(2, 0).flag);
    QVERIFY(!s.Cell(2, 1).flag);
    QCOMPARE(s.Cell(3, 0).number, 2469.0);
    // The formula's cached text result is read, not the formula.
    QCOMPARE(s.Cell(3, 1).text, QStringLiteral("文字!"));
    QVERIFY(s.Cell(4, 0).IsEmpty());
    if (!inlineStrings)
        QCOMPARE(s.Cell(4, 1).text, QStringLiteral("粗细"));
    // Nine data rows: sheet rows 1 to 9, the last being the far cell's row.
    QCOMPARE(s.DataRowCount(), 9);
    // A cell inside the sheet's range that was never written reads as empty.
    QVERIFY(s.Cell(7, 5).IsEmpty());
    QCOMPARE(s.Cell(8, 5).number, -7.0);
    QCOMPARE(reader->ReadSheet(2).ColumnNames().value(0), QStringLiteral("z"));
}

void TWorkbookReaderTest::xlsx1904() {
    const QString path = m_dir.filePath(QStringLiteral("d1904.xlsx"));
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    worksheet_write_string(ws, 0, 0, "日期", nullptr);
    worksheet_write_number(ws, 1, 0, 0, date);
    worksheet_write_number(ws, 2, 0, 45000, date);
    workbook_close(wb);
    // libxlsxwriter is not asked for the 1904 system here, so the flag is added by rewriting
    // workbook.xml inside the package.
    QByteArray xml = ZipPart(path, "xl/workbook.xml");
    QVERIFY(xml.contains("<workbookPr"));
    xml.replace("<workbookPr", "<workbookPr date1904=\"1\"");
    QVERIFY(ReplaceZipPart(path, "xl/workbook.xml", xml));
    const TWorkbookSheet s = TWorkbookReader::Open(path)->ReadSheet(0);
    QCOMPARE(s.Cell(0, 0).date, QDateTime(QDate(1904, 1, 1), QTime(0, 0)));
    // Serial 45000 moves from 2023-03-15 to 2027-03-16, 1462 days later.
    QCOMPARE(s.Cell(1, 0).date, QDateTime(QDate(2027, 3, 16), QTime(0, 0)));
}

// A title row and `rows` rows of a text (the row's number plus `suffix`) and a
// number (a quarter of the row's number).
void WriteLargeXlsx(const QString& path, int rows, const char* suffix = "") {
    lxw_workbook_options options = {};
    // Strings are written inline, so every row's text lives in the sheet part itself and that part
    // grows with the row count.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "编号", nullptr);
    worksheet_write_string(ws, 0, 1, "建筑面积", nullptr);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray text = QByteArray::number(r) + suffix;
        worksheet_write_string(ws, lxw_row_t(r), 0, text.constData(), nullptr);
        // Row r holds r/4, so row 100000 holds 25000 and row 2 holds 0.5.
        worksheet_write_number(ws, lxw_row_t(r), 1, r / 4.0, nullptr);
    }
    workbook_close(wb);
}

// The rows a row reader hands out, up to `most`, as "text|number" lines.
QStringList RowsOf(TWorkbookRowReader& rows, int most) {
    QStringList lines;
    int row = 0;
    TWorkbookRow cells;
    // Next fills in the row number and the cells and returns false at the end. The size check
    // comes first, so no row beyond `most` is ever pulled.
    while (lines.size() < most && rows.Next(&row, cells)) {
        QStringList values;
        for (const TWorkbookCell& c : cells)
            values << c.ToText();
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

void TWorkbookReaderTest::xlsxLargeSheet() {
    const QString path = m_dir.filePath(QStringLiteral("large.xlsx"));
    WriteLargeXlsx(path, 100000);
    const TWorkbookSheet s = TWorkbookReader::Open(path)->ReadSheet(0);
    // 100000 data rows, the title not counted.
    QCOMPARE(s.DataRowCount(), 100000);
    QCOMPARE(s.Cell(0, 0).text, QStringLiteral("1"));
    // Data row 99999 is sheet row 100000.
    QCOMPARE(s.Cell(99999, 0).text, QStringLiteral("100000"));
    QCOMPARE(s.Cell(99999, 1).number, 25000.0);
}

// A sheet as other writers store it: a namespace prefix, rows without numbers,
// a cell whose reference names the next row, escaped and rich inline text with
// a phonetic guide, self-closing and empty cells, rows left out.
void TWorkbookReaderTest::xlsxEscapes_data() {
    QTest::addColumn<QByteArray>("stored"); // the text as the XML holds it
    QTest::addColumn<QString>("expected");
    QTest::newRow("carriage return") << QByteArray("a_x000D_b") << QStringLiteral("a\rb");
    QTest::newRow("lower-case digits") << QByteArray("_x000d_") << QStringLiteral("\r");
    QTest::newRow("tab, two in a row")
        << QByteArray("x_x0009__x0001_y") << QStringLiteral("x\t\u0001y");
    // _x005F_ escapes the underscore itself, so what follows it is kept as literal text rather
    // than unescaped again.
    QTest::newRow("escaped underscore") << QByteArray("_x005F_x000D_") << QStringLiteral("_x000D_");
    QTest::newRow("not hex") << QByteArray("_x00G1_") << QStringLiteral("_x00G1_");
    QTest::newRow("cut at the end") << QByteArray("end_x12") << QStringLiteral("end_x12");
    QTest::newRow("no closing underscore") << QByteArray("_x0041x") << QStringLiteral("_x0041x");
    // The first _x does not complete an escape and stays. The scan goes on to find _x0041_, which
    // is A.
    QTest::newRow("escape after a false start") << QByteArray("_x_x0041_") << QStringLiteral("_xA");
    // Two escapes holding UTF-16 halves combine into one character.
    QTest::newRow("surrogate pair") << QByteArray("_xD83D__xDE00_") << QStringLiteral("😀");
    // An underscore outside the escape pattern is ordinary text.
    QTest::newRow("plain Chinese") << QByteArray("普通_文字") << QStringLiteral("普通_文字");
}

// Characters written as _xHHHH_ come back as themselves, in shared strings and
// in inline strings alike; what only looks like an escape stays as it is.
void TWorkbookReaderTest::xlsxEscapes() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    for (const bool inlineStrings : {true, false}) {
        const QString path = m_dir.filePath(QStringLiteral("escapes%1.xlsx").arg(inlineStrings));
        lxw_workbook_options options = {};
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        // A placeholder is written and later swapped for the raw stored bytes, so the XML holds
        // exactly what the test row gives, untouched by the writer's own escaping.
        worksheet_write_string(workbook_add_worksheet(wb, nullptr), 0, 0, "PLACEHOLDER", nullptr);
        workbook_close(wb);
        // Inline strings live in the sheet part, shared ones in the shared string part.
        const char* part = inlineStrings ? "xl/worksheets/sheet1.xml" : "xl/sharedStrings.xml";
        QByteArray xml = ZipPart(path, part);
        QVERIFY(xml.contains("PLACEHOLDER"));
        QVERIFY(ReplaceZipPart(path, part, xml.replace("PLACEHOLDER", stored)));
        auto reader = TWorkbookReader::Open(path);
        const auto rows = reader->ReadRows(0);
        // Only the first row is read; it holds the one cell.
        QCOMPARE(RowsOf(*rows, 1), QStringList(expected));
    }
}

// What a workbook writer stores for control characters (this program's own
// export among them) is read back as the text that was written.
void TWorkbookReaderTest::xlsxControlCharactersComeBack() {
    const QByteArray text = "第一行\r\n第二行\x01\x1F末";
    for (const bool inlineStrings : {true, false}) {
        const QString path = m_dir.filePath(QStringLiteral("control%1.xlsx").arg(inlineStrings));
        lxw_workbook_options options = {};
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        worksheet_write_string(workbook_add_worksheet(wb, nullptr), 0, 0, text.constData(),
                               nullptr);
        workbook_close(wb);
        // Confirms the writer stored the carriage return escaped, so the read back has to unescape
        // it.
        QVERIFY(ZipPart(path, inlineStrings ? "xl/worksheets/sheet1.xml" : "xl/sharedStrings.xml")
                    .contains("_x000D_"));
        auto reader = TWorkbookReader::Open(path);
        const auto rows = reader->ReadRows(0);
        QCOMPARE(RowsOf(*rows, 1), QStringList(QString::fromUtf8(text)));
    }
}

// The sheet is unpacked ahead of the reader; a reader dropped after a few rows
// (the wizard's preview) must end at once, and a second reader of the same
// workbook starts again from the first row.
void TWorkbookReaderTest::xlsxSheetLeftPartway() {
    const QString path = m_dir.filePath(QStringLiteral("partway.xlsx"));
    WriteLargeXlsx(path, 60000);
    auto reader = TWorkbookReader::Open(path);
    for (int round = 0; round < 3; ++round) {
        // Each round opens a fresh row reader, which must start at the title row again.
        const auto rows = reader->ReadRows(0);
        const QStringList first = RowsOf(*rows, 3);
        QCOMPARE(first, QStringList({QStringLiteral("编号|建筑面积"), QStringLiteral("1|0.25"),
                                     QStringLiteral("2|0.5")}));
        // Below 1.0 because most of the 60000 rows are still untaken when this reader is dropped
        // at the end of the round.
        QVERIFY(rows->Done() < 1.0);
    }
    // Going out of scope unread must also end without waiting for the whole sheet.
    const auto never = reader->ReadRows(0); // dropped before its first row
}

// A spreadsheet program saving over the file while the wizard has it open: the
// rows still come from the workbook that was opened, whose shared strings and
// styles the reader holds.
void TWorkbookReaderTest::xlsxSavedOverWhileOpen() {
    const QString path = m_dir.filePath(QStringLiteral("saved.xlsx"));
    const QString other = m_dir.filePath(QStringLiteral("saved-new.xlsx"));
    WriteLargeXlsx(path, 20, "-old");
    WriteLargeXlsx(other, 30, "-new");
    auto reader = TWorkbookReader::Open(path);
    // The old file is removed and the new one put in its place before any row is read.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(other, path));
    const auto rows = reader->ReadRows(0);
    const QStringList lines = RowsOf(*rows, 100);
    // The title plus the 20 old rows, not 30 new ones. The last row holds 20-old and 20/4 = 5.
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.last(), QStringLiteral("20-old|5"));
}

// Bytes damaged in the middle of a large sheet's packed data: the rows before
// the damage come first, then the read stops with a message naming the file,
// never a read that ends early and quietly.
void TWorkbookReaderTest::xlsxSheetDamagedMidway() {
    const QString path = m_dir.filePath(QStringLiteral("midway.xlsx"));
    WriteLargeXlsx(path, 100000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The part's name in its local header. The next local header signature after it marks where
    // the sheet's packed data ends.
    const qsizetype start = bytes.indexOf("xl/worksheets/sheet1.xml");
    const qsizetype end = bytes.indexOf(QByteArray("PK\x03\x04", 4), start);
    // More than 100000 bytes of packed sheet data, so the 64 damaged bytes at the middle lie far
    // from both ends.
    QVERIFY(start > 0 && end > start + 100000);
    const qsizetype middle = (start + end) / 2;
    // XOR with a fixed value changes every one of the 64 bytes.
    for (qsizetype i = middle; i < middle + 64; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    auto reader = TWorkbookReader::Open(path);
    const auto rows = reader->ReadRows(0);
    int read = 0;
    try {
        int row = 0;
        TWorkbookRow cells;
        while (rows->Next(&row, cells))
            ++read;
        QFAIL("read to the end");
    } catch (const EOrbelError& e) {
        QVERIFY2(e.Message().contains(path) && e.Message().contains(QStringLiteral("已损坏")),
                 qPrintable(e.Message()));
    }
    // More than 1000 rows arrived before the error, yet fewer than the title plus 100000 data
    // rows.
    QVERIFY2(read > 1000 && read < 100001, qPrintable(QString::number(read)));
}

void TWorkbookReaderTest::xlsxRowsOneAtATime() {
    const QString path = m_dir.filePath(QStringLiteral("prefixed.xlsx"));
    // Only the package around the sheet is used; the sheet part is replaced by the hand-written
    // XML below.
    WriteKindsXlsx(path, true);
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<x:sheetData>"
        "<x:row><x:c t=\"inlineStr\"><x:is><x:t>a&amp;b &lt;1&gt;</x:t></x:is></x:c>"
        "<x:c><x:v>2</x:v></x:c></x:row>"
        "<x:row><x:c r=\"B2\" s=\"0\"/><x:c r=\"C2\"><x:v>3</x:v></x:c>"
        "<x:c r=\"A3\" t=\"inlineStr\"><x:is><x:r><x:t>上</x:t></x:r>"
        "<x:rPh><x:t>shang</x:t></x:rPh><x:r><x:t xml:space=\"preserve\"> 下</x:t></x:r>"
        "</x:is></x:c></x:row>"
        "<x:row r=\"4\"><x:c r=\"A4\" t=\"str\"><x:v></x:v></x:c></x:row>"
        "<x:row r=\"6\"><x:c r=\"B6\" t=\"b\"><x:v>1</x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>";
    QVERIFY(ReplaceZipPart(path, "xl/worksheets/sheet1.xml", xml));
    auto reader = TWorkbookReader::Open(path);
    const auto rows = reader->ReadRows(0);
    QList<int> numbers;
    QStringList texts;
    int row = 0;
    TWorkbookRow cells;
    while (rows->Next(&row, cells)) {
        numbers << row;
        QStringList values;
        for (const TWorkbookCell& c : cells)
            values << c.ToText();
        texts << values.join(QLatin1Char('|'));
    }
    // 0 and 1 are the two rows without numbers, 2 is the cell that names A3, and 5 is r="6". Row 3
    // (r="4") holds only an empty text and is not handed out.
    QCOMPARE(numbers, QList<int>({0, 1, 2, 5}));
    // B2 is self-closing and empty, so the second row reads as two empty fields and then 3. The
    // phonetic guide "shang" is left out of the rich text.
    QCOMPARE(texts, QStringList({QStringLiteral("a&b <1>|2"), QStringLiteral("||3"),
                                 QStringLiteral("上 下"), QStringLiteral("|TRUE")}));
    QCOMPARE(rows->Done(), 1.0);
    const TWorkbookSheet s = reader->ReadSheet(0);
    // The whole-sheet read keeps six rows, sheet rows 0 to 5, with row 3 present but holding no
    // cells. Cell(0, 2) is sheet row 1, column C.
    QCOMPARE(int(s.rows.size()), 6);
    QCOMPARE(s.Cell(0, 2).number, 3.0);
    QVERIFY(s.rows[3].empty());
}

void TWorkbookReaderTest::xlsxSheetCut_data() {
    QTest::addColumn<int>("keep"); // bytes of the sheet's XML kept
    // A negative value chops that many bytes off the trimmed XML. 60 cuts into the last cells, and
    // 5 turns the closing root tag into "</works". 0 stores an empty part.
    QTest::newRow("inside a cell") << -60;
    QTest::newRow("before the root closes") << -5;
    QTest::newRow("nothing") << 0;
}

// A sheet whose XML ends early in an otherwise sound package: a message naming
// the file, never a read that stops quietly.
void TWorkbookReaderTest::xlsxSheetCut() {
    QFETCH(int, keep);
    // -keep names the files cut60, cut5 and cut0.
    const QString path = m_dir.filePath(QStringLiteral("cut%1.xlsx").arg(-keep));
    WriteKindsXlsx(path, true);
    const QByteArray xml = ZipPart(path, "xl/worksheets/sheet1.xml");
    QVERIFY(xml.trimmed().endsWith("</worksheet>"));
    QVERIFY(ReplaceZipPart(path, "xl/worksheets/sheet1.xml",
                           keep == 0 ? QByteArray() : xml.trimmed().chopped(-keep)));
    auto reader = TWorkbookReader::Open(path);
    try {
        reader->ReadSheet(0);
        QFAIL("read");
    } catch (const EOrbelError& e) {
        QVERIFY2(e.Message().contains(path) && e.Message().contains(QStringLiteral("已损坏")),
                 qPrintable(e.Message()));
    }
}

void TWorkbookReaderTest::csv_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral(
        "物业名称,售价\r\n\"阳光, 花园\",\"说\"\"好\"\"\"\n多行,\"第一行\n第二行\"\n");
    QStringEncoder gbk("GBK");
    // The same text in four encodings. The reader must recognise each one, with or without a byte
    // order mark.
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("gbk") << QByteArray(gbk(text));
    QStringEncoder utf16(QStringConverter::Utf16LE);
    QTest::newRow("utf-16 bom") << QByteArray("\xFF\xFE") + QByteArray(utf16(text));
}

void TWorkbookReaderTest::csv() {
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(QStringLiteral("房源.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    auto reader = TWorkbookReader::Open(path);
    // A CSV has one sheet, named after the file without its extension.
    QCOMPARE(reader->SheetNames(), QStringList{QStringLiteral("房源")});
    const TWorkbookSheet s = reader->ReadSheet(0);
    QCOMPARE(s.ColumnNames(), QStringList({QStringLiteral("物业名称"), QStringLiteral("售价")}));
    // Two data rows: the quoted line break does not start a new row.
    QCOMPARE(s.DataRowCount(), 2);
    QCOMPARE(s.Cell(0, 0).text, QStringLiteral("阳光, 花园"));
    QCOMPARE(s.Cell(0, 1).text, QStringLiteral("说\"好\""));
    QCOMPARE(s.Cell(1, 1).text, QStringLiteral("第一行\n第二行"));
}

// Every line is a row, numbered in order, empty lines and a last line without
// a break included; a quoted field spans lines.
void TWorkbookReaderTest::csvRowsOneAtATime() {
    const QString path = m_dir.filePath(QStringLiteral("lines.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Tab-separated lines: two fields, an empty line, a quoted field with a line break plus a
    // quoted empty field, a lone tab, and a last line with no break.
    f.write("a\tb\r\n\r\n\"x\ny\"\t\"\"\n\t\n1\t2");
    f.close();
    auto reader = TWorkbookReader::Open(path);
    const auto rows = reader->ReadRows(0);
    QList<int> numbers;
    QList<int> sizes;
    int row = 0;
    TWorkbookRow cells;
    while (rows->Next(&row, cells)) {
        numbers << row;
        sizes << int(cells.size());
        if (row == 2) {
            QCOMPARE(cells[0].text, QStringLiteral("x\ny"));
            QCOMPARE(cells[1].kind, TKind::Text); // a quoted empty field is a value
        }
    }
    QCOMPARE(numbers, QList<int>({0, 1, 2, 3, 4}));
    // The empty line and the lone tab both give no cells, while the quoted empty field counts as a
    // cell.
    QCOMPARE(sizes, QList<int>({2, 0, 2, 0, 2}));
    // Asking again after the end still gives false.
    QVERIFY(!rows->Next(&row, cells));
}

void TWorkbookReaderTest::refused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // a part of the message
    QTest::newRow("excel 4") << TestData(QStringLiteral("biff4_no_format_no_window2.xls"))
                             << QStringLiteral("Excel 4.0");
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("none.xls"))
                             << QStringLiteral("不存在");
    QFile text(m_dir.filePath(QStringLiteral("text.xls")));
    text.open(QIODevice::WriteOnly);
    text.write("just some text, not a workbook\n");
    text.close();
    QTest::newRow("text named .xls") << text.fileName() << QStringLiteral("不是 Excel 工作簿");
    QFile empty(m_dir.filePath(QStringLiteral("empty.xlsx")));
    empty.open(QIODevice::WriteOnly);
    empty.close();
    // An empty file is refused as not being a workbook at all.
    QTest::newRow("empty file") << empty.fileName() << QStringLiteral("不是 Excel 工作簿");
    QFile zip(m_dir.filePath(QStringLiteral("cut.xlsx")));
    zip.open(QIODevice::WriteOnly);
    // Starts like a zip entry, then 200 bytes of filler, so the file is taken for a package and
    // found damaged.
    zip.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
    zip.close();
    QTest::newRow("cut zip") << zip.fileName() << QStringLiteral("已损坏");
    W pass;
    pass.Record(0x0809, W::Bof(true, 0x0005));
    // A workbook stream with a single record between start and end, which the test expects to be
    // refused as password-protected.
    pass.Record(0x002F, QByteArray(54, 0));
    pass.Record(0x000A, QByteArray());
    const QString locked = m_dir.filePath(QStringLiteral("locked.xls"));
    WriteCompoundFile(locked, pass.Bytes());
    QTest::newRow("password xls") << locked << QStringLiteral("密码");
    const QString encrypted = m_dir.filePath(QStringLiteral("locked.xlsx"));
    // A compound file holding only a stream named EncryptedPackage must be refused for its
    // password, not as damaged.
    WriteCompoundFile(encrypted, QByteArray(100, 1), "EncryptedPackage");
    QTest::newRow("password xlsx") << encrypted << QStringLiteral("密码");
    const QString noBook = m_dir.filePath(QStringLiteral("nobook.xls"));
    // A compound file with no workbook stream is refused as damaged.
    WriteCompoundFile(noBook, QByteArray(100, 1), "Other");
    QTest::newRow("compound file without workbook") << noBook << QStringLiteral("已损坏");
    QByteArray cut = Biff8Workbook(false);
    // Chopping 30 bytes cuts into the records of the last sheet.
    cut.chop(30);
    const QString truncated = m_dir.filePath(QStringLiteral("truncated.xls"));
    WriteCompoundFile(truncated, cut);
    QTest::newRow("truncated records") << truncated << QStringLiteral("已损坏");
}

void TWorkbookReaderTest::refused() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QString message = ReadAll(path);
    // Besides the expected words, every refusal names the path it was given.
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(message.contains(path), qPrintable(message));
}

void TWorkbookReaderTest::serialDates_data() {
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("1900-01-01") << 1.0 << false << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    QTest::newRow("1900-02-28") << 59.0 << false << QDateTime(QDate(1900, 2, 28), QTime(0, 0));
    // The 1900 system counts a 29 February 1900 that never was. Serial 60 is therefore taken as 28
    // February, and 61 is 1 March.
    QTest::newRow("1900-02-29 that never was")
        << 60.0 << false << QDateTime(QDate(1900, 2, 28), QTime(0, 0));
    // A fraction alone is a time on day 0, 1899-12-30.
    QTest::newRow("time alone") << 0.25 << false << QDateTime(QDate(1899, 12, 30), QTime(6, 0));
    QTest::newRow("1900-03-01") << 61.0 << false << QDateTime(QDate(1900, 3, 1), QTime(0, 0));
    QTest::newRow("noon") << 45000.5 << false << QDateTime(QDate(2023, 3, 15), QTime(12, 0));
    QTest::newRow("almost midnight")
        << 45000.999999999 << false << QDateTime(QDate(2023, 3, 16), QTime(0, 0));
    QTest::newRow("1904 origin") << 0.0 << true << QDateTime(QDate(1904, 1, 1), QTime(0, 0));
    // 1904 has 366 days and the next three 365 each, so 1461 days reach 1908-01-01 and serial 1462
    // is 1908-01-02.
    QTest::newRow("1904 later") << 1462.0 << true << QDateTime(QDate(1908, 1, 2), QTime(0, 0));
    QTest::newRow("negative") << -1.0 << false << QDateTime();
    // Out-of-range serials give a null QDateTime rather than a date.
    QTest::newRow("too large") << 1e12 << false << QDateTime();
}

void TWorkbookReaderTest::serialDates() {
    QFETCH(double, serial);
    QFETCH(bool, date1904);
    QFETCH(QDateTime, expected);
    QCOMPARE(WorkbookSerialToDate(serial, date1904), expected);
}

void TWorkbookReaderTest::dateFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("isDate");
    QTest::newRow("iso") << QStringLiteral("yyyy-mm-dd") << true;
    // y, m and d outside the quotes make it a date, whatever the quoted Chinese text says.
    QTest::newRow("chinese") << QStringLiteral("yyyy\"年\"m\"月\"d\"日\"") << true;
    QTest::newRow("time") << QStringLiteral("h:mm:ss AM/PM") << true;
    // [h] is an elapsed-hours token and counts as a date format, while a colour in brackets does
    // not.
    QTest::newRow("elapsed") << QStringLiteral("[h]:mm") << true;
    QTest::newRow("colour number") << QStringLiteral("[Red]#,##0.00") << false;
    // Letters inside quotes or after a backslash are literal text and do not make a date format.
    QTest::newRow("quoted letters") << QStringLiteral("0.00\" days\"") << false;
    QTest::newRow("escaped d") << QStringLiteral("0\\d") << false;
    QTest::newRow("general") << QStringLiteral("General") << false;
    QTest::newRow("text") << QStringLiteral("@") << false;
}

void TWorkbookReaderTest::dateFormats() {
    QFETCH(QString, format);
    QFETCH(bool, isDate);
    QCOMPARE(IsDateFormat(format), isDate);
}

void TWorkbookReaderTest::columnNames() {
    TWorkbookSheet s;
    // A title row of four cells: padded text, an empty cell, a repeat of the first title, and a
    // number.
    s.rows.push_back({TWorkbookCell::Text(QStringLiteral(" 电话 ")), TWorkbookCell(),
                      TWorkbookCell::Text(QStringLiteral("电话")), TWorkbookCell::Number(2024)});
    // Titles are trimmed. An empty title becomes F plus its 1-based column number, a repeated
    // title gets _2, and a number title gives its text.
    QCOMPARE(s.ColumnNames(), QStringList({QStringLiteral("电话"), QStringLiteral("F2"),
                                           QStringLiteral("电话_2"), QStringLiteral("2024")}));
    // With only a title row there are no data rows, and Cell past the rows gives an empty cell.
    QCOMPARE(s.DataRowCount(), 0);
    QVERIFY(s.Cell(0, 0).IsEmpty());
}

QTEST_GUILESS_MAIN(TWorkbookReaderTest)
#include "tst_workbookreader.moc"

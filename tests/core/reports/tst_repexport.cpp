/*
 * Checks what reaches printed output: a house listing printed through TProjRep masks the fields
 * the logged-in operator may not see, and the PDF, workbook, RTF and JPEG exports carry only those
 * masked texts. Print logs in an operator, opens all houses and prepares the SecretList template
 * over them. Before each test, init inserts two houses kept by one broker. The PDF and workbook
 * contents are read back with the external pdftotext and unzip programs through Output, and the
 * RTF file is read as raw bytes.
 */
#include "../operations/MgrTestSupport.h"
#include "TestDatabase.h"

#include "core/records/HouseSet.h"
#include "core/reports/ProjRep.h"
#include "core/reports/RepExport.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a program, waits up to 60 seconds, and returns its standard output in NFKC form, so
// compatibility forms in extracted text compare equal to the plain literals in the tests.
QString Output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// A single-line text object 7 units high at the given position; word wrap is off, so each text
// stays one item.
TRepObject Text(double x, double y, double w, const QString& text) {
    TRepObject o;
    o.rect = QRectF(x, y, w, 7);
    o.text = text;
    o.wordWrap = false;
    return o;
}

// A listing whose confidential fields only its broker "wang" may read, printed
// on one row per house with its secrets and contact.
TRepTemplate SecretList() {
    TRepTemplate t;
    TRepBand title;
    title.kind = TRepBandKind::ReportTitle;
    title.objects << Text(0, 0, 100, QStringLiteral("保密资料"));
    TRepBand rows;
    rows.kind = TRepBandKind::MasterData;
    // The data band repeats for each row of d0. Its four objects start at x = 0, 30, 70 and 110,
    // and those four left edges become workbook columns A to D. The third object reads its field
    // by label rather than by name.
    rows.dataSet = QStringLiteral("d0");
    rows.height = 8;
    rows.objects << Text(0, 0, 30, QStringLiteral("[d0.\"Code\"]"))
                 << Text(30, 0, 40, QStringLiteral("[d0.\"DoorNo\"]"))
                 << Text(70, 0, 40, QStringLiteral("[d0.\"产权证号\"]"))
                 << Text(110, 0, 60, QStringLiteral("[d0.\"LinkTel\" + '/' + d0.\"Linkman\"]"));
    TRepBand pages;
    pages.kind = TRepBandKind::PageFooter;
    // The page footer prints the page number, so it is the last item of each page.
    pages.objects << Text(0, 0, 100, QStringLiteral("第[Page#]页"));
    t.bands << title << rows << pages;
    return t;
}

// Phone, door and certificate texts are built from the id, so house 1 has phone "13900001". Every
// house has the same contact name and is outside the recycle bin.
void AddHouse(int id, const QString& code, const QString& broker) {
    DbConnection().Execute(
        QStringLiteral("insert into house(Id, IsRecycle, Code, DoorNo, PropNo, Linkman, LinkTel, "
                       "Broker) values (:Id, 0, :Code, :Door, :Prop, '赵先生', :Tel, :Broker)"),
        {Param("Id", id), Param("Code", code), Param("Door", QStringLiteral("3幢%1室").arg(id)),
         Param("Prop", QStringLiteral("杭房权证%1号").arg(id)),
         Param("Tel", QStringLiteral("1390000%1").arg(id)), Param("Broker", broker)});
}

} // namespace

class TestRepExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    TRepDocument m_doc;

    // Two listings kept by "wang", printed by "li" (no confidential rights) and
    // by "wang" himself.
    TRepDocument Print(const QString& operatorId) {
        // Masking depends on who is logged in, so the operator is set before the house set is
        // opened and the report is prepared.
        LogIn(operatorId, QStringLiteral(",10002,"));
        THouseSet houses;
        houses.Open(QStringLiteral("select * from house order by Id"));
        TProjRep rep;
        rep.AddDataSets({houses.DataSet()});
        rep.Template() = SecretList();
        return rep.Prepare();
    }

  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        AddHouse(1, QStringLiteral("FY001"), QStringLiteral("wang"));
        AddHouse(2, QStringLiteral("FY002"), QStringLiteral("wang"));
    }

    // What the operator may not see never reaches a page, so no output shows it.
    void confidentialFieldsPrintMasked() {
        const TRepDocument hidden = Print(QStringLiteral("li"));
        QStringList texts;
        for (const TRepItem& item : hidden.pages[0].items)
            texts << item.text;
        // Items come in print order: the title, then four per house, then the footer. The contact
        // expression masks both of its parts.
        QCOMPARE(texts, QStringList({"保密资料", "FY001", "*****", "*****", "*****/*****", "FY002",
                                     "*****", "*****", "*****/*****", "第1页"}));
        const TRepDocument shown = Print(QStringLiteral("wang"));
        // Printed by the broker himself, items 2 and 4 show the first house's door and contact
        // unmasked.
        QCOMPARE(shown.pages[0].items[2].text, QStringLiteral("3幢1室"));
        QCOMPARE(shown.pages[0].items[4].text, QStringLiteral("13900001/赵先生"));
    }

    void exportsCarryTheMaskedTexts() {
        const TRepDocument doc = Print(QStringLiteral("li"));
        const QString pdf = m_dir.filePath(QStringLiteral("list.pdf"));
        const QString xlsx = m_dir.filePath(QStringLiteral("list.xlsx"));
        const QString rtf = m_dir.filePath(QStringLiteral("list.rtf"));
        RepExport::Pdf(doc, pdf);
        RepExport::Xlsx(doc, xlsx);
        RepExport::Rtf(doc, rtf);
        // The "-" argument makes pdftotext write the text to standard output.
        const QString pdfText = Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        const QString sheet =
            Output(QStringLiteral("unzip"),
                   {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
        QFile rtfFile(rtf);
        QVERIFY(rtfFile.open(QIODevice::ReadOnly));
        const QByteArray rtfBytes = rtfFile.readAll();
        // Neither output may contain the phone prefix or the character that every door text
        // includes, so no masked value leaks.
        for (const QString& output : {pdfText, sheet}) {
            QVERIFY2(output.contains(QStringLiteral("保密资料")), qPrintable(output));
            QVERIFY(output.contains(QStringLiteral("FY002")));
            QVERIFY(output.contains(QStringLiteral("*****")));
            QVERIFY(!output.contains(QStringLiteral("1390000")));
            QVERIFY(!output.contains(QStringLiteral("室")));
        }
        QVERIFY(rtfBytes.startsWith("{\\rtf1"));
        QVERIFY(rtfBytes.contains("FY002") && rtfBytes.contains("*****"));
        QVERIFY(!rtfBytes.contains("1390000"));
        // 保 is written as a Unicode escape.
        QVERIFY(rtfBytes.contains("\\u20445?"));
    }

    // The workbook places texts by position: one row per printed line, one
    // column per left edge.
    void workbookCellsFollowPositions() {
        // The broker prints, so every cell is filled and the certificate text appears in the
        // shared strings.
        const TRepDocument doc = Print(QStringLiteral("wang"));
        const QString xlsx = m_dir.filePath(QStringLiteral("cells.xlsx"));
        RepExport::Xlsx(doc, xlsx);
        const QString sheet =
            Output(QStringLiteral("unzip"),
                   {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
        const QString strings =
            Output(QStringLiteral("unzip"),
                   {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
        // Row 2 holds the first house: code in A, door in B, certificate in C, contact in D.
        for (const char* cell : {"A2", "B2", "C2", "D2", "A3", "D3", "A1", "A4"})
            QVERIFY2(sheet.contains(QStringLiteral("r=\"%1\"").arg(QLatin1String(cell))), cell);
        // Four left edges give four columns, so no E cell exists. The title is row 1, the two
        // houses rows 2 and 3, and the footer row 4.
        QVERIFY(!sheet.contains(QStringLiteral("r=\"E2\"")));
        QVERIFY(strings.contains(QStringLiteral("杭房权证2号")));
    }

    void jpegIsOneFilePerPage() {
        // The database is rebuilt to drop init's two houses, and 60 houses with no broker are
        // added.
        FreshDatabase(TTestContent::Tables);
        for (int i = 1; i <= 60; ++i)
            AddHouse(i, QStringLiteral("FY%1").arg(i), QString());
        const TRepDocument doc = Print(QStringLiteral("sa"));
        // Sixty data rows of height 8 do not fit on one page, so the document has two pages.
        QCOMPARE(doc.PageCount(), 2);
        // The third argument is the resolution in dots per inch. Each page gets its own file, with
        // _1, _2 … inserted before the extension, and the list of written paths is returned.
        const QStringList files =
            RepExport::Jpeg(doc, m_dir.filePath(QStringLiteral("页.jpg")), 50);
        QCOMPARE(files, QStringList({m_dir.filePath(QStringLiteral("页_1.jpg")),
                                     m_dir.filePath(QStringLiteral("页_2.jpg"))}));
        for (const QString& file : files) {
            QImageReader reader(file);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            // A 210 × 297 mm page at 50 dpi: 210 / 25.4 × 50 = 413.4 rounds to 413, and 297 / 25.4
            // × 50 = 584.6 rounds to 585 pixels.
            QCOMPARE(reader.size(), QSize(qRound(210 / 25.4 * 50), qRound(297 / 25.4 * 50)));
        }
    }

    void unwritableFileIsReported() {
        const TRepDocument doc = Print(QStringLiteral("sa"));
        // The folder does not exist, so every exporter must fail to write and throw EOrbelError.
        const QString bad = m_dir.filePath(QStringLiteral("no/such/folder/x"));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, RepExport::Xlsx(doc, bad + QStringLiteral(".xlsx")));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, RepExport::Rtf(doc, bad + QStringLiteral(".rtf")));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, RepExport::Jpeg(doc, bad + QStringLiteral(".jpg")));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, RepExport::Pdf(doc, bad + QStringLiteral(".pdf")));
    }
};

ORBEL_DB_TEST_MAIN_WITH(QGuiApplication, TestRepExport)
#include "tst_repexport.moc"

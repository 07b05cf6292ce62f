/*
 * Runs the starter report designs against a fresh demonstration database. The house sheet is laid
 * out, rendered to a PNG and a PDF, and checked with the zbarimg, pdftotext and pdffonts tools.
 * Every starter is laid out and checked for cut or erroneous text. Installing the delivered
 * designs into an older database is checked to keep what the agency changed. init rebuilds the
 * database, loads the company and logs in before each test, so no test sees another's changes.
 */
#include "../operations/MgrTestSupport.h"
#include "TestDatabase.h"

#include "core/data/Company.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/records/delivered/DeliveredReportDesigns.h"
#include "core/reports/ProjRep.h"
#include "core/reports/RepExport.h"
#include "core/reports/RepPainter.h"
#include "core/reports/StarterReports.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

int ReportId(const QString& title) {
    return Scalar(QStringLiteral("select Id from report where Title=:T"), {Param("T", title)})
        .toInt();
}

QByteArray Design(int id) {
    TRecordSet& s = ScratchSet();
    s.Open(QStringLiteral("select Fr3File from report where Id=:Id"), {Param("Id", id)});
    // A missing row gives empty bytes, the same as a report that was never designed.
    return s.DataSet()->IsEmpty() ? QByteArray() : s.DataSet()->Field(0)->AsBytes();
}

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A program that is missing, hangs or runs past 60 seconds yields a marker text instead of
    // output, so the comparison fails and names the program.
    if (!p.waitForFinished(60000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray Photo() {
    // The 400-pixel width lets the laid-out picture item be recognised by its image width.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    QPainter(&image).fillRect(50, 50, 300, 200, QColor(240, 200, 80));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saved as JPEG, matching the .jpg extension given to AddImage.
    image.save(&buffer, "JPG");
    return bytes;
}

// Every text of a page is complete: no expression error, inside the paper, and
// the space of its object holds all its lines.
void VerifyNothingCut(const TRepDocument& doc, const QString& title) {
    const QSizeF paper = doc.PaperSize();
    for (int p = 0; p < doc.PageCount(); ++p) {
        for (const TRepItem& item : doc.pages[p].items) {
            const QString where =
                QStringLiteral("%1 page %2: \"%3\"").arg(title).arg(p + 1).arg(item.text);
            // Any expression error inside a text fails the check.
            QVERIFY2(!item.text.contains(QStringLiteral("#错误")), qPrintable(where));
            QVERIFY2(item.rect.left() >= 0 && item.rect.right() <= paper.width() &&
                         item.rect.top() >= 0 && item.rect.bottom() <= paper.height(),
                     qPrintable(where));
            if (item.object->kind != TRepObjectKind::Text || item.text.isEmpty())
                continue;
            const TRepObject& o = *item.object;
            // The 0.3 mm allows for rounding between layout and measurement.
            QVERIFY2(RepText::Height(item.text, o.font, item.rect.width(), o.wordWrap) <=
                         item.rect.height() + 0.3,
                     qPrintable(where + QStringLiteral(" too high")));
            // A text without word wrap is measured with the wrap argument set; getting a single
            // line proves it fits the width without wrapping.
            if (!o.wordWrap)
                QVERIFY2(
                    RepText::Lines(item.text, o.font, item.rect.width(), true, nullptr).size() == 1,
                    qPrintable(where + QStringLiteral(" too wide")));
        }
    }
}

} // namespace

class TestStarterReports : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        FreshDatabase(TTestContent::Demo);
        CurrentCompany().Load();
        LogIn(QStringLiteral("sa"));
    }

    // The listing sheet of the current house: Chinese text that a PDF reader
    // finds, the photo, and a QR code that reads back as the house code.
    void houseSheetPdfAndQrCode() {
        THouseMgr houses;
        houses.Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
        houses.DataSet()->Next();
        const int houseId = houses.DataSet()->FieldByName("Id")->AsInteger();
        const QString code = houses.DataSet()->FieldByName("Code")->AsString();
        const QString name = houses.DataSet()->FieldByName("HouseName")->AsString();
        QVERIFY(!code.isEmpty());
        // Adds the photo to the current house, and RefreshDetails reloads the detail sets so the
        // report sees it.
        houses.Images()->AddImage(houseId, QStringLiteral(".jpg"), QStringLiteral("客厅"), Photo());
        houses.RefreshDetails();

        TProjRep rep;
        // House, images, visits, deals, changes: the same order everyStarterLaysOutCleanly uses
        // for house reports.
        rep.AddDataSets({houses.DataSet(), houses.Images()->DataSet(), houses.Visits()->DataSet(),
                         houses.Deals()->DataSet(), houses.Changes()->DataSet()});
        rep.LoadTemplate(ReportId(QStringLiteral("房源资料单")));
        const TRepDocument doc = rep.Prepare();
        QCOMPARE(doc.PageCount(), 1);
        VerifyNothingCut(doc, QStringLiteral("房源资料单"));
        bool picture = false;
        for (const TRepItem& item : doc.pages[0].items)
            picture = picture ||
                      (item.object->kind == TRepObjectKind::Picture && item.image.width() == 400);
        QVERIFY(picture);

        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("sheet.png"));
        QVERIFY(TRepPainter::PageImage(doc, 0, 300).save(png));
        // When this environment variable is set, the PNG and the PDF are copied to the path it
        // names so they can be inspected.
        if (qEnvironmentVariableIsSet("ORBEL_KEEP_PDF"))
            QFile::copy(png, qEnvironmentVariable("ORBEL_KEEP_PDF") + QStringLiteral(".png"));
        // --raw prints only the decoded data and -q silences status lines. -Sdisable turns every
        // symbology off and -Sqrcode.enable turns QR back on, so the output is the QR payload
        // alone.
        QCOMPARE(Run(QStringLiteral("zbarimg"),
                     {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                      QStringLiteral("-Sqrcode.enable"), png})
                     .trimmed(),
                 code);
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        RepExport::Pdf(doc, pdf);
        // Noto CJK shares glyphs between radicals and ideographs; the extracted
        // text is compared in compatibility form, as a PDF search does.
        const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                                 .normalized(QString::NormalizationForm_KC);
        if (qEnvironmentVariableIsSet("ORBEL_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("ORBEL_KEEP_PDF"));
        QVERIFY2(text.contains(QStringLiteral("房源资料单")), qPrintable(text));
        QVERIFY(text.contains(CurrentCompany().CompanyName));
        QVERIFY(text.contains(code));
        QVERIFY(text.contains(name));
        // pdffonts prints yes in its emb, sub or uni columns; at least one must appear.
        QVERIFY(Run(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("yes")));
    }

    // Every starter lays out over the demonstration agency without errors and
    // without a text cut off.
    void everyStarterLaysOutCleanly() {
        THouseMgr houses;
        houses.Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
        houses.RefreshDetails();
        TClientMgr clients;
        clients.Open(QStringLiteral("select * from client where abs(IsRecycle)=0 order by Id"));
        clients.RefreshDetails();
        for (const TStarterReport& starter : TStarterReports::All()) {
            TProjRep rep;
            // Group 0 holds house reports; any other group is fed the client data sets.
            if (starter.group == 0)
                rep.AddDataSets({houses.DataSet(), houses.Images()->DataSet(),
                                 houses.Visits()->DataSet(), houses.Deals()->DataSet(),
                                 houses.Changes()->DataSet()});
            else
                rep.AddDataSets(
                    {clients.DataSet(), clients.Visits()->DataSet(), clients.Changes()->DataSet()});
            rep.LoadTemplate(ReportId(starter.title));
            // The design stored in the database must equal the starter's own.
            QCOMPARE(rep.Template(), starter.design);
            const TRepDocument doc = rep.Prepare();
            VerifyNothingCut(doc, starter.title);
            if (starter.title == QStringLiteral("房源推荐单"))
                QCOMPARE(doc.PageCount(), (houses.DataSet()->RecordCount() + 2) / 3);
        }
    }

    // An older database: its never-designed templates get the designs (under the
    // new title), what the agency designed or renamed stays, the rest is added;
    // running again changes nothing.
    void olderDatabasesKeepWhatTheAgencyChanged() {
        // Emptying the report table, then inserting four rows, imitates an older database.
        DbConnection().Execute(QStringLiteral("delete from report"));
        TRepTemplate own;
        own.title = QStringLiteral("本店的列表");
        const auto insert = [](int id, int group, const QString& title, const QByteArray& design) {
            DbConnection().Execute(
                QStringLiteral(
                    "insert into report(Id, GrpId, Title, Fr3File) values (:Id, :G, :T, :F)"),
                {Param("Id", id), Param("G", group), Param("T", title)},
                {{QStringLiteral("F"), design}});
        };
        // Old title and never designed: it gets the house sheet design and the new title.
        insert(1, 0, QStringLiteral("房源信息单"), QByteArray());
        // Designed by the agency, so its design stays.
        insert(2, 0, QStringLiteral("房源列表"), own.ToJson());
        // Renamed and never designed: its title and empty design stay.
        insert(3, 2, QStringLiteral("我的客户单"), QByteArray());
        // Never designed: it gets the client list design.
        insert(4, 2, QStringLiteral("客户列表"), QByteArray());
        // The second pass proves that installing again adds and changes nothing.
        for (int pass = 0; pass < 2; ++pass) {
            TDeliveredReportDesigns::Install(DbConnection());
            // Four old rows plus two added starters, which get Ids 5 and 6.
            QCOMPARE(Count("report"), 6);
            QCOMPARE(ReportId(QStringLiteral("房源资料单")), 1);
            QCOMPARE(TRepTemplate::FromJson(Design(1)), TStarterReports::HouseSheet());
            QCOMPARE(TRepTemplate::FromJson(Design(2)), own);
            QCOMPARE(ReportId(QStringLiteral("我的客户单")), 3);
            QVERIFY(Design(3).isEmpty());
            QCOMPARE(TRepTemplate::FromJson(Design(4)), TStarterReports::ClientList());
            QCOMPARE(ReportId(QStringLiteral("房源推荐单")), 5);
            QCOMPARE(ReportId(QStringLiteral("客户资料单")), 6);
        }
    }
};

ORBEL_DB_TEST_MAIN_WITH(QGuiApplication, TestStarterReports)
#include "tst_starterreports.moc"

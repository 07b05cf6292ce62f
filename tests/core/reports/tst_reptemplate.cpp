#include "core/app/Error.h"
#include "core/reports/RepTemplate.h"
#include "core/reports/StarterReports.h"

#include <QTest>

// Templates are stored and exchanged as JSON; everything a designer can set
// must come back unchanged, and files of other programs are refused.
class TestRepTemplate : public QObject {
    Q_OBJECT

    static TRepTemplate EveryKind() {
        TRepTemplate t;
        t.title = QStringLiteral("全部对象");
        t.pageSize = QSizeF(148, 210);
        t.landscape = true;
        t.marginLeft = 7.5;
        t.marginTop = 8;
        t.marginRight = 9;
        t.marginBottom = 10.25;
        const TRepBandKind kinds[] = {TRepBandKind::ReportTitle, TRepBandKind::PageHeader,
                                      TRepBandKind::GroupHeader, TRepBandKind::MasterData,
                                      TRepBandKind::DetailData,  TRepBandKind::GroupFooter,
                                      TRepBandKind::PageFooter,  TRepBandKind::Summary};
        for (TRepBandKind kind : kinds) {
            TRepBand b;
            b.kind = kind;
            b.name = QStringLiteral("区域%1").arg(int(kind));
            b.height = 12.5 + int(kind);
            t.bands << b;
        }
        TRepBand& master = t.bands[3];
        master.dataSet = QStringLiteral("d0");
        master.range = TRepRange::Current;
        master.keepTogether = true;
        master.startNewPage = true;
        TRepBand& detail = t.bands[4];
        detail.dataSet = QStringLiteral("d1");
        detail.masterField = QStringLiteral("Id");
        detail.detailField = QStringLiteral("HouseId");
        t.bands[2].condition = QStringLiteral("d0.\"District\"");

        TRepObject text;
        text.name = QStringLiteral("Memo1");
        text.rect = QRectF(1.5, 2.25, 60, 7);
        text.text = QStringLiteral("编号: [d0.\"Code\"] 'quoted' \"double\"");
        text.font = TRepFont{QStringLiteral("Noto Serif CJK SC"), 11.5, true, true, true};
        text.color = QColor(10, 20, 30);
        text.fill = QColor(200, 210, 220, 128);
        text.hAlign = TRepHAlign::Right;
        text.vAlign = TRepVAlign::Bottom;
        text.frame = FrameLeft | FrameBottom;
        text.frameWidth = 0.7;
        text.wordWrap = false;
        text.stretch = true;
        TRepObject picture;
        picture.kind = TRepObjectKind::Picture;
        picture.rect = QRectF(0, 0, 40, 30);
        picture.picture = QByteArray("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
        picture.keepAspect = false;
        TRepObject fieldPicture = picture;
        fieldPicture.picture.clear();
        fieldPicture.text = QStringLiteral("d1.\"Photo\"");
        TRepObject line;
        line.kind = TRepObjectKind::Line;
        line.rect = QRectF(0, 5, 180, 0);
        TRepObject rect;
        rect.kind = TRepObjectKind::Rect;
        rect.rect = QRectF(3, 3, 20, 20);
        TRepObject code128;
        code128.kind = TRepObjectKind::Barcode;
        code128.text = QStringLiteral("d0.\"Code\"");
        code128.rect = QRectF(1, 1, 50, 12);
        TRepObject qr = code128;
        qr.barcode = TRepBarcodeType::QrCode;
        master.objects = {text, picture, fieldPicture, line, rect, code128, qr};
        return t;
    }

  private slots:
    void everyObjectKindSurvivesARoundTrip() {
        const TRepTemplate t = EveryKind();
        const TRepTemplate back = TRepTemplate::FromJson(t.ToJson());
        QCOMPARE(back.bands.size(), t.bands.size());
        for (int i = 0; i < t.bands.size(); ++i)
            for (int j = 0; j < t.bands[i].objects.size(); ++j)
                QVERIFY2(back.bands[i].objects[j] == t.bands[i].objects[j],
                         qPrintable(QStringLiteral("band %1 object %2").arg(i).arg(j)));
        QVERIFY(back == t);
        QCOMPARE(back.ToJson(), t.ToJson());
    }

    void starterTemplatesSurviveARoundTrip() {
        for (const TStarterReport& r : TStarterReports::All())
            QVERIFY2(TRepTemplate::FromJson(r.design.ToJson()) == r.design, qPrintable(r.title));
    }

    void emptyBytesAreAnEmptyTemplate() {
        QVERIFY(TRepTemplate::FromJson(QByteArray()).IsEmpty());
        QVERIFY(TRepTemplate::FromJson(" \n").IsEmpty());
    }

    void foreignFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("other engine") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Version=\"4.7\"></TfrxReport>");
        QTest::newRow("broken json") << QByteArray("{\"format\":\"orbel-report\",");
        QTest::newRow("json without marker") << QByteArray("{\"version\":1,\"bands\":[]}");
        QTest::newRow("newer version")
            << QByteArray("{\"format\":\"orbel-report\",\"version\":2,\"bands\":[]}");
        QTest::newRow("version zero")
            << QByteArray("{\"format\":\"orbel-report\",\"version\":0,\"bands\":[]}");
        QTest::newRow("unknown band kind") << QByteArray(
            "{\"format\":\"orbel-report\",\"version\":1,\"bands\":[{\"kind\":\"chart\"}]}");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4);
    }
    void foreignFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        try {
            TRepTemplate::FromJson(bytes);
            QFAIL("accepted");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("该文件不是本系统的报表模板"));
        }
    }

    void landscapeSwapsThePaper() {
        TRepTemplate t;
        t.landscape = true;
        QCOMPARE(t.PaperSize(), QSizeF(297, 210));
        QCOMPARE(t.PrintArea(), QRectF(15, 15, 267, 180));
    }
};

QTEST_GUILESS_MAIN(TestRepTemplate)
#include "tst_reptemplate.moc"

/*
 * Checks how report templates are written to and read from JSON. Every setting a design can hold
 * must survive a round trip. Files without the template marker, or whose content cannot be read,
 * are refused with one message. Lenient reading repairs damaged templates of its own format and
 * names each repair. EveryKind builds a template touching every band kind and object kind; Small
 * is a minimal design that Damaged and ObjectValue alter at the JSON level to make each damaged
 * case.
 */
#include "core/app/Error.h"
#include "core/reports/RepTemplate.h"
#include "core/reports/StarterReports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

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
        // Listing every band kind once fixes their order, so index 3 below is MasterData and index
        // 4 is DetailData.
        const TRepBandKind kinds[] = {TRepBandKind::ReportTitle, TRepBandKind::PageHeader,
                                      TRepBandKind::GroupHeader, TRepBandKind::MasterData,
                                      TRepBandKind::DetailData,  TRepBandKind::GroupFooter,
                                      TRepBandKind::PageFooter,  TRepBandKind::Summary};
        for (TRepBandKind kind : kinds) {
            TRepBand b;
            b.kind = kind;
            b.name = QStringLiteral("区域%1").arg(int(kind));
            // int(kind) makes each band's name and height distinct (12.5 plus the kind's value),
            // so a band read back in the wrong place fails the comparison.
            b.height = 12.5 + int(kind);
            t.bands << b;
        }
        // These references are taken after the last append and no band is appended afterwards, so
        // they stay valid while the objects are filled in.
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
        // Each property is set away from its default (font, colours with alpha, alignment, partial
        // frame, no word wrap, stretch), so a key dropped by the writer or the reader shows up.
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
        // The explicit size of 11 keeps the bytes after the embedded zero, which the constructor
        // taking only a char pointer would cut off.
        picture.picture = QByteArray("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
        picture.keepAspect = false;
        // The same picture object with no stored bytes and a field expression instead: the form
        // that takes its picture from data.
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
        // Copies the first barcode and changes only its barcode type to QrCode.
        TRepObject qr = code128;
        qr.barcode = TRepBarcodeType::QrCode;
        master.objects = {text, picture, fieldPicture, line, rect, code128, qr};
        return t;
    }

    // A small design to damage: a page header with a label, a data band with a
    // field and a bar code.
    static TRepTemplate Small() {
        TRepTemplate t;
        t.title = QStringLiteral("小表");
        TRepBand header;
        header.kind = TRepBandKind::PageHeader;
        header.height = 10;
        TRepObject label;
        label.rect = QRectF(0, 0, 30, 6);
        label.text = QStringLiteral("编号");
        header.objects << label;
        TRepBand data;
        data.kind = TRepBandKind::MasterData;
        data.dataSet = QStringLiteral("d0");
        data.height = 8;
        // The field copies the label, so it keeps the label's rect.
        TRepObject field = label;
        field.text = QStringLiteral("[d0.\"Code\"]");
        TRepObject code;
        code.kind = TRepObjectKind::Barcode;
        code.rect = QRectF(40, 0, 30, 8);
        code.text = QStringLiteral("d0.\"Code\"");
        data.objects << field << code;
        t.bands << header << data;
        return t;
    }

    // The JSON of Small() with one change made to its document.
    static QByteArray Damaged(const std::function<void(QJsonObject&)>& damage) {
        // Starts from Small()'s own JSON, so each damaged case begins with output the writer
        // really produces.
        QJsonObject root = QJsonDocument::fromJson(Small().ToJson()).object();
        damage(root);
        return QJsonDocument(root).toJson();
    }

    // Changes one value of an object of Small()'s document.
    static QByteArray ObjectValue(int band, int object, const QString& key, const QJsonValue& v) {
        // QJsonObject and QJsonArray hand out copies, so each level is taken out, changed and
        // written back from the inside out; a missing write-back would lose the change.
        return Damaged([&](QJsonObject& root) {
            QJsonArray bands = root[QStringLiteral("bands")].toArray();
            QJsonObject b = bands[band].toObject();
            QJsonArray objects = b[QStringLiteral("objects")].toArray();
            QJsonObject o = objects[object].toObject();
            o[key] = v;
            objects[object] = o;
            b[QStringLiteral("objects")] = objects;
            bands[band] = b;
            root[QStringLiteral("bands")] = bands;
        });
    }

  private slots:
    void everyObjectKindSurvivesARoundTrip() {
        const TRepTemplate t = EveryKind();
        const TRepTemplate back = TRepTemplate::FromJson(t.ToJson());
        QCOMPARE(back.bands.size(), t.bands.size());
        // Comparing object by object first names the failing band and object in the message; the
        // final JSON comparison also requires the writer to give the same bytes every time.
        for (int i = 0; i < t.bands.size(); ++i)
            for (int j = 0; j < t.bands[i].objects.size(); ++j)
                QVERIFY2(back.bands[i].objects[j] == t.bands[i].objects[j],
                         qPrintable(QStringLiteral("band %1 object %2").arg(i).arg(j)));
        QVERIFY(back == t);
        QCOMPARE(back.ToJson(), t.ToJson());
    }

    void starterTemplatesSurviveARoundTrip() {
        // Each starter design must read back equal, and its title labels a failure.
        for (const TStarterReport& r : TStarterReports::All())
            QVERIFY2(TRepTemplate::FromJson(r.design.ToJson()) == r.design, qPrintable(r.title));
    }

    void emptyBytesAreAnEmptyTemplate() {
        // Empty or whitespace-only input gives an empty template rather than an error.
        QVERIFY(TRepTemplate::FromJson(QByteArray()).IsEmpty());
        QVERIFY(TRepTemplate::FromJson(" \n").IsEmpty());
    }

    void foreignFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The rows cover another engine's XML, broken and markerless JSON, versions above and
        // below the accepted one, an unknown band kind, a top-level array and binary bytes.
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
    // Lenient reading refuses the same files, except damaged ones of our own.
    void foreignFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        try {
            TRepTemplate::FromJson(bytes);
            // Reached only if FromJson returned instead of throwing.
            QFAIL("accepted");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("该文件不是本系统的报表模板"));
        }
        // Our marker with a damaged value is a damaged template of ours.
        const QByteArray tag(QTest::currentDataTag());
        // These two rows carry the right marker with one bad value, so lenient reading accepts
        // them; every other row must be refused by both readings.
        if (tag == "unknown band kind" || tag == "version zero")
            return;
        try {
            QStringList problems;
            TRepTemplate::FromJsonLenient(bytes, &problems);
            QFAIL("accepted leniently");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("该文件不是本系统的报表模板"));
        }
    }

    // A damaged template read leniently: what can be read is kept, each repair
    // is named, and the result is a sound template.
    void damagedTemplatesReadLeniently_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected"); // the JSON of what must be read
        QTest::addColumn<QString>("problem");     // part of the problem text

        // Each row pairs damaged bytes with the JSON of the template that lenient reading must
        // produce and a fragment of the expected problem text.
        const QByteArray full = Small().ToJson();
        TRepTemplate lastLost = Small();
        lastLost.title.clear(); // keys are written in order: title comes after the bands
        lastLost.bands[1].objects.removeLast();
        // lastObject is where the last object's barcode key starts; cutting before the rect key
        // that follows leaves that object incomplete, so it is dropped.
        const qsizetype lastObject = full.lastIndexOf("\"barcode\"");
        QTest::newRow("cut inside the last object")
            << full.left(full.indexOf("\"rect\"", lastObject)) << lastLost.ToJson()
            << QStringLiteral("中断");
        TRepTemplate firstBand = lastLost;
        firstBand.bands.removeLast();
        // indexOf("masterData") + 4 cuts inside the second band's kind string, so the whole second
        // band is lost and only the page header remains.
        QTest::newRow("cut inside a string of the second band")
            << full.left(full.indexOf("masterData") + 4) << firstBand.ToJson()
            << QStringLiteral("中断");
        TRepTemplate allBands = Small();
        allBands.title.clear();
        QTest::newRow("cut after the bands")
            << full.left(full.indexOf("\"format\"")) << allBands.ToJson() << QStringLiteral("中断");

        TRepTemplate height = Small();
        QTest::newRow("band height is text") << Damaged([](QJsonObject& root) {
            QJsonArray bands = root[QStringLiteral("bands")].toArray();
            QJsonObject b = bands[1].toObject();
            b[QStringLiteral("height")] = QStringLiteral("八");
            bands[1] = b;
            root[QStringLiteral("bands")] = bands;
        }) <<
            [&] {
                height.bands[1].height = 10;
                return height.ToJson();
            }() << QStringLiteral("第 2 个栏目的高度类型不对");
        QTest::newRow("font is a number")
            << ObjectValue(0, 0, QStringLiteral("font"), 12) << Small().ToJson()
            << QStringLiteral("第 1 个栏目的第 1 个对象的字体类型不对");
        TRepTemplate noRect = Small();
        // An object without a usable rect is dropped; here that is the first object of the second
        // band.
        noRect.bands[1].objects.removeFirst();
        QTest::newRow("position is text")
            << ObjectValue(1, 0, QStringLiteral("rect"), QStringLiteral("0,0,30,6"))
            << noRect.ToJson() << QStringLiteral("没有可用的位置和大小");
        QTest::newRow("position holds text")
            << ObjectValue(1, 0, QStringLiteral("rect"), QJsonArray{0, QStringLiteral("x"), 30, 6})
            << noRect.ToJson() << QStringLiteral("没有可用的位置和大小");
        TRepTemplate unknownKind = Small();
        // An unknown object kind is read as Text, and the object's other values are kept.
        unknownKind.bands[1].objects[1].kind = TRepObjectKind::Text;
        QTest::newRow("unknown object kind")
            << ObjectValue(1, 1, QStringLiteral("kind"), QStringLiteral("chart"))
            << unknownKind.ToJson() << QStringLiteral("种类 \"chart\" 无法识别");
        TRepTemplate noBand = Small();
        // A band that is not a JSON object is dropped whole.
        noBand.bands.removeFirst();
        QTest::newRow("band is not an object") << Damaged([](QJsonObject& root) {
            QJsonArray bands = root[QStringLiteral("bands")].toArray();
            bands[0] = 7;
            root[QStringLiteral("bands")] = bands;
        }) << noBand.ToJson() << QStringLiteral("第 1 个栏目无法读出");
        TRepTemplate right = Small();
        // Objects are moved back inside the 180 mm printable width: x 900 becomes 150, so the 30
        // mm object ends at the right margin.
        right.bands[1].objects[1].rect = QRectF(150, 0, 30, 8); // at the right margin
        QTest::newRow("object right of the page")
            << ObjectValue(1, 1, QStringLiteral("rect"), QJsonArray{900, 0, 30, 8})
            << right.ToJson() << QStringLiteral("第 2 个栏目的第 2 个对象在页面之外");
        TRepTemplate wide = Small();
        // A width of 1e9 is cut to the 180 mm printable width, and x -20 is moved to 0.
        wide.bands[0].objects[0].rect = QRectF(0, 0, 180, 6); // the printable width
        QTest::newRow("object wider than the page")
            << ObjectValue(0, 0, QStringLiteral("rect"), QJsonArray{-20, 0, 1e9, 6})
            << wide.ToJson() << QStringLiteral("在页面之外");
        TRepTemplate above = Small();
        // y 400 in the 10 mm header band is moved up until the 6 mm object ends at the band's
        // bottom: 10 - 6 = 4.
        above.bands[0].objects[0].rect = QRectF(0, 4, 30, 6); // the band's bottom
        QTest::newRow("object below the page")
            << ObjectValue(0, 0, QStringLiteral("rect"), QJsonArray{0, 400, 30, 6})
            << above.ToJson() << QStringLiteral("在页面之外");
        QTest::newRow("paper of negative width") << Damaged([](QJsonObject& root) {
            // A negative paper width falls back to the default paper, which Small() already uses.
            root[QStringLiteral("page")] =
                QJsonObject{{QStringLiteral("width"), -210}, {QStringLiteral("height"), 297}};
        }) << Small().ToJson() << QStringLiteral("纸张大小");
        QTest::newRow("version is text") << Damaged([](QJsonObject& root) {
            // A version given as text is reported, yet the rest of the template is still read.
            root[QStringLiteral("version")] = QStringLiteral("一");
        }) << Small().ToJson() << QStringLiteral("版本号无效");
    }
    void damagedTemplatesReadLeniently() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        QFETCH(QString, problem);
        QStringList problems;
        const TRepTemplate t = TRepTemplate::FromJsonLenient(bytes, &problems);
        // Comparing as strings makes a failure print readable JSON.
        QCOMPARE(QString::fromUtf8(t.ToJson()), QString::fromUtf8(expected));
        QVERIFY2(problems.join(QLatin1Char('\n')).contains(problem),
                 qPrintable(problems.join(QLatin1Char('\n'))));
        // What was read is sound: the engine's own reading takes it.
        QVERIFY(TRepTemplate::FromJson(t.ToJson()) == t);
    }

    // A sound template reads leniently as it reads strictly, without a problem.
    void soundTemplatesReadLenientlyWithoutProblems() {
        // Covers EveryKind, Small and every starter design.
        QList<TRepTemplate> designs{EveryKind(), Small()};
        for (const TStarterReport& r : TStarterReports::All())
            designs << r.design;
        for (const TRepTemplate& d : designs) {
            QStringList problems;
            QVERIFY2(TRepTemplate::FromJsonLenient(d.ToJson(), &problems) == d,
                     qPrintable(d.title));
            QVERIFY2(problems.isEmpty(), qPrintable(d.title + problems.join(QLatin1Char('\n'))));
        }
    }

    void landscapeSwapsThePaper() {
        TRepTemplate t;
        t.landscape = true;
        // The default paper turned landscape is 297 × 210 mm, and 15 mm margins leave a print area
        // of 267 × 180 at (15, 15).
        QCOMPARE(t.PaperSize(), QSizeF(297, 210));
        QCOMPARE(t.PrintArea(), QRectF(15, 15, 267, 180));
    }
};

// This file needs no GUI application object, unlike the layout tests.
QTEST_GUILESS_MAIN(TestRepTemplate)
#include "tst_reptemplate.moc"

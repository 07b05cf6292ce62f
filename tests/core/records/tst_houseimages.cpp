/*
 * Checks THouseImageSet against a fresh test database. Pictures are drawn and encoded in memory
 * with Qt and stored through AddImage. They are then read back through a second set opened by
 * house, or through raw SQL via DbValue, to confirm that bytes, extension, caption and decoded
 * pixels survive. Further slots cover refused extensions, damaged bytes, empty pictures, rename
 * and delete, ids that do not exist, and a failing insert, after which the in-memory list must
 * still agree with the table. Because init recreates the tables, the first picture added in any
 * slot gets Id 1.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/records/HouseImageSet.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Builds a white picture with a red top-left quarter and a blue bottom-right quarter, so a decode
// can be checked by sampling one pixel. For 64x48 the red block covers x 0..31 and y 0..23; with
// odd sizes such as 33x17, integer halving leaves a white edge column and row.
QImage TestImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 30));
    p.fillRect(w / 2, h / 2, w / 2, h / 2, QColor(20, 60, 220));
    return image;
}

// Returns the exact bytes Qt writes for the picture in the named format, so a test can store them
// and later compare them byte for byte.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Reads the first column of the first result row. An empty result yields the text "<no row>"
// rather than a null QVariant, so a missing row can never pass an isNull check meant for a NULL
// column.
QVariant DbValue(const QString& sql) {
    TRecordSet rs;
    rs.Open(sql);
    return rs.DataSet()->IsEmpty() ? QVariant(QStringLiteral("<no row>"))
                                   : rs.DataSet()->Field(0)->Value();
}

} // namespace

class TstHouseImages : public QObject {
    Q_OBJECT
  private slots:
    // Every slot starts on newly created tables, so ids and row counts do not depend on earlier
    // slots.
    void init() { FreshDatabase(TTestContent::Tables); }

    // The same JPEG is stored under both accepted JPEG extensions, and the first caption mixes CJK
    // text, a quote and a percent sign to show it is bound as a value.
    void addedJpegComesBackByteForByte() {
        const QByteArray jpeg = Encoded(TestImage(64, 48), "JPEG");
        THouseImageSet images;
        images.OpenByHouse(7);
        // The query takes the house as a bound parameter rather than splicing it into the text.
        QCOMPARE(images.SqlText(),
                 QStringLiteral("select * from houseimages where HouseId=:HouseId"));
        // AddImage returns the new Id (1, then 2 on the fresh table) and also appends the row to
        // the set's open list, which is why the count is 2 without reopening.
        QCOMPARE(images.AddImage(7, ".jpg", QStringLiteral("客厅 O'Brien's 100%"), jpeg), 1);
        QCOMPARE(images.AddImage(7, ".jpeg", QStringLiteral("卧室"), jpeg), 2);
        QCOMPARE(images.DataSet()->RecordCount(), 2);

        // A separate set reads from the table, so these checks cannot be satisfied by the first
        // set's buffer.
        THouseImageSet reread;
        reread.OpenByHouse(7);
        QCOMPARE(reread.DataSet()->RecordCount(), 2);
        QVERIFY(reread.DataSet()->Locate("Id", 1));
        // Equal bytes show the picture is stored as given, not re-encoded.
        QCOMPARE(reread.PhotoFld()->AsBytes(), jpeg);
        QCOMPARE(reread.ExtFld()->AsString(), QStringLiteral(".jpg"));
        QCOMPARE(reread.SubjectFld()->AsString(), QStringLiteral("客厅 O'Brien's 100%"));
        // The house id passed to AddImage is stored in the SaleId column, and TypeId is left NULL.
        QCOMPARE(reread.SaleIdFld()->AsInteger(), 7);
        QVERIFY(reread.TypeIdFld()->IsNull());
        const QImage photo = reread.Photo();
        QCOMPARE(photo.size(), QSize(64, 48));
        // Pixel (5,5) lies inside the 32x24 red block; JPEG is lossy, so only a strong red channel
        // is required, not the exact colour.
        QCOMPARE(QColor(photo.pixel(5, 5)).red() > 150, true); // the red quarter survived
        QVERIFY(reread.DataSet()->Locate("Id", 2));
        QCOMPARE(reread.Photo().size(), QSize(64, 48));
    }

    // A PNG round trip feeds EncodePicture for BMP, which is lossless, so the stored picture must
    // decode back to the exact original pixels.
    void pngStoredAsBitmapComesBackEqual() {
        const QImage original = TestImage(33, 17);
        const QImage fromPng = QImage::fromData(Encoded(original, "PNG"), "PNG");
        QVERIFY(!fromPng.isNull());
        const QByteArray bmp = THouseImageSet::EncodePicture(fromPng, ".bmp");
        THouseImageSet images;
        images.AddImage(3, ".bmp", QStringLiteral("户型图"), bmp); // opens house 3
        THouseImageSet reread;
        reread.OpenByHouse(3);
        QCOMPARE(reread.PhotoFld()->AsBytes(), bmp);
        // Converting to RGB32 puts the decoded picture in the original's format before the pixel
        // comparison.
        QCOMPARE(reread.Photo().convertToFormat(QImage::Format_RGB32), original);
    }

    void iconRoundTrip() {
        const QImage icon = TestImage(32, 32).convertToFormat(QImage::Format_ARGB32);
        THouseImageSet images;
        images.AddImage(1, ".ico", "icon", THouseImageSet::EncodePicture(icon, ".ico"));
        // Photo() decodes the row AddImage just appended, without reopening the set.
        QCOMPARE(images.Photo().size(), QSize(32, 32));
    }

    // The rows cover an upper-case extension, formats outside the accepted set (including .png), a
    // missing dot and an empty string. Matching is exact and case-sensitive.
    void extensionsNotReadAreRefused_data() {
        QTest::addColumn<QString>("ext");
        QTest::newRow("capitals") << ".JPG";
        QTest::newRow("emf") << ".emf";
        QTest::newRow("wmf") << ".wmf";
        QTest::newRow("png") << ".png";
        QTest::newRow("no dot") << "jpg";
        QTest::newRow("empty") << "";
    }
    void extensionsNotReadAreRefused() {
        QFETCH(QString, ext);
        THouseImageSet images;
        // AddImage stores any extension; the refusal only appears when Photo() or EncodePicture
        // meets it.
        images.AddImage(1, ext, "x", Encoded(TestImage(8, 8), "JPEG"));
        try {
            images.Photo();
            QFAIL("no error");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("未知的图片格式!"));
        }
        QVERIFY_THROWS_EXCEPTION(EOrbelError, THouseImageSet::EncodePicture(TestImage(8, 8), ext));
    }

    // With an accepted extension but undecodable bytes, the error differs from the unknown-format
    // one and names the extension.
    void damagedPictureBytesRaise() {
        THouseImageSet images;
        images.AddImage(1, ".jpg", "x", QByteArray("not a picture"));
        try {
            images.Photo();
            QFAIL("no error");
        } catch (const EOrbelError& e) {
            QVERIFY(e.Message() != QStringLiteral("未知的图片格式!"));
            QVERIFY(e.Message().contains(".jpg"));
        }
    }

    // Empty bytes make SetImage write NULL to Photo and leave Ext untouched, both in the table and
    // in the open row. Photo() on that row then yields a null QImage instead of throwing.
    void setImageWithoutPictureClearsPhotoKeepsExt() {
        THouseImageSet images;
        const int id = images.AddImage(2, ".jpg", "a", Encoded(TestImage(8, 8), "JPEG"));
        QVERIFY(images.SetImage(id, ".bmp", QByteArray()));
        QVERIFY(DbValue("select Photo from houseimages").isNull());
        QCOMPARE(DbValue("select Ext from houseimages").toString(), QStringLiteral(".jpg"));
        QVERIFY(images.PhotoFld()->IsNull());
        QCOMPARE(images.ExtFld()->AsString(), QStringLiteral(".jpg"));
        QVERIFY(images.Photo().isNull());

        // Replacing with a picture stores both the bytes and the new extension.
        const QByteArray bmp = THouseImageSet::EncodePicture(TestImage(9, 9), ".bmp");
        // Non-empty bytes store the picture and the new extension together.
        QVERIFY(images.SetImage(id, ".bmp", bmp));
        QCOMPARE(DbValue("select Ext from houseimages").toString(), QStringLiteral(".bmp"));
        QCOMPARE(DbValue("select Photo from houseimages").toByteArray(), bmp);
    }

    // A picture-less add still stores the caption and returns the new Id. Photo() gives a null
    // image even though the extension is .jpg.
    void addWithoutPictureLeavesPhotoNull() {
        THouseImageSet images;
        QCOMPARE(images.AddImage(4, ".jpg", QStringLiteral("待拍"), QByteArray()), 1);
        QVERIFY(DbValue("select Photo from houseimages").isNull());
        QCOMPARE(DbValue("select Subject from houseimages").toString(), QStringLiteral("待拍"));
        QVERIFY(images.Photo().isNull());
    }

    void renameAndDelete() {
        THouseImageSet images;
        images.AddImage(5, ".jpg", "a", QByteArray());
        images.AddImage(5, ".jpg", "b", QByteArray());
        // The caption's quotes, percent and underscore are stored literally, and the open row
        // shows the new text without a reopen.
        QVERIFY(images.RenameImage(1, QStringLiteral("主卧 'x' %_")));
        QCOMPARE(DbValue("select Subject from houseimages where Id=1").toString(),
                 QStringLiteral("主卧 'x' %_"));
        QCOMPARE(images.SubjectFld()->AsString(), QStringLiteral("主卧 'x' %_"));
        // The row is removed from both the list and the table, leaving only caption "b".
        images.DeleteImage(1);
        QCOMPARE(images.DataSet()->RecordCount(), 1);
        QCOMPARE(DbValue("select count(*) from houseimages").toInt(), 1);
        QCOMPARE(DbValue("select Subject from houseimages").toString(), QStringLiteral("b"));
    }

    // Any SQL fails once the table is dropped, so these calls passing proves that an Id absent
    // from the list returns false or does nothing without touching the database, and the open row
    // stays as it was.
    void unknownIdDoesNothingAndSendsNothing() {
        THouseImageSet images;
        images.AddImage(5, ".jpg", "a", QByteArray());
        // With the table gone any statement would fail.
        DbConnection().Execute("drop table houseimages");
        QVERIFY(!images.SetImage(99, ".jpg", QByteArray("x")));
        QVERIFY(!images.RenameImage(99, "x"));
        images.DeleteImage(99);
        QCOMPARE(images.DataSet()->RecordCount(), 1);
        QCOMPARE(images.SubjectFld()->AsString(), QStringLiteral("a"));
    }

    // After the insert throws, the list must hold no row for the picture that never reached the
    // table.
    void failedInsertListsNothing() {
        THouseImageSet images;
        images.OpenByHouse(5);
        // A table without the caption column: the insert fails. The list must not show a
        // photo that was never stored.
        DbConnection().Execute("drop table houseimages");
        DbConnection().Execute("create table houseimages(Id integer, HouseId integer)");
        TScriptedMessenger m;
        QVERIFY_THROWS_EXCEPTION(EOrbelError,
                                 images.AddImage(5, ".jpg", "a", Encoded(TestImage(4, 4), "JPEG")));
        QCOMPARE(images.DataSet()->RecordCount(), 0);
    }
};

ORBEL_DB_TEST_MAIN(TstHouseImages)
#include "tst_houseimages.moc"

/*
 * Wraps the file dialogs in replaceable function objects and converts between picture files and
 * TPictureFile. Extensions are taken from file names, and pictures are decoded and encoded through
 * THouseImageSet.
 */
#include "ui/screens/photos/PictureFiles.h"

#include "core/app/Error.h"
#include "core/records/HouseImageSet.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString ExtOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Gives the last suffix in lower case with a dot, for example "Photo.JPG" gives ".jpg" and
    // "a.tar.GZ" gives ".gz"; a name without a suffix gives an empty string.
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

} // namespace

TPictureFiles::TChooser TPictureFiles::OpenFile = [](QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
};

TPictureFiles::TChooser TPictureFiles::SaveFile = [](QWidget* parent, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
};

QString TPictureFiles::StoredFilter() {
    return QStringLiteral("图片文件 (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg *.jpeg);;"
                          "Bitmaps (*.bmp);;Icons (*.ico)");
}

QString TPictureFiles::JpegFilter() {
    return QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)");
}

TPictureFile TPictureFiles::Read(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EOrbelError(QStringLiteral("无法打开文件 %1: %2").arg(fileName, file.errorString()));
    TPictureFile picture;
    picture.Bytes = file.readAll();
    picture.Ext = ExtOf(fileName);
    // The extension chooses how the bytes are decoded, and a null result is refused.
    picture.Image = THouseImageSet::DecodePicture(picture.Bytes, picture.Ext);
    if (picture.Image.isNull())
        throw EOrbelError(QStringLiteral("图片数据无法读取(%1).").arg(picture.Ext));
    return picture;
}

void TPictureFiles::Write(const QString& fileName, const TPictureFile& picture) {
    QString name = fileName;
    QString ext = ExtOf(name);
    if (ext.isEmpty()) {
        // A name without an extension is written as JPEG, for example "out" becomes "out.jpg".
        ext = QStringLiteral(".jpg");
        name += ext;
    }
    // The stored bytes are reused only when they exist and the extension matches. A ".bmp" picture
    // written to "x.jpg" is encoded again as JPEG.
    const QByteArray bytes = ext == picture.Ext && !picture.Bytes.isEmpty()
                                 ? picture.Bytes
                                 : THouseImageSet::EncodePicture(picture.Image, ext);
    QFile file(name);
    // A short write also raises, not only a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw EOrbelError(QStringLiteral("无法写入文件 %1: %2").arg(name, file.errorString()));
}

/*
 * Moves one stored document between the doc table, files on disk and the temporary folder.
 * LoadFile reads a file into Content and Source. The Doc methods read and write the row by Id.
 * OpenDoc writes Content into the temporary folder under Source's file name and records each such
 * path in a process-wide list that RemoveTempCopies deletes. File errors are shown to the user
 * through ShowInfo, not raised.
 */
#include "core/extras/Doc.h"

#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/extras/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {

QStringList& Copies() {
    // This list is shared by every document. A function-local static makes it exist before its
    // first use.
    static QStringList copies;
    return copies;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed or short
    // write leaves any earlier file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowInfo(QStringLiteral("无法写入文件 %1.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

} // namespace

bool TDoc::LoadFile(const QString& path) {
    // A path equal to Source counts as already loaded, so the file is not read again.
    if (path == Source)
        return true;
    const QFileInfo info(path);
    // The size is checked before reading, so an oversized file is never pulled into memory. A
    // missing file reports size 0 and fails at open instead.
    if (info.size() > MaxSize) {
        ShowInfo(QStringLiteral("文件 %1 大于 50 MB, 不能存入文档库.")
                     .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowInfo(QStringLiteral("无法读取文件 %1.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    Content = file.readAll();
    Source = path;
    return true;
}

void TDoc::LoadDoc(int id) {
    TRecordSet& rows = ScratchSet();
    rows.Open(QStringLiteral("select Title,Source,[Note],DocData from doc where Id=:Id"),
              {Param(QStringLiteral("Id"), id)});
    TDataSet* data = rows.DataSet();
    if (data->RecordCount() != 1)
        return;
    Id = id;
    Title = data->Field(0)->AsString();
    Source = data->Field(1)->AsString();
    Note = data->Field(2)->AsString();
    Content = data->Field(3)->AsBytes();
}

void TDoc::InsertDoc() {
    DbConnection().Execute(
        QStringLiteral(
            "insert into doc(Title,Source,DocData,[Note])values(:Title,:Source,:DocData,:Note)"),
        {Param(QStringLiteral("Title"), Title), Param(QStringLiteral("Source"), Source),
         Param(QStringLiteral("Note"), Note)},
        {TxDBParameter{QStringLiteral("DocData"), Content}});
}

// Only Title and Note are written, so Source and Content of a stored row stay as they were.
void TDoc::UpdateDoc() {
    DbConnection().Execute(QStringLiteral("update doc set Title=:Title,[Note]=:Note where Id=:Id"),
                           {Param(QStringLiteral("Title"), Title),
                            Param(QStringLiteral("Note"), Note), Param(QStringLiteral("Id"), Id)});
}

void TDoc::DeleteDoc() {
    DbConnection().Execute(QStringLiteral("delete from doc where Id=:Id"),
                           {Param(QStringLiteral("Id"), Id)});
}

QString TDoc::FileName() const {
    QString source = Source;
    // Backslashes become slashes first, so a Source such as C:\docs\a.pdf gives a.pdf on any
    // platform.
    const QString name = QFileInfo(source.replace(u'\\', u'/')).fileName();
    // An empty name (empty Source or one ending in a separator) or .. would not name a file, so
    // doc is used instead.
    return name.isEmpty() || name == QStringLiteral("..") ? QStringLiteral("doc") : name;
}

QString TDoc::OpenDoc() const {
    // Documents whose sources share a file name share one temporary path, and the later write
    // replaces the earlier.
    const QString path = QDir::temp().filePath(FileName());
    if (!WriteBytes(path, Content))
        return QString();
    // Each path is recorded once, however often it is opened.
    if (!Copies().contains(path))
        Copies() << path;
    TShellOpen::OpenUrl(QUrl::fromLocalFile(path));
    return path;
}

bool TDoc::SaveDocAs(const QString& path) const {
    return WriteBytes(path, Content);
}

void TDoc::RemoveTempCopies() {
    // as_const keeps the loop from detaching the list. A failed removal is ignored, and the list
    // is emptied regardless.
    for (const QString& path : std::as_const(Copies()))
        QFile::remove(path);
    Copies().clear();
}

QStringList TDoc::TempCopies() {
    return Copies();
}

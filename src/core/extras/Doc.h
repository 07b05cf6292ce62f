#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One stored document (table doc): its title, the file it was imported from, a
// description and the file's bytes.
class TDoc {
  public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 MaxSize = 50LL * 1024 * 1024;

    int Id = -1;
    QString Title;
    QString Source;
    QString Note;
    QByteArray Content;

    // Reads the file when `path` differs from Source and takes it as Source.
    // A file that cannot be read or is larger than MaxSize is refused with a
    // message and nothing changes; false then.
    bool LoadFile(const QString& path);
    // Takes the row with this Id when exactly one comes back; otherwise nothing
    // changes.
    void LoadDoc(int id);
    void InsertDoc();
    void UpdateDoc();
    void DeleteDoc();
    // Writes the content into the temporary folder under the file name of Source
    // and opens it with its associated program. Returns the copy's path, empty
    // when it could not be written.
    QString OpenDoc() const;
    // Writes the content to `path`; false (with a message) when it cannot.
    bool SaveDocAs(const QString& path) const;

    // The file name a document is opened under: Source without its folder.
    QString FileName() const;
    // Removes the temporary copies written by OpenDoc; called at exit.
    static void RemoveTempCopies();
    static QStringList TempCopies();
};

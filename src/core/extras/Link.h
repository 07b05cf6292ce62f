#pragma once

#include <QString>

// One entry of the tool list (table link): a web page, a document or a program
// offered in the main window's tools menu.
class TLink {
  public:
    // The stored file of a web link; its address is in lpParameters.
    static QString WebLinkFile() { return QStringLiteral("IEXPLORE.EXE"); }

    int Id = -1;
    int GroupId = 0;
    QString Title;
    QString lpFile;
    QString lpParameters;
    QString Note;

    bool IsWebLink() const { return lpFile == WebLinkFile(); }

    // True and the fields taken when exactly one row has this Id.
    bool LoadLink(int id);
    void InsertLink();
    void UpdateLink();
    void DeleteLink();
    // A web link opens its address in the desktop's browser; any other runs
    // lpFile with lpParameters as its arguments. Returns whether it started.
    bool RunLink() const;
};

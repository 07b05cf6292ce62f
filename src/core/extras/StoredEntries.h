#pragma once

#include <QList>
#include <QString>

// One stored entry offered in a menu: a document, a tool or a report template.
struct TStoredEntry {
    int id = 0;
    QString title;
    QString note;
};

// The entries the main window lists in its menus, in Id order.
class TStoredEntries {
  public:
    // The stored documents (table doc) with their notes.
    static QList<TStoredEntry> Documents();
    // The tools (table link) with their notes.
    static QList<TStoredEntry> Tools();
    // The report templates of a group (0 listings, 2 clients); no notes.
    static QList<TStoredEntry> Reports(int group);
};

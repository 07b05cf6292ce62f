#pragma once

#include "core/data/Field.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;
class TDatabase;

// One target field of an import and the source column chosen for it.
struct TImportMapEntry {
    // How the source column was chosen.
    enum class TMatch {
        None,       // left empty
        Remembered, // the column the last import of this kind used
        Exact,      // the column's title is the field's label
        Proposed,   // a similar title or a common synonym: to be checked by the user
        User        // chosen by the user
    };
    QString label;     // the field's label, the key of the entry
    QString fieldName; // the field's name in the record set
    TFieldKind kind = TFieldKind::WideString;
    QString source; // the source column's name; empty for none
    TMatch match = TMatch::None;
};

// Builds and keeps the mapping of source columns to the data fields of a
// house or client record set.
class TImportMapping {
  public:
    // One entry per data field of `target` in field order, hidden ones included,
    // except the Id (an imported row always gets a new Id). A column is chosen
    // first from `remembered` (label → column of the last import), then by an
    // exact title, then proposed by a similar title or synonym when exactly one
    // field fits and no other entry took that column.
    static QList<TImportMapEntry> Build(const TDataSet& target, const QStringList& columns,
                                        const QList<QPair<QString, QString>>& remembered = {});
    // A title without blanks, with full-width letters and digits made half-width,
    // without a trailing unit in parentheses, in lower case: "面积 (平方米)" → "面积".
    static QString Normalize(const QString& title);
    // The fields a source title may mean by a common synonym, normalised.
    static QStringList Synonyms(const QString& normalizedTitle);

    // The chosen columns as text for the key-value store, and back.
    static QString Save(const QList<TImportMapEntry>& entries);
    static QList<QPair<QString, QString>> Load(const QString& text);
    // The remembered mapping of one kind ("house" or "client") in a database;
    // empty when none.
    static QList<QPair<QString, QString>> Remembered(const QString& kind, TDatabase& db);
    static void Remember(const QString& kind, const QList<TImportMapEntry>& entries, TDatabase& db);
};

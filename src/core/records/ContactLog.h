#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;
class TDataSet;

// Whose contact an entry of the contact log is about; stored as RecordType.
enum class TContactOwner : int { House = 0, Client = 1 };

// How a contact left the screen.
enum class TContactAction { View, Print, Export, Copy };

// The log of who saw or took the contact of a house or a client (table
// contactlog): one entry per record with the operator, the moment (filled in by
// the database) and the way. Entries are only ever added.
class TContactLog {
  public:
    // "查看", "打印", "导出", "复制": what the log stores and shows.
    static QString ActionText(TContactAction action);

    // Whether the rows of a data set are houses or clients, told by the
    // confidential mask the record sets give them; false for any other data set.
    static bool OwnerOf(const TDataSet& data, TContactOwner* owner);
    // The contact fields of an owner (see Confidential.h).
    static const QStringList& ContactFields(TContactOwner owner);

    // Adds an entry per Id for the current operator, all in one transaction and
    // in as few statements as the engines allow (kBatch entries each), so that an
    // export of many rows costs little. No Ids: nothing is written.
    static void Record(TContactOwner owner, TContactAction action, const QList<int>& ids,
                       TDatabase* db = nullptr);
    static constexpr int kBatch = 200;

    // Adds the table and its indexes to a database that lacks them.
    static void CreateTable(TDatabase& db);
    // The indexes, each made only where it is missing: the entries of a record
    // (the log page) and of a day (the report).
    static QStringList IndexStatements();
};

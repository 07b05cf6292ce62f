#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// How far a long backup, restore or check has come: the table at work, rows done
// and rows in all (0 when unknown).
using TBackupProgress = std::function<void(const QString& table, qint64 done, qint64 total)>;

// Row count and checksum of one table in a backup.
struct TBackupTable {
    QString name;
    qint64 rows = 0;
    QString checksum;
};

// What a backup file says about itself.
struct TBackupManifest {
    QString program; // version of the program that wrote it
    QString engine;  // provider of the database it was made from
    QDateTime time;  // when it was made (local time of the machine that wrote it)
    int schemaStep = 0;
    // The row digest the checksums were made with; empty in the first backup
    // files, which used MD5.
    QString checksumAlgorithm;
    QList<TBackupTable> tables;

    // Rows of one table; 0 when the backup does not hold it.
    qint64 Rows(const QString& table) const;
};

// A backup file is one self-contained SQLite database: every table of the schema
// with its rows, the reached schema step in keyvalue, and the manifest table
// orbel_manifest (program, engine, time, schema step, the checksum algorithm, and
// row count and checksum per table). The checksum of a table does not depend on the order of its
// rows nor on the engine the rows came from.
class TBackupFile {
  public:
    static constexpr const char* kManifestTable = "orbel_manifest";
    static constexpr const char* kFormat = "orbel-backup 1";

    // Reads the manifest alone (fast, for lists). Raises EOrbelError when the file
    // is no backup of this program.
    static TBackupManifest ReadManifest(const QString& path);
    // Reopens the file and checks everything: the engine's integrity check, then
    // every table's row count and checksum against the manifest. Raises EOrbelError
    // with the reason when anything is wrong.
    static TBackupManifest Verify(const QString& path, const TBackupProgress& progress = {});
    // Text of the refusal of a damaged or foreign file.
    static QString DamagedMessage(const QString& path, const QString& reason);
};

#pragma once

#include "core/maintenance/BackupFile.h"

#include <QDate>
#include <QString>

class TDatabase;

// The backup settings: the plan and folder of the one row of table backup, and
// how many automatic backups to keep (a key-value).
struct TBackupSettings {
    int typeId = 0; // 0 none, 1 every exit, 2 exits on a Monday, 3 exits on the 1st
    QString backDir;
    int keep = 30; // automatic backups kept; 0 keeps all
};

// One backup file found in a folder.
struct TBackupListing {
    QString path;
    qint64 size = 0;
    bool readable = false; // false: not a backup of this program, or damaged
    TBackupManifest manifest;
};

// The automatic backup at exit and what the settings window shows and stores.
class TBackupPlan {
  public:
    static TBackupSettings Load(TDatabase& db);
    // Stores plan and folder (the folder with a trailing separator) and the count.
    static void Save(TDatabase& db, const TBackupSettings& settings);
    // The folder ending with a separator; an empty text stays empty.
    static QString WithSeparator(const QString& dir);
    // BackDir + "bak" + yyyymmdd + ".bak".
    static QString AutoFileName(const QString& backDir, const QDate& day);
    // Whether the plan backs up on an exit on `day`.
    static bool IsDue(int typeId, const QDate& day);
    // The automatic backup for an exit on `today`: writes, verifies and prunes when
    // the plan says so. Returns the file written, empty when none was due. Raises
    // EOrbelError on failure.
    static QString RunAutomatic(TDatabase& db, const QDate& today);
    // Deletes the automatic backups (files named bakyyyymmdd.bak) in `dir` beyond
    // the newest `keep`; other files are never touched. Returns the deleted files.
    static QStringList Prune(const QString& dir, int keep);
    // The *.bak files of a folder, newest first.
    static QList<TBackupListing> List(const QString& dir);

    static constexpr int kKeepKey = 9101;
};

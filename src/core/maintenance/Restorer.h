#pragma once

#include "core/maintenance/BackupFile.h"

class TDatabase;

// Reads a backup file of either engine into the database of a connection of either
// engine. The file is verified first; a file from an older schema is brought up to
// this program's schema on a work copy. Then, in one transaction, every table is
// emptied and refilled with the backup's rows, their ids kept: other seats see the
// old data or the new, never a mix, and a failure or a killed program leaves the
// old data whole.
class TRestorer {
  public:
    explicit TRestorer(TDatabase& db) : m_db(db) {}
    void SetProgress(TBackupProgress progress) { m_progress = std::move(progress); }

    // Raises EOrbelError with the reason; the database is then unchanged.
    TBackupManifest Restore(const QString& path);

  private:
    void FillSqlite(const QString& source, const QStringList& tables);
    void FillServer(const QString& source, const QStringList& tables,
                    const TBackupManifest& manifest);

    TDatabase& m_db;
    TBackupProgress m_progress;
};

#pragma once

#include "core/maintenance/BackupFile.h"

class TDatabase;

// Writes a backup file of the database of a connection, on either engine, and
// verifies it before it takes the place of the file named.
//
// The embedded engine copies the database's pages through the engine's online
// backup inside one read transaction, so the copy is one consistent moment while
// other seats go on working; the server engine streams every table with COPY inside
// one read-only REPEATABLE READ transaction (one snapshot while others write).
// The rows go into a work file beside the target; only a verified work file is
// renamed to the target, so a failure never leaves a half-written file under the
// backup's name and never spoils an earlier backup of that name.
class TBackupWriter {
  public:
    explicit TBackupWriter(TDatabase& db) : m_db(db) {}
    void SetProgress(TBackupProgress progress) { m_progress = std::move(progress); }

    // Raises EOrbelError with the copy failure message (and the cause on the next
    // line) when the file cannot be written, or the checker's message when the
    // written file does not verify.
    TBackupManifest Write(const QString& path);

    // The failure message of a backup file that could not be written.
    static QString CopyFailedMessage();

  private:
    TBackupManifest CopyFromSqlite(class TSqliteFile& out);
    TBackupManifest CopyFromServer(class TSqliteFile& out);

    TDatabase& m_db;
    TBackupProgress m_progress;
};

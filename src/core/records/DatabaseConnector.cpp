/*
 * Connects the database and makes it usable. Connect repeats TryConnect, opening the configuration
 * editor after each failure, until a connection succeeds or the editor is cancelled. TryConnect
 * lets the engine create a file only when the string names the missing default embedded file. It
 * installs every delivered step into a database without tables, and runs the settings steps on one
 * that already has this program's schema. Install undoes a failed first install by closing the
 * database and, for a file it created, removing that file and its journal files.
 */
#include "core/records/DatabaseConnector.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/ConfigEditor.h"
#include "core/data/Configer.h"
#include "core/data/ConnectionString.h"
#include "core/data/Database.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

bool TDatabaseConnector::Connect(TConfigEditor& editor) {
    // processEvents lets the screen repaint between the editor closing and the next attempt.
    while (!TryConnect(editor.Configer().ConnectionString())) {
        if (!editor.Execute())
            break;
        QCoreApplication::processEvents();
    }
    return m_db.Connected();
}

bool TDatabaseConnector::TryConnect(const QString& connectionString) {
    QString file;
    const bool create = IsMissingDefaultFile(connectionString, &file);
    // Turned on only around this one Connect call, so later connections never create a file.
    m_db.SetCreateMissingFile(create);
    const bool connected = m_db.Connect(connectionString);
    m_db.SetCreateMissingFile(false);
    if (!connected)
        return false;
    // The created file, if any, is passed on so that a failed install can remove it.
    if (m_db.EnsureOpen().tables().isEmpty())
        return Install(create ? file : QString());
    // Only a database of this program is brought up to date; another program's
    // tables are left alone, and the first statement on them says what is wrong.
    if (TSchema::Exists(m_db))
        Upgrade();
    return true;
}

void TDatabaseConnector::Upgrade() {
    try {
        // Failures are shown, not raised: the database stays at its last complete step and
        // TryConnect still reports a connection.
        TDeliveredDatabase::InstallSettings(m_db);
    } catch (const EOrbelError& e) {
        if (!e.Message().isEmpty())
            ShowInfo(e.Message());
    }
}

bool TDatabaseConnector::IsMissingDefaultFile(const QString& connectionString,
                                              QString* file) const {
    const auto pairs = ParseConnectionString(connectionString);
    if (pairs.value(QStringLiteral("provider")) != QLatin1String(kProviderSqlite))
        return false;
    *file = pairs.value(QStringLiteral("data source"));
    const QFileInfo wanted(*file);
    const QFileInfo standard(TConfiger::DefaultDatabaseFile());
    // Both paths are made absolute, so a relative data source that points at the default file also
    // counts.
    return !wanted.exists() && wanted.absoluteFilePath() == standard.absoluteFilePath();
}

bool TDatabaseConnector::Install(const QString& createdFile) {
    try {
        TDeliveredDatabase::InstallAll(m_db);
        return true;
    } catch (const EOrbelError& e) {
        if (!e.Message().isEmpty())
            ShowInfo(e.Message());
    }
    // A half-made database is not left behind: the next attempt starts afresh.
    m_db.Close();
    if (!createdFile.isEmpty()) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(createdFile + suffix);
    }
    return false;
}

/*
 * Keeps the backup plan settings in the database and runs the automatic backup at exit. Load and
 * Save move the settings between TBackupSettings and the backup table plus one keyvalue row.
 * RunAutomatic loads the settings, checks the day against the plan, writes the file through
 * TBackupWriter, then prunes older automatic files. List reads the manifest of each *.bak file for
 * the settings window.
 */
#include "core/maintenance/BackupPlan.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

TBackupSettings TBackupPlan::Load(TDatabase& db) {
    TBackupSettings settings;
    QSqlQuery query(db.EnsureOpen());
    db.Exec(query, QStringLiteral("select TypeId, BackDir from [backup]"), {});
    // Only the first row of the backup table is read; with no row the plan stays 0, which IsDue
    // never accepts.
    if (query.next()) {
        settings.typeId = query.value(0).toInt();
        settings.backDir = query.value(1).toString();
    }
    QSqlQuery keep(db.EnsureOpen());
    db.Exec(keep, QStringLiteral("select Vint from keyvalue where KeyId=:KeyId"),
            {Param(QStringLiteral("KeyId"), kKeepKey)});
    // A missing or NULL keep value leaves the default of 30, and a negative stored value is raised
    // to 0, which keeps all.
    if (keep.next() && !keep.value(0).isNull())
        settings.keep = qMax(0, keep.value(0).toInt());
    return settings;
}

void TBackupPlan::Save(TDatabase& db, const TBackupSettings& settings) {
    // The update and the replaced keyvalue row are committed together; the update has no
    // condition, so it sets every row of the backup table.
    TTransaction transaction(db);
    db.Execute(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir"),
               {Param(QStringLiteral("TypeId"), settings.typeId),
                Param(QStringLiteral("BackDir"), WithSeparator(settings.backDir))});
    // Deleting before inserting leaves exactly one row for the key, however many there were
    // before.
    db.Execute(QStringLiteral("delete from keyvalue where KeyId=:KeyId"),
               {Param(QStringLiteral("KeyId"), kKeepKey)});
    db.Execute(
        QStringLiteral("insert into keyvalue(KeyId, Vint) values (:KeyId, :Vint)"),
        {Param(QStringLiteral("KeyId"), kKeepKey), Param(QStringLiteral("Vint"), settings.keep)});
    transaction.Commit();
}

QString TBackupPlan::WithSeparator(const QString& dir) {
    // Only a forward slash counts as a separator here: "D:/bak" becomes "D:/bak/", and a folder
    // ending in a back slash also gains a forward slash.
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

QString TBackupPlan::AutoFileName(const QString& backDir, const QDate& day) {
    return QStringLiteral("%1bak%2.bak").arg(backDir, day.toString(QStringLiteral("yyyyMMdd")));
}

// Plan 2 fires on Mondays and plan 3 on the first day of the month; 0 and any other value never
// back up.
bool TBackupPlan::IsDue(int typeId, const QDate& day) {
    switch (typeId) {
    case 1:
        return true;
    case 2:
        return day.dayOfWeek() == Qt::Monday;
    case 3:
        return day.day() == 1;
    default:
        return false;
    }
}

QString TBackupPlan::RunAutomatic(TDatabase& db, const QDate& today) {
    const TBackupSettings settings = Load(db);
    const QString file = AutoFileName(settings.backDir, today);
    if (!IsDue(settings.typeId, today))
        return QString();
    // An empty folder is an error only on a due day; on other days the exit passes without
    // complaint.
    if (settings.backDir.trimmed().isEmpty())
        throw EOrbelError(QStringLiteral("没有设置备份目录, 自动备份没有进行."));
    TBackupWriter(db).Write(file);
    Prune(settings.backDir, settings.keep);
    return file;
}

QStringList TBackupPlan::Prune(const QString& dir, int keep) {
    QStringList deleted;
    if (keep <= 0)
        return deleted;
    // Only names made of bak, eight digits and .bak match, so other backups in the same folder are
    // never counted or deleted.
    static const QRegularExpression automatic(QStringLiteral("^bak\\d{8}\\.bak$"));
    QStringList names;
    // Reverse name order puts the highest eight-digit names first, so the first keep names are the
    // newest. With keep 2 and three matching files, only the lowest-numbered one is removed.
    for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (automatic.match(name).hasMatch())
            names << name;
    }
    for (qsizetype i = keep; i < names.size(); ++i) {
        const QString path = QDir(dir).filePath(names[i]);
        // A file that cannot be removed is skipped without error and left out of the returned
        // list.
        if (QFile::remove(path))
            deleted << path;
    }
    return deleted;
}

QList<TBackupListing> TBackupPlan::List(const QString& dir) {
    QList<TBackupListing> listings;
    if (dir.trimmed().isEmpty())
        return listings;
    const QFileInfoList files =
        QDir(dir).entryInfoList({QStringLiteral("*.bak")}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        TBackupListing listing;
        listing.path = info.absoluteFilePath();
        listing.size = info.size();
        try {
            listing.manifest = TBackupFile::ReadManifest(listing.path);
            listing.readable = true;
        } catch (const EOrbelError&) {
            // A file that is not a readable backup is still listed, with readable false and its
            // modification time shown as the manifest time.
            listing.manifest.time = info.lastModified();
        }
        listings << listing;
    }
    return listings;
}

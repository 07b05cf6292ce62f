#pragma once

// Helpers of the backup tests: databases of a chosen engine, generated houses
// with photos, and the per-table figures of a backup.

#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupFile.h"
#include "core/maintenance/BackupWriter.h"
#include "core/records/DeliveredDatabase.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A folder for the files of one test program.
inline QTemporaryDir& BackupTempDir() {
    static QTemporaryDir* dir = new QTemporaryDir;
    return *dir;
}

inline QString TempFile(const QString& name) {
    return QDir(BackupTempDir().path()).filePath(name);
}

// A new embedded database file, whatever engine the pass is on.
inline QString NewSqliteString() {
    static int n = 0;
    return QStringLiteral("Provider=SQLite;Data Source=%1;")
        .arg(TempFile(QStringLiteral("sqlite%1.db").arg(++n)));
}

// Opens `db` on `conn` (creating an embedded file) and fills it as asked.
inline void OpenDatabase(TDatabase& db, const QString& conn, TTestContent content) {
    db.SetCreateMissingFile(true);
    const bool ok = db.Connect(conn);
    db.SetCreateMissingFile(false);
    if (!ok)
        qFatal("cannot open %s", qPrintable(conn));
    if (content == TTestContent::Demo)
        TDeliveredDatabase::InstallAll(db);
    else if (content == TTestContent::Delivered)
        TDeliveredDatabase::InstallSettings(db);
}

inline qint64 Count(TDatabase& db, const QString& table) {
    QSqlQuery q(db.EnsureOpen());
    db.Exec(q, QStringLiteral("select count(*) from %1").arg(table), {});
    return q.next() ? q.value(0).toLongLong() : -1;
}

// `count` generated houses after the existing ones, every tenth with a photo;
// text with quotes, tabs, line breaks and backslashes, empty and NULL values.
inline void AddHouses(TDatabase& db, int count, int firstId = 100000) {
    TTransaction transaction(db);
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        db.Execute(
            QStringLiteral("insert into house(Id, IsRecycle, Code, District, Address, Floor, "
                           "BuildArea, Fund, Note, LinkNote, BillTime, State) values (:Id, "
                           ":IsRecycle, :Code, :District, :Address, :Floor, :BuildArea, "
                           ":Fund, :Note, :LinkNote, :BillTime, :State)"),
            {Param("Id", id), Param("IsRecycle", i % 7 == 0),
             Param("Code", QStringLiteral("G%1").arg(id)),
             Param("District", i % 3 ? QStringLiteral("西湖区") : QString()),
             Param("Address", QStringLiteral("文三路%1号 O'Neil \"甲\"\t\\%2").arg(i).arg(i % 5)),
             Param("Floor", i % 30), Param("BuildArea", 50.25 + i / 7.0),
             Param("Fund", i % 11 ? QVariant(1.1 * i) : QVariant()),
             Param("Note", QStringLiteral("第一行\r\n第二行 %1").arg(i)),
             Param("LinkNote", QString()),
             Param("BillTime", QDateTime(QDate(2012, 1, 1).addDays(i % 400), QTime(9, i % 60, 7))),
             Param("State", QStringLiteral("正常"))});
        if (i % 10 == 0) {
            QByteArray photo(200 + i % 97, '\0');
            for (qsizetype k = 0; k < photo.size(); ++k)
                photo[k] = char((k * 31 + i) & 0xff);
            db.Execute(
                QStringLiteral("insert into houseimages(Id, HouseId, TypeId, Ext, Subject, "
                               "Photo) values (:Id, :HouseId, 0, '.jpg', :Subject, :Photo)"),
                {Param("Id", id), Param("HouseId", id), Param("Subject", QStringLiteral("客厅"))},
                {TxDBParameter{QStringLiteral("Photo"), photo}});
        }
    }
    transaction.Commit();
}

// Row count and checksum per table of a manifest, for comparing two backups.
inline QStringList Figures(const TBackupManifest& manifest) {
    QStringList lines;
    for (const TBackupTable& t : manifest.tables)
        lines << QStringLiteral("%1 %2 %3").arg(t.name).arg(t.rows).arg(t.checksum);
    return lines;
}

inline TBackupManifest BackUp(TDatabase& db, const QString& file) {
    try {
        return TBackupWriter(db).Write(file);
    } catch (const EOrbelError& e) {
        qFatal("backup failed: %s", qPrintable(e.Message()));
    }
}

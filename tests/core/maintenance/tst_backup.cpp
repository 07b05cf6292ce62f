/*
 * Tests the backup writer, the restorer, file verification and the row hash against the engine the
 * pass runs on. init prepares a demonstration database whose connection string later tests reuse
 * for extra seats, threads and forked children. Most tests compare the per-table row counts and
 * checksums of two manifests, so a backup taken after a restore stands in for reading every row.
 * Damage and refusal tests edit the backup file directly as an SQLite database and then check that
 * the live rows stayed as they were. Two tests fork a child, so a file-size limit or SIGKILL
 * touches only that process.
 */
#include "BackupTestSupport.h"
#include "ScriptedMessenger.h"

#include "core/maintenance/BackupSqlite.h"
#include "core/maintenance/Restorer.h"
#include "core/maintenance/RowHash.h"
#include "core/records/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Each slot runs between init and cleanup and may change the prepared database freely.
class TestBackup : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void backupThenRestoreGivesTheSameRows();
    void roundTripBetweenEngines();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void foreignFileIsRefused();
    void checksumAlgorithmOfTheManifest_data();
    void checksumAlgorithmOfTheManifest();
    void rowHashTellsNearInputsApart();
    void checksumTellsNullFromZeroAndEmpty();
    void backupLeavesTheConnectionAsItWas();
    void newerSchemaIsRefused();
    void olderBackupIsBroughtUpToDate();
    void otherSeatSeesOldOrNewData();
    void failedWriteKeepsTheEarlierBackup();
    void fullDiskLeavesNoBackup();
    void killedRestoreLeavesOldData();
    void serialIdsGoOnAfterRestore();
    void backupWhileFourSeatsWrite();

  private:
    // Connection string of the prepared database; other connections to the same data are opened
    // from it.
    QString m_conn;
    // Owned by the test: made in init, deleted in cleanup, null between tests.
    TScriptedMessenger* m_messenger = nullptr;
};

void TestBackup::init() {
    m_messenger = new TScriptedMessenger;
    m_conn = FreshDatabase(TTestContent::Demo);
}

void TestBackup::cleanup() {
    delete m_messenger;
    m_messenger = nullptr;
}

void TestBackup::backupThenRestoreGivesTheSameRows() {
    TDatabase& db = DbConnection();
    AddHouses(db, 300);
    const QString file = TempFile(QStringLiteral("same-%1.bak").arg(CurrentEngine().name));
    const TBackupManifest before = BackUp(db, file);
    // The manifest records the engine it was written from and the latest schema step.
    QCOMPARE(before.engine, db.Provider());
    QCOMPARE(before.schemaStep, TDeliveredDatabase::LatestStep());
    QCOMPARE(before.Rows(QStringLiteral("house")), Count(db, QStringLiteral("house")));
    // A finished backup leaves no work file beside it.
    QVERIFY(!QFile::exists(file + QStringLiteral(".part")));

    // A deletion, a change and an insertion: the restore must undo all three kinds for the figures
    // to match.
    db.Execute(QStringLiteral("delete from houseimages"));
    db.Execute(QStringLiteral("update house set Address='changed'"));
    db.Execute(QStringLiteral("insert into client(Id, Code) values (777777, 'NEW')"));
    TRestorer(db).Restore(file);

    const TBackupManifest after = BackUp(db, TempFile(QStringLiteral("after.bak")));
    QCOMPARE(Figures(after), Figures(before));
}

// SQLite → PostgreSQL → SQLite with the demonstration agency and 10,000 generated
// houses: every table's rows come back identical, photos byte for byte.
void TestBackup::roundTripBetweenEngines() {
    TDatabase first;
    OpenDatabase(first, NewSqliteString(), TTestContent::Demo);
    AddHouses(first, 10000);
    // The explicit length keeps the bytes after the embedded NUL, so the blob holds NUL and 0xff
    // bytes that must survive both engines.
    QByteArray report("{\"report\":1}\0\xff\x00 模板", 24);
    first.Execute(QStringLiteral("insert into report(Id, GrpId, Title, Fr3File) values (9001, 0, "
                                 "'房源单', :Fr3File)"),
                  {}, {TxDBParameter{QStringLiteral("Fr3File"), report}});
    const TBackupManifest a = BackUp(first, TempFile(QStringLiteral("trip-a.bak")));
    // The generated 10,000 plus the demonstration's own houses.
    QVERIFY(a.Rows(QStringLiteral("house")) > 10000);
    QVERIFY(a.Rows(QStringLiteral("report")) > 0);

    // The middle engine is the server on the server pass, the embedded file otherwise.
    TDatabase middle;
    OpenDatabase(middle, CurrentEngine().server ? NewDatabaseString() : NewSqliteString(),
                 TTestContent::Empty);
    TRestorer(middle).Restore(TempFile(QStringLiteral("trip-a.bak")));
    const TBackupManifest b = BackUp(middle, TempFile(QStringLiteral("trip-b.bak")));
    // A manifest names the engine it was written from, not the engine of the file it was restored
    // from.
    QCOMPARE(b.engine, middle.Provider());

    TDatabase last;
    OpenDatabase(last, NewSqliteString(), TTestContent::Empty);
    TRestorer(last).Restore(TempFile(QStringLiteral("trip-b.bak")));
    const TBackupManifest c = BackUp(last, TempFile(QStringLiteral("trip-c.bak")));

    // Equal checksums across engines need digests taken over values in one form whatever the
    // engine stored.
    QCOMPARE(Figures(b), Figures(a));
    QCOMPARE(Figures(c), Figures(a));

    // Photos and templates read back as bytes from the middle engine.
    for (const char* sql : {"select Photo from houseimages where Id=100990",
                            "select Fr3File from report where Id=9001"}) {
        // Id 100990 is generated house i = 990, a multiple of ten, so it has a photo of 200 + 990
        // % 97 = 220 bytes.
        QSqlQuery x(first.EnsureOpen()), y(middle.EnsureOpen());
        first.Exec(x, QLatin1String(sql), {});
        middle.Exec(y, QLatin1String(sql), {});
        QVERIFY2(x.next() && y.next(), sql);
        QVERIFY(!x.value(0).toByteArray().isEmpty());
        QCOMPARE(y.value(0).toByteArray(), x.value(0).toByteArray());
    }
}

void TestBackup::damagedFileIsRefused_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated to half") << "half";
    QTest::newRow("truncated by one page") << "page";
    QTest::newRow("header bytes flipped") << "header";
    QTest::newRow("row bytes flipped") << "rows";
    QTest::newRow("empty file") << "empty";
}

void TestBackup::damagedFileIsRefused() {
    QFETCH(QString, damage);
    TDatabase& db = DbConnection();
    const QString file = TempFile(QStringLiteral("damaged-%1.bak").arg(CurrentEngine().name));
    BackUp(db, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // half keeps the first half; page cuts the last 4096 bytes; header flips byte 3 with 0x5a;
    // empty clears all.
    if (damage == QLatin1String("half"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("page"))
        bytes.truncate(bytes.size() - 4096);
    else if (damage == QLatin1String("header"))
        bytes[3] = char(bytes[3] ^ 0x5a);
    else if (damage == QLatin1String("empty"))
        bytes.clear();
    else {
        // Bytes inside a stored row: the company's profile.
        const qsizetype at = bytes.indexOf(QStringLiteral("本公司专营").toUtf8());
        // The text is searched in its UTF-8 form; the low bit of its first three bytes is then
        // flipped.
        QVERIFY(at > 0);
        for (qsizetype k = at; k < at + 3; ++k)
            bytes[k] = char(bytes[k] ^ 0x01);
    }
    // readAll left the position at the end, so the file is emptied and rewritten from its start.
    f.resize(0);
    f.seek(0);
    f.write(bytes);
    f.close();

    // Taken before the attempts: a refused restore must leave the house count and the new client
    // alone.
    const qint64 houses = Count(db, QStringLiteral("house"));
    db.Execute(QStringLiteral("insert into client(Id, Code) values (888888, 'KEEP')"));
    // Pass 0 only verifies, pass 1 restores; both must throw, with a message of the same form.
    for (int pass = 0; pass < 2; ++pass) {
        try {
            if (pass == 0)
                TBackupFile::Verify(file);
            else
                TRestorer(db).Restore(file);
            QFAIL("a damaged file was accepted");
        } catch (const EOrbelError& e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("备份文件\"")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("已损坏或不完整")),
                     qPrintable(e.Message()));
        }
    }
    QCOMPARE(Count(db, QStringLiteral("house")), houses);
    QCOMPARE(Count(db, QStringLiteral("client where Code='KEEP'")), 1);
}

void TestBackup::foreignFileIsRefused() {
    TDatabase other;
    const QString conn = NewSqliteString();
    // A plain database with delivered settings, not a backup; it is closed so the restorer can
    // open its file.
    OpenDatabase(other, conn, TTestContent::Delivered);
    const QString file = other.DataSource();
    other.Close();
    const qint64 houses = Count(DbConnection(), QStringLiteral("house"));
    try {
        TRestorer(DbConnection()).Restore(file);
        QFAIL("a plain database was taken for a backup");
    } catch (const EOrbelError& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("不是本系统的备份文件")),
                 qPrintable(e.Message()));
    }
    QCOMPARE(Count(DbConnection(), QStringLiteral("house")), houses);
}

// The first backup files name no checksum algorithm and carry MD5 row digests;
// they still verify. A file is checked with the algorithm its manifest names, and
// an algorithm this program does not know is refused.
void TestBackup::checksumAlgorithmOfTheManifest_data() {
    QTest::addColumn<QString>("name"); // "checksum" entry, null for none
    QTest::addColumn<bool>("md5Sums"); // rewrite the sums as MD5
    QTest::addColumn<bool>("accepted");
    QTest::newRow("as written") << "rowhash128" << false << true;
    QTest::newRow("first files: no entry, MD5") << QString() << true << true;
    QTest::newRow("named MD5") << "md5" << true << true;
    // The right name over MD5 sums is refused.
    QTest::newRow("MD5 sums under the new name") << "rowhash128" << true << false;
    // With no entry the file is read as MD5, so the new sums no longer fit.
    QTest::newRow("new sums read as MD5") << QString() << false << false;
    QTest::newRow("unknown algorithm") << "sha9" << false << false;
}

void TestBackup::checksumAlgorithmOfTheManifest() {
    QFETCH(QString, name);
    QFETCH(bool, md5Sums);
    QFETCH(bool, accepted);
    TDatabase& db = DbConnection();
    AddHouses(db, 30);
    const QString file = TempFile(QStringLiteral("algorithm-%1.bak").arg(CurrentEngine().name));
    const TBackupManifest written = BackUp(db, file);
    // New files always name rowhash128.
    QCOMPARE(written.checksumAlgorithm, QStringLiteral("rowhash128"));
    {
        // The scope closes the file before Verify reads it, so the edits are on disk by then.
        TSqliteFile f(file, true);
        if (md5Sums) {
            for (const TBackupTable& t : written.tables) {
                // Recomputes each table's digest with MD5 from its stored rows and writes it into
                // the table's manifest entry.
                const TTableDigest md5 = DigestSqliteTable(
                    f.Handle(), t.name, TSchema::Columns(t.name), TTableDigest::TAlgorithm::Md5);
                if (t.rows > 0)
                    QVERIFY(md5.Result() != t.checksum);
                TSqliteStatement update(f.Handle(), QStringLiteral("update orbel_manifest set "
                                                                   "Checksum=? where Entry=?"));
                const QByteArray sum = md5.Result().toUtf8();
                const QByteArray entry = (QStringLiteral("table:") + t.name).toUtf8();
                sqlite3_bind_text(update.Handle(), 1, sum.constData(), int(sum.size()),
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(update.Handle(), 2, entry.constData(), int(entry.size()),
                                  SQLITE_TRANSIENT);
                update.Step();
            }
        }
        // A null name removes the entry, the form of the first files; any other value replaces it.
        if (name.isNull()) {
            f.Exec(QStringLiteral("delete from orbel_manifest where Entry='checksum'"));
        } else {
            TSqliteStatement entry(
                f.Handle(),
                QStringLiteral("update orbel_manifest set Value=? where Entry='checksum'"));
            const QByteArray value = name.toUtf8();
            sqlite3_bind_text(entry.Handle(), 1, value.constData(), int(value.size()),
                              SQLITE_TRANSIENT);
            entry.Step();
        }
    }
    // Accepted cases must verify and keep the house count; refused ones must fail with the
    // damaged-file wording.
    try {
        const TBackupManifest read = TBackupFile::Verify(file);
        QVERIFY2(accepted, "a file whose checksums do not fit its algorithm was accepted");
        QCOMPARE(read.Rows(QStringLiteral("house")), written.Rows(QStringLiteral("house")));
    } catch (const EOrbelError& e) {
        QVERIFY2(!accepted, qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(QStringLiteral("已损坏或不完整")), qPrintable(e.Message()));
    }
}

// Inputs that differ by one bit, by trailing zero bytes, or by where the bytes
// fall across the 16-byte words get different row hashes in both halves.
void TestBackup::rowHashTellsNearInputsApart() {
    // Empty, one, two, 16 and 17 zero bytes differ only by length or trailing zeros across the
    // 16-byte word.
    QByteArray base(40, 'a');
    QList<QByteArray> inputs{QByteArray(),         QByteArray(1, '\0'),  QByteArray(2, '\0'),
                             QByteArray(16, '\0'), QByteArray(17, '\0'), base};
    // Bits 127 and 128 sit on either side of the first word boundary; 319 is the last of the 320
    // bits.
    for (int bit : {0, 7, 64, 127, 128, 319}) {
        QByteArray flipped = base;
        // Bit 127 gives byte 15 and mask 1 << 7.
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        inputs << flipped;
    }
    // One zero byte added, one byte cut, and cuts to 15 and 16 bytes: sixteen inputs in all.
    inputs << base + QByteArray(1, '\0') << base.left(39) << base.left(15) << base.left(16);
    QSet<quint64> lows, highs;
    for (const QByteArray& in : inputs) {
        const TRowHash::TValue v = TRowHash::Of(in.constData(), in.size());
        lows.insert(v.low);
        highs.insert(v.high);
    }
    // Each 64-bit half alone must tell all sixteen apart.
    QCOMPARE(lows.size(), inputs.size());
    QCOMPARE(highs.size(), inputs.size());
    // The same bytes give the same hash wherever they lie in memory.
    const QByteArray shifted = QByteArray(3, 'z') + base;
    // Starting three bytes into the buffer reads from an unaligned address.
    QCOMPARE(TRowHash::Of(shifted.constData() + 3, 40).low, TRowHash::Of(base.constData(), 40).low);
}

// A NULL, a zero, an empty text and an empty blob are different values: the
// checksum of a one-row table tells each of them from the others in every column
// kind, and a stored text that is no canonical date is converted the same as the
// server's text.
void TestBackup::checksumTellsNullFromZeroAndEmpty() {
    TSqliteFile f(TempFile(QStringLiteral("values.db")), true);
    f.Exec(QStringLiteral("drop table if exists t; create table t (a integer, b real, c text, "
                          "d blob, e text, g text)"));
    // One column of each kind letter the digest takes.
    const QList<TSchemaColumn> columns{
        {QStringLiteral("a"), 'i', false}, {QStringLiteral("b"), 'f', false},
        {QStringLiteral("c"), 't', false}, {QStringLiteral("d"), 'x', false},
        {QStringLiteral("e"), 'd', false}, {QStringLiteral("g"), 'm', false}};
    // Each row differs from the all-null one in one column: null, 0, 0.0, an empty or '0' text, an
    // empty or one-zero-byte blob.
    const QStringList rows{
        QStringLiteral("null, null, null, null, null, null"),
        QStringLiteral("0, null, null, null, null, null"),
        QStringLiteral("null, 0.0, null, null, null, null"),
        QStringLiteral("null, null, '', null, null, null"),
        QStringLiteral("null, null, '0', null, null, null"),
        QStringLiteral("null, null, null, x'', null, null"),
        QStringLiteral("null, null, null, x'00', null, null"),
        QStringLiteral("null, null, null, null, '', null"),
        QStringLiteral("null, null, null, null, '2024-05-06 07:08:09', null"),
        QStringLiteral("null, null, null, null, null, ''"),
    };
    QSet<QString> sums;
    for (const QString& row : rows) {
        f.Exec(QStringLiteral("delete from t; insert into t values (%1)").arg(row));
        sums.insert(DigestSqliteTable(f.Handle(), QStringLiteral("t"), columns).Result());
    }
    // All ten one-row tables must digest differently.
    QCOMPARE(sums.size(), rows.size());

    // A date written with a T reads as the same moment in the one form.
    f.Exec(QStringLiteral("delete from t; insert into t(e) values ('2024-05-06T07:08:09')"));
    const QString converted = DigestSqliteTable(f.Handle(), QStringLiteral("t"), columns).Result();
    f.Exec(QStringLiteral("delete from t; insert into t(e) values ('2024-05-06 07:08:09')"));
    QCOMPARE(DigestSqliteTable(f.Handle(), QStringLiteral("t"), columns).Result(), converted);
}

// The embedded backup reads the source through mapped memory for a while; the
// program's connection has its own setting back afterwards.
void TestBackup::backupLeavesTheConnectionAsItWas() {
    // mmap_size is an SQLite setting.
    if (CurrentEngine().server)
        QSKIP("the embedded engine only");
    TDatabase& db = DbConnection();
    auto mmapSize = [&db] {
        QSqlQuery q(db.EnsureOpen());
        return q.exec(QStringLiteral("PRAGMA mmap_size")) && q.next() ? q.value(0).toLongLong()
                                                                      : qint64(-1);
    };
    const qint64 before = mmapSize();
    QVERIFY(before >= 0);
    BackUp(db, TempFile(QStringLiteral("mmap.bak")));
    QCOMPARE(mmapSize(), before);
}

void TestBackup::newerSchemaIsRefused() {
    const QString file = TempFile(QStringLiteral("newer.bak"));
    BackUp(DbConnection(), file);
    {
        TSqliteFile f(file, true);
        // 999 stands above every schema step the program knows.
        f.Exec(QStringLiteral("update orbel_manifest set Value='999' where Entry='schema'"));
    }
    const qint64 houses = Count(DbConnection(), QStringLiteral("house"));
    try {
        TRestorer(DbConnection()).Restore(file);
        QFAIL("a backup of a newer program was restored");
    } catch (const EOrbelError& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("更新版本")), qPrintable(e.Message()));
    }
    QCOMPARE(Count(DbConnection(), QStringLiteral("house")), houses);
}

// A backup of a database at the first schema step (tables only) gets the settings
// rows of the later steps; its own rows come back as they were.
void TestBackup::olderBackupIsBroughtUpToDate() {
    TDatabase old;
    OpenDatabase(old, NewSqliteString(), TTestContent::Empty);
    // Only the tables of the first step, no settings rows.
    TSchema::Create(old);
    AddHouses(old, 20);
    const QString file = TempFile(QStringLiteral("older.bak"));
    const TBackupManifest m = BackUp(old, file);
    QCOMPARE(m.schemaStep, 1);

    TRestorer(DbConnection()).Restore(file);
    TDatabase& db = DbConnection();
    // Exactly the 20 generated houses, since the first step adds no rows.
    QCOMPARE(Count(db, QStringLiteral("house")), 20);
    QVERIFY(Count(db, QStringLiteral("options")) > 0);
    QCOMPARE(Count(db, QStringLiteral("operator where LoginId='sa'")), 1);
    QVERIFY(TDeliveredDatabase::CurrentStep(db) > 1);
}

// Another seat keeps reading while the restore runs: in the middle of it, it still
// sees the old rows of every table; afterwards, the new.
void TestBackup::otherSeatSeesOldOrNewData() {
    TDatabase& db = DbConnection();
    const QString file = TempFile(QStringLiteral("seat-%1.bak").arg(CurrentEngine().name));
    AddHouses(db, 50);
    const TBackupManifest backup = BackUp(db, file);
    // Keeps ten generated houses and no client, so the old and new counts differ in both tables.
    db.Execute(QStringLiteral("delete from house where Id>=100010"));
    db.Execute(QStringLiteral("delete from client"));
    const qint64 oldHouses = Count(db, QStringLiteral("house"));

    TDatabase seat;
    QVERIFY(seat.Connect(m_conn));
    QStringList seen;
    TRestorer restorer(db);
    // The progress callback names each table as the restore reaches it; at deals the seat counts
    // through its own connection.
    restorer.SetProgress([&](const QString& table, qint64, qint64) {
        if (table == QLatin1String("deals"))
            seen << QStringLiteral("%1 %2")
                        .arg(Count(seat, QStringLiteral("house")))
                        .arg(Count(seat, QStringLiteral("client")));
    });
    restorer.Restore(file);
    // One entry with the old counts: the seat saw nothing of the restore while it ran.
    QCOMPARE(seen, QStringList{QStringLiteral("%1 0").arg(oldHouses)});
    QCOMPARE(Count(seat, QStringLiteral("house")), backup.Rows(QStringLiteral("house")));
    QCOMPARE(Count(seat, QStringLiteral("client")), backup.Rows(QStringLiteral("client")));
}

void TestBackup::failedWriteKeepsTheEarlierBackup() {
    const QString file = TempFile(QStringLiteral("keep-%1.bak").arg(CurrentEngine().name));
    BackUp(DbConnection(), file);
    const QByteArray earlier = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The work file cannot be made: a folder stands in its place.
    QVERIFY(QDir().mkpath(file + QStringLiteral(".part/x")));
    try {
        TBackupWriter(DbConnection()).Write(file);
        QFAIL("the backup claimed success");
    } catch (const EOrbelError& e) {
        QVERIFY(e.Message().startsWith(TBackupWriter::CopyFailedMessage()));
    }
    // Removed so the name is free for later runs.
    QDir(file + QStringLiteral(".part")).removeRecursively();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The earlier backup is left byte for byte.
    QCOMPARE(f.readAll(), earlier);
}

// A file-size limit stands for a full disk: the backup fails with the copy
// failure message, and neither the backup's name nor a work file is left.
void TestBackup::fullDiskLeavesNoBackup() {
    // Enough rows for the backup to outgrow the 200 KiB limit.
    AddHouses(DbConnection(), 2000);
    const QString file = TempFile(QStringLiteral("full-%1.bak").arg(CurrentEngine().name));
    QFile::remove(file);
    const pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            200 * 1024, 200 * 1024
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        // The child opens its own connection instead of using the parent's.
        TDatabase own;
        if (!own.Connect(m_conn))
            _exit(3);
        try {
            TBackupWriter(own).Write(file);
            // Exit codes: 0 the expected failure, 1 a false success, 2 another error, 3 no
            // connection; _exit skips the parent's cleanup in the child.
            _exit(1);
        } catch (const EOrbelError& e) {
            _exit(e.Message().startsWith(TBackupWriter::CopyFailedMessage()) ? 0 : 2);
        }
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
    // The connection of this process still works.
    QVERIFY(Count(DbConnection(), QStringLiteral("house")) > 2000);
}

// A restore killed in the middle leaves the old rows, all of them.
void TestBackup::killedRestoreLeavesOldData() {
    TDatabase& db = DbConnection();
    AddHouses(db, 500);
    const QString file = TempFile(QStringLiteral("kill-%1.bak").arg(CurrentEngine().name));
    const TBackupManifest before = BackUp(db, file);
    db.Execute(QStringLiteral("delete from house where Id>=100100"));
    db.Execute(QStringLiteral("update client set Linkman='after'"));
    // The reference state: after the killed restore every table must still match it.
    const TBackupManifest changed = BackUp(db, TempFile(QStringLiteral("kill-changed.bak")));
    // The two states must differ, or a finished restore could not be told from none.
    QVERIFY(Figures(changed) != Figures(before));

    const pid_t child = fork();
    if (child == 0) {
        TDatabase own;
        if (!own.Connect(m_conn))
            _exit(3);
        TRestorer restorer(own);
        restorer.SetProgress([](const QString& table, qint64, qint64) {
            // Raised once the restore reaches housechanges; SIGKILL cannot be caught, so the
            // restorer gets no chance to clean up.
            if (table == QLatin1String("housechanges"))
                raise(SIGKILL);
        });
        try {
            restorer.Restore(file);
        } catch (...) {
        }
        // Reached only if the restore ends without reaching that table, which the parent's check
        // rejects.
        _exit(4);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGKILL);
    if (CurrentEngine().server) {
        // Wait until the server has noticed the lost connection and rolled back.
        QSqlQuery q(db.EnsureOpen());
        // Up to 100 polls 50 ms apart, about five seconds, until no other backend is connected to
        // this database.
        for (int i = 0; i < 100; ++i) {
            db.Exec(q,
                    QStringLiteral("select count(*) from pg_stat_activity where datname="
                                   "current_database() and pid<>pg_backend_pid()"),
                    {});
            if (q.next() && q.value(0).toInt() == 0)
                break;
            QTest::qWait(50);
        }
    }
    // The embedded engine needs no wait: the killed process's work is simply not committed.
    const TBackupManifest after = BackUp(db, TempFile(QStringLiteral("kill-after.bak")));
    QCOMPARE(Figures(after), Figures(changed));
}

// Tables whose ids the server numbers by itself go on numbering after the restore.
void TestBackup::serialIdsGoOnAfterRestore() {
    TDatabase& db = DbConnection();
    // An explicit id above any the engine would give by itself.
    db.Execute(QStringLiteral("insert into link(Id, GroupId, Title) values (500, 0, 'x')"));
    const QString file = TempFile(QStringLiteral("serial.bak"));
    BackUp(db, file);
    TDatabase fresh;
    OpenDatabase(fresh, CurrentEngine().server ? NewDatabaseString() : NewSqliteString(),
                 TTestContent::Empty);
    TRestorer(fresh).Restore(file);
    // No Id given: the engine numbers it, so its sequence must have been moved past the restored
    // ids.
    fresh.Execute(QStringLiteral("insert into link(GroupId, Title) values (0, 'next')"));
    QSqlQuery q(fresh.EnsureOpen());
    fresh.Exec(q, QStringLiteral("select Id from link where Title='next'"), {});
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 500);
}

// Four seats add houses, five per transaction with a follow-up each, while the
// backup runs: the file holds every transaction whole or not at all.
void TestBackup::backupWhileFourSeatsWrite() {
    // Enough rows that the backup lasts while the seats write.
    AddHouses(DbConnection(), 3000);
    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    std::vector<std::thread> seats;
    for (int w = 0; w < 4; ++w) {
        seats.emplace_back([this, w, &stop, &committed] {
            TDatabase seat;
            if (!seat.Connect(m_conn))
                return;
            for (int t = 0; !stop && t < 100000; ++t) {
                try {
                    TTransaction transaction(seat);
                    for (int k = 0; k < 5; ++k) {
                        // Seat 2, transaction 3, k = 4 gives 300000 + 200000 + 15 + 4 = 500019;
                        // the five houses of a transaction share the code W2-3.
                        const int id = 300000 + w * 100000 + t * 5 + k;
                        seat.Execute(
                            QStringLiteral("insert into house(Id, Code, Note) values (:Id, "
                                           ":Code, :Note)"),
                            {Param("Id", id), Param("Code", QStringLiteral("W%1-%2").arg(w).arg(t)),
                             Param("Note", QString(200, u'x'))});
                        // Every house gets one visit with its own id.
                        seat.Execute(QStringLiteral("insert into housevisits(Id, HouseId, Details) "
                                                    "values (:Id, :HouseId, 'v')"),
                                     {Param("Id", id), Param("HouseId", id)});
                    }
                    transaction.Commit();
                    ++committed;
                } catch (const EOrbelError&) {
                    // The embedded engine may refuse a writer while another writes.
                }
            }
        });
    }
    // Waits for 20 commits so the backup starts while writes are under way.
    while (committed < 20)
        QThread::msleep(10);
    const QString file = TempFile(QStringLiteral("writers-%1.bak").arg(CurrentEngine().name));
    const int before = committed;
    const TBackupManifest manifest = BackUp(DbConnection(), file);
    // More commits after the backup than before show that the seats wrote during it.
    const int after = committed;
    stop = true;
    for (std::thread& t : seats)
        t.join();
    QVERIFY2(after > before, "the seats did not write during the backup");

    TSqliteFile f(file, false);
    // Groups the seats' houses by code; a whole transaction gives five houses and five visits.
    TSqliteStatement groups(
        f.Handle(), QStringLiteral("select h.Code, count(*), (select count(*) from housevisits v "
                                   "where v.HouseId in (select Id from house where Code=h.Code)) "
                                   "from house h where h.Code like 'W%' group by h.Code"));
    int transactions = 0;
    while (groups.Step()) {
        QCOMPARE(sqlite3_column_int(groups.Handle(), 1), 5);
        QCOMPARE(sqlite3_column_int(groups.Handle(), 2), 5);
        ++transactions;
    }
    // Every transaction committed before the backup started must be in the file.
    QVERIFY(transactions >= before);
    // Each commit adds five houses and five visits, so the difference stays the same across any
    // set of whole transactions.
    QCOMPARE(manifest.Rows(QStringLiteral("house")) - manifest.Rows(QStringLiteral("housevisits")),
             Count(DbConnection(), QStringLiteral("house")) -
                 Count(DbConnection(), QStringLiteral("housevisits")));
}

ORBEL_DB_TEST_MAIN(TestBackup)
#include "tst_backup.moc"

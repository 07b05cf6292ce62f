/*
 * Drives the backup settings window against a fresh demo database: loading and saving the stored
 * plan, backing up into a chosen file and restoring from it, and backing up into a folder that
 * cannot be written. Each test builds its own window on the shared connection. A scripted
 * messenger records the messages the window shows and supplies the answer to its question. The
 * window's file chooser and after-restore hook are replaced by lambdas, so the test picks the
 * target file and can see that a reload was requested.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/maintenance/BackupPlan.h"
#include "ui/maintenance/BackupSetFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

class TestBackupSetFrm : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test slot, so each test starts from the demo content and a backup or
    // deletion in one test cannot affect the next.
    void init() { FreshDatabase(TTestContent::Demo); }

    // The stored plan and folder fill the window; OK stores the folder with a
    // trailing separator.
    void loadAndSave() {
        QTemporaryDir dir;
        // Stores plan type 2, the temporary folder without a trailing separator and 12 kept
        // copies; the Load check below shows that the window adds the '/' itself.
        TBackupPlan::Save(DbConnection(), {2, dir.path(), 12});
        TBackupSetFrm window(DbConnection());
        window.Load();
        QCOMPARE(window.Plans()->checkedId(), 2);
        QCOMPARE(window.FolderBox()->text(), dir.path() + u'/');
        QCOMPARE(window.KeepBox()->value(), 12);
        // Switching to plan 3 and a folder typed without a trailing separator checks that Save
        // appends '/', giving dir + "/sub/" in the stored settings.
        window.Plans()->button(3)->setChecked(true);
        window.FolderBox()->setText(dir.path() + QStringLiteral("/sub"));
        window.Save();
        const TBackupSettings s = TBackupPlan::Load(DbConnection());
        QCOMPARE(s.typeId, 3);
        QCOMPARE(s.backDir, dir.path() + QStringLiteral("/sub/"));
    }

    // "备份" writes the chosen file and lists it; "恢复" asks, restores and reports.
    void backupListAndRestore() {
        QTemporaryDir dir;
        TScriptedMessenger messenger;
        TBackupSetFrm window(DbConnection());
        window.FolderBox()->setText(dir.path());
        const QString file = dir.filePath(QStringLiteral("hand.bak"));
        // Replaces the save-file chooser, so the click below writes straight to hand.bak inside
        // the temporary folder.
        window.ChooseSaveFile = [&](QWidget*, const QString&) { return file; };
        window.findChild<QPushButton*>(QStringLiteral("btnBackup1"))->click();
        QCOMPARE(messenger.Last(), QStringLiteral("\r\n备份操作执行成功!"));
        QCOMPARE(window.BackupList()->topLevelItemCount(), 1);

        // Empties housevisits after the backup, so a nonzero count after the restore can only come
        // from the backup file.
        DbConnection().Execute(QStringLiteral("delete from housevisits"));
        bool reloaded = false;
        window.AfterRestore = [&] { reloaded = true; };
        window.BackupList()->setCurrentItem(window.BackupList()->topLevelItem(0));
        // Answers the confirmation with OK; shown.value(1) is the second recorded message, after
        // the backup success, so the question comes before the restore report.
        messenger.Answer(TMsgResult::Ok);
        QVERIFY(window.RestoreFrom(file));
        QCOMPARE(messenger.shown.value(1), QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t"));
        QCOMPARE(messenger.Last(), QStringLiteral("\r\n恢复操作执行成功!"));
        QVERIFY(reloaded);
        QSqlQuery q(DbConnection().EnsureOpen());
        DbConnection().Exec(q, QStringLiteral("select count(*) from housevisits"), {});
        QVERIFY(q.next() && q.value(0).toInt() > 0);
    }

    // A backup to a folder that does not exist fails with the copy failure message.
    void backupFailureIsShown() {
        TScriptedMessenger messenger;
        TBackupSetFrm window(DbConnection());
        // The folder does not exist, so the copy fails and BackupTo returns false; startsWith
        // leaves room for further detail after the fixed text, which QVERIFY2 prints if the check
        // fails.
        QVERIFY(!window.BackupTo(QStringLiteral("/nonexistent-folder/x.bak")));
        QVERIFY2(messenger.Last().startsWith(QStringLiteral(
                     "\r\n备份时,复制文件失败,请检查备份路径是否正确,或者目标文件已存在.")),
                 qPrintable(messenger.Last()));
    }
};

ORBEL_DB_UI_TEST_MAIN(TestBackupSetFrm)
#include "tst_backupsetfrm.moc"

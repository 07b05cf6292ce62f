/*
 * Supplies three things: the backup and data cleaning windows to the main window's hooks, the
 * automatic backup to the frame's close handling, and the first-run dialog to the start-up.
 */
#include "ui/app/hooks/MaintenanceInstall.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupPlan.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "ui/app/CustomMainFrm.h"
#include "ui/app/MainHooks.h"
#include "ui/app/Startup.h"
#include "ui/app/mainFrm.h"
#include "ui/maintenance/BackupSetFrm.h"
#include "ui/maintenance/DataCleanerFrm.h"
#include "ui/maintenance/UpgradeRunnerFrm.h"

#include <QApplication>
#include <QDate>

namespace {

void ShowBackupWindow(QWidget* parent) {
    TBackupSetFrm window(DbConnection(), parent);
    // Only when the parent is the main window do a restore or a cleanup refresh the house and
    // client lists. Opened from any other parent, the window runs without these callbacks.
    if (auto* main = qobject_cast<TmainFrm*>(parent)) {
        window.AfterRestore = [main] {
            main->Houses().Refresh();
            main->Clients().Refresh();
        };
    }
    window.Load();
    // Load runs before the window shows; the window's own Save is handed to ExecAndSave as its
    // save step.
    window.ExecAndSave([&window] { window.Save(); });
}

void ShowDataCleaner(QWidget* parent) {
    TDataCleanerFrm dialog(parent);
    if (auto* main = qobject_cast<TmainFrm*>(parent)) {
        dialog.ReloadHouses = [main] { main->Houses().Refresh(); };
        dialog.ReloadClients = [main] { main->Clients().Refresh(); };
    }
    dialog.exec();
}

// Runs while the main window closes, before the connection is closed; a failure is
// shown and the program still ends.
void AutoBackup() {
    // Without a live connection the backup is skipped.
    if (!DbConnection().Connected())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TBackupPlan::RunAutomatic(DbConnection(), QDate::currentDate());
    } catch (const EOrbelError& e) {
        // The wait cursor is restored on both paths, here before the message box so the box is not
        // shown under it.
        QApplication::restoreOverrideCursor();
        if (!e.Message().isEmpty())
            ShowInfo(e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
}

void ShowFirstRun() {
    // Runs modally on the shared database connection.
    TUpgradeRunnerFrm dialog(DbConnection());
    dialog.exec();
}

} // namespace

void InstallMaintenance() {
    TMainHooks::Backup = ShowBackupWindow;
    TMainHooks::ClearData = ShowDataCleaner;
    TCustomMainFrm::AutoBackup = AutoBackup;
    TStartup::FirstRunDialog = ShowFirstRun;
}

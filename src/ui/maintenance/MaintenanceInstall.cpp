/*
 * Fills the maintenance hooks of the main window and startup with local functions: the backup
 * window, the data cleaner, the automatic backup on close and the first-run dialog. The backup and
 * cleaner reload the main window's house and client lists after they change data, but only when
 * their parent is the main window.
 */
#include "maintenance/MaintenanceInstall.h"

#include "app/CustomMainFrm.h"
#include "app/Error.h"
#include "app/MainHooks.h"
#include "app/Messenger.h"
#include "app/Startup.h"
#include "app/mainFrm.h"
#include "data/Database.h"
#include "maintenance/BackupPlan.h"
#include "maintenance/BackupSetFrm.h"
#include "maintenance/DataCleanerFrm.h"
#include "maintenance/UpgradeRunnerFrm.h"
#include "operations/ClientMgr.h"
#include "operations/HouseMgr.h"

#include <QApplication>
#include <QDate>

namespace {

void ShowBackupWindow(QWidget* parent) {
    TBackupSetFrm window(DbConnection(), parent);
    if (auto* main = qobject_cast<TmainFrm*>(parent)) {
        window.AfterRestore = [main] {
            main->Houses().Refresh();
            main->Clients().Refresh();
        };
    }
    window.Load();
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
    // Without an open connection there is nothing to back up, so the close goes on silently.
    if (!DbConnection().Connected())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TBackupPlan::RunAutomatic(DbConnection(), QDate::currentDate());
    } catch (const EOrbelError& e) {
        // The wait cursor is restored before the message is shown; an error with an empty message
        // is dropped without a word.
        QApplication::restoreOverrideCursor();
        if (!e.Message().isEmpty())
            ShowInfo(e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
}

void ShowFirstRun() {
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

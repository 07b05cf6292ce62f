/*
 * Registers the maintenance windows under screen names, each paired with a function that prepares
 * the state the window should open with. The two backup screens share one temporary folder, filled
 * once per process with two backup files and one other file. The backup settings screen first
 * saves a plan naming that folder, so Load shows it.
 */
#include "BackupScreens.h"
#include "ScreenRegistry.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/BackupPlan.h"
#include "core/maintenance/BackupWriter.h"
#include "ui/maintenance/BackupDirFrm.h"
#include "ui/maintenance/BackupSetFrm.h"
#include "ui/maintenance/DataCleanerFrm.h"
#include "ui/maintenance/UpgradeRunnerFrm.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// A folder with two automatic backups and a file that is none.
QString BackupFolder() {
    // Static so the folder lasts for the whole run; the check for the second backup skips
    // refilling it on later calls. Writer failures are caught so the screen still opens with
    // whatever files exist.
    static QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/');
    if (!QFile::exists(path + QStringLiteral("bak20120709.bak"))) {
        try {
            TBackupWriter(DbConnection()).Write(path + QStringLiteral("bak20120702.bak"));
            TBackupWriter(DbConnection()).Write(path + QStringLiteral("bak20120709.bak"));
        } catch (const EOrbelError&) {
        }
        QFile other(path + QStringLiteral("旧备份.bak"));
        if (other.open(QIODevice::WriteOnly))
            other.write("x");
    }
    return path;
}

TScreen BackupSetScreen() {
    // The plan must be saved before the window loads, because Load reads it from the database.
    TBackupPlan::Save(DbConnection(), {1, BackupFolder(), 30});
    auto window = std::make_unique<TBackupSetFrm>(DbConnection());
    window->Load();
    return TScreen{std::move(window), {}};
}

TScreen BackupDirScreen() {
    return TScreen{std::make_unique<TBackupDirFrm>(BackupFolder()), {}};
}

TScreen UpgradeScreen() {
    auto dialog = std::make_unique<TUpgradeRunnerFrm>(DbConnection());
    // The upgrade option is ticked so the dialog opens with that choice selected.
    dialog->Upgrade()->setChecked(true);
    return TScreen{std::move(dialog), {}};
}

} // namespace

void RegisterBackupScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("maintenance_BackupSetFrm"), BackupSetScreen);
    registry.Add(QStringLiteral("maintenance_BackupDirFrm"), BackupDirScreen);
    registry.Add<TDataCleanerFrm>(QStringLiteral("maintenance_DataCleanerFrm"));
    registry.Add(QStringLiteral("maintenance_UpgradeRunnerFrm"), UpgradeScreen);
}

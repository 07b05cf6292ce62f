/*
 * Installs the two import commands as main-window hooks; each builds its wizard on the stack and
 * reports whether it was accepted.
 */
#include "maintenance/ImportWizards.h"

#include "app/MainHooks.h"
#include "maintenance/ClientImporterFrm.h"
#include "maintenance/HouseImporterFrm.h"

void InstallImportWizards() {
    TMainHooks::ImportHouses = [](QWidget* parent) {
        THouseImporterFrm wizard(parent);
        return wizard.exec() == QDialog::Accepted;
    };
    TMainHooks::ImportClients = [](QWidget* parent) {
        TClientImporterFrm wizard(parent);
        return wizard.exec() == QDialog::Accepted;
    };
}

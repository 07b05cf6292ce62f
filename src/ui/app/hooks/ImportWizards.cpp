#include "ui/app/hooks/ImportWizards.h"

#include "ui/app/MainHooks.h"
#include "ui/maintenance/ClientImporterFrm.h"
#include "ui/maintenance/HouseImporterFrm.h"

// Each wizard returns true only when it is accepted. The register menu refreshes the house or
// client list only in that case.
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

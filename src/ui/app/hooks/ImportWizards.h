#pragma once

// Installs the house and client import wizards as the main window's commands.
void InstallImportWizards();

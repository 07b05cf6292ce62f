#pragma once

// Installs the windows of data maintenance into the main window's commands: the
// backup settings ("自动备份与恢复"), clear data ("清理数据..."), the automatic
// backup when the program closes and the first-run dialog of the start.
void InstallMaintenance();

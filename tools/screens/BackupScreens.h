#pragma once

class TScreenRegistry;

// The data maintenance windows: backup settings, directory picker, clear data and
// the first-run dialog.
void RegisterBackupScreens(TScreenRegistry& registry);

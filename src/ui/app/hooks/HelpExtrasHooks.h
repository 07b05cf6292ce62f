#pragma once

// Installs the daily tip window, the feedback form (also offered at exit), the
// about box and the problem report behind the error box.
void InstallHelpExtras();

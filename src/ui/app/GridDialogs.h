#pragma once

// Installs the grid dialogs (sort, columns, filter, batch update), the export
// wizard and the grids' spreadsheet and web page exports into the hooks the
// grids and list frames call. Called once at start-up, before any window exists.
void InstallGridDialogs();

#pragma once

// Offers the purchase calculator (tools menu, F2, and the house list with the
// current house) and the options window to the main window.
void InstallCalculatorAndOptions();

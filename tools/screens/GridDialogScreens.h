#pragma once

#include "ScreenRegistry.h"

// The grid dialogs and the export wizard over the demonstration houses.
void RegisterGridDialogScreens(TScreenRegistry& registry);

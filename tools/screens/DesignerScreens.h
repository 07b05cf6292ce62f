#pragma once

#include "ScreenRegistry.h"

// The report designer with a starter template over the demonstration houses.
void RegisterDesignerScreens(TScreenRegistry& registry);

#pragma once

#include "ScreenRegistry.h"

// The document and tool windows with a few entries, and their property dialogs.
void RegisterExtrasScreens(TScreenRegistry& registry);

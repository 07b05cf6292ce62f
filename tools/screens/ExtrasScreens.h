#pragma once

#include "ScreenRegistry.h"

// The document and tool windows with a few entries, their property dialogs, and
// the help extras: daily tip, feedback form, about box and problem report.
void RegisterExtrasScreens(TScreenRegistry& registry);

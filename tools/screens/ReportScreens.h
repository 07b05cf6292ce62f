#pragma once

#include "ScreenRegistry.h"

// The report list window, the preview of the house list, and every starter
// template filled with the demonstration agency, one PNG per page one.
void RegisterReportScreens(TScreenRegistry& registry);

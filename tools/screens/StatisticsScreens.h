#pragma once

#include "ScreenRegistry.h"

// Every page of the statistics window over the demonstration agency, and the
// pie of a topic with forty groups.
void RegisterStatisticsScreens(TScreenRegistry& registry);

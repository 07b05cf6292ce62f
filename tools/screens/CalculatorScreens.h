#pragma once

#include "ScreenRegistry.h"

// The purchase calculator on each of its tabs with a worked example, the
// repayment schedule, and the options window on each of its pages.
void RegisterCalculatorScreens(TScreenRegistry& registry);

#pragma once

#include "ScreenRegistry.h"

// The house and client lists as an operator sees them who holds only the right
// to register and the help menu: confidential values show as "*****".
void RegisterConfidentialScreens(TScreenRegistry& registry);

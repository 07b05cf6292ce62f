#pragma once

class TScreenRegistry;

// The help window: a window's page with its picture, and readme.txt read as GBK.
void RegisterHelpScreens(TScreenRegistry& registry);

#pragma once

class TScreenRegistry;

// The pages of the house and client import wizards.
void RegisterImportScreens(TScreenRegistry& registry);

/*
 * Defines the main window's hook slots. Each starts empty, and the main window disables any
 * command whose hook is still empty when the window is built.
 */
#include "ui/app/MainHooks.h"

TMainHooks::TWindow TMainHooks::Options;
TMainHooks::TWindow TMainHooks::ClearData;
TMainHooks::TWindow TMainHooks::Backup;
TMainHooks::TWizard TMainHooks::ImportHouses;
TMainHooks::TWizard TMainHooks::ImportClients;
TMainHooks::TWindow TMainHooks::Statistics;
TMainHooks::TWindow TMainHooks::Documents;
TMainHooks::TWindow TMainHooks::ToolsSetup;
TMainHooks::TWindow TMainHooks::Calculator;
TMainHooks::TWindow TMainHooks::DailyTip;
TMainHooks::TWindow TMainHooks::Feedback;
TMainHooks::TWindow TMainHooks::About;

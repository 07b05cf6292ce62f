/*
 * Defines the hooks; each stays an empty std::function until the UI or the designer assigns it.
 */
#include "core/reports/RepHooks.h"

std::function<void(TRep&, const TRepDocument&)> TRepHooks::Preview;
std::function<void(TRep&)> TRepHooks::Design;
std::function<QString(const QString&)> TRepHooks::OpenFileName;
std::function<QString(const QString&, const QString&)> TRepHooks::SaveFileName;

#pragma once

#include <QString>

// A file the program writes at run time (cfg.ini, the embedded database): in the
// program's folder when ORBEL_HOME names it or it can be written, otherwise in the
// user's data folder, where the shipped file of that name (when there is one) is
// copied the first time it is asked for.
QString DataFile(const QString& name);

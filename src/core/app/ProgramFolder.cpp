#include "core/app/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

// Finds the program's folder: ORBEL_HOME made absolute when it is set, otherwise the executable's
// folder once a QCoreApplication exists, otherwise the current directory. ProgramFile joins a name
// onto that folder.
QString ProgramFolder() {
    const QString home = qEnvironmentVariable("ORBEL_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString ProgramFile(const QString& name) {
    return QDir(ProgramFolder()).filePath(name);
}

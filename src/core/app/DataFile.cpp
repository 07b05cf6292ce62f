#include "core/app/DataFile.h"

#include "core/app/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Whether a file can be created in the folder: tried, since permission bits do
// not tell the whole story (read-only mounts, other owners).
bool CanWriteIn(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".orbel-write-XXXXXX")));
    return probe.open();
}

} // namespace

QString DataFile(const QString& name) {
    const QString shipped = ProgramFile(name);
    if (!qEnvironmentVariableIsEmpty("ORBEL_HOME"))
        return shipped;
    static const bool writable = CanWriteIn(ProgramFolder());
    if (writable)
        return shipped;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    if (!QFile::exists(path) && QFile::exists(shipped) && QFile::copy(shipped, path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

/*
 * Builds a one-line description of the running system from an os-release file and the kernel
 * version. ReadOsRelease parses KEY=value lines into a map. OsDescriptionFrom joins NAME and
 * VERSION with the kernel. OsDescription picks /etc/os-release or the fallback under /usr/lib.
 */
#include "core/extras/OsDescription.h"

#include <QFile>
#include <QMap>
#include <QSysInfo>

namespace {

// KEY=value lines; the value may be in single or double quotes.
QMap<QString, QString> ReadOsRelease(const QString& path) {
    QMap<QString, QString> values;
    QFile file(path);
    // An unreadable file gives an empty map, which leaves only the kernel to describe.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Comment lines are skipped, and so are lines with no key before = (eq of -1 or 0).
        if (line.startsWith(u'#') || eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // Quotes are stripped only when the same mark opens and closes the value. Anything inside
        // stays as written.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        values.insert(line.left(eq).trimmed(), value);
    }
    return values;
}

} // namespace

QString OsDescriptionFrom(const QString& osReleaseFile, const QString& kernelVersion) {
    const QMap<QString, QString> release = ReadOsRelease(osReleaseFile);
    QString name = release.value(QStringLiteral("NAME"));
    // VERSION is preferred to VERSION_ID. PRETTY_NAME is used only when neither the name nor a
    // version gave anything.
    const QString version =
        release.value(QStringLiteral("VERSION"), release.value(QStringLiteral("VERSION_ID")));
    if (!version.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + version;
    if (name.isEmpty())
        name = release.value(QStringLiteral("PRETTY_NAME"));
    const QString kernel =
        kernelVersion.isEmpty() ? QString() : QStringLiteral("Linux ") + kernelVersion;
    if (name.isEmpty())
        return kernel.isEmpty() ? QStringLiteral("Unknown") : kernel;
    // For example, NAME=Sample, VERSION=1.0 and kernel 6.1 give Sample 1.0 (Linux 6.1). With no
    // readable file the same kernel gives Linux 6.1.
    return kernel.isEmpty() ? name : name + QStringLiteral(" (") + kernel + u')';
}

QString OsDescription() {
    const QString etc = QStringLiteral("/etc/os-release");
    return OsDescriptionFrom(QFile::exists(etc) ? etc : QStringLiteral("/usr/lib/os-release"),
                             QSysInfo::kernelVersion());
}

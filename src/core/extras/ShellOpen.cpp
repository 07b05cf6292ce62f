/*
 * Opens a path the way the desktop does. A bare program name is looked up on the search path, and
 * an executable file is started detached with its split parameters. Anything else that exists goes
 * to the replaceable OpenUrl hook, and a missing path is reported to the user.
 */
#include "core/extras/ShellOpen.h"

#include "core/app/Messenger.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

std::function<bool(const QUrl&)> TShellOpen::OpenUrl = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

QStringList TShellOpen::SplitParameters(const QString& parameters) {
    return QProcess::splitCommand(parameters);
}

namespace {

// A stored path may have been written on another system with back slashes.
QString LocalPath(const QString& file) {
    QString path = file.trimmed();
    if (QDir::separator() == u'/')
        path.replace(u'\\', u'/');
    return path;
}

} // namespace

bool TShellOpen::Run(const QString& file, const QString& parameters) {
    const QString path = LocalPath(file);
    QString program = path;
    // Without a slash the text is a program name; findExecutable resolves it on PATH or returns an
    // empty text when it is not found.
    if (!path.contains(u'/'))
        program = QStandardPaths::findExecutable(path);
    const QFileInfo info(program);
    if (program.isEmpty() || !info.exists()) {
        ShowInfo(QStringLiteral("文件 %1 不存在.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Directories and non-executable files fall through to OpenUrl, which receives a file URL of
    // the absolute path.
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), SplitParameters(parameters));
    return OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

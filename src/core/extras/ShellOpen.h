#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Opening files, addresses and programs the way the desktop does. A program is
// started with its arguments as a list, never through a command interpreter.
struct TShellOpen {
    // Opens a file or address with the program the desktop associates with it.
    // Replaceable so that tests need no desktop.
    static std::function<bool(const QUrl&)> OpenUrl;

    // The parameters text split into arguments: blanks separate, double quotes
    // group, a tripled double quote is a literal one.
    static QStringList SplitParameters(const QString& parameters);

    // Runs `file` with `parameters`: a program is started directly; a document
    // (not executable) is opened with its associated program. A missing file is
    // reported with "文件 … 不存在." Returns whether something was started.
    static bool Run(const QString& file, const QString& parameters);
};

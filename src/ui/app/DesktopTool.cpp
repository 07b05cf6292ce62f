/*
 * Starts a text editor or a calculator by trying a fixed list of common program names in order,
 * and tells the operator in a message box when none of them could be started.
 */
#include "ui/app/DesktopTool.h"

#include "core/app/Messenger.h"
#include "ui/forms/HelpFrm.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

bool StartDesktopTool(TDesktopTool tool) {
    // Order matters: the first name that is on the PATH and also starts wins, so gedit is tried
    // before kate.
    static const QStringList editors{"gedit",  "gnome-text-editor", "kate",
                                     "kwrite", "mousepad",          "xed",
                                     "pluma",  "featherpad",        "leafpad"};
    static const QStringList calculators{
        "gnome-calculator", "kcalc",       "galculator", "mate-calc",
        "qalculate-gtk",    "speedcrunch", "xcalc"};
    for (const QString& name : tool == TDesktopTool::TextEditor ? editors : calculators) {
        const QString path = QStandardPaths::findExecutable(name);
        // A program that is found but fails to start does not end the search; the next name is
        // tried.
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}

void RunDesktopTool(TDesktopTool tool) {
    if (StartDesktopTool(tool))
        return;
    ShowInfo(tool == TDesktopTool::TextEditor
                 ? QStringLiteral("没有找到可用的文本编辑器(如 gedit、kate、mousepad), "
                                  "请先安装一个.")
                 : QStringLiteral("没有找到可用的计算器程序(如 gnome-calculator、kcalc、"
                                  "galculator), 请先安装一个."));
}

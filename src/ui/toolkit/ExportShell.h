#pragma once

#include <QString>

#include <functional>

class QWidget;
class TExportSource;
enum class TExportFormat;

// What the exports ask of the desktop: a file name to save under, opening a
// written file with its default program, and the writing itself with a progress
// dialog. Replaceable, so tests run the exports without real dialogs.
struct TExportShell {
    // The save dialog: `filter` as "text|patterns", `extension` the default one;
    // empty when cancelled.
    static std::function<QString(QWidget* parent, const QString& filter, const QString& extension,
                                 const QString& fileName)>
        AskSaveFile;
    // Opens a file with the desktop's default program for it; false when there is none.
    static std::function<bool(const QString& path)> OpenFile;

    // Writes the source to the file; an export that takes longer than
    // `ProgressDelayMs` shows a progress dialog whose "取消" stops it: the partly
    // written file is removed, a file that was to be replaced stays as it was, the
    // operator is told so, and EAbort is raised. Returns the rows written.
    static qint64 Write(QWidget* parent, TExportSource& source, TExportFormat format,
                        const QString& path);
    // How long an export runs before its progress dialog shows.
    static int ProgressDelayMs;

    // What the operator is told after cancelling the export into `path`;
    // `existed`: a file of that name was there before.
    static QString CancelledMessage(const QString& path, bool existed);
};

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

    // Writes the source to the file; an export that takes longer than half a second
    // shows a progress dialog whose "取消" stops it and removes the partly written
    // file (EAbort). Returns the rows written.
    static qint64 Write(QWidget* parent, TExportSource& source, TExportFormat format,
                        const QString& path);
};

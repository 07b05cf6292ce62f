/*
 * Supplies the default desktop hooks for exports: a save dialog and opening a file, both held in
 * replaceable std::function statics. Write runs TExporter::Write under a window-modal progress
 * dialog whose callback returns false once cancel is pressed. An EAbort from the write is caught
 * only to close the dialog and tell the operator, then rethrown.
 */
#include "ui/toolkit/ExportShell.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/toolkit/ExportSource.h"
#include "core/toolkit/Exporter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QUrl>

#include <climits>

namespace {

// "网页文件(*.htm;*.html)|*.htm;*.html" as the file dialog reads filters.
QString DialogFilter(const QString& filter) {
    // Example: "网页文件(*.htm;*.html)|*.htm;*.html" gives the label "网页文件(*.htm;*.html)" and the
    // patterns "*.htm *.html", joined as "网页文件(*.htm;*.html) (*.htm *.html)".
    const QString label = filter.section(u'|', 0, 0);
    QString patterns = filter.section(u'|', 1);
    patterns.replace(u';', u' ');
    return label + QStringLiteral(" (") + patterns + u')';
}

QString AskWithDialog(QWidget* parent, const QString& filter, const QString& extension,
                      const QString& fileName) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(DialogFilter(filter));
    dialog.setDefaultSuffix(extension);
    // The question whether to replace an existing file is the program's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // Cancelling, or a dialog that returns no file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool OpenWithDesktop(const QString& path) {
    // A relative path is made absolute against the current directory before it becomes a file URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace

std::function<QString(QWidget*, const QString&, const QString&, const QString&)>
    TExportShell::AskSaveFile = AskWithDialog;
std::function<bool(const QString&)> TExportShell::OpenFile = OpenWithDesktop;
int TExportShell::ProgressDelayMs = 500;

QString TExportShell::CancelledMessage(const QString& path, bool existed) {
    const QString name = QDir::toNativeSeparators(path);
    return existed ? QStringLiteral("导出已取消, 原有的文件 %1 保持不变.").arg(name)
                   : QStringLiteral("导出已取消, 没有写出文件 %1.").arg(name);
}

qint64 TExportShell::Write(QWidget* parent, TExportSource& source, TExportFormat format,
                           const QString& path) {
    // A range of 0 to 0 shows a busy indicator until a real maximum is set below.
    QProgressDialog progress(QStringLiteral("正在导出数据..."), QStringLiteral("取消"), 0, 0,
                             parent);
    progress.setWindowTitle(QStringLiteral("导出"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    // Without these, reaching the maximum would reset or hide the dialog before the writing has
    // finished.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    const qint64 total = source.RowCount();
    // The dialog counts in int; rows beyond that are shown as busy.
    if (total > 0 && total < INT_MAX)
        progress.setMaximum(int(total));
    progress.setValue(0); // starts the time after which the dialog shows
    // Checked before writing, because after a cancel the file's presence no longer says whether it
    // was there before.
    const bool existed = QFileInfo::exists(path);
    try {
        return TExporter::Write(source, format, path, [&progress](qint64 done, qint64 rows) {
            // done is capped at rows; an unknown or too-large total keeps the value at 0.
            if (rows > 0 && rows < INT_MAX)
                progress.setValue(int(qMin(done, rows)));
            else
                progress.setValue(0);
            return !progress.wasCanceled();
        });
    } catch (const EAbort&) {
        progress.close();
        ShowInfo(CancelledMessage(path, existed));
        // Rethrown, so the caller also learns that the export stopped.
        throw;
    }
}

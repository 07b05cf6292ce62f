/*
 * Keeps the export formats in one table built once, and looks them up by enum value or by script
 * word. WithExtension swaps a file name's extension.
 */
#include "core/toolkit/ExportFormat.h"

#include <QFileInfo>

const QList<TExportFormatInfo>& ExportFormats() {
    static const QList<TExportFormatInfo> formats = {
        {TExportFormat::Text, QStringLiteral("文本文件 (*.txt)"),
         QStringLiteral("文本文件(*.txt)|*.txt"), QStringLiteral("txt"), QStringLiteral("txt")},
        {TExportFormat::Excel, QStringLiteral("Microsoft Excel电子表格 (*.xlsx)"),
         QStringLiteral("Microsoft Excel 电子表格 (*.xlsx)|*.xlsx"), QStringLiteral("xlsx"),
         QStringLiteral("xlsx")},
        {TExportFormat::Html, QStringLiteral("网页 (*.html)"),
         QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html"), QStringLiteral("html"),
         QStringLiteral("html")},
        {TExportFormat::Csv, QStringLiteral("CSV文件 (*.csv)"),
         QStringLiteral("CSV文件(*.csv)|*.csv"), QStringLiteral("csv"), QStringLiteral("csv")},
    };
    return formats;
}

const TExportFormatInfo& ExportFormatInfo(TExportFormat format) {
    // Indexes the table by the enum's value, so the table must stay in the enum's order.
    return ExportFormats()[int(format)];
}

bool ExportFormatByWord(const QString& word, TExportFormat* format) {
    for (const TExportFormatInfo& info : ExportFormats()) {
        // The match is trimmed and case-insensitive, so " CSV " finds Csv.
        if (info.word.compare(word.trimmed(), Qt::CaseInsensitive) == 0) {
            *format = info.format;
            return true;
        }
    }
    return false;
}

QString WithExtension(const QString& fileName, const QString& extension) {
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // A dot in a folder name or a name ending in a dot is no extension.
    QString stem = fileName;
    // report.txt and report. both become report.csv. .txt has no stem before its suffix, so it
    // stays whole and gives .txt.csv.
    if (!suffix.isEmpty() && info.fileName().size() > suffix.size() + 1)
        stem.chop(suffix.size() + 1);
    else if (stem.endsWith(u'.'))
        stem.chop(1);
    return stem + u'.' + extension;
}

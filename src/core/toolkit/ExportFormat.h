#pragma once

#include <QString>
#include <QStringList>

// The file formats rows can be exported to, in the order the export wizard
// offers them.
enum class TExportFormat { Text, Excel, Html, Csv };

struct TExportFormatInfo {
    TExportFormat format;
    QString caption;   // the wizard's choice
    QString filter;    // the save dialog's filter, "text|patterns"
    QString extension; // the default extension, without the dot
    QString word;      // the name a script uses: txt, xlsx, html, csv
};

// Every format in the wizard's order.
const QList<TExportFormatInfo>& ExportFormats();
const TExportFormatInfo& ExportFormatInfo(TExportFormat format);
// The format a script names ("csv", "txt", "html", "xlsx"); false when none has that name.
bool ExportFormatByWord(const QString& word, TExportFormat* format);
// The file name with its extension replaced by "." + extension (appended when it has none).
QString WithExtension(const QString& fileName, const QString& extension);

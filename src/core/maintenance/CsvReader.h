#pragma once

#include "core/maintenance/WorkbookReader.h"

// A comma-separated text file as a workbook of one sheet named after the file.
// The encoding is found from the bytes: a byte order mark, otherwise UTF-8 when
// the text is valid UTF-8, otherwise GBK. Quoted fields may hold separators,
// doubled quotes and line breaks. Every value is text.
class TCsvReader : public TWorkbookReader {
  public:
    explicit TCsvReader(const QString& path);

    QStringList SheetNames() const override;
    bool SheetHidden(int) const override { return false; }
    TWorkbookSheet ReadSheet(int index) override;
    using TWorkbookReader::ReadSheet;

    // The text of CSV bytes in the encoding found.
    static QString DecodeText(const QByteArray& bytes);
    // Splits CSV text into rows of fields.
    static void Parse(const QString& text, std::vector<TWorkbookRow>& rows);
};

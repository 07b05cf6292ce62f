#pragma once

#include "core/maintenance/WorkbookReader.h"

#include <QByteArray>
#include <QHash>

#include <vector>

typedef struct zip zip_t;

// Excel 2007 and later workbooks (.xlsx): the zip package is read with libzip and
// its small XML parts with QXmlStreamReader; a sheet, which may be large, is read
// one row at a time (TXlsxRowReader).
class TXlsxReader : public TWorkbookReader {
  public:
    explicit TXlsxReader(const QString& path);
    ~TXlsxReader() override;

    std::unique_ptr<TWorkbookRowReader> ReadRows(int index) override;

  private:
    struct TSheetEntry {
        QString name;
        bool hidden = false;
        QString part; // path of the sheet's XML inside the package
    };

    // The bytes of a part; empty when the package has none of that name and
    // `required` is false.
    QByteArray Part(const QString& name, bool required);
    void ReadWorkbook();
    void ReadSharedStrings();
    void ReadStyles();

    // The package stays open as a file for the reader's life, and libzip opens
    // it through that file: a sheet unpacked later by another thread reads the
    // same file even when the name has since been given to another one (a
    // spreadsheet program saving over it).
    int m_fd = -1;
    QString m_source;
    zip_t* m_zip = nullptr;
    std::vector<TSheetEntry> m_sheets;
    std::vector<QString> m_strings;
};

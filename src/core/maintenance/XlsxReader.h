#pragma once

#include "core/maintenance/WorkbookReader.h"

#include <QByteArray>
#include <QHash>

#include <vector>

typedef struct zip zip_t;

// Excel 2007 and later workbooks (.xlsx): the zip package is read with libzip and
// its XML parts with QXmlStreamReader.
class TXlsxReader : public TWorkbookReader {
  public:
    explicit TXlsxReader(const QString& path);
    ~TXlsxReader() override;

    QStringList SheetNames() const override;
    bool SheetHidden(int index) const override;
    TWorkbookSheet ReadSheet(int index) override;
    using TWorkbookReader::ReadSheet;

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
    void ReadSheetXml(const QByteArray& xml, TWorkbookSheet& sheet) const;
    TWorkbookCell NumberCell(const QString& text, int style) const;
    [[noreturn]] void Damaged(const QString& detail = QString()) const;

    zip_t* m_zip = nullptr;
    bool m_date1904 = false;
    std::vector<TSheetEntry> m_sheets;
    std::vector<QString> m_strings;
    std::vector<bool> m_styleIsDate;
};

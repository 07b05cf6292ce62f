#pragma once

#include "core/maintenance/WorkbookReader.h"

#include <QByteArray>
#include <QHash>

#include <vector>

struct TBiffRecord;

// Excel 5.0/95 (BIFF5) and 97-2003 (BIFF8) workbooks: the Workbook stream is
// taken out of the compound file with libgsf and its records are read here.
class TXlsReader : public TWorkbookReader {
  public:
    explicit TXlsReader(const QString& path);

    TWorkbookSheet ReadSheet(int index) override;
    using TWorkbookReader::ReadSheet;

  private:
    struct TSheetEntry {
        QString name;
        bool hidden = false;
        int offset = 0; // of the sheet's BOF record in the stream
        bool worksheet = true;
    };

    void ReadStream();
    void ReadGlobals();
    void ReadSst(const TBiffRecord& record);
    void ReadCell(const TBiffRecord& record, TWorkbookSheet& sheet, bool* pendingString,
                  int* pendingRow, int* pendingCol);

    QByteArray m_stream;
    bool m_biff8 = true;
    int m_codePage = 1252;
    std::vector<TSheetEntry> m_sheets;
    std::vector<QString> m_sst;
    QHash<int, QString> m_formats;
};

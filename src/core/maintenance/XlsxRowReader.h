#pragma once

#include "core/maintenance/WorkbookRowReader.h"
#include "core/maintenance/XmlScanner.h"
#include "core/maintenance/ZipEntryPipe.h"

// The rows of one sheet of an .xlsx package, parsed from its XML while the zip
// entry is unpacked piece by piece in a second thread: only the row being read
// and a few unpacked pieces are held.
class TXlsxRowReader : public TWorkbookRowReader {
  public:
    // `owner` gives the file name and the date styles; `strings` are the shared
    // strings of the workbook. Both must outlive this reader.
    // `source` opens the package (see TZipEntryPipe).
    TXlsxRowReader(const QString& source, const QString& part, const TWorkbookReader& owner,
                   const std::vector<QString>& strings);

    bool Next(int* row, TWorkbookRow& cells) override;
    double Done() const override;

  private:
    enum class TType { Number, Shared, Inline, Formula, Boolean, Error, Date };
    // What the cell being read has stored (UTF-8).
    struct TCellText {
        TType type = TType::Number;
        int style = 0;
        QByteArray value;
        QByteArray inlineText;
        bool hasInline = false;
        // Where the value and the inline text are read from: the two arrays
        // above, or the scanner's input when the cell had the usual shape.
        QByteArrayView valueText;
        QByteArrayView inlineView;
    };

    TXmlScanner::TToken NextToken();
    void StartRow();
    void StartCell();
    void ReadCellContent();
    TWorkbookCell CellValue() const;
    // Hands out the row gathered so far when it holds a value.
    bool TakeRow(int* row, TWorkbookRow& cells);
    [[noreturn]] void Damaged(const QString& detail = QString()) const;

    TZipEntryPipe m_entry;
    const TWorkbookReader& m_owner;
    const std::vector<QString>& m_strings;
    TXmlScanner m_xml;
    bool m_ended = false;
    int m_row = -1; // of the last row or cell met
    int m_col = -1;
    int m_cellsRow = -1; // the row m_cells belongs to
    TWorkbookRow m_cells;
    TCellText m_cell;
};

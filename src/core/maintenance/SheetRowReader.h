#pragma once

#include "core/maintenance/WorkbookRowReader.h"

// Hands out the rows of a sheet already read whole (a .xls workbook is one
// stream of records, and cannot hold more than 65,536 rows).
class TSheetRowReader : public TWorkbookRowReader {
  public:
    explicit TSheetRowReader(TWorkbookSheet sheet) : m_sheet(std::move(sheet)) {}

    bool Next(int* row, TWorkbookRow& cells) override;
    double Done() const override;

  private:
    TWorkbookSheet m_sheet;
    size_t m_next = 0;
};

#pragma once

#include "core/maintenance/WorkbookReader.h"

// A comma-separated text file as a workbook of one sheet named after the file;
// its rows are read one at a time (see TCsvRowReader).
class TCsvReader : public TWorkbookReader {
  public:
    explicit TCsvReader(const QString& path);

    std::unique_ptr<TWorkbookRowReader> ReadRows(int index) override;
};

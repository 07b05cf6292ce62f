#pragma once

#include "core/maintenance/WorkbookReader.h"

// The rows of one sheet from the top, handed out one at a time so that a large
// sheet is never held whole. Rows come in the order the file stores them (top
// to bottom in every file a spreadsheet program writes); rows the file leaves
// out are not handed out. A row's cells start at the first column.
class TWorkbookRowReader {
  public:
    virtual ~TWorkbookRowReader() = default;

    // The next row into `cells` and its number from 0 (0 = the titles); false
    // after the last. Raises EOrbelError naming the file when it is damaged.
    virtual bool Next(int* row, TWorkbookRow& cells) = 0;
    // How far the reading has come, from 0 to 1, for a progress bar.
    virtual double Done() const = 0;
};

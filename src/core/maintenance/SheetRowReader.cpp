/*
 * Hands out each held row once, in order, moving it out of the sheet.
 */
#include "core/maintenance/SheetRowReader.h"

bool TSheetRowReader::Next(int* row, TWorkbookRow& cells) {
    if (m_next >= m_sheet.rows.size())
        return false;
    *row = int(m_next);
    cells = std::move(m_sheet.rows[m_next]);
    ++m_next;
    return true;
}

double TSheetRowReader::Done() const {
    // An empty sheet counts as fully read.
    return m_sheet.rows.empty() ? 1.0 : double(m_next) / double(m_sheet.rows.size());
}

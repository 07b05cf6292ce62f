#pragma once

#include "core/data/Field.h"
#include "core/maintenance/WorkbookReader.h"

#include <QVariant>

// Turns a workbook value into the value a field of the given kind stores. Text
// is taken literally (quotes, '%' and all); numbers, dates and flags are read
// from text the way people type them in a sheet.
class TImportConverter {
  public:
    // The stored value; a null variant for an empty cell. False, with `value`
    // untouched, when the cell cannot be read as the kind.
    static bool Convert(const TWorkbookCell& cell, TFieldKind kind, QVariant* value);
    // The Chinese name of a kind for messages: "整数", "数字", "日期", "是/否".
    static QString KindName(TFieldKind kind);
    // "第%1行“%2”列的值“%3”不能转换为%4." for a row number of the sheet.
    static QString ErrorMessage(int sheetRow, const QString& column, const TWorkbookCell& cell,
                                TFieldKind kind);
    // A date typed as text: "2024-03-05", "2024/3/5", "2024.3.5", "2024年3月5日",
    // each optionally followed by a time "8:30" or "08:30:15".
    static QDateTime ParseDate(const QString& text);
};

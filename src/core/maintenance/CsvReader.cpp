/*
 * Presents a CSV file as a one-sheet workbook named after the file's base name; each ReadRows call
 * opens a fresh TCsvRowReader.
 */
#include "core/maintenance/CsvReader.h"

#include "core/app/Error.h"
#include "core/app/GbkText.h"
#include "core/maintenance/CsvRowReader.h"

#include <QFileInfo>

TCsvReader::TCsvReader(const QString& path) : TWorkbookReader(path) {
    AddSheet(QFileInfo(path).completeBaseName(), false);
}

std::unique_ptr<TWorkbookRowReader> TCsvReader::ReadRows(int index) {
    CheckSheetIndex(index);
    return std::make_unique<TCsvRowReader>(Path());
}

/*
 * Shows one workbook sheet read-only: column titles are cached on SetSheet, cells are read from
 * the sheet as text on demand, and a null sheet gives an empty table.
 */
#include "ui/maintenance/SheetModel.h"

void TSheetModel::SetSheet(const TWorkbookSheet* sheet) {
    // The reset tells attached views that both the row and column counts change.
    beginResetModel();
    m_sheet = sheet;
    m_columns = sheet ? sheet->ColumnNames() : QStringList();
    endResetModel();
}

int TSheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_sheet ? 0 : m_sheet->DataRowCount();
}

int TSheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TSheetModel::data(const QModelIndex& index, int role) const {
    if (!m_sheet || !index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return m_sheet->Cell(index.row(), index.column()).ToText();
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    return section + 2; // the row number in the sheet, below its title row
}

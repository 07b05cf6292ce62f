#pragma once

#include "core/maintenance/WorkbookReader.h"

#include <QAbstractTableModel>

// The rows of a workbook sheet for a read-only grid: the titles as column
// headers, the data rows below them as text.
class TSheetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TSheetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetSheet(const TWorkbookSheet* sheet);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const TWorkbookSheet* m_sheet = nullptr;
    QStringList m_columns;
};

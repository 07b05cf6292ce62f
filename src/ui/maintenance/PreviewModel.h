#pragma once

#include "ui/toolkit/DataSetModel.h"

// The preview rows of an import as an editable table: a typed value is read
// as the field's kind, and a value that cannot be is refused with a message.
class TPreviewModel : public TDataSetModel {
    Q_OBJECT
  public:
    using TDataSetModel::TDataSetModel;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Writes a typed text into a field of one row; raises a message naming the
    // row and the field when the text is not a value of the field's kind.
    static void WriteText(TDataSet* ds, int row, TField* field, const QString& text);
};

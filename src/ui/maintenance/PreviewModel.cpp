/*
 * Makes the import preview editable: edits start from the displayed text, and a typed text is
 * converted to the field's kind before it is written to the row.
 */
#include "ui/maintenance/PreviewModel.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/maintenance/ImportConverter.h"

QVariant TPreviewModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::EditRole)
        return TDataSetModel::data(index, Qt::DisplayRole);
    return TDataSetModel::data(index, role);
}

Qt::ItemFlags TPreviewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TDataSetModel::flags(index);
    const TField* field = FieldOf(index.column());
    // Calculated and blob fields stay read-only, and so does a column with no field.
    if (field && !field->Calculated() && field->Kind() != TFieldKind::Blob)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TField* field = FieldOf(index.column());
    if (role != Qt::EditRole || !field || !DataSet())
        return false;
    try {
        WriteText(DataSet(), index.row(), field, value.toString());
    } catch (const EOrbelError& e) {
        ShowInfo(e.Message());
        return false;
    }
    return true;
}

void TPreviewModel::WriteText(TDataSet* ds, int row, TField* field, const QString& text) {
    QVariant v;
    const TWorkbookCell cell = TWorkbookCell::Text(text);
    // An empty text is converted as an empty cell rather than as text; a failure names the row
    // one-based, so index 4 reads as row 5.
    if (!TImportConverter::Convert(text.isEmpty() ? TWorkbookCell() : cell, field->Kind(), &v))
        throw EOrbelError(
            QStringLiteral("第%1行“%2”的值“%3”不能转换为%4.")
                .arg(row + 1)
                .arg(field->DisplayLabel(), text, TImportConverter::KindName(field->Kind())));
    ds->SetCurrentRow(row);
    ds->Edit();
    field->SetValue(v);
    ds->Post();
}

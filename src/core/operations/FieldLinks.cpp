/*
 * Copies values between a data set's active row and an editor through field-property pairs, and
 * saves follow-ups or deals through a history set. AppendHistory and RewriteHistory put the row
 * into append or edit state before writing and then save. When a write or the save throws,
 * CancelPending is what drops the half-filled row.
 */
#include "core/operations/FieldLinks.h"

#include "core/data/DataSet.h"
#include "core/operations/PropertyEditor.h"
#include "core/records/HistorySet.h"

#include <QDateTime>

TFieldLinks SameNames(const QStringList& names) {
    TFieldLinks links;
    for (const QString& n : names)
        links << TFieldLink{n, n};
    return links;
}

void LoadEditor(TPropertyEditor& editor, const TDataSet& data, const TFieldLinks& links) {
    // Properties are set in link order.
    for (const TFieldLink& l : links)
        editor.SetProperty(l.Property, data.FieldByName(l.Field)->Value());
}

QVariant FieldValue(const QVariant& v) {
    // An invalid QDateTime becomes a null QVariant, so a cleared date is stored as NULL; every
    // other value passes through unchanged.
    if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid())
        return QVariant();
    return v;
}

void WriteFields(TDataSet& data, const TPropertyEditor& editor, const TFieldLinks& links) {
    for (const TFieldLink& l : links)
        data.FieldByName(l.Field)->SetValue(FieldValue(editor.Property(l.Property)));
}

void AppendHistory(THistorySet& set, const TPropertyEditor& editor, const TFieldLinks& links,
                   int parentId, const QString& billman) {
    TDataSet& data = *set.DataSet();
    data.Append();
    WriteFields(data, editor, links);
    // Parent id and billman are set after the editor's fields, so no link can overwrite them.
    set.ParentIdFld()->SetAsInteger(parentId);
    data.FieldByName(QStringLiteral("Billman"))->SetAsString(billman);
    set.Save();
}

void RewriteHistory(THistorySet& set, const TPropertyEditor& editor, const TFieldLinks& links) {
    set.DataSet()->Edit();
    WriteFields(*set.DataSet(), editor, links);
    set.Save();
}

void CancelPending(TDataSet& data) {
    if (data.Editing())
        data.Cancel();
}

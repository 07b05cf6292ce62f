#pragma once

// In-memory data sets for the report tests: fields with names, kinds and labels,
// rows given as value lists.

#include "core/data/DataSet.h"

#include <QList>
#include <QVariantList>

#include <memory>

struct TTestField {
    TFieldKind kind;
    const char* name;
    const char* label;
};

inline std::unique_ptr<TDataSet> MakeDataSet(const QList<TTestField>& fields,
                                             const QList<QVariantList>& rows) {
    auto ds = std::make_unique<TDataSet>();
    for (const TTestField& f : fields)
        ds->AddField(f.kind, QLatin1String(f.name), 100, true, QString::fromUtf8(f.label));
    std::vector<TRow> data;
    for (const QVariantList& r : rows) {
        TRow row;
        for (int i = 0; i < fields.size(); ++i)
            row.values << ds->Field(i)->Coerce(r.value(i));
        data.push_back(row);
    }
    ds->Load(std::move(data));
    return ds;
}

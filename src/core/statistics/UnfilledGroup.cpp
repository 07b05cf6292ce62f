/*
 * Walks the rows from last to first, summing the counts of blank rows. The lowest such row
 * survives, and every other blank row is deleted.
 */
#include "core/statistics/UnfilledGroup.h"

#include "core/data/DataSet.h"

#include <vector>

namespace {

bool Unfilled(TField* item) {
    return item->IsNull() || item->AsString().trimmed().isEmpty();
}

} // namespace

void MergeUnfilledGroups(TDataSet* dataSet, TField* item, const QList<TField*>& counts) {
    if (!dataSet->Active() || dataSet->IsEmpty())
        return;
    int keep = -1;
    std::vector<qint64> sums(size_t(counts.size()), 0);
    std::vector<int> merged; // rows to drop, highest first
    dataSet->DisableControls();
    for (int row = dataSet->RecordCount() - 1; row >= 0; --row) {
        dataSet->SetCurrentRow(row);
        if (!Unfilled(item))
            continue;
        for (qsizetype c = 0; c < counts.size(); ++c)
            sums[size_t(c)] += counts[c]->AsInteger();
        // Blank rows 7, 5 and 2 leave keep at 2 and merged as 7, 5. Deleting from the highest row
        // down leaves the lower indexes, keep included, where they were.
        if (keep >= 0)
            merged.push_back(keep);
        keep = row;
    }
    for (int row : merged) {
        dataSet->SetCurrentRow(row);
        dataSet->Delete();
    }
    if (keep >= 0) {
        dataSet->SetCurrentRow(keep);
        dataSet->Edit();
        item->SetAsString(QString::fromUtf16(kUnfilledItem));
        for (qsizetype c = 0; c < counts.size(); ++c)
            counts[c]->SetValue(sums[size_t(c)]);
        dataSet->Post();
    }
    dataSet->First();
    dataSet->EnableControls();
}

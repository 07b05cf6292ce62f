#pragma once

#include <QList>
#include <QString>

class TDataSet;
class TField;

// The item shown for rows whose grouped column holds nothing.
inline constexpr const char16_t* kUnfilledItem = u"(未填)";

// Makes the rows of a grouped count whose item is null or blank into one row
// with the item "(未填)", so that it can be told apart in a list or a chart. The
// counts of the merged rows are added up; totals stay the same. Only the local
// copy changes. The first row is current afterwards.
void MergeUnfilledGroups(TDataSet* dataSet, TField* item, const QList<TField*>& counts);

#pragma once

#include <QList>
#include <QString>

// One slice of a pie chart.
struct TPieSlice {
    QString label;
    qint64 value = 0;
    bool operator==(const TPieSlice&) const = default;
};

// The label of the slice that gathers the small groups.
inline constexpr const char16_t* kOtherSlice = u"其它";

// The slices a pie draws for groups in row order, so that it stays readable with
// many groups: at most maxSlices - 1 of the largest groups keep their slice (in
// row order) as long as each has at least minShare of the total; the others are
// gathered into one slice "其它" at the end. A single left-over group keeps its
// own slice. Groups of no count draw nothing.
QList<TPieSlice> PieSlices(const QList<TPieSlice>& groups, int maxSlices = 12,
                           double minShare = 0.02);

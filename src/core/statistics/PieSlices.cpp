/*
 * Drops groups of zero or less and ranks the rest by size. The leading groups that fit the slice
 * count and share are kept; the others fold into one trailing slice.
 */
#include "core/statistics/PieSlices.h"

#include <QString>

#include <algorithm>
#include <numeric>

QList<TPieSlice> PieSlices(const QList<TPieSlice>& groups, int maxSlices, double minShare) {
    QList<TPieSlice> drawn;
    for (const TPieSlice& g : groups) {
        if (g.value > 0)
            drawn << g;
    }
    const qint64 total = std::accumulate(drawn.begin(), drawn.end(), qint64(0),
                                         [](qint64 s, const TPieSlice& g) { return s + g.value; });
    // The largest first; a stable sort keeps equal groups in row order.
    QList<int> order(drawn.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return drawn[a].value > drawn[b].value; });
    QList<bool> keep(drawn.size(), false);
    int kept = 0;
    for (int i : order) {
        // Because the order is largest first, the first group below the share ends the loop. With
        // the default 12, at most 11 groups are kept, leaving room for the gathered slice.
        if (kept >= maxSlices - 1 || drawn[i].value < minShare * double(total))
            break;
        keep[i] = true;
        ++kept;
    }
    // Groups of 50, 30 and 1 give a threshold of 1.62, so only the 1 is left over and all three
    // come back unchanged.
    if (drawn.size() - kept <= 1)
        return drawn;
    QList<TPieSlice> slices;
    TPieSlice other{QString::fromUtf16(kOtherSlice), 0};
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        if (keep[i])
            slices << drawn[i];
        else
            other.value += drawn[i].value;
    }
    slices << other;
    return slices;
}

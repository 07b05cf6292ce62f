/*
 * Builds combo box lists from option texts, the operator table and number ranges.
 */
#include "ui/screens/pickers/PickLists.h"

#include "core/data/Options.h"
#include "core/operators/OperatorSet.h"

namespace PickLists {

QStringList OperatorIds() {
    TOperatorSet operators;
    // Joins the ids with line breaks so Items splits them as an option text.
    return Items(operators.JoinValues(operators.UserIdField(), QStringLiteral("\r\n")));
}

QStringList Items(const QString& optionText) {
    return TOptions::Items(optionText);
}

QStringList RentSteps() {
    return Numbers(100, 800, 100) +
           QStringList{"1000", "1200", "1400", "1500", "1600", "1800", "2000", "2500", "3000"};
}

QStringList Numbers(int first, int last, int step) {
    QStringList items;
    // A negative step counts down: Numbers(5, 1, -2) gives 5, 3, 1.
    if (step > 0)
        for (int n = first; n <= last; n += step)
            items << QString::number(n);
    else
        for (int n = first; n >= last; n += step)
            items << QString::number(n);
    return items;
}

} // namespace PickLists

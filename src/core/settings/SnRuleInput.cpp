/*
 * Shapes a sample first code and checks code-rule parts for single quotes.
 */
#include "core/settings/SnRuleInput.h"

#include "core/app/Error.h"

namespace SnRuleInput {

QString Preview(const QString& prefix, int digits, const QString& suffix) {
    // A digit count below 2 adds no zeros; ("A", 4, "") gives "A0001".
    return prefix + QString(qMax(0, digits - 1), QLatin1Char('0')) + QLatin1Char('1') + suffix;
}

void CheckPart(const QString& group, const QString& part, const QString& text) {
    if (text.contains(QLatin1Char('\'')))
        throw EOrbelError(QStringLiteral("%1的%2不能含有单引号(').").arg(group, part));
}

} // namespace SnRuleInput

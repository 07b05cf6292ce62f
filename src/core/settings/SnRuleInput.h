#pragma once

#include <QString>

// The code rules as the options window edits them.
namespace SnRuleInput {

// How the first code of a rule looks: prefix, digits - 1 zeros, "1", suffix.
QString Preview(const QString& prefix, int digits, const QString& suffix);
// A prefix or suffix must not hold a single quote: the search for the last
// code could not run with it. Raises an error naming the group and part.
void CheckPart(const QString& group, const QString& part, const QString& text);

} // namespace SnRuleInput

/*
 * Maps lower-cased field names to groups, each with a row rule; a field is hidden where its
 * group's rule refuses the row.
 */
#include "core/data/FieldMask.h"

void TFieldMask::AddGroup(const QStringList& fieldNames, TRowRule visible) {
    const int group = int(m_rules.size());
    m_rules.push_back(std::move(visible));
    // A name added again moves to the later group.
    for (const QString& name : fieldNames)
        m_groupOf.insert(name.toLower(), group);
}

bool TFieldMask::Names(const QString& fieldName) const {
    return m_groupOf.contains(fieldName.toLower());
}

bool TFieldMask::Hides(const TDataSet& data, int row, const QString& fieldName) const {
    const auto it = m_groupOf.constFind(fieldName.toLower());
    if (it == m_groupOf.constEnd())
        return false;
    return !m_rules[size_t(*it)](data, row);
}

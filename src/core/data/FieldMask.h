#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDataSet;

// The confidential fields of one kind of record and, for each group of them, the
// rule that decides per row whether the operator may see them. A data set carries
// at most one mask (TDataSet::SetMask); the stored values never change.
//
// How a view or a writer reads masked values:
//   - a cell of any row:  TDataSet::DisplayTextAt(row, field) is the text to show,
//     "*****" (kMaskText) for a hidden value; TDataSet::ShownValueAt(row, field) is
//     the value to write (export, print, copy), kMaskText when hidden;
//     TDataSet::IsHidden(row, field) tells which. An empty value shows empty.
//   - a field of the current row:  TField::ShownText() (the display text or
//     kMaskText) and TField::Hidden().
//   Value(), AsString() and ValueAt() stay unmasked: they are for editors, saves
//   and the program's own rules, never for showing or handing values out.
// Sums and other figures over a column skip the hidden cells.
class TFieldMask {
  public:
    // True when the operator may see the group's fields in `row` of `data`
    // (a visible row index, as DisplayTextAt takes it).
    using TRowRule = std::function<bool(const TDataSet& data, int row)>;

    // The fields (names, any letter case) hidden in a row where `visible` says no.
    void AddGroup(const QStringList& fieldNames, TRowRule visible);

    // True when the field is named in a group and that group's rule refuses the row.
    bool Hides(const TDataSet& data, int row, const QString& fieldName) const;
    bool Names(const QString& fieldName) const;

  private:
    QHash<QString, int> m_groupOf; // lower-case field name → group
    std::vector<TRowRule> m_rules;
};

// What a hidden value shows, the same text the editors show.
inline const QString kMaskText = QStringLiteral("*****");

#pragma once

#include "core/records/ContactTrail.h"
#include "core/toolkit/ExportSource.h"

class TDataSet;

// The rows of a data set as they are shown (filtered and sorted), the chosen
// fields in the chosen order, captioned by their labels. Reading does not move
// the data set's current row.
class TDataSetExportSource : public TExportSource {
  public:
    // `fields` are indexes of fields of the data set.
    TDataSetExportSource(const TDataSet& dataSet, const QList<int>& fields);

    QStringList Captions() const override;
    QList<int> Widths() const override;
    qint64 RowCount() const override;
    bool Next(QStringList& texts) override;

    // The text a field of a row leaves the program with: the shown text ("*****"
    // for a confidential value the operator may not see), and the whole of a
    // multi-line note where the grid shows its first line.
    static QString ExportText(const TDataSet& dataSet, int row, int field);
    // The same for a field the data set's mask does not name.
    static QString UnmaskedText(const TDataSet& dataSet, int row, int field);

    // The houses and clients whose contact the rows handed out so far carried.
    const TContactTrail& Contacts() const { return m_contacts; }

  private:
    const TDataSet& m_ds;
    QList<int> m_fields;
    int m_row = 0;
    TContactTrail m_contacts;
};

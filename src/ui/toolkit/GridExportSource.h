#pragma once

#include "core/records/ContactTrail.h"
#include "core/toolkit/ExportSource.h"

class TzyGridBase;

// A grid's visible columns in their order, captioned by their titles, and every
// row the grid shows.
class TGridExportSource : public TExportSource {
  public:
    explicit TGridExportSource(const TzyGridBase& grid);

    QStringList Captions() const override;
    QList<int> Widths() const override;
    qint64 RowCount() const override;
    bool Next(QStringList& texts) override;

    // The houses and clients whose contact the rows handed out so far carried.
    const TContactTrail& Contacts() const { return m_contacts; }

  private:
    const TzyGridBase& m_grid;
    QList<int> m_columns;
    int m_row = 0;
    TContactTrail m_contacts;
};

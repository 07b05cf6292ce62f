#pragma once

#include "core/maintenance/ImportMapping.h"
#include "core/maintenance/WorkbookReader.h"

#include <functional>

class TBizSet;

// Copies the rows of a workbook sheet into table house or client: the mapping
// of columns to fields, the preview rows in the target record set (values
// converted to the fields' kinds), and the saving of all preview rows in one
// transaction. The wizard and the admin tool share it.
class TTableImporter {
  public:
    // Called with the rows done and the rows in all.
    using TProgress = std::function<void(int done, int total)>;

    // `kind` ("house" or "client") selects the remembered mapping; `openEmpty`
    // opens the target record set without rows.
    TTableImporter(TBizSet& target, const QString& kind, std::function<void()> openEmpty);

    TBizSet& Target() const { return m_target; }
    const QString& Kind() const { return m_kind; }

    void SetSheet(TWorkbookSheet sheet);
    const TWorkbookSheet& Sheet() const { return m_sheet; }
    QStringList Columns() const { return m_columns; }

    // The automatic mapping: remembered columns, exact titles, proposals.
    void BuildMapping();
    QList<TImportMapEntry>& Mapping() { return m_mapping; }
    const QList<TImportMapEntry>& Mapping() const { return m_mapping; }
    // Chooses a column for the entry with this label (empty to clear).
    void SetSource(const QString& label, const QString& column);

    // Opens the target empty and appends one row per sheet row whose mapped cells
    // are not all empty. A value that cannot be converted raises a message
    // naming its row, column and value, and leaves the target empty.
    void FillPreview(const TProgress& progress = {});
    // The sheet rows FillPreview left out because every mapped cell was empty.
    int SkippedEmptyRows() const { return m_skipped; }

    // Inserts every row of the target as a new row in one transaction, each with
    // a new Id (rows that came back from a failed run are inserted again, never
    // updated). A row the database rejects rolls back the whole run and raises a
    // message naming the row. On success the mapping is remembered unless
    // `remember` is false. Returns the number of rows inserted.
    int Finish(const TProgress& progress = {}, bool remember = true);

  private:
    TBizSet& m_target;
    QString m_kind;
    std::function<void()> m_openEmpty;
    TWorkbookSheet m_sheet;
    QStringList m_columns;
    QList<TImportMapEntry> m_mapping;
    int m_skipped = 0;
};

#pragma once

#include "core/data/Field.h"
#include "core/maintenance/ImportMapping.h"
#include "core/maintenance/WorkbookReader.h"
#include "core/maintenance/WorkbookRowReader.h"

#include <functional>
#include <memory>

class TBizSet;
struct TRow;

// Copies the rows of a workbook sheet into table house or client: the mapping
// of columns to fields, the preview rows in the target record set (values
// converted to the fields' kinds), and the saving of all preview rows in one
// transaction. The wizard and the admin tool share it. A large sheet can also
// be imported row by row without a preview (SetRows, ImportRows).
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
    // For an import without a preview: the titles are the first row of `rows`;
    // the other rows stay in the reader for ImportRows.
    void SetRows(std::unique_ptr<TWorkbookRowReader> rows);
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

    // Reads the rows left in the reader given to SetRows one at a time, converts
    // them as FillPreview does and inserts them as Finish does, in one
    // transaction through one prepared statement, holding only a small batch of
    // rows at a time. A value that cannot be converted or a row the database
    // rejects rolls back the whole run and raises a message naming its row of
    // the sheet. Empty rows are counted in SkippedEmptyRows. Returns the number
    // of rows inserted; `total` of the progress is an estimate while reading.
    // With `store` false the rows are only converted: nothing is written and the
    // mapping is not remembered; returns the rows that would be inserted.
    int ImportRows(const TProgress& progress = {}, bool remember = true, bool store = true);

  private:
    // Where a mapped column goes: the field's index and kind.
    struct TCopy {
        int column;
        int field;
        TFieldKind kind;
    };
    std::vector<TCopy> Copies() const;
    // The converted values of a sheet row (numbered from 1) into `out`; false
    // when every mapped cell is empty. Raises when a value cannot be converted.
    bool ConvertRow(const TWorkbookRow& cells, int sheetRow, const std::vector<TCopy>& copies,
                    TRow* out) const;
    void SetColumns(const TWorkbookRow& titles);

  private:
    TBizSet& m_target;
    QString m_kind;
    std::function<void()> m_openEmpty;
    TWorkbookSheet m_sheet;
    QStringList m_columns;
    QList<TImportMapEntry> m_mapping;
    int m_skipped = 0;
    std::unique_ptr<TWorkbookRowReader> m_rows;
    // The first data row, read by SetRows when the sheet has no title row.
    int m_pendingRow = -1;
    TWorkbookRow m_pending;
};

/*
 * Turns sheet rows into new rows of the target table along two paths that share the titles, the
 * mapping and the conversion. After SetSheet, FillPreview converts every data row into the
 * target's record set and Finish inserts them. After SetRows only the titles are read, and
 * ImportRows converts batches into the record set and inserts each batch as it goes. Both paths
 * insert through TRowInserter inside one transaction. A new sheet clears the mapping, so
 * BuildMapping must follow SetSheet or SetRows.
 */
#include "core/maintenance/TableImporter.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/Dialect.h"
#include "core/data/SqlText.h"
#include "core/data/SqliteStatement.h"
#include "core/maintenance/ImportConverter.h"
#include "core/maintenance/WorkbookRowReader.h"
#include "core/records/BizSet.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace {

// Progress is reported every 256 rows and once more at the end.
constexpr int kProgressStep = 256;
// Rows converted and held at a time by an import without a preview.
constexpr size_t kBatchRows = 512;

// Keeps the views of a data set quiet while many rows are read or written.
class TControlsOff {
  public:
    explicit TControlsOff(TDataSet* ds) : m_ds(ds) { m_ds->DisableControls(); }
    ~TControlsOff() { m_ds->EnableControls(); }
    // Not copyable, so each DisableControls gets exactly one EnableControls, which runs even when
    // an insert throws.
    TControlsOff(const TControlsOff&) = delete;
    TControlsOff& operator=(const TControlsOff&) = delete;

  private:
    TDataSet* m_ds;
};

// Inserts rows of the target's data set through one statement prepared once,
// each with a new Id after the largest in the table (retried past a key another
// seat took meanwhile). Made inside the
// transaction; the query is the caller's so that it is freed after the
// rollback (a server refuses to free it inside the aborted transaction). On the
// embedded engine the statement is run through the C library directly: the Qt
// driver's positional binding builds a placeholder name for every value, which
// costs more than the insert itself.
class TRowInserter {
  public:
    // A parameter named Id, in any case, gets nullptr and later receives the generated key; every
    // other name gets the field of that name.
    TRowInserter(TBizSet& target, QSqlQuery& query) : m_target(target), m_query(query) {
        TDatabase& db = m_target.Database();
        const TPositionalSql insert = ToPositional(db.Dialect().Render(m_target.InsertSql()));
        for (const QString& name : insert.names)
            m_fields.push_back(name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0
                                   ? nullptr
                                   : m_target.DataSet()->FieldByName(name));
        m_values.resize(m_fields.size());
        if (!db.Dialect().IsServer()) {
            m_sqlite = std::make_unique<TSqliteStatement>(SqliteHandle(db), insert.sql);
            return;
        }
        if (!m_query.prepare(insert.sql))
            throw EStatementError(m_query.lastError().text(), m_target.InsertSql());
    }

    // Inserts the current row of the data set; `rowNumber` names it in the
    // message when the database refuses it.
    void Insert(int rowNumber) {
        TDatabase& db = m_target.Database();
        const TDialect& dialect = db.Dialect();
        // InsertWithNewId may call this more than once with different keys; each call rebinds
        // every value.
        auto store = [&](int id) {
            for (size_t i = 0; i < m_fields.size(); ++i)
                m_values[i] = dialect.BindValue(m_fields[i] ? m_target.ValueToSave(m_fields[i])
                                                            : QVariant(id));
            if (m_sqlite)
                StoreSqlite();
            else
                StoreQuery();
        };
        // Rows take consecutive keys after the highest one; a key another seat
        // took meanwhile is replaced by a new one.
        try {
            // If the key returned is 41, the next row proposes 42.
            m_id = db.InsertWithNewId(m_target.TableName(), m_id, store) + 1;
        } catch (const EStatementError& e) {
            throw EOrbelError(QStringLiteral("导入第%1行时数据库拒绝了该行,本次导入已全部撤销,"
                                             "没有数据写入数据库.\r\n%2")
                                  .arg(rowNumber)
                                  .arg(e.EngineMessage()));
        }
    }

  private:
    void StoreQuery() {
        for (size_t i = 0; i < m_values.size(); ++i)
            m_query.bindValue(int(i), m_values[i]);
        if (!m_query.exec())
            throw EStatementError(m_query.lastError().text(), m_target.InsertSql(),
                                  m_query.lastError().nativeErrorCode());
    }

    // Parameters count from 1 here. Binding stops at the first failure. The message is read before
    // the reset so it describes the failed step. The reset always runs so the next row can reuse
    // the statement.
    void StoreSqlite() {
        sqlite3_stmt* st = m_sqlite->Handle();
        sqlite3* handle = sqlite3_db_handle(st);
        int rc = SQLITE_OK;
        for (size_t i = 0; i < m_values.size() && rc == SQLITE_OK; ++i)
            rc = m_sqlite->Bind(int(i) + 1, m_values[i]);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st);
        const QString message = rc == SQLITE_DONE ? QString() : SqliteMessage(handle);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throw EStatementError(message, m_target.InsertSql(), QString::number(rc));
    }

    TBizSet& m_target;
    QSqlQuery& m_query;
    std::unique_ptr<TSqliteStatement> m_sqlite; // on the embedded engine
    std::vector<TField*> m_fields;              // nullptr for the Id
    std::vector<QVariant> m_values;             // bound to the statement
    int m_id = 0;                               // 0: the first row asks the table for max(Id)+1
};

// Whitespace-only text counts as blank.
bool IsBlank(const TWorkbookCell& cell) {
    return cell.IsEmpty() ||
           (cell.kind == TWorkbookCell::TKind::Text && cell.text.trimmed().isEmpty());
}

} // namespace

TTableImporter::TTableImporter(TBizSet& target, const QString& kind,
                               std::function<void()> openEmpty)
    : m_target(target), m_kind(kind), m_openEmpty(std::move(openEmpty)) {}

// The old entries name columns of the old titles.
void TTableImporter::SetColumns(const TWorkbookRow& titles) {
    m_columns = TWorkbookSheet::ColumnNames(titles);
    m_mapping.clear();
}

// Dropping the reader makes a later ImportRows raise.
void TTableImporter::SetSheet(TWorkbookSheet sheet) {
    m_sheet = std::move(sheet);
    m_rows.reset();
    SetColumns(m_sheet.rows.empty() ? TWorkbookRow() : m_sheet.rows.front());
}

// Reader rows count from 0, which is the title row. If the first row returned is numbered above 0,
// the sheet has no title row, so that row is kept as the first data row and the titles are empty.
void TTableImporter::SetRows(std::unique_ptr<TWorkbookRowReader> rows) {
    m_sheet = TWorkbookSheet();
    m_rows = std::move(rows);
    m_pendingRow = -1;
    m_pending.clear();
    int row = 0;
    TWorkbookRow first;
    if (m_rows->Next(&row, first) && row > 0) {
        m_pendingRow = row;
        m_pending = std::move(first);
        first.clear();
    }
    SetColumns(first);
}

// The mapping needs the target's fields, so a closed record set is opened empty first.
void TTableImporter::BuildMapping() {
    if (!m_target.DataSet()->Active())
        m_openEmpty();
    m_mapping = TImportMapping::Build(*m_target.DataSet(), m_columns,
                                      TImportMapping::Remembered(m_kind, m_target.Database()));
}

// Changes every entry with this label; a column not among the titles clears that entry's source.
void TTableImporter::SetSource(const QString& label, const QString& column) {
    for (TImportMapEntry& e : m_mapping) {
        if (e.label == label) {
            e.source = m_columns.contains(column) ? column : QString();
            e.match =
                e.source.isEmpty() ? TImportMapEntry::TMatch::None : TImportMapEntry::TMatch::User;
        }
    }
}

// Entries whose source is empty or no longer a title are dropped; with repeated titles, the first
// column of that name wins.
std::vector<TTableImporter::TCopy> TTableImporter::Copies() const {
    TDataSet* ds = m_target.DataSet();
    std::vector<TCopy> copies;
    for (const TImportMapEntry& e : m_mapping) {
        const int column = int(m_columns.indexOf(e.source));
        if (e.source.isEmpty() || column < 0)
            continue;
        TField* f = ds->FieldByName(e.fieldName);
        copies.push_back({column, f->Index(), f->Kind()});
    }
    return copies;
}

bool TTableImporter::ConvertRow(const TWorkbookRow& cells, int sheetRow,
                                const std::vector<TCopy>& copies, TRow* out) const {
    // Cells past the end of a short row read as empty.
    static const TWorkbookCell empty;
    auto cellOf = [&](int column) -> const TWorkbookCell& {
        return size_t(column) < cells.size() ? cells[size_t(column)] : empty;
    };
    // With no mapped column all_of is true, so every row is skipped as blank.
    if (std::all_of(copies.begin(), copies.end(),
                    [&](const TCopy& c) { return IsBlank(cellOf(c.column)); }))
        return false;
    out->values.resize(m_target.DataSet()->FieldCount());
    for (const TCopy& c : copies) {
        const TWorkbookCell& cell = cellOf(c.column);
        // The first value that cannot be converted stops the whole run.
        if (!TImportConverter::Convert(cell, c.kind, &out->values[c.field]))
            throw EOrbelError(
                TImportConverter::ErrorMessage(sheetRow, m_columns[c.column], cell, c.kind));
    }
    return true;
}

// Data row r is rows[r + 1], past the titles, and is reported as sheet row r + 2, so r = 0 is row
// 2. Skipped rows are counted again from 0.
void TTableImporter::FillPreview(const TProgress& progress) {
    m_openEmpty();
    const std::vector<TCopy> copies = Copies();
    const int total = m_sheet.DataRowCount();
    std::vector<TRow> rows;
    rows.reserve(size_t(total));
    m_skipped = 0;
    for (int r = 0; r < total; ++r) {
        TRow row;
        if (ConvertRow(m_sheet.rows[size_t(r) + 1], r + 2, copies, &row))
            rows.push_back(std::move(row));
        else
            ++m_skipped;
        if (progress && (r + 1) % kProgressStep == 0)
            progress(r + 1, total);
    }
    m_target.DataSet()->Load(std::move(rows));
    if (progress)
        progress(total, total);
}

// A closed record set is opened empty; nothing is then inserted, but the commit and the
// remembering still happen. An open edit is posted so that it is inserted too.
int TTableImporter::Finish(const TProgress& progress, bool remember) {
    TDataSet* ds = m_target.DataSet();
    if (!ds->Active())
        m_openEmpty();
    if (ds->Editing())
        ds->Post();
    TDatabase& db = m_target.Database();
    const int total = ds->RecordCount();
    // Declared before the transaction, the query is destroyed after it, as TRowInserter requires.
    QSqlQuery query(db.EnsureOpen());
    TTransaction transaction(db);
    std::unique_ptr<TRowInserter> inserter;
    // No statement is prepared when there are no rows.
    if (total > 0)
        inserter = std::make_unique<TRowInserter>(m_target, query);
    const int current = ds->CurrentRow();
    {
        TControlsOff quiet(ds);
        for (int row = 0; row < total; ++row) {
            ds->SetCurrentRow(row);
            inserter->Insert(row + 1);
            if (progress && (row + 1) % kProgressStep == 0)
                progress(row + 1, total);
        }
    }
    if (total > 0)
        ds->SetCurrentRow(current);
    transaction.Commit();
    if (progress)
        progress(total, total);
    if (remember)
        TImportMapping::Remember(m_kind, m_mapping, m_target.Database());
    return total;
}

int TTableImporter::ImportRows(const TProgress& progress, bool remember, bool store) {
    if (!m_rows)
        throw EOrbelError(QStringLiteral("没有要导入的工作表."));
    m_openEmpty();
    TDataSet* ds = m_target.DataSet();
    const std::vector<TCopy> copies = Copies();
    TDatabase& db = m_target.Database();
    // As in Finish, the query outlives the transaction. Without store neither the transaction nor
    // the statement exists, and rows are only converted and counted.
    QSqlQuery query(db.EnsureOpen());
    std::optional<TTransaction> transaction;
    std::optional<TRowInserter> inserter;
    if (store) {
        transaction.emplace(db);
        inserter.emplace(m_target, query);
    }
    std::vector<TRow> batch;
    std::vector<int> sheetRows;
    int done = 0;
    // Load replaces the record set with the batch. Each row is made current so the inserter reads
    // it from the fields. A new vector then frees the batch's memory.
    auto flush = [&] {
        ds->Load(std::move(batch));
        TControlsOff quiet(ds);
        for (size_t i = 0; i < sheetRows.size(); ++i) {
            ds->SetCurrentRow(int(i));
            if (inserter)
                inserter->Insert(sheetRows[i]);
            ++done;
            if (progress && done % kProgressStep == 0)
                progress(done, qMax(done, int(done / qMax(m_rows->Done(), 1e-9))));
        }
        batch = std::vector<TRow>();
        sheetRows.clear();
    };
    m_skipped = 0;
    int last = 0; // the title row, or where it would be
    int row = m_pendingRow;
    TWorkbookRow cells = std::move(m_pending);
    bool have = m_pendingRow >= 0 || m_rows->Next(&row, cells);
    m_pendingRow = -1;
    while (have) {
        // After row 3, a next row of 7 adds 3 skipped rows: 4, 5 and 6.
        m_skipped += qMax(0, row - last - 1); // rows the file leaves out
        last = qMax(last, row);
        TRow values;
        // Sheet rows count from 1, so reader row 5 is sheet row 6.
        if (ConvertRow(cells, row + 1, copies, &values)) {
            batch.push_back(std::move(values));
            sheetRows.push_back(row + 1);
            if (batch.size() >= kBatchRows)
                flush();
        } else {
            ++m_skipped;
        }
        have = m_rows->Next(&row, cells);
    }
    flush();
    if (transaction)
        transaction->Commit();
    // Empties the record set of the last batch.
    m_openEmpty();
    m_rows.reset();
    if (progress)
        progress(done, done);
    if (remember && store)
        TImportMapping::Remember(m_kind, m_mapping, m_target.Database());
    return done;
}

#include "maintenance/TableImporter.h"

#include "app/Error.h"
#include "data/Database.h"
#include "data/SqlText.h"
#include "maintenance/ImportConverter.h"
#include "records/BizSet.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kProgressStep = 256;

// Keeps the views of a data set quiet while many rows are read or written.
class TControlsOff {
  public:
    explicit TControlsOff(TDataSet* ds) : m_ds(ds) { m_ds->DisableControls(); }
    ~TControlsOff() { m_ds->EnableControls(); }
    TControlsOff(const TControlsOff&) = delete;
    TControlsOff& operator=(const TControlsOff&) = delete;

  private:
    TDataSet* m_ds;
};

} // namespace

TTableImporter::TTableImporter(TBizSet& target, const QString& kind,
                               std::function<void()> openEmpty)
    : m_target(target), m_kind(kind), m_openEmpty(std::move(openEmpty)) {}

void TTableImporter::SetSheet(TWorkbookSheet sheet) {
    m_sheet = std::move(sheet);
    m_columns = m_sheet.ColumnNames();
    m_mapping.clear();
}

void TTableImporter::BuildMapping() {
    if (!m_target.DataSet()->Active())
        m_openEmpty();
    m_mapping = TImportMapping::Build(*m_target.DataSet(), m_columns,
                                      TImportMapping::Remembered(m_kind, m_target.Database()));
}

void TTableImporter::SetSource(const QString& label, const QString& column) {
    for (TImportMapEntry& e : m_mapping) {
        if (e.label == label) {
            e.source = m_columns.contains(column) ? column : QString();
            e.match =
                e.source.isEmpty() ? TImportMapEntry::TMatch::None : TImportMapEntry::TMatch::User;
        }
    }
}

void TTableImporter::FillPreview(const TProgress& progress) {
    m_openEmpty();
    TDataSet* ds = m_target.DataSet();
    struct TCopy {
        int column;
        int field;
        TFieldKind kind;
    };
    std::vector<TCopy> copies;
    for (const TImportMapEntry& e : m_mapping) {
        const int column = int(m_columns.indexOf(e.source));
        if (e.source.isEmpty() || column < 0)
            continue;
        TField* f = ds->FieldByName(e.fieldName);
        copies.push_back({column, f->Index(), f->Kind()});
    }
    const int total = m_sheet.DataRowCount();
    std::vector<TRow> rows;
    rows.reserve(size_t(total));
    m_skipped = 0;
    for (int r = 0; r < total; ++r) {
        bool empty = true;
        for (const TCopy& c : copies) {
            const TWorkbookCell& cell = m_sheet.Cell(r, c.column);
            if (!cell.IsEmpty() &&
                !(cell.kind == TWorkbookCell::TKind::Text && cell.text.trimmed().isEmpty())) {
                empty = false;
                break;
            }
        }
        if (empty) {
            ++m_skipped;
            continue;
        }
        TRow row;
        row.values.resize(ds->FieldCount());
        for (const TCopy& c : copies) {
            const TWorkbookCell& cell = m_sheet.Cell(r, c.column);
            if (!TImportConverter::Convert(cell, c.kind, &row.values[c.field]))
                throw EOrbelError(
                    TImportConverter::ErrorMessage(r + 2, m_columns[c.column], cell, c.kind));
        }
        rows.push_back(std::move(row));
        if (progress && (r + 1) % kProgressStep == 0)
            progress(r + 1, total);
    }
    ds->Load(std::move(rows));
    if (progress)
        progress(total, total);
}

int TTableImporter::Finish(const TProgress& progress, bool remember) {
    TDataSet* ds = m_target.DataSet();
    if (!ds->Active())
        m_openEmpty();
    if (ds->Editing())
        ds->Post();
    TDatabase& db = m_target.Database();
    const int total = ds->RecordCount();
    const TPositionalSql insert = ToPositional(db.Dialect().Render(m_target.InsertSql()));
    std::vector<TField*> fields; // nullptr for the Id
    for (const QString& name : insert.names)
        fields.push_back(name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0
                             ? nullptr
                             : ds->FieldByName(name));
    // The statement is freed after the rollback: a server refuses to free it
    // inside the aborted transaction.
    QSqlQuery query(db.EnsureOpen());
    TTransaction transaction(db);
    if (total > 0 && !query.prepare(insert.sql))
        throw EStatementError(query.lastError().text(), m_target.InsertSql());
    const int current = ds->CurrentRow();
    {
        TControlsOff quiet(ds);
        // Rows take consecutive keys after the highest one; a key another seat
        // took meanwhile is replaced by a new one.
        int next = 0;
        for (int row = 0; row < total; ++row) {
            ds->SetCurrentRow(row);
            auto store = [&](int id) {
                for (size_t i = 0; i < fields.size(); ++i) {
                    const QVariant v = fields[i] ? m_target.ValueToSave(fields[i]) : QVariant(id);
                    query.bindValue(int(i), db.Dialect().BindValue(v));
                }
                if (!query.exec())
                    throw EStatementError(query.lastError().text(), m_target.InsertSql(),
                                          query.lastError().nativeErrorCode());
            };
            try {
                next = db.InsertWithNewId(m_target.TableName(), next, store) + 1;
            } catch (const EStatementError& e) {
                throw EOrbelError(QStringLiteral("导入第%1行时数据库拒绝了该行,本次导入已全部撤销,"
                                                 "没有数据写入数据库.\r\n%2")
                                      .arg(row + 1)
                                      .arg(e.EngineMessage()));
            }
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

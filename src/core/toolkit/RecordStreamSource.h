#pragma once

#include "core/data/DBParameter.h"
#include "core/toolkit/ExportSource.h"

#include <memory>
#include <vector>

class TDataSet;
class TField;
class TRecordSet;
class TRowReader;

// The rows of a query read through a record set's fields, for exports larger than
// memory: the query is read forward only and a few hundred rows at a time are
// turned into texts; only one batch is held at a time. A field that is neither
// confidential nor calculated is read straight from the result; the others go
// through the record set, which fills its calculated fields as for a list and
// hides the confidential values the operator may not see.
class TRecordStreamSource : public TExportSource {
  public:
    // `records` gives the fields, labels and calculated values and is reloaded
    // batch by batch; `fields` are indexes of its fields. `from` is the statement
    // after its select list ("from house where … order by …"): only the columns
    // the chosen fields need are read.
    TRecordStreamSource(TRecordSet& records, const QString& from, const TDBParameters& params,
                        const QList<int>& fields);
    ~TRecordStreamSource() override;

    QStringList Captions() const override;
    QList<int> Widths() const override;
    bool Next(QStringList& texts) override;

    static constexpr int kBatchRows = 500;

    // The text a field leaves the program with for the current cell of `reader`,
    // as TDataSetExportSource::UnmaskedText gives it for the same value in a row.
    static QString CellText(const TField& field, const TRowReader& reader, int column);

  private:
    bool LoadBatch();
    // The select list: the chosen data fields, or every data field when a chosen
    // field is calculated from others.
    QString SelectList();

    TRecordSet& m_records;
    QList<int> m_fields;
    std::unique_ptr<TRowReader> m_reader;
    std::vector<int> m_columns; // result column of each data field, -1 for calculated ones
    std::vector<bool> m_masked; // per chosen field: the mask names it
    std::vector<bool> m_direct; // per chosen field: read straight from the result
    // The set the rows of the other fields are loaded into: the record set when
    // a field is calculated, else a narrow set of only the fields the mask needs.
    std::unique_ptr<TDataSet> m_narrow;
    TDataSet* m_rowSet = nullptr;
    std::vector<int> m_rowFields; // the record set's data fields loaded into m_rowSet
    std::vector<int> m_rowIndex;  // per chosen field read through m_rowSet: its index there
    std::vector<QString> m_texts; // the direct texts of the batch, row after row
    int m_batchRows = 0;
    int m_row = 0;
    bool m_atEnd = false;
};

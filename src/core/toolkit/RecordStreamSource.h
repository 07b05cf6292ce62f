#pragma once

#include "core/data/DBParameter.h"
#include "core/toolkit/ExportSource.h"

#include <QSqlQuery>

#include <memory>

class TRecordSet;

// The rows of a query read through a record set's fields, for exports larger than
// memory: the query is read forward only, a few hundred rows at a time go into
// the record set (which fills its calculated fields as for a list), and their
// texts are handed on. Only one batch is held at a time.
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

  private:
    bool LoadBatch();
    // The select list: the chosen data fields, or every data field when a chosen
    // field is calculated from others.
    QString SelectList();

    TRecordSet& m_records;
    QList<int> m_fields;
    QSqlQuery m_query;
    std::vector<int> m_columns; // result column of each data field, -1 for calculated ones
    std::vector<bool> m_masked; // per chosen field: the mask names it
    int m_row = 0;
    bool m_atEnd = false;
};

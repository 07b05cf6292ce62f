#pragma once

#include "core/data/DBParameter.h"
#include "core/data/DataSet.h"

#include <QObject>

#include <vector>

class QSqlQuery;

class TDatabase;

// Base of every table wrapper: a local copy of the rows of one query, with
// persistent fields carrying Chinese labels. Rows are read with Open; changes are
// explicit statements through the connection, repeated in the local copy (see
// WriteRow). Calculated fields are filled by CalcFields, once per row.
class TRecordSet : public QObject {
    Q_OBJECT
  public:
    // Uses the program-wide connection unless another is given.
    explicit TRecordSet(TDatabase* db = nullptr);
    ~TRecordSet() override;

    TDataSet* DataSet() const { return m_dataSet; }
    QString SqlText() const { return m_sql; }
    TDatabase& Database() const;

    // Runs a select into the local copy and returns its row count. An SQL error is
    // shown as "SQL语句错误,原文如下:…" and then raised; the copy stays closed.
    int Open(const QString& sql, const TDBParameters& params = {});
    // Reopens with the same statement and parameters; the first row becomes current.
    void Refresh();
    void Close() { m_dataSet->Close(); }

    TField* AddField(TFieldKind kind, const QString& name, int size = -1, bool visible = true,
                     const QString& label = QString());
    // Marks a field as calculated: CalcFields fills it.
    TField* AddCalcField(TFieldKind kind, const QString& name, int size = -1, bool visible = true,
                         const QString& label = QString());

    // The text of `field` in every row joined by `separator`; leaves the copy after
    // its last row.
    QString JoinValues(TField* field, const QString& separator);
    void AlignFields(TFieldAlignment alignment);

    // Local copy only.
    virtual void DeleteCurrent();
    virtual int DeleteAll();

    // The write convention shared by the table wrappers. Saves the row being
    // edited or appended: update by Id when its Id field is not 0, otherwise
    // insert with a new Id (TDatabase::InsertWithNewId). `params` are the statement's parameters
    // except Id, which is added. On success the Id is stored and the row posted;
    // on an error the local edit is cancelled (or, with keepEditOnError, left in
    // its edit state for the caller) and the error passed on.
    int WriteRow(const QString& table, TField* idField, const QString& insertSql,
                 const QString& updateSql, TDBParameters params, const TxDBParameters& blobs = {},
                 bool keepEditOnError = false);
    // The parameters :Name for the named fields of the active row.
    TDBParameters FieldParams(const QList<TField*>& fields) const;
    // max(Id)+1 of `table` on the program-wide connection.
    static int NextId(const QString& table);

  protected:
    // Fills the calculated fields of the active row from its data fields.
    virtual void CalcFields() {}
    // Puts the rows just read (in the engine's order) into the order the set
    // shows them; by default they stay as read.
    virtual void ArrangeRows(std::vector<TRow>& /*rows*/) {}

  private:
    bool HasPersistentFields() const;
    int Load(const TDBParameters& params);
    // Takes the rows of a query into `rows`, defining the fields first when the
    // set has none of its own; returns the error text, empty when all went well.
    QString ReadRows(QSqlQuery& query, std::vector<TRow>& rows);
    // Points each data field at its result column (-1 for calculated fields);
    // returns the error text, empty when every data field has one. The map of
    // the last result is kept while the columns and fields stay the same, so a
    // search run again does not match names again.
    QString MapColumns(const QStringList& columns, bool persistent);

    // Which field reads which column, and what it was worked out from.
    struct TColumnMap {
        QStringList columns;
        std::vector<const TField*> fields;
        QStringList fieldNames;
        std::vector<bool> calculated;
        std::vector<int> columnOf; // per field
        std::vector<int> dataFields;
        bool Fits(const QStringList& columns, const TDataSet& ds) const;
    };

    TDatabase* m_db;
    TDataSet* m_dataSet;
    QString m_sql;
    TDBParameters m_params;
    bool m_autoFields = false; // fields taken from the last result, not defined
    TColumnMap m_map;
};

// The shared record set for one-off queries; its rows last until its next Open.
TRecordSet& ScratchSet();

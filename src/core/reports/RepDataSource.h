#pragma once

#include "core/records/ContactTrail.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDataSet;

// What a report reads: a named table of rows whose fields have a name and a
// label. The layout reads rows by index and never moves the current row of the
// data set behind it.
class TRepDataSource {
  public:
    virtual ~TRepDataSource() = default;

    virtual QString Name() const = 0;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int field) const = 0;
    virtual QString FieldLabel(int field) const = 0;
    virtual int RowCount() const = 0;
    // The row the data set stands on; -1 when it has none.
    virtual int CurrentRow() const = 0;
    // The value and the display text of a field in a row. Confidential values
    // come back as the operator may see them.
    virtual QVariant Value(int row, int field) const = 0;
    virtual QString Text(int row, int field) const = 0;

    // A field by name (case-insensitive), else by label; -1 when neither.
    int FindField(const QString& nameOrLabel) const;
};

// A data set of the program: a record set's rows with their Chinese labels.
class TRepDataSetSource : public TRepDataSource {
  public:
    TRepDataSetSource(const QString& name, TDataSet* dataSet);

    QString Name() const override { return m_name; }
    int FieldCount() const override;
    QString FieldName(int field) const override;
    QString FieldLabel(int field) const override;
    int RowCount() const override;
    int CurrentRow() const override;
    QVariant Value(int row, int field) const override;
    QString Text(int row, int field) const override;

    TDataSet* DataSet() const { return m_dataSet; }
    // The houses and clients whose contact the values read so far carried.
    TContactTrail& Contacts() const { return m_contacts; }

  private:
    QString m_name;
    TDataSet* m_dataSet;
    mutable TContactTrail m_contacts;
};

// The report's variables as the one row of the data set "u": a field per
// variable; a field that is no variable reads as its own name.
class TRepVariableSource : public TRepDataSource {
  public:
    explicit TRepVariableSource(const QList<QPair<QString, QString>>* variables)
        : m_variables(variables) {}

    QString Name() const override { return QStringLiteral("u"); }
    int FieldCount() const override { return int(m_variables->size()); }
    QString FieldName(int field) const override { return m_variables->at(field).first; }
    QString FieldLabel(int field) const override { return FieldName(field); }
    int RowCount() const override { return 1; }
    int CurrentRow() const override { return 0; }
    QVariant Value(int, int field) const override { return m_variables->at(field).second; }
    QString Text(int, int field) const override { return m_variables->at(field).second; }

  private:
    const QList<QPair<QString, QString>>* m_variables;
};

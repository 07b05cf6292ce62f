#pragma once

#include <QString>
#include <QStringList>

class TDatabase;
class TDialect;

// One column of a table: its name as the schema writes it and its kind: i integer,
// f float, b boolean (0/1), d date-time, t text, m long text, x blob. `identity`
// marks a column the server engine numbers by itself.
struct TSchemaColumn {
    QString name;
    char kind;
    bool identity;
};

// The tables of the agency database, defined once and rendered for the engine.
class TSchema {
  public:
    // Names of all tables, in creation order.
    static QStringList TableNames();
    // The columns of one table in their order; empty for an unknown table.
    static QList<TSchemaColumn> Columns(const QString& table);
    // The CREATE TABLE and CREATE INDEX statements in the SQL of `dialect`.
    static QStringList CreateStatements(const TDialect& dialect);
    // The CREATE TABLE statement of one table, leaving the table alone where it
    // exists (for a schema step that adds it); empty for an unknown table.
    static QString CreateTableStatement(const TDialect& dialect, const QString& table);
    // Creates every table in one transaction.
    static void Create(TDatabase& db);
    // True when the database holds the table `house` (the database is in use).
    static bool Exists(TDatabase& db);
};

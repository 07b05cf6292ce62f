#pragma once

#include <QList>
#include <QStringList>

// Rows on their way into an export file: the column captions, and the texts of
// one row after the other. A source hands out one row at a time, so a writer
// never holds more than the row it is writing.
class TExportSource {
  public:
    virtual ~TExportSource() = default;
    virtual QStringList Captions() const = 0;
    // Column widths in characters, in caption order; empty or 0: the writer's default.
    virtual QList<int> Widths() const { return {}; }
    // The number of rows the source gives, or -1 when it is not known beforehand.
    virtual qint64 RowCount() const { return -1; }
    // Puts the texts of the next row into `texts`; false after the last row.
    virtual bool Next(QStringList& texts) = 0;
};

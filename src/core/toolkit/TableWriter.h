#pragma once

#include "core/toolkit/ExportFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Writes a table, row by row, to a file of one format. Begin once with the
// captions, Row for each row, Finish at the end; errors are raised as EOrbelError
// with a Chinese message naming the file.
class TTableWriter {
  public:
    virtual ~TTableWriter() = default;
    // `widths` are column widths in characters (0: default); not every format uses them.
    virtual void Begin(const QStringList& captions, const QList<int>& widths) = 0;
    virtual void Row(const QStringList& texts) = 0;
    virtual void Finish() = 0;

    // A writer of the format into the file at `path` (created or replaced).
    static std::unique_ptr<TTableWriter> Make(TExportFormat format, const QString& path);
};

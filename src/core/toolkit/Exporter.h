#pragma once

#include "core/toolkit/ExportFormat.h"

#include <QString>

#include <functional>

class TExportSource;

// Writes the rows of a source to a file of one format. The file is written
// under a temporary name beside the target and takes the target's name only when
// it is complete: a failure or a cancel leaves no partly written file, and a file
// that was to be replaced stays as it was.
class TExporter {
  public:
    // Told about the rows written so far (and the total, -1 when unknown) now and
    // then; returning false cancels the export.
    using TProgress = std::function<bool(qint64 done, qint64 total)>;

    // Returns the number of rows written. A cancel raises EAbort; a file that
    // cannot be written raises EOrbelError with the reason.
    static qint64 Write(TExportSource& source, TExportFormat format, const QString& path,
                        const TProgress& progress = {});

    // Rows between two progress calls.
    static constexpr int kProgressStep = 256;
};

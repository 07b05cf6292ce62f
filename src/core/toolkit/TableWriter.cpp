/*
 * Maps an export format to its writer: text and CSV share the delimited writer with a tab or a
 * comma as separator, and HTML and Excel have their own writers. A format outside the switch
 * yields null.
 */
#include "core/toolkit/TableWriter.h"

#include "core/toolkit/DelimitedWriter.h"
#include "core/toolkit/HtmlWriter.h"
#include "core/toolkit/WorkbookWriter.h"

std::unique_ptr<TTableWriter> TTableWriter::Make(TExportFormat format, const QString& path) {
    switch (format) {
    case TExportFormat::Text:
        return std::make_unique<TDelimitedWriter>(path, u'\t');
    case TExportFormat::Csv:
        return std::make_unique<TDelimitedWriter>(path, u',');
    case TExportFormat::Html:
        return std::make_unique<THtmlWriter>(path);
    case TExportFormat::Excel:
        return std::make_unique<TWorkbookWriter>(path);
    }
    return nullptr;
}

#pragma once

#include <QString>
#include <QStringList>

class TRepDocument;
class QPagedPaintDevice;

// The exports of a laid-out report. Each raises an error with a Chinese message
// when the file cannot be written; a file half written is removed.
namespace RepExport {
// Sets the paper of a PDF writer or printer to the document's paper, no margins.
void SetPaper(QPagedPaintDevice& device, const TRepDocument& document);
// A PDF with the fonts embedded (Chinese text stays text that can be searched).
void Pdf(const TRepDocument& document, const QString& path);
// One JPEG per page: the name itself for a one-page report, otherwise the name
// with "_1", "_2", … before the extension. Returns the files written.
QStringList Jpeg(const TRepDocument& document, const QString& path, double dpi = 150);
// An .xlsx workbook with one sheet: every text object in the cell of its
// position (columns by left edge, rows by top edge, pages one below the other).
void Xlsx(const TRepDocument& document, const QString& path);
// An RTF document: the texts in frames at their positions, pictures embedded,
// one page after the other.
void Rtf(const TRepDocument& document, const QString& path);
} // namespace RepExport

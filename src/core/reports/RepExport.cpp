/*
 * Writes a laid-out TRepDocument to PDF, JPEG images, an XLSX workbook or RTF. PDF and JPEG draw
 * each page through TRepPainter; XLSX and RTF rebuild the text from the item rectangles instead.
 * Each writer raises EOrbelError through CannotWrite on failure, and most of them first remove
 * what they had written.
 */
#include "core/reports/RepExport.h"

#include "core/app/Error.h"
#include "core/reports/RepDocument.h"
#include "core/reports/RepPainter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <cmath>
#include <map>
#include <set>

namespace {

[[noreturn]] void CannotWrite(const QString& path) {
    throw EOrbelError(QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path)));
}

// Positions closer than this share a row or column of the workbook.
constexpr double kCellSnapMm = 1.5;

// Rounds to the nearest multiple of 1.5 mm: 10.2 mm and 10.8 mm both become 10.5 mm and share a
// cell, while 11.3 mm becomes 12.0 mm.
double Snap(double mm) {
    return std::round(mm / kCellSnapMm) * kCellSnapMm;
}

// Backslash and braces are escaped, newlines become \line, and ASCII passes through unchanged.
QByteArray RtfText(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(u);
        } else if (c == QLatin1Char('\n')) {
            out += "\\line ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// 1440 twips per inch over 25.4 mm per inch: 210 mm gives 11905.5, which rounds to 11906.
int Twips(double mm) {
    return qRound(mm * 1440 / 25.4);
}

} // namespace

// QPageSize expects the portrait size, so landscape paper such as 297×210 is transposed to 210×297
// and flagged Landscape; zero margins keep item positions measured from the paper's corner.
void RepExport::SetPaper(QPagedPaintDevice& device, const TRepDocument& document) {
    const QSizeF paper = document.PaperSize();
    const bool landscape = paper.width() > paper.height();
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    device.setPageLayout(QPageLayout(size,
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void RepExport::Pdf(const TRepDocument& document, const QString& path) {
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("orbel"));
        // Template() dereferences the shared template, so it is read only when there are pages.
        writer.setTitle(document.PageCount() ? document.Template().title : QString());
        SetPaper(writer, document);
        QPainter painter;
        if (!painter.begin(&writer))
            CannotWrite(path);
        for (int i = 0; i < document.PageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            TRepPainter::Paint(painter, document, i);
        }
        painter.end();
    }
    // An empty or missing file counts as a failed write and is removed before raising.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        QFile::remove(path);
        CannotWrite(path);
    }
}

// Returns the files written; an empty document writes nothing and returns an empty list.
QStringList RepExport::Jpeg(const TRepDocument& document, const QString& path, double dpi) {
    QStringList files;
    const QFileInfo info(path);
    for (int i = 0; i < document.PageCount(); ++i) {
        // A single page uses path as given; otherwise the page number is appended, so "rep.jpg"
        // with three pages gives rep_1.jpg, rep_2.jpg and rep_3.jpg.
        const QString file =
            document.PageCount() == 1
                ? path
                : info.dir().filePath(
                      QStringLiteral("%1_%2.%3")
                          .arg(info.completeBaseName())
                          .arg(i + 1)
                          .arg(info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix()));
        // On a failed save the pages already written are removed, and the error names the page
        // that failed.
        if (!TRepPainter::PageImage(document, i, dpi).save(file, "JPG", 90)) {
            for (const QString& written : files)
                QFile::remove(written);
            CannotWrite(file);
        }
        files << file;
    }
    return files;
}

void RepExport::Xlsx(const TRepDocument& document, const QString& path) {
    // Columns: every distinct left edge of a text; rows: every distinct top edge,
    // page after page.
    std::set<double> lefts;
    for (const TRepPage& page : document.pages)
        for (const TRepItem& item : page.items)
            if (item.object->kind == TRepObjectKind::Text && !item.text.isEmpty())
                lefts.insert(Snap(item.rect.left()));
    // Columns are numbered in ascending left-edge order over all pages, so the same snapped left
    // edge maps to the same column on every page.
    std::map<double, int> column;
    for (double left : lefts)
        column.emplace(left, int(column.size()));

    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        CannotWrite(path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* text = workbook_add_format(workbook);
    format_set_num_format(text, "@");
    format_set_text_wrap(text);
    format_set_align(text, LXW_ALIGN_VERTICAL_TOP);

    // A column's width is the gap to the next left edge, and the last column gets 30; the result
    // is never below 2.
    auto next = lefts.begin();
    for (const auto& [left, col] : column) {
        ++next;
        const double width = next == lefts.end() ? 30.0 : *next - left;
        worksheet_set_column(sheet, lxw_col_t(col), lxw_col_t(col), std::max(2.0, width / 1.9),
                             nullptr);
    }
    lxw_row_t row = 0;
    for (const TRepPage& page : document.pages) {
        std::map<double, std::map<int, QString>> rows; // top -> column -> text
        std::map<double, double> heights;
        for (const TRepItem& item : page.items) {
            if (item.object->kind != TRepObjectKind::Text || item.text.isEmpty())
                continue;
            const double top = Snap(item.rect.top());
            // Uses the same Snap as when the columns were collected, so the lookup always finds an
            // existing column.
            QString& cell = rows[top][column[Snap(item.rect.left())]];
            // Texts that snap to the same cell are joined with a space in item order.
            cell = cell.isEmpty() ? item.text : cell + QLatin1Char(' ') + item.text;
            heights[top] = std::max(heights[top], item.rect.height());
        }
        for (const auto& [top, cells] : rows) {
            // Rows past the sheet's limit are dropped rather than failing the export.
            if (row >= LXW_ROW_MAX)
                break;
            // Row heights are converted from mm to points (72 per 25.4 mm), with a minimum of 12.
            worksheet_set_row(sheet, row, std::max(12.0, heights[top] * 72 / 25.4), nullptr);
            for (const auto& [col, value] : cells)
                worksheet_write_string(sheet, row, lxw_col_t(col), value.toUtf8().constData(),
                                       text);
            ++row;
        }
    }
    // The workbook is written only on close; a failure removes the partial file.
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        QFile::remove(path);
        CannotWrite(path);
    }
}

void RepExport::Rtf(const TRepDocument& document, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        CannotWrite(path);
    const QSizeF paper = document.PaperSize();
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1"
                     "{\\fonttbl{\\f0\\fnil\\fcharset134 Noto Sans CJK SC;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;}";
    // Paper size goes in twips, with zero margins so that the absolute positions below match the
    // template's millimetres.
    rtf += "\\paperw" + QByteArray::number(Twips(paper.width())) + "\\paperh" +
           QByteArray::number(Twips(paper.height())) + "\\margl0\\margr0\\margt0\\margb0\n";
    if (paper.width() > paper.height())
        rtf += "\\landscape\n";
    for (int p = 0; p < document.PageCount(); ++p) {
        for (const TRepItem& item : document.pages[p].items) {
            const TRepObject& o = *item.object;
            const bool picture = o.kind == TRepObjectKind::Picture && !item.image.isNull();
            if (o.kind != TRepObjectKind::Text && !picture)
                continue;
            if (!picture && item.text.isEmpty())
                continue;
            // Each item becomes a frame positioned against the page; the minus sign after \absh
            // requests an exact height rather than a minimum.
            rtf += "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(Twips(item.rect.left())) +
                   "\\posy" + QByteArray::number(Twips(item.rect.top())) + "\\absw" +
                   QByteArray::number(Twips(item.rect.width())) + "\\absh-" +
                   QByteArray::number(Twips(item.rect.height()));
            if (picture) {
                QByteArray jpeg;
                QBuffer buffer(&jpeg);
                buffer.open(QIODevice::WriteOnly);
                // Pictures are re-encoded as JPEG and embedded as hex, with the pixel size and the
                // target size in twips.
                item.image.save(&buffer, "JPG", 85);
                rtf += "{\\pict\\jpegblip\\picw" + QByteArray::number(item.image.width()) +
                       "\\pich" + QByteArray::number(item.image.height()) + "\\picwgoal" +
                       QByteArray::number(Twips(item.rect.width())) + "\\pichgoal" +
                       QByteArray::number(Twips(item.rect.height())) + "\n" + jpeg.toHex() + "}";
            } else {
                rtf += o.hAlign == TRepHAlign::Center  ? "\\qc"
                       : o.hAlign == TRepHAlign::Right ? "\\qr"
                                                       : "\\ql";
                // RTF font sizes are in half-points, so a 10.5 pt font gives \fs21.
                rtf += "\\f0\\fs" + QByteArray::number(qRound(o.font.size * 2));
                if (o.font.bold)
                    rtf += "\\b";
                rtf += ' ' + RtfText(item.text);
            }
            rtf += "\\par}\n";
        }
        // A page break separates pages, with none after the last.
        if (p + 1 < document.PageCount())
            rtf += "{\\pard\\page\\par}\n";
    }
    rtf += "}\n";
    if (file.write(rtf) != rtf.size() || !file.commit())
        CannotWrite(path);
}

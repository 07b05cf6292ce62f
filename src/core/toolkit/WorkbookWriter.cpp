/*
 * Writes an .xlsx sheet through libxlsxwriter in constant-memory mode, so rows must be written in
 * order and cannot be revisited. The constructor creates the workbook, the sheet and two text
 * formats. Begin sets the column widths, freezes the caption row and writes it, Row appends, and
 * Finish closes the workbook. Every library error becomes an EOrbelError naming the file.
 */
#include "core/toolkit/WorkbookWriter.h"

#include "core/app/Error.h"

#include <QDir>

#include <xlsxwriter.h>

TWorkbookWriter::TWorkbookWriter(const QString& path) : m_path(path) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!m_book)
        Fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    m_sheet = workbook_add_worksheet(m_book, nullptr);
    if (!m_sheet)
        Fail(LXW_ERROR_CREATING_TMPFILE);
    m_text = workbook_add_format(m_book);
    format_set_num_format(m_text, "@");
    m_title = workbook_add_format(m_book);
    format_set_num_format(m_title, "@");
    format_set_bold(m_title);
}

// A workbook left unfinished (an error or a cancel) is closed so its temporary
// files go; the caller removes the file itself.
TWorkbookWriter::~TWorkbookWriter() {
    if (m_book)
        workbook_close(m_book);
}

void TWorkbookWriter::Fail(int error) const {
    throw EOrbelError(QStringLiteral("无法写入文件 %1:\r\n%2")
                          .arg(QDir::toNativeSeparators(m_path),
                               QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

void TWorkbookWriter::Begin(const QStringList& captions, const QList<int>& widths) {
    for (int c = 0; c < captions.size(); ++c) {
        // A missing or non-positive width becomes 10, every width is kept within 4 to 100, and one
        // is added: 0 gives 11 and 150 gives 101.
        const int chars = c < widths.size() && widths[c] > 0 ? widths[c] : 10;
        worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), qBound(4, chars, 100) + 1,
                             m_text);
    }
    worksheet_freeze_panes(m_sheet, 1, 0);
    m_row = 0;
    for (int c = 0; c < captions.size(); ++c) {
        const lxw_error e = worksheet_write_string(
            m_sheet, 0, lxw_col_t(c), captions[c].left(kMaxCellText).toUtf8().constData(), m_title);
        if (e != LXW_NO_ERROR)
            Fail(e);
    }
    m_row = 1;
}

void TWorkbookWriter::WriteRow(const QStringList& texts) {
    // kMaxRows counts the caption row, so the message states one row fewer as the record limit.
    if (m_row >= kMaxRows)
        throw EOrbelError(
            QStringLiteral("Excel 工作表最多只能容纳 %1 行, 请分批导出.").arg(kMaxRows - 1));
    for (int c = 0; c < texts.size(); ++c) {
        const QString& text = texts[c];
        // An empty text is not written, so the cell stays blank but keeps the column's text
        // format.
        if (text.isEmpty())
            continue;
        const QByteArray utf8 =
            (text.size() > kMaxCellText ? text.left(kMaxCellText) : text).toUtf8();
        const lxw_error e = worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(c),
                                                   utf8.constData(), m_text);
        if (e != LXW_NO_ERROR)
            Fail(e);
    }
    ++m_row;
}

void TWorkbookWriter::Row(const QStringList& texts) {
    WriteRow(texts);
}

void TWorkbookWriter::Finish() {
    lxw_workbook* book = m_book;
    // m_book is cleared before closing, so the destructor never closes it a second time, even when
    // the close fails and Fail throws.
    m_book = nullptr;
    const lxw_error e = workbook_close(book);
    if (e != LXW_NO_ERROR)
        Fail(e);
}

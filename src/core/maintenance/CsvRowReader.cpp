/*
 * Splits a text file into rows of text cells. The constructor opens the file, and TakeBytes maps
 * or reads its bytes and picks the encoding before the separator is chosen from the first line.
 * Next then walks the bytes from m_pos to the following unquoted line end and builds cells through
 * FieldCell. Done reports m_pos against the byte count. m_data, m_size and m_pos are shared state,
 * so TakeBytes must run before anything reads them.
 */
#include "core/maintenance/CsvRowReader.h"

#include "core/app/Error.h"
#include "core/app/GbkText.h"

#include <QStringDecoder>

#include <cstring>

TCsvRowReader::TCsvRowReader(const QString& path) : m_path(path), m_file(path) {
    if (!m_file.open(QIODevice::ReadOnly))
        throw EOrbelError(QStringLiteral("无法打开文件%1:%2").arg(path, m_file.errorString()));
    // Runs before the separator check so that check looks at text already turned into UTF-8 and
    // past any byte order mark.
    TakeBytes();
    // The separator is the comma unless the first line has tabs and no comma.
    const char* end =
        m_size > 0 ? static_cast<const char*>(std::memchr(m_data, '\n', size_t(m_size))) : nullptr;
    // With no newline the whole file counts as the first line. "a\tb" switches to tab; "a,b\tc"
    // keeps the comma.
    const QByteArrayView firstLine(m_data, end ? end - m_data : m_size);
    if (!firstLine.contains(',') && firstLine.contains('\t'))
        m_separator = '\t';
}

// The bytes of the file as UTF-8 or GBK, without a byte order mark.
void TCsvRowReader::TakeBytes() {
    m_size = qsizetype(m_file.size());
    if (m_size > 0) {
        // Maps the file when possible, so the bytes stay on disk instead of in a copy.
        m_data = reinterpret_cast<const char*>(m_file.map(0, m_size));
        if (!m_data) {
            // If mapping fails, the whole file is read into m_converted, and m_data points into
            // it.
            m_converted = m_file.readAll();
            m_data = m_converted.constData();
        }
    }
    const QByteArrayView bytes(m_data, m_size);
    // A UTF-16 byte order mark: the rest is decoded and kept as UTF-8, so the NUL and UTF-8 checks
    // below never see the UTF-16 bytes.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        m_converted = QString(utf16(bytes.sliced(2))).toUtf8();
        m_data = m_converted.constData();
        m_size = m_converted.size();
        return;
    }
    // A NUL byte outside UTF-16 text is taken to mean a binary file.
    if (m_size > 0 && std::memchr(m_data, '\0', size_t(m_size)))
        throw EOrbelError(QStringLiteral("文件%1不是文本文件,无法作为 CSV 导入.").arg(m_path));
    // A UTF-8 byte order mark is skipped by starting the first row after its 3 bytes.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_pos = 3;
        return;
    }
    // Only text that fails UTF-8 validation is decoded as GBK.
    m_gbk = !bytes.isValidUtf8();
}

double TCsvRowReader::Done() const {
    // An empty file counts as fully read.
    return m_size == 0 ? 1.0 : double(m_pos) / double(m_size);
}

TWorkbookCell TCsvRowReader::FieldCell(bool quoted) const {
    // An empty unquoted field becomes an empty cell, while "" gives empty text, so a quoted blank
    // keeps its place.
    if (m_field.isEmpty())
        return quoted ? TWorkbookCell::Text(QString()) : TWorkbookCell();
    if (m_gbk)
        return TWorkbookCell::Text(TGbkText::Decode(m_field));
    return TWorkbookCell::Text(QString::fromUtf8(m_field));
}

// A quote opens quoting only as a field's first byte; any later quote is kept as a plain
// character. Inside quotes a doubled quote stands for one quote, and a line break stays in the
// field.
bool TCsvRowReader::Next(int* row, TWorkbookRow& cells) {
    if (m_pos >= m_size)
        return false;
    cells.clear();
    m_field.resize(0);
    bool quoted = false;    // inside quotes
    bool wasQuoted = false; // the field began with a quote
    const char* p = m_data;
    qsizetype i = m_pos;
    for (; i < m_size; ++i) {
        const char c = p[i];
        if (quoted) {
            if (c != '"')
                m_field += c;
            else if (i + 1 < m_size && p[i + 1] == '"')
                m_field += p[++i];
            else
                quoted = false;
        } else if (c == '"' && m_field.isEmpty()) {
            quoted = wasQuoted = true;
        } else if (c == m_separator) {
            cells.push_back(FieldCell(wasQuoted));
            m_field.resize(0);
            wasQuoted = false;
        } else if (c == '\r' || c == '\n') {
            // A CRLF pair ends the row as one break, so it does not produce an empty row.
            if (c == '\r' && i + 1 < m_size && p[i + 1] == '\n')
                ++i;
            ++i;
            break;
        } else {
            // A run of plain bytes up to the next byte that means something.
            qsizetype j = i + 1;
            // Copies a run of ordinary bytes in one append instead of byte by byte; the loop's ++i
            // then lands on the stopping byte.
            while (j < m_size && p[j] != m_separator && p[j] != '"' && p[j] != '\r' && p[j] != '\n')
                ++j;
            m_field.append(p + i, j - i);
            i = j - 1;
        }
    }
    // m_pos is left on the first byte of the next row, or at m_size at the end of the file.
    m_pos = i;
    cells.push_back(FieldCell(wasQuoted));
    // Trailing empty cells are dropped, so an empty line gives a row with no cells.
    while (!cells.empty() && cells.back().IsEmpty())
        cells.pop_back();
    *row = m_row++;
    return true;
}

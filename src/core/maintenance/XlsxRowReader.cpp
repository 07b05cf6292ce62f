/*
 * Parses one sheet part of an .xlsx package into rows while the zip entry is unpacked. TXmlScanner
 * is fed piece by piece from a TZipEntryPipe, and Next walks its tokens. StartRow and StartCell
 * track the current row and column from the "r" attributes, or by counting when those are absent.
 * ReadCellContent collects a cell's stored value and inline text, and CellValue turns them into a
 * TWorkbookCell using the shared strings and the owner's number styles. Non-empty cells are
 * gathered in m_cells until their row ends or a cell names another row, and TakeRow then hands
 * them out.
 */
#include "core/maintenance/XlsxRowReader.h"

#include "core/app/Error.h"
#include "core/maintenance/XlsxEscapes.h"

#include <charconv>
#include <limits>
#include <type_traits>

namespace {

// Sheet limits (columns A to XFD); references beyond them are refused.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

// A whole number of ten digits or more (after an optional minus), read by the
// general reader so that overflow is refused.
bool FromChars(QByteArrayView digits, bool negative, int* value) {
    // Used for ten digits or more. A '-' still leading after the caller removed one (as in "--5")
    // is refused here, because from_chars would accept it.
    const char* end = digits.data() + digits.size();
    long long n = 0;
    const auto result = std::from_chars(digits.data(), end, n);
    if (result.ec != std::errc() || result.ptr != end || digits.front() == '-')
        return false;
    n = negative ? -n : n;
    // The magnitude is read as long long, so "-2147483648" fits once negated while "2147483648" is
    // refused.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    *value = int(n);
    return true;
}

// A whole number or a number written as XML stores it; false when the text
// is none.
template <typename T> bool ParseNumber(QByteArrayView text, T* value) {
    // Whitespace here means space, tab, LF, VT, FF and CR.
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.isEmpty() && space(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && space(text.back()))
        text.chop(1);
    // from_chars accepts no '+', so one leading '+' is dropped beforehand.
    if (text.startsWith('+'))
        text = text.sliced(1);
    if (text.isEmpty())
        return false;
    if constexpr (std::is_same_v<T, int>) {
        // References and indexes: a plain loop, far cheaper than the general reader.
        const bool negative = text.front() == '-';
        if (negative)
            text = text.sliced(1);
        // Nine digits at most (999,999,999) cannot overflow an int, so the loop needs no check.
        // Longer text goes to FromChars, and a lone '-' fails.
        if (text.isEmpty() || text.size() > 9)
            return text.size() > 9 && FromChars(text, negative, value);
        int n = 0;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + (c - '0');
        }
        *value = negative ? -n : n;
        return true;
    }
    // Other types use from_chars, which must consume the whole text, so "1.5x" is refused.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

// Row and column (from 0) of a reference such as "AB12"; false when it is none.
bool ParseReference(QByteArrayView ref, int* row, int* col) {
    // Column letters are read as bijective base 26 (A=1 … Z=26). "AB12": A gives 1, B gives
    // 1*26+2=28, row 12; the result is row 11, column 27 from 0.
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        c = c * 26 + (ref[i] - 'A' + 1);
        // Stopping as soon as the limit is passed keeps a long run of letters from overflowing c.
        if (c > kMaxCols)
            return false;
        ++i;
    }
    int r = 0;
    // No leading capital letter, or a row outside 1..kMaxRows, is not a reference.
    if (i == 0 || !ParseNumber(ref.sliced(i), &r) || r < 1 || r > kMaxRows)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

} // namespace

// m_xml pulls each next unpacked piece from m_entry. m_entry is declared before m_xml, so it is
// constructed before the scanner can use it.
TXlsxRowReader::TXlsxRowReader(const QString& source, const QString& part,
                               const TWorkbookReader& owner, const std::vector<QString>& strings)
    : m_entry(source, part, owner.Path()), m_owner(owner), m_strings(strings),
      m_xml([this] { return m_entry.Read(); }) {
    if (!m_entry.Found())
        Damaged(QStringLiteral("缺少 %1.").arg(part));
}

void TXlsxRowReader::Damaged(const QString& detail) const {
    throw EOrbelError(TWorkbookReader::DamagedMessage(m_owner.Path(), detail));
}

double TXlsxRowReader::Done() const {
    // Share of the entry already unpacked; an entry of size 0 counts as done so there is no
    // division by zero.
    return m_entry.Size() == 0 ? 1.0 : double(m_entry.Done()) / double(m_entry.Size());
}

// Turns scanner errors into Damaged; Damaged never returns, so no value follows the catch.
TXmlScanner::TToken TXlsxRowReader::NextToken() {
    try {
        return m_xml.Next();
    } catch (const TXmlScanner::EError& e) {
        Damaged(e.detail);
    }
}

bool TXlsxRowReader::Next(int* row, TWorkbookRow& cells) {
    while (!m_ended) {
        const TXmlScanner::TToken token = NextToken();
        if (token == TXmlScanner::TToken::Finished) {
            m_ended = true;
            // The rest of the entry, so that its checksum is checked.
            while (!m_entry.Read().isEmpty()) {
            }
            break;
        }
        // An empty row yields nothing, and reading goes on to the next one.
        if (token == TXmlScanner::TToken::End && m_xml.NameIs("row") && TakeRow(row, cells))
            return true;
        if (token != TXmlScanner::TToken::Start)
            continue;
        if (m_xml.NameIs("row")) {
            StartRow();
        } else if (m_xml.NameIs("c")) {
            const int before = m_cellsRow;
            StartCell();
            ReadCellContent();
            TWorkbookCell cell = CellValue();
            // Empty cells neither start nor end a gathered row.
            if (cell.IsEmpty())
                continue;
            // A cell whose reference names another row ends the row gathered so far.
            const bool handOut = m_row != before && TakeRow(row, cells);
            // Cells usually come column after column: appended, without making
            // an empty cell first.
            if (size_t(m_col) == m_cells.size()) {
                m_cells.push_back(std::move(cell));
            } else {
                // Skipped columns are filled with empty cells. A column met again, or out of
                // order, is overwritten in place.
                if (size_t(m_col) > m_cells.size())
                    m_cells.resize(size_t(m_col) + 1);
                m_cells[size_t(m_col)] = std::move(cell);
            }
            m_cellsRow = m_row;
            if (handOut)
                return true;
        }
    }
    // Cells still gathered when the document ends form the last row.
    return TakeRow(row, cells);
}

bool TXlsxRowReader::TakeRow(int* row, TWorkbookRow& cells) {
    if (m_cells.empty())
        return false;
    *row = m_cellsRow;
    // After the swap, m_cells holds the caller's previous row; clearing it keeps its capacity for
    // the next row.
    std::swap(cells, m_cells);
    m_cells.clear();
    return true;
}

void TXlsxRowReader::StartRow() {
    int r = 0;
    const bool ok = ParseNumber(m_xml.Attribute("r"), &r);
    // "r" is 1-based. A missing or out-of-range value means the row after the last one, so a first
    // row with no "r" becomes row 0.
    m_row = ok && r >= 1 && r <= kMaxRows ? r - 1 : m_row + 1;
    if (m_row >= kMaxRows)
        Damaged();
    // A first cell with no "r" then lands in column 0.
    m_col = -1;
}

void TXlsxRowReader::StartCell() {
    // A cell with no "r" takes the current row (0 before any row) and the column after the last
    // cell.
    int r = m_row < 0 ? 0 : m_row;
    int c = m_col + 1;
    const QByteArrayView ref = m_xml.Attribute("r");
    if (!ref.isEmpty() && !ParseReference(ref, &r, &c))
        Damaged(QStringLiteral("单元格位置“%1”无效.").arg(QString::fromUtf8(ref)));
    // Counting columns without references can reach the limit, which no parsed reference can.
    if (c >= kMaxCols)
        Damaged();
    m_row = r;
    m_col = c;
    // An absent or unknown "t" is read as a number.
    const QByteArrayView type = m_xml.Attribute("t");
    if (type.isEmpty())
        m_cell.type = TType::Number;
    else if (TXmlScanner::Same(type, "s"))
        m_cell.type = TType::Shared;
    else if (TXmlScanner::Same(type, "inlineStr"))
        m_cell.type = TType::Inline;
    else if (TXmlScanner::Same(type, "str"))
        m_cell.type = TType::Formula;
    else if (TXmlScanner::Same(type, "b"))
        m_cell.type = TType::Boolean;
    else if (TXmlScanner::Same(type, "e"))
        m_cell.type = TType::Error;
    else if (TXmlScanner::Same(type, "d"))
        m_cell.type = TType::Date;
    else
        m_cell.type = TType::Number;
    if (!ParseNumber(m_xml.Attribute("s"), &m_cell.style))
        m_cell.style = 0;
    // resize(0) keeps the buffers' capacity. Both views are reset, because the shortcut below may
    // have pointed them into the scanner's input.
    m_cell.value.resize(0);
    m_cell.inlineText.resize(0);
    m_cell.valueText = m_cell.value;
    m_cell.inlineView = m_cell.inlineText;
    m_cell.hasInline = false;
}

// The value (<v>) and the inline text (<is>, its <t> runs joined, phonetic
// guides <rPh> left out) up to the cell's end.
void TXlsxRowReader::ReadCellContent() {
    // The usual shapes, <v>value</v> and <is><t>text</t></is>, without tokens:
    // their text is used where it stands (the shortcuts read nothing more in).
    int depth = 1;
    QByteArrayView plain;
    // The shortcut succeeds only when the whole <v>…</v> is already buffered and needs no
    // decoding.
    if (m_xml.PlainElement("v", &plain)) {
        if (m_xml.PlainEnd("c")) {
            // This view points into the scanner's buffer. It is used by CellValue before the next
            // token is read, which could refill and move that buffer.
            m_cell.valueText = plain;
            return;
        }
        // More content follows, and reading tokens may move the buffer, so the text is copied.
        m_cell.value.append(plain);
    } else if (m_xml.PlainStart("is")) {
        m_cell.hasInline = true;
        ++depth;
        if (m_xml.PlainElement("t", &plain)) {
            if (m_xml.PlainEnd("is")) {
                --depth;
                if (m_xml.PlainEnd("c")) {
                    m_cell.inlineView = plain;
                    return;
                }
            }
            m_cell.inlineText.append(plain);
        }
    }
    int phonetic = 0;
    // Text is collected only directly inside <v> or a non-phonetic <t> of an inline string. Any
    // end tag stops collecting.
    QByteArray* text = nullptr;
    while (depth > 0) {
        const TXmlScanner::TToken token = NextToken();
        if (token == TXmlScanner::TToken::Start) {
            ++depth;
            const QByteArrayView name = m_xml.Name();
            if (TXmlScanner::Same(name, "v")) {
                text = &m_cell.value;
            } else if (TXmlScanner::Same(name, "is")) {
                m_cell.hasInline = true;
            } else if (TXmlScanner::Same(name, "rPh")) {
                ++phonetic;
            } else if (TXmlScanner::Same(name, "t") && m_cell.hasInline && phonetic == 0) {
                text = &m_cell.inlineText;
            }
        } else if (token == TXmlScanner::TToken::End) {
            --depth;
            text = nullptr;
            if (m_xml.NameIs("rPh"))
                --phonetic;
        } else if (token == TXmlScanner::TToken::Text && text) {
            *text += m_xml.Text();
        } else if (token == TXmlScanner::TToken::Finished) {
            // The input ended inside a cell.
            Damaged();
        }
    }
    // The slow path owns its text, so the views point at the arrays.
    m_cell.valueText = m_cell.value;
    m_cell.inlineView = m_cell.inlineText;
}

TWorkbookCell TXlsxRowReader::CellValue() const {
    const QByteArrayView value = m_cell.valueText;
    switch (m_cell.type) {
    case TType::Shared: {
        int i = 0;
        // The index must name an existing shared string.
        if (!ParseNumber(value, &i) || i < 0 || size_t(i) >= m_strings.size())
            Damaged(QStringLiteral("共享字符串编号“%1”无效.").arg(QString::fromUtf8(value)));
        return TWorkbookCell::Text(m_strings[size_t(i)]);
    }
    case TType::Inline:
        // A cell typed inlineStr with no <is> element is empty.
        return m_cell.hasInline ? TWorkbookCell::Text(XlsxText(m_cell.inlineView))
                                : TWorkbookCell();
    case TType::Formula:
        return value.isEmpty() ? TWorkbookCell() : TWorkbookCell::Text(XlsxText(value));
    case TType::Boolean:
        return value.isEmpty() ? TWorkbookCell()
                               : TWorkbookCell::Boolean(value == "1" || value == "true");
    case TType::Error:
        return TWorkbookCell::Error(QString::fromUtf8(value));
    case TType::Date: {
        const QString text = QString::fromUtf8(value);
        // An ISO date-time is tried first, then a date alone at midnight; text that is neither is
        // kept as text.
        QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!d.isValid())
            d = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        return d.isValid() ? TWorkbookCell::Date(d) : TWorkbookCell::Text(text);
    }
    case TType::Number:
        break;
    }
    double number = 0;
    // Non-numeric text is kept as text, and empty text gives an empty cell.
    if (!ParseNumber(value, &number))
        return value.isEmpty() ? TWorkbookCell() : TWorkbookCell::Text(QString::fromUtf8(value));
    // The owner interprets the number with the cell's style index.
    return m_owner.NumberCell(number, m_cell.style);
}

/*
 * Implements the shared part of workbook reading: converting cells to variants and display text,
 * naming columns from the title row, and bounds-checked cell access on a whole sheet. The base
 * reader keeps the sheet list and, by default, builds a whole sheet from a row reader; the base
 * ReadRows and ReadSheet call each other, so a subclass must override at least one of them. Open
 * picks the concrete reader from the file's first eight bytes, and for text files from the suffix;
 * every failure throws EOrbelError. The serial-date and number-format helpers let subclasses turn
 * stored numbers into dates through m_styleIsDate and m_date1904.
 */
#include "core/maintenance/WorkbookReader.h"

#include "core/app/Error.h"
#include "core/maintenance/CsvReader.h"
#include "core/maintenance/SheetRowReader.h"
#include "core/maintenance/XlsReader.h"
#include "core/maintenance/XlsxReader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>

QVariant TWorkbookCell::ToVariant() const {
    switch (kind) {
    case TKind::Text:
        return text;
    case TKind::Number:
        return number;
    case TKind::Date:
        return date;
    case TKind::Boolean:
        return flag;
    case TKind::Empty:
    case TKind::Error:
        break;
    }
    return QVariant();
}

QString TWorkbookCell::ToText() const {
    switch (kind) {
    case TKind::Text:
    case TKind::Error:
        return text;
    case TKind::Number:
        // Finite whole values below 1e15 in magnitude print as integers, e.g. 42.0 gives "42".
        // Every other value, including NaN and infinities, uses up to 15 significant digits, e.g.
        // 2.5 gives "2.5".
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    case TKind::Date:
        // A time of exactly midnight prints as the date alone, so a date without a time and a
        // value at midnight read the same.
        if (date.time() == QTime(0, 0))
            return date.toString(QStringLiteral("yyyy-MM-dd"));
        return date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case TKind::Boolean:
        return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TKind::Empty:
        break;
    }
    return QString();
}

QStringList TWorkbookSheet::ColumnNames() const {
    return rows.empty() ? QStringList() : ColumnNames(rows.front());
}

// Names are made in column order, and the counter is keyed by the name before any suffix. For
// example, titles "A", "" and "A" give "A", "F2" and "A_2".
QStringList TWorkbookSheet::ColumnNames(const TWorkbookRow& titles) {
    QStringList names;
    QHash<QString, int> seen;
    for (size_t i = 0; i < titles.size(); ++i) {
        QString name = titles[i].ToText().trimmed();
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(i + 1);
        const int count = ++seen[name];
        if (count > 1)
            name += QStringLiteral("_%1").arg(count);
        names << name;
    }
    return names;
}

const TWorkbookCell& TWorkbookSheet::Cell(int dataRow, int column) const {
    static const TWorkbookCell empty;
    // dataRow -1 lands on rows[0], the titles. A dataRow below -1 is rejected by the first test
    // before the converted index is used, and any miss returns the shared static empty cell.
    const size_t r = size_t(dataRow) + 1;
    if (dataRow < -1 || column < 0 || r >= rows.size() || size_t(column) >= rows[r].size())
        return empty;
    return rows[r][size_t(column)];
}

QStringList TWorkbookReader::SheetNames() const {
    return m_sheetNames;
}

bool TWorkbookReader::SheetHidden(int index) const {
    // An index outside the list counts as not hidden instead of throwing.
    return index >= 0 && size_t(index) < m_sheetHidden.size() && m_sheetHidden[size_t(index)];
}

void TWorkbookReader::AddSheet(const QString& name, bool hidden) {
    m_sheetNames << name;
    m_sheetHidden.push_back(hidden);
}

int TWorkbookReader::SheetIndex(const QString& name) const {
    // The match is exact and case-sensitive; with duplicate names the first sheet wins.
    const int index = int(m_sheetNames.indexOf(name));
    if (index < 0)
        throw EOrbelError(QStringLiteral("文件%1中没有名为“%2”的工作表.").arg(m_path, name));
    return index;
}

void TWorkbookReader::CheckSheetIndex(int index) const {
    if (index < 0 || index >= m_sheetNames.size())
        throw EOrbelError(QStringLiteral("文件%1中没有第%2张工作表.").arg(m_path).arg(index + 1));
}

void TWorkbookReader::Damaged(const QString& detail) const {
    throw EOrbelError(DamagedMessage(m_path, detail));
}

// The default reads the whole sheet and then hands out its rows, so a subclass that overrides only
// ReadSheet still supports row-by-row reading.
std::unique_ptr<TWorkbookRowReader> TWorkbookReader::ReadRows(int index) {
    return std::make_unique<TSheetRowReader>(ReadSheet(index));
}

TWorkbookSheet TWorkbookReader::ReadSheet(int index) {
    CheckSheetIndex(index);
    TWorkbookSheet sheet;
    sheet.name = m_sheetNames[index];
    sheet.hidden = SheetHidden(index);
    const std::unique_ptr<TWorkbookRowReader> rows = ReadRows(index);
    int row = 0;
    TWorkbookRow cells;
    // Row numbers may skip; resizing leaves the skipped rows empty, so the vector index always
    // equals the sheet row number.
    while (rows->Next(&row, cells)) {
        if (size_t(row) >= sheet.rows.size())
            sheet.rows.resize(size_t(row) + 1);
        TWorkbookRow& target = sheet.rows[size_t(row)];
        // The first delivery of a row number moves its cells in whole; only a repeat takes the
        // merge path below.
        if (target.empty()) {
            target = std::move(cells);
            continue;
        }
        // A row the file stores twice: the later cells join the earlier ones.
        if (cells.size() > target.size())
            target.resize(cells.size());
        for (size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].IsEmpty())
                target[c] = std::move(cells[c]);
    }
    return sheet;
}

TWorkbookCell TWorkbookReader::NumberCell(double value, int style) const {
    // A style outside the table, a style that does not show dates, or a serial that converts to an
    // invalid date all keep the plain number.
    if (style >= 0 && size_t(style) < m_styleIsDate.size() && m_styleIsDate[size_t(style)]) {
        const QDateTime date = WorkbookSerialToDate(value, m_date1904);
        if (date.isValid())
            return TWorkbookCell::Date(date);
    }
    return TWorkbookCell::Number(value);
}

QString TWorkbookReader::DamagedMessage(const QString& path, const QString& detail) {
    QString text = QStringLiteral("无法读取文件%1:文件已损坏或不是有效的 Excel 工作簿.").arg(path);
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n") + detail;
    return text;
}

std::unique_ptr<TWorkbookReader> TWorkbookReader::Open(const QString& path) {
    QFile file(path);
    // Testing isFile before opening also gives the "does not exist" message for a directory path.
    if (!QFileInfo(path).isFile())
        throw EOrbelError(QStringLiteral("源文件%1不存在,请检查.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw EOrbelError(QStringLiteral("无法打开文件%1:%2").arg(path, file.errorString()));
    // Only the first eight bytes are needed. The file is closed again because the chosen reader
    // reopens it by path.
    const QByteArray head = file.read(8);
    file.close();
    static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // A file whose first eight bytes match this signature goes to the .xls reader.
    if (head == ole)
        return std::make_unique<TXlsReader>(path);
    // Either of these two zip prefixes sends the file to the .xlsx reader.
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return std::make_unique<TXlsxReader>(path);
    // The suffix is consulted only after the signatures, so a .csv file starting with a zip prefix
    // still goes to the .xlsx reader.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return std::make_unique<TCsvReader>(path);
    // An Excel 2.1 to 4.0 file is a bare record stream starting with its BOF record.
    if (head.size() >= 2 && quint8(head[1]) <= 0x04 && quint8(head[0]) == 0x09)
        throw EOrbelError(QStringLiteral("文件%1是 Excel 4.0 或更早版本的工作簿,无法读取."
                                         "请在 Excel 中将其另存为 .xls 或 .xlsx 格式后再导入.")
                              .arg(path));
    throw EOrbelError(
        QStringLiteral("文件%1不是 Excel 工作簿(.xls、.xlsx)或 CSV 文件,无法导入.").arg(path));
}

QDateTime WorkbookSerialToDate(double serial, bool date1904) {
    // Non-finite, negative and too-large serials give an invalid QDateTime, which NumberCell
    // treats as "keep the number".
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return QDateTime();
    QDate base;
    // In the 1904 system, serial 0 is 1904-01-01 itself. In the other system, serial 1 counts one
    // day from 1899-12-31, and serials from 60 on count from 1899-12-30, which absorbs the phantom
    // leap day.
    if (date1904)
        base = QDate(1904, 1, 1);
    else if (serial < 1)
        base = QDate(1899, 12, 30); // a time of day alone
    else if (serial < 60)
        base = QDate(1899, 12, 31); // before the leap day 1900 does not have
    else
        base = QDate(1899, 12, 30); // the non-existent 1900-02-29 (60) reads as the 28th
    qint64 days = qint64(std::floor(serial));
    // The fraction becomes milliseconds of the day; for example, 1.5 gives one day after the base
    // at 12:00.
    qint64 ms = qint64(std::llround((serial - double(days)) * 86400000.0));
    // Rounding can reach a full day, e.g. a fraction of 0.9999999999 gives 86400000 ms. That is
    // carried into the next day so the QTime stays valid.
    if (ms >= 86400000) {
        ++days;
        ms -= 86400000;
    }
    return QDateTime(base.addDays(days), QTime(0, 0).addMSecs(int(ms)));
}

bool IsBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

bool IsDateFormat(const QString& format) {
    // Only the first section decides (positive numbers); quoted text, escaped
    // characters and bracketed colours or conditions are no date parts, while
    // elapsed-time brackets such as [h] are.
    bool inQuote = false;
    // The scan stops at the first character that decides. "yyyy-mm-dd" is true at 'y', "0.00" is
    // false at '0', "[Red]0" skips the bracket and is false at '0', and "\"Total\" 0" skips the
    // quoted text.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (inQuote) {
            if (c == QLatin1Char('"'))
                inQuote = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inQuote = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The next character is literal, or is a padding or fill character, so it is skipped
            // without being judged.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = format.indexOf(QLatin1Char(']'), i);
            // An unclosed bracket makes the whole format count as not a date.
            if (end < 0)
                return false;
            const QString inner = format.mid(i + 1, end - i - 1).toLower();
            // The bracket's content must be one repeated letter h, m or s: "[hh]" and "[mm]" are
            // true, while "[Red]" is skipped.
            if (!inner.isEmpty() &&
                (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m') ||
                 inner[0] == QLatin1Char('s')) &&
                inner.count(inner[0]) == inner.size())
                return true;
            i = end;
        } else if (c == QLatin1Char(';')) {
            // A section separator reached before any decision means the first section holds no
            // date part.
            return false;
        } else {
            const QChar l = c.toLower();
            // Date and time letters are matched in either case, together with the three listed
            // characters.
            if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') ||
                l == QLatin1Char('h') || l == QLatin1Char('s') || c == QChar(0x5E74) ||
                c == QChar(0x6708) || c == QChar(0x65E5))
                return true;
            if (l == QLatin1Char('0') || l == QLatin1Char('#') || l == QLatin1Char('?'))
                return false;
            // "General" is excluded before its letters are looked at.
            if (format.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                return false;
        }
    }
    return false;
}

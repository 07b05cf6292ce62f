/*
 * Converts workbook cells into values for typed fields. Convert picks a reader by field kind:
 * ToInteger and ToNumber for numbers, ParseDate for dates, ToFlag for yes/no. The number reader
 * tries the fast PlainNumber first and then a trimmed parse without thousands separators.
 * ParseDate tries PlainDate before a regular expression. KindName and ErrorMessage word the
 * failure that a caller reports when Convert returns false.
 */
#include "core/maintenance/ImportConverter.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using TKind = TWorkbookCell::TKind;

// A number in plain ASCII ("12", "-3.5", "1e3", without separators or spaces),
// read without building a copy of the text; false for anything else.
bool PlainNumber(const QString& text, double* out) {
    // Text longer than this buffer is left to the slower path in ToNumber.
    char ascii[32];
    const qsizetype size = text.size();
    if (size == 0 || size > qsizetype(sizeof ascii))
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E'))
            return false;
        ascii[i] = char(c);
    }
    double v = 0;
    // from_chars has to use every character: "1e3" gives 1000, while "1-2" stops early and is
    // rejected.
    const auto result = std::from_chars(ascii, ascii + size, v);
    if (result.ec != std::errc() || result.ptr != ascii + size || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool ToNumber(const TWorkbookCell& cell, double* out) {
    if (cell.kind == TKind::Number) {
        *out = cell.number;
        return true;
    }
    if (cell.kind != TKind::Text)
        return false;
    // Most numbers in a sheet are plain, so they skip the trimmed copy below.
    if (PlainNumber(cell.text, out))
        return true;
    QString t = cell.text.trimmed();
    // Thousands separators are removed: " 1,234.5 " becomes 1234.5.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Infinite or NaN results are rejected, so only finite values reach a field.
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool ToInteger(const TWorkbookCell& cell, qint64* out) {
    double v = 0;
    if (!ToNumber(cell, &v))
        return false;
    // Only whole values in int range pass: 3.0 gives 3, while 3.5 or 3e10 fail.
    if (v != std::floor(v) || v < double(std::numeric_limits<int>::min()) ||
        v > double(std::numeric_limits<int>::max()))
        return false;
    *out = qint64(v);
    return true;
}

bool ToFlag(const TWorkbookCell& cell, bool* out) {
    if (cell.kind == TKind::Boolean) {
        *out = cell.flag;
        return true;
    }
    if (cell.kind == TKind::Number) {
        *out = cell.number != 0;
        return true;
    }
    if (cell.kind != TKind::Text)
        return false;
    // Text is trimmed and lower-cased first, so " YES " matches "yes".
    const QString t = cell.text.trimmed().toLower();
    // "-1" counts as true, like the number -1 above.
    static const QStringList yes = {QStringLiteral("是"),  QStringLiteral("true"),
                                    QStringLiteral("1"),   QStringLiteral("y"),
                                    QStringLiteral("yes"), QStringLiteral("-1")};
    static const QStringList no = {QStringLiteral("否"), QStringLiteral("false"),
                                   QStringLiteral("0"), QStringLiteral("n"), QStringLiteral("no")};
    if (yes.contains(t)) {
        *out = true;
        return true;
    }
    if (no.contains(t)) {
        *out = false;
        return true;
    }
    return false;
}

} // namespace

namespace {

// The number of `count` ASCII digits of `text` from `at`.
int Digits(QStringView text, qsizetype at, qsizetype count) {
    // The caller must make sure every position read is an ASCII digit; PlainDate's scan guarantees
    // this.
    int n = 0;
    for (qsizetype i = at; i < at + count; ++i)
        n = n * 10 + (text[i].unicode() - u'0');
    return n;
}

// A date written plainly as "2024-03-05", "2024/3/5" or "2024.3.5": read
// directly, without the pattern. False when the text has another form.
bool PlainDate(QStringView text, QDate* date) {
    qsizetype parts[3] = {0, 0, 0}; // digits in each part
    int part = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9') {
            ++parts[part];
        } else if ((c == u'-' || c == u'/' || c == u'.') && part < 2 && parts[part] > 0) {
            ++part;
        } else {
            return false;
        }
    }
    // Requires 4 year digits, 1–2 month digits and 1–2 day digits. For "2024/3/5", parts are
    // 4,1,1, so the month is read at 5 and the day at 6+1=7.
    if (part != 2 || parts[0] != 4 || parts[1] > 2 || parts[2] < 1 || parts[2] > 2)
        return false;
    *date =
        QDate(Digits(text, 0, 4), Digits(text, 5, parts[1]), Digits(text, 6 + parts[1], parts[2]));
    return true;
}

} // namespace

QDateTime TImportConverter::ParseDate(const QString& text) {
    QDate plain;
    if (PlainDate(text, &plain))
        return plain.isValid() ? QDateTime(plain, QTime(0, 0)) : QDateTime();
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?"
                       "(?:[\\sT]+(\\d{1,2})[:：](\\d{1,2})(?:[:：](\\d{1,2}))?)?$"));
    // The pattern also takes 年/月/日, spaces around separators, a "T" or spaces before the time, and
    // full-width colons. "2024年3月5日 8:30" gives 2024-03-05 08:30:00.
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return QDateTime();
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime t(0, 0);
    if (m.hasCaptured(4) && !m.captured(4).isEmpty())
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t);
}

bool TImportConverter::Convert(const TWorkbookCell& cell, TFieldKind kind, QVariant* value) {
    // Blank text is null only for non-text kinds; a text field keeps the blank string as it came.
    if (cell.kind == TKind::Empty || (cell.kind == TKind::Text && cell.text.trimmed().isEmpty() &&
                                      kind != TFieldKind::WideString &&
                                      kind != TFieldKind::String && kind != TFieldKind::Memo)) {
        *value = QVariant();
        return true;
    }
    switch (kind) {
    case TFieldKind::WideString:
    case TFieldKind::String:
    case TFieldKind::Memo:
        // Any other cell kind is stored as its text form.
        if (cell.kind == TKind::Error)
            return false;
        *value = cell.ToText();
        return true;
    case TFieldKind::Integer: {
        qint64 v = 0;
        if (!ToInteger(cell, &v))
            return false;
        *value = int(v);
        return true;
    }
    case TFieldKind::Float: {
        double v = 0;
        if (!ToNumber(cell, &v))
            return false;
        *value = v;
        return true;
    }
    case TFieldKind::DateTime: {
        QDateTime d;
        if (cell.kind == TKind::Date)
            d = cell.date;
        else if (cell.kind == TKind::Number)
            d = WorkbookSerialToDate(cell.number, false);
        else if (cell.kind == TKind::Text)
            d = ParseDate(cell.text);
        // Cell kinds with no date reading, such as booleans, leave d invalid and fail here.
        if (!d.isValid())
            return false;
        *value = d;
        return true;
    }
    case TFieldKind::Boolean: {
        bool b = false;
        if (!ToFlag(cell, &b))
            return false;
        *value = b;
        return true;
    }
    // No cell converts to a picture, so Blob always fails.
    case TFieldKind::Blob:
        break;
    }
    return false;
}

QString TImportConverter::KindName(TFieldKind kind) {
    switch (kind) {
    case TFieldKind::Integer:
        return QStringLiteral("整数");
    case TFieldKind::Float:
        return QStringLiteral("数字");
    case TFieldKind::DateTime:
        return QStringLiteral("日期");
    case TFieldKind::Boolean:
        return QStringLiteral("是/否");
    case TFieldKind::Blob:
        return QStringLiteral("图片");
    default:
        // Every text kind shares one name.
        return QStringLiteral("文字");
    }
}

QString TImportConverter::ErrorMessage(int sheetRow, const QString& column,
                                       const TWorkbookCell& cell, TFieldKind kind) {
    // Column and value are filled in one multi-argument arg call, so a "%" in the user's text is
    // never taken as a placeholder.
    return QStringLiteral("第%1行“%2”列的值“%3”不能转换为%4.")
        .arg(sheetRow)
        .arg(column, cell.ToText(), KindName(kind));
}

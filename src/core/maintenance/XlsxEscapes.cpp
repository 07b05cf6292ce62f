/*
 * Turns _xHHHH_ escapes in workbook text back into characters. XlsxUnescape finds each "_x", asks
 * EscapeAt whether four hex digits and an underscore follow, and copies the text between escapes
 * unchanged.
 */
#include "core/maintenance/XlsxEscapes.h"

namespace {

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The character of the escape starting at `at` ("_x" + four hex digits + "_"),
// or -1 when there is none there.
int EscapeAt(const QString& text, qsizetype at) {
    // The caller has already found "_x" at `at`; this checks for seven characters in all, ending
    // in an underscore.
    if (at + 7 > text.size() || text[at + 6] != u'_')
        return -1;
    int code = 0;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

} // namespace

QString XlsxUnescape(const QString& text) {
    qsizetype at = text.indexOf(QLatin1String("_x"));
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        const int code = EscapeAt(text, at);
        // For example, "a_x000D_b" gives "a", a carriage return, then "b".
        if (code >= 0) {
            out += QStringView(text).sliced(from, at - from);
            out += QChar(char16_t(code));
            from = at + 7;
        } else {
            // A "_x" that is not an escape is copied as is, and the search resumes after it.
            out += QStringView(text).sliced(from, at + 2 - from);
            from = at + 2;
        }
        at = text.indexOf(QLatin1String("_x"), from);
    }
    out += QStringView(text).sliced(from);
    return out;
}

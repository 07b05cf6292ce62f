#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstring>

// Text in a workbook's XML writes the characters XML cannot hold as _xHHHH_ (a
// carriage return as _x000D_, a control character as _x0001_); a literal "_x"
// that would read as such is written with its underscore escaped, _x005F_.
// Workbook writers, this program's export among them, write text this way.

// The text with every _xHHHH_ turned back into its character.
QString XlsxUnescape(const QString& text);

// False when UTF-8 text cannot hold an escape, so that most cells skip the work.
inline bool XlsxMayHoldEscapes(QByteArrayView utf8) {
    const char* at = utf8.data();
    const char* const end = at + utf8.size();
    while (at < end && (at = static_cast<const char*>(std::memchr(at, '_', size_t(end - at))))) {
        if (++at < end && *at == 'x')
            return true;
    }
    return false;
}

// The text a cell stores in UTF-8, its escapes turned back.
inline QString XlsxText(QByteArrayView utf8) {
    const QString text = QString::fromUtf8(utf8);
    return XlsxMayHoldEscapes(utf8) ? XlsxUnescape(text) : text;
}

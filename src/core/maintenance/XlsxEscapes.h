#pragma once

#include <QByteArrayView>
#include <QString>

// Text in a workbook's XML writes the characters XML cannot hold as _xHHHH_ (a
// carriage return as _x000D_, a control character as _x0001_); a literal "_x"
// that would read as such is written with its underscore escaped, _x005F_.
// Workbook writers, this program's export among them, write text this way.

// The text with every _xHHHH_ turned back into its character.
QString XlsxUnescape(const QString& text);

// False when UTF-8 text cannot hold an escape, so that most cells skip the work.
inline bool XlsxMayHoldEscapes(QByteArrayView utf8) {
    return utf8.indexOf(QByteArrayView("_x")) >= 0;
}

// The text a cell stores in UTF-8, its escapes turned back.
inline QString XlsxText(QByteArrayView utf8) {
    const QString text = QString::fromUtf8(utf8);
    return XlsxMayHoldEscapes(utf8) ? XlsxUnescape(text) : text;
}

/*
 * Rewrites a statement's named parameters (:Name) into positional ? marks and records the names in
 * the order they appear, so values can be bound by position. Quoted strings, bracketed names and
 * -- line comments are copied untouched, so a colon inside them never becomes a parameter.
 */
#include "core/data/SqlText.h"

namespace {

bool IsNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past a quoted run that starts at i with `close`; -1 when unterminated.
qsizetype SkipQuoted(const QString& s, qsizetype i, QChar close) {
    // Starts past the opening mark. For ' and " a doubled closing mark is an escaped quote and the
    // run goes on, while ] ends a bracketed name at its first occurrence.
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] == close) {
            if (close != u']' && j + 1 < s.size() && s[j + 1] == close) {
                ++j; // doubled quote inside the run
                continue;
            }
            return j + 1;
        }
    }
    // An unterminated run reaches to the end of the text, so the caller copies the rest unchanged.
    return s.size();
}

} // namespace

TPositionalSql ToPositional(const QString& sql) {
    TPositionalSql out;
    out.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const qsizetype end = SkipQuoted(sql, i, c == u'[' ? QChar(u']') : c);
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < sql.size() && sql[i + 1] == u':') {
            out.sql += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < sql.size() && IsNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < sql.size() && IsNameChar(sql[j]))
                ++j;
            // Every occurrence is recorded, so :a = :a gives two ? marks and two names. For
            // example, where Id=:Id becomes where Id=? with names [Id].
            out.names << sql.mid(i + 1, j - i - 1);
            out.sql += u'?';
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

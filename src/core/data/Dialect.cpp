/*
 * Turns statement text written with [Name] identifiers, #yyyy-mm-dd# dates, getdate()/now, "x -
 * ydays" and "top N" into the SQL of the embedded or the server engine. It also turns bound values
 * into what each engine stores. Render runs the rewrites in a fixed order and ends with the
 * dialect's Finish hook. ReplaceInCode and TopToLimit consult CodeMask, so text inside quotes or
 * brackets is left alone. TDialect::Of hands out one instance per engine, and BindValue strips
 * control characters from text before EngineValue converts it.
 */
#include "core/data/Dialect.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

using Rewrite = std::function<QString(const QRegularExpressionMatch&)>;

// Marks which characters are SQL code, as opposed to the inside of a string
// literal, a quoted identifier or a comment.
QList<bool> CodeMask(const QString& s) {
    // Every character starts as code; each quoted run, its opening and closing marks included, is
    // then cleared.
    QList<bool> code(s.size(), true);
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        QChar close;
        if (c == u'\'' || c == u'"')
            close = c;
        else if (c == u'[')
            close = u']';
        if (!close.isNull()) {
            qsizetype j = i + 1;
            while (j < s.size()) {
                if (s[j] == close) {
                    // A doubled quote inside the run ('' or "") stands for the quote itself and
                    // does not end it. For example, 'it''s' runs to its last quote. Brackets have
                    // no such escape, so a run opened by [ ends at the first ].
                    if (close != u']' && j + 1 < s.size() && s[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For an unclosed quote, j reaches the end, so everything from the opening mark on is
            // cleared and the outer loop stops.
            for (qsizetype k = i; k <= j && k < s.size(); ++k)
                code[k] = false;
            i = j + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// Replaces every match of `re` that starts in SQL code.
QString ReplaceInCode(const QString& s, const QRegularExpression& re, const Rewrite& rewrite) {
    const QList<bool> code = CodeMask(s);
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        // A match starting inside a literal is skipped without moving `last`, so it is copied out
        // unchanged along with the text around it.
        if (!code[m.capturedStart()])
            continue;
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += rewrite(m);
        last = m.capturedEnd();
    }
    out += QStringView(s).mid(last);
    return out;
}

// Moves "top N" of every select to a LIMIT at the end of that select: the end of
// the statement, or the closing parenthesis of the subquery it sits in.
QString TopToLimit(const QString& sql) {
    // The trailing \s+ means "top 10" must be followed by a space; the rewrite removes that space
    // along with the keyword and number.
    static const QRegularExpression re(QStringLiteral(R"(\btop\s+(\d+)\s+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    for (;;) {
        // The mask is rebuilt each round because the previous insert and remove shifted every
        // position after them.
        const QList<bool> code = CodeMask(s);
        QRegularExpressionMatch m;
        auto it = re.globalMatch(s);
        bool found = false;
        while (it.hasNext()) {
            m = it.next();
            if (code[m.capturedStart()]) {
                found = true;
                break;
            }
        }
        if (!found)
            return s;
        const QString limit = QStringLiteral(" LIMIT ") + m.captured(1);
        int depth = 0;
        qsizetype end = s.size();
        // This finds the parenthesis that closes the select holding the match. depth counts the
        // pairs opened after it, and the post-decrement makes a ')' seen at depth 0 the closer.
        // For example, "(select top 3 a from t) x" becomes "(select a from t LIMIT 3) x".
        for (qsizetype k = m.capturedEnd(); k < s.size(); ++k) {
            if (!code[k])
                continue;
            if (s[k] == u'(')
                ++depth;
            else if (s[k] == u')' && depth-- == 0) {
                end = k;
                break;
            }
        }
        // At the top level the LIMIT goes before trailing spaces and semicolons, so "select top 5
        // a from t;" becomes "select a from t LIMIT 5;".
        if (end == s.size()) {
            while (end > 0 && (s[end - 1].isSpace() || s[end - 1] == u';'))
                --end;
        }
        // The insertion comes first: it lies after the match, so removing the match afterwards
        // does not shift `end`.
        s.insert(end, limit);
        s.remove(m.capturedStart(), m.capturedLength());
    }
}

class TCommonDialect : public TDialect {
    // [Name] outside string literals becomes the engine's quoted identifier.
    QString ReplaceBrackets(const QString& sql) const {
        // Quoted literals are copied as they are, so a [ inside 'text' is never taken for a name.
        QString out;
        out.reserve(sql.size() + 8);
        qsizetype i = 0;
        while (i < sql.size()) {
            const QChar c = sql[i];
            if (c == u'\'' || c == u'"') {
                qsizetype j = i + 1;
                while (j < sql.size()) {
                    if (sql[j] == c) {
                        if (j + 1 < sql.size() && sql[j + 1] == c) {
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    ++j;
                }
                out += QStringView(sql).mid(i, j + 1 - i);
                i = j + 1;
            } else if (c == u'[') {
                // The name is everything up to the first ]. An unclosed [ leaves the rest of the
                // statement untouched.
                const qsizetype close = sql.indexOf(u']', i);
                if (close < 0) {
                    out += QStringView(sql).mid(i);
                    break;
                }
                out += QuoteName(sql.mid(i + 1, close - i - 1));
                i = close + 1;
            } else {
                out += c;
                ++i;
            }
        }
        return out;
    }

  public:
    // The rewrite runs in a fixed order. minusDays runs before now, so "now - keepdays" is first
    // wrapped by MinusDays with "now" as the date, and that "now" is then replaced by NowExpr.
    // Since brackets are replaced first, [now] becomes a double-quoted name that the mask hides
    // from the now pattern. A bare now followed by "(" is left alone.
    QString Render(const QString& sql) const override {
        static const QRegularExpression hash(QStringLiteral(R"(#(\d{4}-\d{2}-\d{2})#)"));
        static const QRegularExpression now(
            QStringLiteral(R"(\bgetdate\s*\(\s*\)|\bnow\b(?!\s*\())"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression minusDays(
            QStringLiteral(R"(\b([A-Za-z_][\w.]*)\s*-\s*([A-Za-z_][\w.]*days)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        QString s = ReplaceBrackets(sql);
        s = ReplaceInCode(s, hash, [this](const QRegularExpressionMatch& m) {
            return DateLiteral(QDate::fromString(m.captured(1), Qt::ISODate));
        });
        s = ReplaceInCode(s, minusDays, [this](const QRegularExpressionMatch& m) {
            return MinusDays(m.captured(1), m.captured(2));
        });
        s = ReplaceInCode(s, now, [this](const QRegularExpressionMatch&) { return NowExpr(); });
        s = TopToLimit(s);
        return Finish(s);
    }

  protected:
    // These hooks let each engine supply the current local time, date arithmetic and a last pass
    // over the rendered text.
    virtual QString NowExpr() const = 0;
    virtual QString MinusDays(const QString& date, const QString& days) const = 0;
    virtual QString Finish(const QString& sql) const { return sql; }
};

class TSqliteDialect : public TCommonDialect {
  public:
    bool IsServer() const override { return false; }
    // A date literal here carries a midnight time, so it compares as text against stored
    // "yyyy-MM-dd hh:mm:ss" values.
    QString DateLiteral(const QDate& day) const override {
        return QLatin1Char('\'') + day.toString(QStringLiteral("yyyy-MM-dd")) +
               QStringLiteral(" 00:00:00'");
    }
    QString ServerNowQuery() const override {
        return QStringLiteral("select datetime('now','localtime')");
    }
    QVariant EngineValue(const QVariant& v) const override {
        switch (v.typeId()) {
        case QMetaType::Bool:
            // Booleans become 1 or 0. A null boolean becomes a null integer, and a null or invalid
            // date becomes a null string.
            return v.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toBool() ? 1 : 0);
        case QMetaType::QDateTime:
            return v.isNull() || !v.toDateTime().isValid()
                       ? QVariant(QMetaType::fromType<QString>())
                       : QVariant(v.toDateTime().toString(QLatin1String(kDbDateTimeFormat)));
        case QMetaType::QDate:
            return v.isNull() || !v.toDate().isValid()
                       ? QVariant(QMetaType::fromType<QString>())
                       : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                  QStringLiteral(" 00:00:00"));
        default:
            return v;
        }
    }

    QString QuoteName(const QString& name) const override {
        return QLatin1Char('"') + name + QLatin1Char('"');
    }
    // Every kind but numbers and blobs is stored as text, date-times included.
    QString ColumnType(char kind, int) const override {
        // The length is ignored, and kind 'd' falls through to text.
        switch (kind) {
        case 'i':
        case 'b':
            return QStringLiteral("integer");
        case 'f':
            return QStringLiteral("real");
        case 'x':
            return QStringLiteral("blob");
        default:
            return QStringLiteral("text");
        }
    }
    QString IdentityColumn() const override {
        return QStringLiteral("integer primary key autoincrement");
    }
    // The expression is wrapped in parentheses because SQLite accepts an expression as a column
    // default only in that form.
    QString EntryTimeDefault() const override { return QLatin1Char('(') + NowExpr() + u')'; }

  protected:
    QString NowExpr() const override { return QStringLiteral("datetime('now','localtime')"); }
    QString MinusDays(const QString& date, const QString& days) const override {
        // Negating the day count and appending ' days' builds a modifier: with days 3, the
        // modifier is "-3 days".
        return QStringLiteral("datetime(%1, (-(%2)) || ' days')").arg(date, days);
    }

  public:
    // Date-times are stored as "yyyy-mm-dd hh:mm:ss" text: the month is its start.
    QString MonthOf(const QString& column) const override {
        // The first seven characters of the stored text are "yyyy-MM".
        return QStringLiteral("substr(%1, 1, 7)").arg(column);
    }
};

class TPostgresDialect : public TCommonDialect {
  public:
    bool IsServer() const override { return true; }
    QString DateLiteral(const QDate& day) const override {
        return QLatin1Char('\'') + day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    }
    QString ServerNowQuery() const override { return QStringLiteral("select LOCALTIMESTAMP(0)"); }
    QVariant EngineValue(const QVariant& v) const override {
        switch (v.typeId()) {
        case QMetaType::Bool:
            return v.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toBool() ? 1 : 0);
        case QMetaType::QDateTime:
            // Sent as text so the server stores the local time as given, with no
            // time-zone conversion on the way.
            return v.isNull() || !v.toDateTime().isValid()
                       ? QVariant(QMetaType::fromType<QString>())
                       : QVariant(v.toDateTime().toString(QLatin1String(kDbDateTimeFormat)));
        case QMetaType::QDate:
            return v.isNull() || !v.toDate().isValid()
                       ? QVariant(QMetaType::fromType<QString>())
                       : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        default:
            return v;
        }
    }

    // Unquoted names are folded to lower case, so a quoted one is written so too.
    QString QuoteName(const QString& name) const override {
        // For example, [OrderId] renders as "orderid", which matches a column created without
        // quotes.
        return QLatin1Char('"') + name.toLower() + QLatin1Char('"');
    }
    QString ColumnType(char kind, int length) const override {
        switch (kind) {
        case 'i':
        case 'b':
            return QStringLiteral("integer");
        case 'f':
            return QStringLiteral("double precision");
        case 'd':
            return QStringLiteral("timestamp(0)");
        case 'x':
            return QStringLiteral("bytea");
        case 't':
            // For example, length 12 gives varchar(12), while 0 or less gives unbounded text.
            if (length > 0)
                return QStringLiteral("varchar(%1)").arg(length);
            return QStringLiteral("text");
        default:
            return QStringLiteral("text");
        }
    }
    QString IdentityColumn() const override { return QStringLiteral("serial primary key"); }
    QString EntryTimeDefault() const override { return NowExpr(); }

  protected:
    QString NowExpr() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString MinusDays(const QString& date, const QString& days) const override {
        // For example, MinusDays("d", "n_days") gives "(d - (n_days) * interval '1 day')".
        return QStringLiteral("(%1 - (%2) * interval '1 day')").arg(date, days);
    }
    // LIKE compares without regard to letter case, as on the agency's old server.
    QString Finish(const QString& sql) const override {
        static const QRegularExpression like(QStringLiteral(R"(\blike\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
        // Only code is rewritten, so a word "like" inside a string literal keeps its case and
        // meaning.
        return ReplaceInCode(
            sql, like, [](const QRegularExpressionMatch&) { return QStringLiteral("ILIKE"); });
    }

  public:
    QString MonthOf(const QString& column) const override {
        return QStringLiteral("to_char(%1, 'YYYY-MM')").arg(column);
    }
};

} // namespace

// The two instances are function-local statics built on first use and shared by every connection.
// They live to program end, so the pointer TDatabase keeps to them does not dangle.
const TDialect& TDialect::Of(bool server) {
    static const TSqliteDialect sqlite;
    static const TPostgresDialect postgres;
    if (server)
        return postgres;
    return sqlite;
}

QVariant TDialect::BindValue(const QVariant& value) const {
    // A null string skips cleaning and goes to EngineValue as it is.
    if (value.typeId() == QMetaType::QString && !value.isNull())
        return EngineValue(CleanText(value.toString()));
    return EngineValue(value);
}

QString TDialect::CleanText(const QString& text) {
    // The control characters (category Cc: U+0000 to U+001F and U+007F to
    // U+009F) but tab and line breaks.
    auto unwanted = [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 || (u >= 0x7F && u <= 0x9F)) && u != u'\t' && u != u'\n' && u != u'\r';
    };
    // When nothing needs dropping, the input is returned unchanged without building a copy.
    if (std::none_of(text.begin(), text.end(), unwanted))
        return text;
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        if (!unwanted(c))
            clean += c;
    }
    return clean;
}

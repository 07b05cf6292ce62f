/*
 * Parses filter text into a tree of nodes and evaluates it against one row through a getter that
 * returns a value by field index. TParser descends recursively: Or binds loosest, then And, then
 * Factor, which reads a group in parentheses, "field op literal" or "field is [not] null", so "a=1
 * or b=2 and c=3" groups as a=1 or (b=2 and c=3). Field names are resolved to index and kind while
 * parsing, so a tree belongs to the field list of that moment. A syntax error raises with the
 * whole text; an unknown field raises its own message.
 */
#include "core/data/DataSetFilter.h"

#include "core/app/Error.h"
#include "core/data/DataSet.h"

#include <QRegularExpression>

namespace {

using Getter = std::function<QVariant(int)>;

class TNode : public TDataSetFilter {};

class TBinary : public TNode {
  public:
    TBinary(bool isAnd, std::unique_ptr<TDataSetFilter> l, std::unique_ptr<TDataSetFilter> r)
        : m_and(isAnd), m_l(std::move(l)), m_r(std::move(r)) {}
    bool Matches(const Getter& v) const override {
        // && and || stop early, so the right side is not read, and its calculated fields not
        // filled, when the left side decides.
        return m_and ? (m_l->Matches(v) && m_r->Matches(v)) : (m_l->Matches(v) || m_r->Matches(v));
    }

  private:
    bool m_and;
    std::unique_ptr<TDataSetFilter> m_l, m_r;
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };

// A LIKE pattern as a regular expression: * and % stand for any text, _ for one
// character, and a character in brackets ([%], [*], [_], [[]) stands for itself.
QString LikePattern(const QString& like) {
    // Anchored at both ends, so the whole text must match: "东*" matches "东区" but not "老东区".
    QString pattern = QStringLiteral("^");
    for (qsizetype i = 0; i < like.size(); ++i) {
        const QChar c = like[i];
        if (c == u'*' || c == u'%') {
            pattern += QStringLiteral(".*");
        } else if (c == u'_') {
            pattern += u'.';
        } else if (c == u'[' && i + 2 < like.size() && like[i + 2] == u']') {
            pattern += QRegularExpression::escape(QString(like[i + 1]));
            i += 2;
        } else {
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    return pattern + u'$';
}

class TCompare : public TNode {
  public:
    TCompare(int field, TFieldKind kind, Op op, QVariant literal)
        : m_field(field), m_kind(kind), m_op(op), m_literal(std::move(literal)) {
        // Compiled once, case-insensitive, with '.' also matching line breaks so * covers text
        // over several lines.
        if (m_op == Op::Like)
            m_like = QRegularExpression(LikePattern(m_literal.toString()),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    }
    bool Matches(const Getter& get) const override {
        const QVariant v = get(m_field);
        // A null literal supports only = and <>: = matches null values, <> non-null ones, and
        // every other operator matches nothing.
        if (m_literal.isNull())
            return m_op == Op::Eq ? v.isNull() : (m_op == Op::Ne ? !v.isNull() : false);
        if (m_op == Op::Like)
            return m_like.match(TField::ToText(m_kind, v)).hasMatch();
        // A null value fails every comparison except <>, so "Room<>2" keeps rows without a Room.
        if (v.isNull())
            return m_op == Op::Ne;
        int c = 0;
        // Numeric kinds compare as doubles, dates through ToDateTime (a #...# literal arrives as
        // text), and anything else as text ignoring case, so "Code='ab'" matches "AB".
        switch (m_kind) {
        case TFieldKind::Integer:
        case TFieldKind::Float:
        case TFieldKind::Boolean: {
            const double a = v.toDouble(), b = m_literal.toDouble();
            c = a < b ? -1 : (a > b ? 1 : 0);
            break;
        }
        case TFieldKind::DateTime: {
            const QDateTime a = TField::ToDateTime(v), b = TField::ToDateTime(m_literal);
            c = a < b ? -1 : (a > b ? 1 : 0);
            break;
        }
        default:
            c = QString::compare(v.toString(), m_literal.toString(), Qt::CaseInsensitive);
        }
        switch (m_op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        default:
            return false;
        }
    }

  private:
    int m_field;
    TFieldKind m_kind;
    Op m_op;
    QVariant m_literal;
    QRegularExpression m_like;
};

class TParser {
  public:
    TParser(const QString& text, const TDataSet& ds) : m_s(text), m_ds(ds) {}

    std::unique_ptr<TDataSetFilter> Parse() {
        auto node = Or();
        SkipBlanks();
        // Text left after a full expression, such as "Room=2 )", is an error.
        if (m_i < m_s.size())
            Fail();
        return node;
    }

  private:
    [[noreturn]] void Fail() const {
        throw EOrbelError(QStringLiteral("过滤条件错误:\r\n%1").arg(m_s));
    }
    void SkipBlanks() {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    // Matches in any case, but not when a letter, digit or underscore follows, so "or" is not
    // found at the start of "order". On failure m_i stays past the skipped blanks.
    bool Keyword(const char* word) {
        SkipBlanks();
        const QString w = QLatin1String(word);
        if (m_s.mid(m_i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype after = m_i + w.size();
        if (after < m_s.size() && (m_s[after].isLetterOrNumber() || m_s[after] == u'_'))
            return false;
        m_i = after;
        return true;
    }
    std::unique_ptr<TDataSetFilter> Or() {
        auto left = And();
        // Left-associative: "a or b or c" builds ((a or b) or c).
        while (Keyword("or"))
            left = std::make_unique<TBinary>(false, std::move(left), And());
        return left;
    }
    std::unique_ptr<TDataSetFilter> And() {
        auto left = Factor();
        while (Keyword("and"))
            left = std::make_unique<TBinary>(true, std::move(left), Factor());
        return left;
    }
    std::unique_ptr<TDataSetFilter> Factor() {
        SkipBlanks();
        if (m_i < m_s.size() && m_s[m_i] == u'(') {
            ++m_i;
            auto inner = Or();
            SkipBlanks();
            if (m_i >= m_s.size() || m_s[m_i] != u')')
                Fail();
            ++m_i;
            return inner;
        }
        const QString name = Name();
        TField* field = m_ds.FindField(name);
        if (!field)
            throw EOrbelError(QStringLiteral("没有找到字段 %1.").arg(name));
        const Op op = Operator();
        // Operator stepped back over "is", so it is read again here and the Eq it returned is not
        // used.
        if (Keyword("is")) {
            const bool negate = Keyword("not");
            if (!Keyword("null"))
                Fail();
            return std::make_unique<TCompare>(field->Index(), field->Kind(),
                                              negate ? Op::Ne : Op::Eq, QVariant());
        }
        return std::make_unique<TCompare>(field->Index(), field->Kind(), op, Literal());
    }
    QString Name() {
        SkipBlanks();
        // Names in brackets may hold spaces or other characters, as "[Room No]"; plain names are
        // letters, digits and underscores.
        if (m_i < m_s.size() && m_s[m_i] == u'[') {
            const qsizetype close = m_s.indexOf(u']', m_i);
            if (close < 0)
                Fail();
            const QString n = m_s.mid(m_i + 1, close - m_i - 1);
            m_i = close + 1;
            return n;
        }
        const qsizetype start = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_'))
            ++m_i;
        if (m_i == start)
            Fail();
        return m_s.mid(start, m_i - start);
    }
    Op Operator() {
        SkipBlanks();
        if (Keyword("like"))
            return Op::Like;
        if (Keyword("is")) {
            m_i -= 2; // let Factor read "is [not] null"
            return Op::Eq;
        }
        // Two-character operators come before their one-character prefixes, so "<=" is not read as
        // "<" followed by "=".
        static const std::pair<const char*, Op> ops[] = {{"<>", Op::Ne}, {"<=", Op::Le},
                                                         {">=", Op::Ge}, {"=", Op::Eq},
                                                         {"<", Op::Lt},  {">", Op::Gt}};
        for (const auto& [text, op] : ops) {
            const QString t = QLatin1String(text);
            if (m_s.mid(m_i, t.size()) == t) {
                m_i += t.size();
                return op;
            }
        }
        Fail();
    }
    QVariant Literal() {
        SkipBlanks();
        if (m_i >= m_s.size())
            Fail();
        const QChar c = m_s[m_i];
        // A doubled quote inside stands for one quote; text without a closing quote fails.
        if (c == u'\'') {
            QString out;
            ++m_i;
            while (m_i < m_s.size()) {
                if (m_s[m_i] == u'\'') {
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\'') {
                        out += u'\'';
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    return out;
                }
                out += m_s[m_i++];
            }
            Fail();
        }
        // The text between # signs is returned as is; TCompare converts it for date fields.
        if (c == u'#') {
            const qsizetype close = m_s.indexOf(u'#', m_i + 1);
            if (close < 0)
                Fail();
            const QString d = m_s.mid(m_i + 1, close - m_i - 1);
            m_i = close + 1;
            return d;
        }
        if (Keyword("null"))
            return QVariant();
        const qsizetype start = m_i;
        // Digits, '.' and '-' are collected and must form one number: "-2.5" parses, while "1-2"
        // or a bare word fails.
        while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.' || m_s[m_i] == u'-'))
            ++m_i;
        bool ok = false;
        const double d = m_s.mid(start, m_i - start).toDouble(&ok);
        if (!ok)
            Fail();
        return d;
    }

    QString m_s;
    const TDataSet& m_ds;
    qsizetype m_i = 0;
};

} // namespace

std::unique_ptr<TDataSetFilter> TDataSetFilter::Parse(const QString& text, const TDataSet& ds) {
    return TParser(text, ds).Parse();
}

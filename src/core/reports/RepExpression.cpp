/*
 * Parses report expressions into trees of shared, immutable TRepNode and evaluates them against a
 * TRepEvalContext that supplies data sets, rows, page counters, variables and aggregates. TParser
 * reads the text by recursive descent, one method per precedence level, and TEvaluator walks the
 * finished tree, raising TRepExprError through Fail on any parse or run-time problem.
 * TRepExpression wraps one tree, and TRepTextTemplate splits a text into literal runs and
 * bracketed expressions, turning their errors into inline "#错误:" text instead of throwing.
 * RepFormatFloat and RepFormatDateTime turn format strings written with 0, #, yyyy, mm, nn and
 * similar letters into text.
 */
#include "core/reports/RepExpression.h"

#include "core/reports/RepDataSource.h"

#include <QRegularExpression>

#include <cmath>

// ---------------------------------------------------------------- syntax tree

struct TRepNode {
    // The kind decides which of the fields below carry meaning; args hold operands in order, one
    // for Unary, left then right for Binary, any number for Call.
    enum TKind { Const, Field, Ident, Unary, Binary, Call };
    TKind kind = Const;
    QVariant value; // Const
    QString name;   // Field: data set; Ident: name; Unary/Binary: operator; Call: function
    QString field;  // Field
    std::vector<std::shared_ptr<const TRepNode>> args;
};

using TNodePtr = std::shared_ptr<const TRepNode>;

namespace {

// Parser and evaluator both report problems only through this throw, so callers catch a single
// error type.
[[noreturn]] void Fail(const QString& reason) {
    throw TRepExprError{reason};
}

bool IsIdentStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsIdentChar(QChar c) {
    // Admitting '#' lets names such as Page# and TotalPages# read as one identifier, while
    // IsIdentStart keeps '#' and digits from starting one.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// A recursive-descent parser over the expression text.
class TParser {
  public:
    explicit TParser(const QString& text) : m_s(text) {}

    // Whatever is left after the loosest level is an error, e.g. "1 2" parses 1 and then fails on
    // the extra "2".
    TNodePtr ParseAll() {
        TNodePtr n = Or();
        Skip();
        if (m_i < m_s.size())
            Fail(QStringLiteral("语法错误: 多余的 \"%1\"").arg(m_s.mid(m_i)));
        return n;
    }

  private:
    void Skip() {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    // Compares case-insensitively without consuming the token, though the leading whitespace is
    // skipped either way.
    bool Peek(const QString& token) {
        Skip();
        return m_s.mid(m_i, token.size()).compare(token, Qt::CaseInsensitive) == 0;
    }
    // A keyword matches only as a whole word.
    bool Word(const QString& word) {
        Skip();
        if (m_s.mid(m_i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const int end = m_i + int(word.size());
        // E.g. in "a orx" the "or" is followed by 'x', so no operator is read and "orx" is left
        // over as extra text.
        if (end < m_s.size() && IsIdentChar(m_s[end]))
            return false;
        m_i = end;
        return true;
    }
    bool Take(const QString& token) {
        if (!Peek(token))
            return false;
        m_i += int(token.size());
        return true;
    }
    void Expect(const QString& token) {
        if (!Take(token))
            Fail(QStringLiteral("语法错误: 缺少 \"%1\"").arg(token));
    }

    // Returns a non-const node so that Name can still set the field of a Field node before it is
    // shared as const.
    static std::shared_ptr<TRepNode> Make(TRepNode::TKind kind, const QString& name,
                                          std::vector<TNodePtr> args = {}) {
        auto n = std::make_shared<TRepNode>();
        n->kind = kind;
        n->name = name;
        n->args = std::move(args);
        return n;
    }

    // Precedence from loosest to tightest: or, and, one comparison, + - &, * /, unary, primary;
    // the loops make each chain group from the left, so "a or b or c" is (a or b) or c.
    TNodePtr Or() {
        TNodePtr n = And();
        while (Word(QStringLiteral("or")))
            n = Make(TRepNode::Binary, QStringLiteral("or"), {n, And()});
        return n;
    }
    TNodePtr And() {
        TNodePtr n = Compare();
        while (Word(QStringLiteral("and")))
            n = Make(TRepNode::Binary, QStringLiteral("and"), {n, Compare()});
        return n;
    }
    // Only one comparison is taken, so in "a < b < c" the "< c" rises back to ParseAll and fails
    // as extra text; two-character operators come first so "<=" is not read as "<" followed by
    // "=".
    TNodePtr Compare() {
        TNodePtr n = Add();
        for (const char* op : {"<=", ">=", "<>", "=", "<", ">"}) {
            if (Take(QLatin1String(op)))
                return Make(TRepNode::Binary, QLatin1String(op), {n, Add()});
        }
        return n;
    }
    // "&" shares the level of + and -, so "1 + 2 & 3" groups as (1 + 2) & 3 and yields "33".
    TNodePtr Add() {
        TNodePtr n = Mul();
        for (;;) {
            QString op;
            for (const char* o : {"+", "-", "&"})
                if (Take(QLatin1String(o)))
                    op = QLatin1String(o);
            if (op.isEmpty())
                return n;
            n = Make(TRepNode::Binary, op, {n, Mul()});
        }
    }
    TNodePtr Mul() {
        TNodePtr n = Unary();
        for (;;) {
            QString op;
            if (Take(QStringLiteral("*")))
                op = QStringLiteral("*");
            else if (Take(QStringLiteral("/")))
                op = QStringLiteral("/");
            if (op.isEmpty())
                return n;
            n = Make(TRepNode::Binary, op, {n, Unary()});
        }
    }
    // Recursion lets prefixes stack, as in "- -x"; since not sits below comparison, "not a = b"
    // parses as (not a) = b.
    TNodePtr Unary() {
        if (Take(QStringLiteral("-")))
            return Make(TRepNode::Unary, QStringLiteral("-"), {Unary()});
        if (Word(QStringLiteral("not")))
            return Make(TRepNode::Unary, QStringLiteral("not"), {Unary()});
        return Primary();
    }
    // Entered with m_i on the opening quote and leaves it past the closing one; a doubled quote
    // stands for one, so 'it''s' yields it's.
    QString Quoted(QChar quote) {
        QString text;
        for (++m_i; m_i < m_s.size(); ++m_i) {
            if (m_s[m_i] == quote) {
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == quote) {
                    text += quote;
                    ++m_i;
                    continue;
                }
                ++m_i;
                return text;
            }
            text += m_s[m_i];
        }
        Fail(QStringLiteral("语法错误: 引号不成对"));
    }
    // Only single quotes open a text constant here; a double quote reaches the final Fail.
    TNodePtr Primary() {
        Skip();
        if (m_i >= m_s.size())
            Fail(QStringLiteral("语法错误: 表达式不完整"));
        const QChar c = m_s[m_i];
        if (c == QLatin1Char('(')) {
            ++m_i;
            TNodePtr n = Or();
            Expect(QStringLiteral(")"));
            return n;
        }
        if (c == QLatin1Char('\'')) {
            auto n = std::make_shared<TRepNode>();
            n->value = Quoted(c);
            return n;
        }
        if (c.isDigit() || c == QLatin1Char('.'))
            return Number();
        if (IsIdentStart(c))
            return Name();
        Fail(QStringLiteral("语法错误: 无法识别 \"%1\"").arg(c));
    }
    TNodePtr Number() {
        const int start = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.')))
            ++m_i;
        bool ok = false;
        const double v = m_s.mid(start, m_i - start).toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("语法错误: 数字 \"%1\"").arg(m_s.mid(start, m_i - start)));
        auto n = std::make_shared<TRepNode>();
        // Whole values below 2e9 in magnitude become int, so "3.0" is stored as 3 while "2.5"
        // stays a double.
        n->value = (v == std::floor(v) && std::abs(v) < 2e9) ? QVariant(int(v)) : QVariant(v);
        return n;
    }
    // Three forms: name(args) is a call, name.field reads a data set field, anything else is a
    // plain identifier.
    TNodePtr Name() {
        const int start = m_i;
        while (m_i < m_s.size() && IsIdentChar(m_s[m_i]))
            ++m_i;
        const QString name = m_s.mid(start, m_i - start);
        // Take skips spaces, so "SUM (x)" is still a call, whereas the dot below must follow the
        // name directly.
        if (Take(QStringLiteral("("))) {
            std::vector<TNodePtr> args;
            if (!Take(QStringLiteral(")"))) {
                do
                    args.push_back(Or());
                while (Take(QStringLiteral(",")));
                Expect(QStringLiteral(")"));
            }
            // Upper-casing here is what makes CallOp's name checks case-insensitive.
            return Make(TRepNode::Call, name.toUpper(), std::move(args));
        }
        if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('.')) {
            ++m_i;
            QString field;
            // A double-quoted field name may hold characters an identifier cannot, such as spaces;
            // doubled quotes inside it stand for one.
            if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('"')) {
                field = Quoted(QLatin1Char('"'));
            } else {
                const int f = m_i;
                while (m_i < m_s.size() && IsIdentChar(m_s[m_i]))
                    ++m_i;
                field = m_s.mid(f, m_i - f);
            }
            if (field.isEmpty())
                Fail(QStringLiteral("语法错误: %1. 后缺少字段名").arg(name));
            auto n = Make(TRepNode::Field, name);
            n->field = field;
            return n;
        }
        return Make(TRepNode::Ident, name);
    }

    // The whole expression text; m_i is the shared cursor that every helper advances.
    QString m_s;
    int m_i = 0;
};

// ---------------------------------------------------------------- evaluation

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool IsText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

// Null and blank text read as 0, other text must parse after trimming, e.g. " 12 " gives 12 while
// "abc" raises an error.
double Num(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return 0;
    if (IsNumber(v))
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok && !v.toString().trimmed().isEmpty())
        Fail(QStringLiteral("\"%1\" 不是数字").arg(v.toString()));
    return d;
}

// An integral result stays an integer so that it prints without decimals.
QVariant NumberValue(double d) {
    // The 2e9 bound keeps int(d) inside the int range; 3e9 stays a double.
    if (d == std::floor(d) && std::abs(d) < 2e9)
        return int(d);
    return d;
}

// Empty text, "0" and "false" in any case are false; any other text, even "no", is true.
bool Truth(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return false;
    if (IsNumber(v))
        return v.toDouble() != 0;
    const QString s = v.toString();
    return !s.isEmpty() && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 &&
           s != QLatin1String("0");
}

// Two dates compare as date-times; numbers and nulls compare numerically with null as 0; anything
// else compares the case-sensitive text forms, so 10 against '9' compares "10" with "9" and comes
// out smaller.
int CompareValues(const QVariant& a, const QVariant& b) {
    const bool aDate = a.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate;
    const bool bDate = b.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDate;
    if (aDate && bDate) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if ((IsNumber(a) || a.isNull()) && (IsNumber(b) || b.isNull())) {
        const double x = Num(a), y = Num(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(TRepExpression::ToText(a), TRepExpression::ToText(b));
}

// Holds nothing but the context reference, so a fresh evaluator can be made for each evaluation.
class TEvaluator {
  public:
    explicit TEvaluator(TRepEvalContext& c) : m_c(c) {}

    QVariant Eval(const TRepNode& n) {
        switch (n.kind) {
        case TRepNode::Const:
            return n.value;
        case TRepNode::Field:
            return FieldValue(n, false);
        case TRepNode::Ident:
            return Ident(n.name);
        case TRepNode::Unary:
            return UnaryOp(n);
        case TRepNode::Binary:
            return BinaryOp(n);
        case TRepNode::Call:
            return CallOp(n);
        }
        return QVariant();
    }

    // asText picks the data source's own Text form over its raw Value; a row outside the source,
    // e.g. in an empty data set, gives empty text or null rather than an error.
    QVariant FieldValue(const TRepNode& n, bool asText) {
        TRepDataSource* source = m_c.Source(n.name);
        if (!source) {
            // A data set name that the context does not know but equals "u" in any case falls back
            // to variables, and then to the field name itself.
            if (n.name.compare(QLatin1String("u"), Qt::CaseInsensitive) == 0)
                return VariableOrName(n.field);
            Fail(QStringLiteral("没有数据集 %1").arg(n.name));
        }
        const int field = source->FindField(n.field);
        if (field < 0) {
            if (source->Name() == QLatin1String("u"))
                return n.field; // a field of "u" that is no variable reads as its name
            Fail(QStringLiteral("没有找到字段 %1.\"%2\"").arg(n.name, n.field));
        }
        // The current row of each source comes from the context, so the same tree yields a
        // different value per row.
        const int row = m_c.RowOf(source);
        if (row < 0 || row >= source->RowCount())
            return asText ? QVariant(QString()) : QVariant();
        return asText ? QVariant(source->Text(row, field)) : source->Value(row, field);
    }

  private:
    QVariant VariableOrName(const QString& name) {
        QString text;
        // Gives the variable's text when the context knows the name, otherwise the name unchanged.
        return m_c.Variable(name, text) ? text : name;
    }

    QVariant Ident(const QString& name) {
        // The built-in names are matched case-insensitively before variables, so a variable called
        // Date is never reached; variables are looked up with the name's own case.
        const QString upper = name.toUpper();
        if (upper == QLatin1String("PAGE#"))
            return m_c.page;
        if (upper == QLatin1String("TOTALPAGES#"))
            return m_c.totalPages;
        if (upper == QLatin1String("LINE#"))
            return m_c.line;
        if (upper == QLatin1String("DATE"))
            return m_c.now.date();
        if (upper == QLatin1String("TIME"))
            return m_c.now.time();
        if (upper == QLatin1String("NOW"))
            return m_c.now;
        if (upper == QLatin1String("TRUE"))
            return true;
        if (upper == QLatin1String("FALSE"))
            return false;
        QString text;
        if (m_c.Variable(name, text))
            return text;
        Fail(QStringLiteral("未知的变量 %1").arg(name));
    }

    // Minus goes through Num, so -'5' gives -5 and a null operand gives 0.
    QVariant UnaryOp(const TRepNode& n) {
        const QVariant v = Eval(*n.args[0]);
        if (n.name == QLatin1String("not"))
            return !Truth(v);
        return NumberValue(-Num(v));
    }

    QVariant BinaryOp(const TRepNode& n) {
        const QString& op = n.name;
        // and/or evaluate the right side only when the left does not decide, so "0 and 1/0" is
        // false without a division error; all other operators evaluate both sides first.
        if (op == QLatin1String("and"))
            return Truth(Eval(*n.args[0])) && Truth(Eval(*n.args[1]));
        if (op == QLatin1String("or"))
            return Truth(Eval(*n.args[0])) || Truth(Eval(*n.args[1]));
        const QVariant a = Eval(*n.args[0]);
        const QVariant b = Eval(*n.args[1]);
        if (op == QLatin1String("&"))
            return TRepExpression::ToText(a) + TRepExpression::ToText(b);
        if (op == QLatin1String("+")) {
            // Text on either side or a date on the left turns + into concatenation, e.g. 1 + '2'
            // gives "12" while 1 + 2 gives 3.
            if (IsText(a) || IsText(b) || a.typeId() == QMetaType::QDate ||
                a.typeId() == QMetaType::QDateTime)
                return TRepExpression::ToText(a) + TRepExpression::ToText(b);
            return NumberValue(Num(a) + Num(b));
        }
        if (op == QLatin1String("-"))
            return NumberValue(Num(a) - Num(b));
        if (op == QLatin1String("*"))
            return NumberValue(Num(a) * Num(b));
        // E.g. 7/2 gives 3.5, 6/2 gives the int 3, and any divisor that reads as 0, including null
        // or blank text, raises an error.
        if (op == QLatin1String("/")) {
            const double d = Num(b);
            if (d == 0)
                Fail(QStringLiteral("除数为零"));
            return NumberValue(Num(a) / d);
        }
        // The parser builds no other binary names, so only ">=" reaches the last return.
        const int c = CompareValues(a, b);
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        return c >= 0;
    }

    // Both bounds are inclusive.
    void Arity(const TRepNode& n, size_t low, size_t high) {
        if (n.args.size() < low || n.args.size() > high)
            Fail(QStringLiteral("%1 的参数个数不对").arg(n.name));
    }

    QVariant CallOp(const TRepNode& n) {
        const QString& f = n.name;
        if (f == QLatin1String("IIF")) {
            Arity(n, 3, 3);
            // Only the chosen branch is evaluated, so the other may hold an expression that would
            // fail.
            return Truth(Eval(*n.args[0])) ? Eval(*n.args[1]) : Eval(*n.args[2]);
        }
        if (f == QLatin1String("FORMATFLOAT")) {
            Arity(n, 2, 2);
            return RepFormatFloat(Eval(*n.args[0]).toString(), Num(Eval(*n.args[1])));
        }
        if (f == QLatin1String("FORMATDATETIME")) {
            Arity(n, 2, 2);
            // The value is the second argument and the format the first; a null value gives empty
            // text.
            const QVariant v = Eval(*n.args[1]);
            if (v.isNull() || !v.isValid())
                return QString();
            QDateTime dt = v.toDateTime();
            // A bare time is placed on 1899-12-30 so that it forms a valid date-time for the time
            // letters.
            if (v.typeId() == QMetaType::QTime)
                dt = QDateTime(QDate(1899, 12, 30), v.toTime());
            if (!dt.isValid())
                Fail(QStringLiteral("\"%1\" 不是日期").arg(v.toString()));
            return RepFormatDateTime(Eval(*n.args[0]).toString(), dt);
        }
        if (f == QLatin1String("COUNT")) {
            Arity(n, 0, 1);
            // COUNT gets no per-row callable, only an optional band name.
            return m_c.Aggregate(f, n.args.empty() ? QString() : Eval(*n.args[0]).toString(), {});
        }
        if (f == QLatin1String("SUM") || f == QLatin1String("AVG") || f == QLatin1String("MIN") ||
            f == QLatin1String("MAX")) {
            Arity(n, 1, 2);
            const QString band = n.args.size() > 1 ? Eval(*n.args[1]).toString() : QString();
            const TRepNode* arg = n.args[0].get();
            // The callable evaluates the first argument once per row as the context asks; it
            // refers to this evaluator and to the node, so both must outlive its use.
            return m_c.Aggregate(f, band, [this, arg] { return Eval(*arg); });
        }
        if (f == QLatin1String("TRIM")) {
            Arity(n, 1, 1);
            return TRepExpression::ToText(Eval(*n.args[0])).trimmed();
        }
        Fail(QStringLiteral("未知的函数 %1").arg(f));
    }

    TRepEvalContext& m_c;
};

// Searches the whole tree for a TotalPages# identifier in any case.
bool UsesTotal(const TRepNode& n) {
    if (n.kind == TRepNode::Ident &&
        n.name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
        return true;
    for (const auto& a : n.args)
        if (UsesTotal(*a))
            return true;
    return false;
}

} // namespace

// Built once on first call and shared; each entry holds four strings: a name, a call template, a
// description and an example.
const QList<TRepFunction>& RepFunctions() {
    static const QList<TRepFunction> functions{
        {QStringLiteral("FormatFloat"), QStringLiteral("FormatFloat('0.00', )"),
         QStringLiteral("按格式写出数字, 如 '0.00' 保留两位小数, '#,##0' 加千位分隔"),
         QStringLiteral("FormatFloat('#,##0.00', 1234.5)")},
        {QStringLiteral("FormatDateTime"), QStringLiteral("FormatDateTime('yyyy-mm-dd', )"),
         QStringLiteral("按格式写出日期时间: yyyy 年, mm 月, dd 日, hh 时, nn 分, ss 秒"),
         QStringLiteral("FormatDateTime('yyyy年mm月dd日', Date)")},
        {QStringLiteral("IIF"), QStringLiteral("IIF(, '', '')"),
         QStringLiteral("条件成立时取第二个值, 否则取第三个值"),
         QStringLiteral("IIF(Page# = 1, '首页', '续页')")},
        {QStringLiteral("SUM"), QStringLiteral("SUM()"),
         QStringLiteral("数据栏目各行的合计; 第二个参数可指定栏目名"), QStringLiteral("SUM(2)")},
        {QStringLiteral("COUNT"), QStringLiteral("COUNT()"),
         QStringLiteral("数据栏目的行数; 参数可指定栏目名"), QStringLiteral("COUNT()")},
        {QStringLiteral("AVG"), QStringLiteral("AVG()"), QStringLiteral("数据栏目各行的平均值"),
         QStringLiteral("AVG(2)")},
        {QStringLiteral("MIN"), QStringLiteral("MIN()"), QStringLiteral("数据栏目各行的最小值"),
         QStringLiteral("MIN(2)")},
        {QStringLiteral("MAX"), QStringLiteral("MAX()"), QStringLiteral("数据栏目各行的最大值"),
         QStringLiteral("MAX(2)")},
        {QStringLiteral("Trim"), QStringLiteral("Trim()"), QStringLiteral("去掉文字两端的空格"),
         QStringLiteral("Trim('  朔禾  ')")}};
    return functions;
}

// Blank text gives an expression without a root, which evaluates to null or empty text; a parse
// error throws TRepExprError.
TRepExpression TRepExpression::Parse(const QString& text) {
    TRepExpression e;
    if (text.trimmed().isEmpty())
        return e;
    e.m_root = TParser(text).ParseAll();
    return e;
}

QVariant TRepExpression::Evaluate(TRepEvalContext& context) const {
    if (!m_root)
        return QVariant();
    return TEvaluator(context).Eval(*m_root);
}

QString TRepExpression::EvaluateText(TRepEvalContext& context) const {
    if (!m_root)
        return QString();
    // A bare field keeps the data source's own text form instead of passing its value through
    // ToText.
    if (m_root->kind == TRepNode::Field)
        return TEvaluator(context).FieldValue(*m_root, true).toString();
    return ToText(Evaluate(context));
}

bool TRepExpression::UsesTotalPages() const {
    return m_root && UsesTotal(*m_root);
}

// Whole doubles below 1e15 print without decimals, e.g. 3.0 gives "3"; other doubles keep 15
// significant digits; a date-time at midnight prints as a date only.
QString TRepExpression::ToText(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d))
                                                        : QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                    : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        return v.toString();
    }
}

// Splits at top-level brackets, e.g. "第[Page#]页" gives the literal "第", an expression part and the
// literal "页"; a parse error is stored in its part, so construction does not throw for a bad
// expression.
TRepTextTemplate::TRepTextTemplate(const QString& text) {
    int i = 0;
    QString literal;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // The matching bracket, skipping brackets inside quotes.
        int j = i + 1;
        // depth counts nested brackets and quote skips brackets inside text, so in "[IIF(a, ']',
        // 'x')]" the quoted ']' does not close the part.
        int depth = 1;
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                break;
            }
        }
        if (j >= text.size()) { // no closing bracket: the rest is literal text
            literal += text.mid(i);
            break;
        }
        // A literal part has an empty expression and no error, so Evaluate tells the kinds apart
        // by the literal alone.
        if (!literal.isEmpty())
            m_parts.push_back({literal, {}, {}});
        literal.clear();
        TPart part;
        try {
            part.expression = TRepExpression::Parse(text.mid(i + 1, j - i - 1));
        } catch (const TRepExprError& e) {
            part.error = e.reason;
        }
        m_parts.push_back(part);
        // Any bracketed part, even one that failed to parse, makes the template non-constant.
        m_constant = false;
        i = j + 1;
    }
    if (!literal.isEmpty())
        m_parts.push_back({literal, {}, {}});
}

// Errors are caught per part, so one failing expression shows as "#错误:" plus its reason while the
// other parts still print; an empty "[]" prints nothing.
QString TRepTextTemplate::Evaluate(TRepEvalContext& context) const {
    QString out;
    for (const TPart& p : m_parts) {
        if (!p.literal.isEmpty()) {
            out += p.literal;
            continue;
        }
        if (!p.error.isEmpty()) {
            out += QStringLiteral("#错误:") + p.error;
            continue;
        }
        try {
            out += p.expression.EvaluateText(context);
        } catch (const TRepExprError& e) {
            out += QStringLiteral("#错误:") + e.reason;
        }
    }
    return out;
}

bool TRepTextTemplate::UsesTotalPages() const {
    for (const TPart& p : m_parts)
        if (p.expression.UsesTotalPages())
            return true;
    return false;
}

// After the first '.', each '0' is a fixed decimal and each '#' an optional one; a ',' anywhere
// groups the integer digits. E.g. '#,##0.0#' with -1234.5 gives "1234.50", then "1234.5", then
// "1,234.5", then "-1,234.5"; digits before the point are not padded.
QString RepFormatFloat(const QString& format, double value) {
    const int dot = int(format.indexOf(QLatin1Char('.')));
    int fixed = 0, optional = 0;
    if (dot >= 0) {
        for (int i = dot + 1; i < format.size(); ++i) {
            if (format[i] == QLatin1Char('0'))
                ++fixed;
            else if (format[i] == QLatin1Char('#'))
                ++optional;
        }
    }
    QString text = QString::number(std::abs(value), 'f', fixed + optional);
    if (optional > 0) {
        int keep = int(text.size());
        const int point = int(text.indexOf(QLatin1Char('.')));
        // Trailing zeros are dropped only from the optional places, and the point goes too when no
        // decimals remain, e.g. '0.##' with 2 gives "2".
        while (keep > point + 1 + fixed && text[keep - 1] == QLatin1Char('0'))
            --keep;
        if (keep == point + 1)
            --keep;
        text.truncate(keep);
    }
    if (format.contains(QLatin1Char(','))) {
        const int point = text.contains(QLatin1Char('.')) ? int(text.indexOf(QLatin1Char('.')))
                                                          : int(text.size());
        for (int i = point - 3; i > 0; i -= 3)
            text.insert(i, QLatin1Char(','));
    }
    // The sign is added only when the rounded text holds a nonzero digit, so -0.001 with '0.00'
    // gives "0.00" rather than "-0.00".
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + text : text;
}

// Each run of one letter, in any case, becomes the matching Qt field, and any other characters are
// gathered and quoted as literal text, so 'yyyy-mm-dd' becomes yyyy'-'MM'-'dd and a letter such as
// 'a' is kept as text instead of being read as AM/PM.
QString RepFormatDateTime(const QString& format, const QDateTime& value) {
    // Delphi letters: yyyy mm dd hh nn ss; "mm" right after "hh" means minutes.
    QString qt;
    QString literal;
    bool afterHour = false;
    auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            qt += QLatin1Char('\'') + literal + QLatin1Char('\'');
            literal.clear();
        }
    };
    for (int i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        QString part;
        if (c == QLatin1Char('y'))
            part = QString(run, QLatin1Char('y'));
        else if (c == QLatin1Char('m'))
            part = QString(run, afterHour ? QLatin1Char('m') : QLatin1Char('M'));
        else if (c == QLatin1Char('d'))
            part = QString(run, QLatin1Char('d'));
        else if (c == QLatin1Char('h'))
            part = QString(run, QLatin1Char('h'));
        else if (c == QLatin1Char('n'))
            part = QString(run, QLatin1Char('m'));
        else if (c == QLatin1Char('s'))
            part = QString(run, QLatin1Char('s'));
        if (part.isEmpty()) {
            literal += format.mid(i, run);
        } else {
            flushLiteral();
            qt += part;
            if (c != QLatin1Char(':'))
                afterHour = c == QLatin1Char('h');
        }
        i += run;
    }
    flushLiteral();
    return value.toString(qt);
}

/*
 * Tests the report expression language: TRepTextTemplate evaluates each bracketed part of a text
 * against an evaluation context and prints errors inline while the rest of the text still prints.
 * TContext answers with one fixed row of d0, two variables, fixed page and line numbers, and
 * aggregates that reveal which call was made. The last test checks that each function in the
 * designer's catalogue parses and evaluates.
 */
#include "RepTestData.h"

#include "core/reports/RepDataSource.h"
#include "core/reports/RepExpression.h"

#include <QSet>
#include <QTest>

namespace {

// A fixed row of d0, two variables, page 2 of 5, line 7; aggregates answer
// their own name so that the call is visible.
class TContext : public TRepEvalContext {
  public:
    // These fixed values produce the page, total-pages, line, Date and Time results expected
    // below.
    explicit TContext(TRepDataSource* d0) : m_d0(d0) {
        page = 2;
        totalPages = 5;
        line = 7;
        now = QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3));
    }
    // d0 matches in any case, so "[D0.code]" resolves. u must match exactly. Any other name
    // returns null, which the evaluator reports as a missing data set.
    TRepDataSource* Source(const QString& name) const override {
        if (name.compare(QLatin1String("d0"), Qt::CaseInsensitive) == 0)
            return m_d0;
        if (name == QLatin1String("u"))
            return m_u.get();
        return nullptr;
    }
    // The single test row is always current.
    int RowOf(const TRepDataSource*) const override { return 0; }
    // Looks the name up exactly in m_vars and returns false when absent, which gives the
    // unknown-variable error.
    bool Variable(const QString& name, QString& text) const override {
        for (const auto& v : m_vars)
            if (v.first == name) {
                text = v.second;
                return true;
            }
        return false;
    }
    // COUNT answers 3 without a band and 9 with one. Any other aggregate evaluates its argument
    // and triples it, so SUM of Room (3) gives 9.
    QVariant Aggregate(const QString& function, const QString& band,
                       const std::function<QVariant()>& value) override {
        if (function == QLatin1String("COUNT"))
            return band.isEmpty() ? 3 : 9;
        return value().toDouble() * 3;
    }

  private:
    TRepDataSource* m_d0;
    // u_Tel holds one space, so "<[u_Tel]>" prints "< >".
    QList<QPair<QString, QString>> m_vars{{QStringLiteral("u_Company"), QStringLiteral("朔禾地产")},
                                          {QStringLiteral("u_Tel"), QStringLiteral(" ")}};
    // Declared after m_vars, so it is built after the list it points to.
    std::unique_ptr<TRepDataSource> m_u = std::make_unique<TRepVariableSource>(&m_vars);
};

} // namespace

class TestRepExpression : public QObject {
    Q_OBJECT

  private slots:
    void texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Converts the UTF-8 literals, so names, inputs and expected texts can be written inline.
        auto row = [](const char* name, const char* text, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(expected);
        };
        row("field by name", "编号: [d0.\"Code\"]", "编号: F001");
        row("field by label", "[d0.\"编号\"]", "F001");
        row("field name unquoted, any case", "[D0.code]", "F001");
        row("variable", "[u_Company]", "朔禾地产");
        row("variable through u", "[u.\"u_Company\"]", "朔禾地产");
        row("blank variable", "<[u_Tel]>", "< >");
        row("u field that is no variable", "[u.\"Hello\"]", "Hello");
        row("missing field", "[d0.\"Nope\"]", "#错误:没有找到字段 d0.\"Nope\"");
        row("missing data set", "[d9.\"Code\"]", "#错误:没有数据集 d9");
        row("unknown variable", "[Nobody]", "#错误:未知的变量 Nobody");
        // The error replaces only the bracketed part; the text around it still prints.
        row("division by zero", "a[d0.\"Fund\" / 0]b", "a#错误:除数为零b");
        row("division by NULL", "[10 / d0.\"Note\"]", "#错误:除数为零");
        row("NULL text", "<[d0.\"Note\"]>", "<>");
        row("NULL in arithmetic", "[d0.\"Empty\" + 1]", "1");
        row("NULL number shows empty", "<[d0.\"Empty\"]>", "<>");
        // 125.5 × 2 = 251, printed without decimals.
        row("float field", "[d0.\"Fund\" * 2]", "251");
        // (3 + 1) × 2 − 1 = 7, using integer arithmetic on Room.
        row("integer arithmetic", "[(d0.\"Room\" + 1) * 2 - 1]", "7");
        // Dividing the integer 3 by 2 still gives a decimal: 1.5.
        row("decimal result", "[d0.\"Room\" / 2]", "1.5");
        row("concatenation with +", "[d0.\"Code\" + '-' + d0.\"Room\"]", "F001-3");
        row("concatenation with &", "[d0.\"Room\" & d0.\"Room\"]", "33");
        row("quote in literal", "['It''s']", "It's");
        row("bracket inside string", "['[x]']", "[x]");
        row("FormatFloat", "[FormatFloat('0.00', d0.\"Fund\")]", "125.50");
        row("FormatFloat thousands", "[FormatFloat('#,##0.00', 1234567.891)]", "1,234,567.89");
        row("FormatFloat optional digits", "[FormatFloat('0.##', 80)]", "80");
        // -2.25 with one decimal prints as -2.3, rounding away from zero.
        row("FormatFloat negative", "[FormatFloat('0.0', -2.25)]", "-2.3");
        row("FormatDateTime date", "[FormatDateTime('yyyy-mm-dd', d0.\"BillTime\")]", "2024-03-05");
        row("FormatDateTime Chinese", "[FormatDateTime('yyyy年m月d日 hh:nn', d0.\"BillTime\")]",
            "2024年3月5日 14:30");
        row("FormatDateTime NULL", "<[FormatDateTime('yyyy-mm-dd', d0.\"Note\")]>", "<>");
        row("FormatDateTime not a date", "[FormatDateTime('yyyy', 'abc')]",
            "#错误:\"abc\" 不是日期");
        row("date field as text", "[d0.\"BillTime\"]", "2024-03-05 14:30:00");
        row("Date", "[Date]", "2026-12-12");
        row("Time", "[Time]", "09:05:03");
        row("page numbers", "第[Page#]页 共[TotalPages#]页", "第2页 共5页");
        row("line", "[Line#].", "7.");
        row("IIF true", "[IIF(d0.\"Room\" >= 3, '大', '小')]", "大");
        row("IIF false", "[IIF(d0.\"Room\" > 3, '大', '小')]", "小");
        // Only the chosen branch is evaluated, so the division by zero never happens.
        row("IIF does not evaluate the other branch", "[IIF(1 = 1, 'ok', 1 / 0)]", "ok");
        row("comparison of texts", "[IIF(d0.\"Code\" = 'F001' and not (1 > 2), 'y', 'n')]", "y");
        row("SUM", "[SUM(d0.\"Room\")]", "9");
        row("COUNT", "[COUNT()] [COUNT('数据')]", "3 9");
        row("unknown function", "[Foo(1)]", "#错误:未知的函数 FOO");
        row("wrong arity", "[IIF(1, 2)]", "#错误:IIF 的参数个数不对");
        row("syntax error", "[1 +]", "#错误:语法错误: 表达式不完整");
        row("unbalanced parenthesis", "[(1 + 2]", "#错误:语法错误: 缺少 \")\"");
        row("text is not a number", "[d0.\"Code\" * 2]", "#错误:\"F001\" 不是数字");
        // A "[" with no closing "]" is printed as plain text.
        row("unclosed bracket stays literal", "编号:[d0.\"Code\"", "编号:[d0.\"Code\"");
        row("one bad part, the rest prints", "[d0.\"Code\"]/[1/0]/[d0.\"Room\"]",
            "F001/#错误:除数为零/3");
    }
    void texts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // One row in which Note (text) and Empty (float) are NULL, used to check NULL handling in
        // text, arithmetic and division.
        auto data = MakeDataSet({{TFieldKind::WideString, "Code", "编号"},
                                 {TFieldKind::Float, "Fund", "售价"},
                                 {TFieldKind::Integer, "Room", "室"},
                                 {TFieldKind::WideString, "Note", "备注"},
                                 {TFieldKind::DateTime, "BillTime", "委托日期"},
                                 {TFieldKind::Float, "Empty", "空"}},
                                {{QStringLiteral("F001"), 125.5, 3, QVariant(),
                                  QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QVariant()}});
        // Exposes the row under the name d0, which TContext hands out.
        TRepDataSetSource d0(QStringLiteral("d0"), data.get());
        TContext context(&d0);
        QCOMPARE(TRepTextTemplate(text).Evaluate(context), expected);
    }

    void totalPagesIsNoticed() {
        // The total-pages check ignores case and also finds the value inside a function argument.
        QVERIFY(TRepTextTemplate(QStringLiteral("[Page#]/[totalpages#]")).UsesTotalPages());
        QVERIFY(TRepTextTemplate(QStringLiteral("[IIF(1, TotalPages#, 0)]")).UsesTotalPages());
        QVERIFY(!TRepTextTemplate(QStringLiteral("[Page#]")).UsesTotalPages());
        // A text with no brackets counts as constant.
        QVERIFY(TRepTextTemplate(QStringLiteral("plain")).IsConstant());
    }

    // The functions the designer offers are the ones the evaluator knows: each
    // example evaluates, and each inserted call names its function.
    void offeredFunctionsEvaluate() {
        // No data set is given, so every catalogue example must evaluate from literals and context
        // values alone.
        TContext context(nullptr);
        QSet<QString> names;
        for (const TRepFunction& f : RepFunctions()) {
            // The inserted call and the example must both begin with the function name and "(",
            // and every entry needs help text.
            QVERIFY2(f.call.startsWith(f.name + QLatin1Char('(')), qPrintable(f.call));
            QVERIFY2(f.example.startsWith(f.name + QLatin1Char('(')), qPrintable(f.example));
            QVERIFY2(!f.help.isEmpty(), qPrintable(f.name));
            try {
                TRepExpression::Parse(f.example).Evaluate(context);
            } catch (const TRepExprError& e) {
                QFAIL(qPrintable(f.example + QStringLiteral(": ") + e.reason));
            }
            names << f.name.toUpper();
        }
        // The names are collected in upper case, so equal sizes mean no two catalogue entries
        // share a name even ignoring case.
        QCOMPARE(names.size(), RepFunctions().size());
    }
};

QTEST_GUILESS_MAIN(TestRepExpression)
#include "tst_repexpression.moc"

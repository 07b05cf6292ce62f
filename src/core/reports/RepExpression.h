#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TRepDataSource;

// The expression language of report objects.
//
//   d0."Code"  d0."编号"      a field of a data set, by name or by label
//   u."u_Tel"  u_Company      a variable, through the data set "u" or by its name
//   Date  Time  Page#  TotalPages#  Line#
//   'text'  12  3.5  ( )  + - * /  &  = <> < > <= >=  and or not
//   FormatFloat('0.00', x)  FormatDateTime('yyyy-mm-dd', x)  IIF(c, a, b)
//   SUM(x [, 'band'])  COUNT(['band'])  AVG  MIN  MAX
//
// "+" adds numbers and joins texts (a text on either side joins); "&" always
// joins. A NULL value counts as 0 and as empty text. A text object holds literal
// text with expressions in square brackets: "编号: [d0."Code"]".

// Raised while parsing or evaluating; the reason is shown in the object as
// "#错误:<reason>".
struct TRepExprError {
    QString reason;
};

// What an expression reads while it is evaluated.
class TRepEvalContext {
  public:
    virtual ~TRepEvalContext() = default;
    // A data set by name; nullptr when there is none.
    virtual TRepDataSource* Source(const QString& name) const = 0;
    // The row of a data set the expression reads: the row being printed by a band,
    // otherwise the data set's current row.
    virtual int RowOf(const TRepDataSource* source) const = 0;
    // A variable; false when there is none of that name.
    virtual bool Variable(const QString& name, QString& text) const = 0;
    // SUM/COUNT/AVG/MIN/MAX over the rows in scope (of the named band, or of the
    // data band the printed band belongs to). `value` evaluates the argument for
    // the row currently set; COUNT passes no function.
    virtual QVariant Aggregate(const QString& function, const QString& band,
                               const std::function<QVariant()>& value) = 0;

    int page = 1;
    int totalPages = 1;
    int line = 1;
    QDateTime now = QDateTime::currentDateTime();
};

struct TRepNode;

class TRepExpression {
  public:
    TRepExpression() = default;
    // Raises TRepExprError for a syntax error.
    static TRepExpression Parse(const QString& text);

    bool IsNull() const { return !m_root; }
    // Raises TRepExprError for a missing field, a division by zero, a bad call.
    QVariant Evaluate(TRepEvalContext& context) const;
    // As Evaluate, as text; a lone field gives its display text.
    QString EvaluateText(TRepEvalContext& context) const;
    bool UsesTotalPages() const;

    // The text of a value: numbers without trailing zeros, dates as
    // "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss", NULL as empty text.
    static QString ToText(const QVariant& value);

  private:
    std::shared_ptr<const TRepNode> m_root;
};

// A text object's text: literal parts and bracketed expressions, parsed once.
class TRepTextTemplate {
  public:
    explicit TRepTextTemplate(const QString& text = QString());
    // Never raises: an expression that fails shows "#错误:<reason>" in its place.
    QString Evaluate(TRepEvalContext& context) const;
    bool UsesTotalPages() const;
    bool IsConstant() const { return m_constant; }

  private:
    struct TPart {
        QString literal;
        TRepExpression expression;
        QString error; // a part that did not parse
    };
    std::vector<TPart> m_parts;
    bool m_constant = true;
};

// A function of the expression language as the designer offers it.
struct TRepFunction {
    QString name;    // as written, e.g. FormatFloat
    QString call;    // what the designer inserts, e.g. FormatFloat('0.00', )
    QString help;    // what it does, for the operator
    QString example; // a complete call that evaluates without data
};
// The functions the evaluator knows, in the order the designer lists them.
const QList<TRepFunction>& RepFunctions();

// Delphi-style formats as report designers write them.
QString RepFormatFloat(const QString& format, double value);
QString RepFormatDateTime(const QString& format, const QDateTime& value);

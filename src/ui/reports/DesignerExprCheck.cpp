/*
 * Validates what an object prints by running the report engine's parser and turning its
 * TRepExprError into the reason text. A bar code or picture is parsed whole. A text is scanned for
 * bracketed segments, each parsed in order, and the first failing segment gives the result.
 */
#include "ui/reports/DesignerExprCheck.h"

#include "core/reports/RepExpression.h"

namespace {

QString ParseError(const QString& expression) {
    try {
        TRepExpression::Parse(expression);
    } catch (const TRepExprError& e) {
        return e.reason;
    }
    return QString();
}

// The end of the bracket opened at `open`, skipping brackets inside quotes; -1
// when it is not closed.
int ClosingBracket(const QString& text, int open) {
    // Depth counts nested brackets, and a quote hides brackets until the same quote character
    // returns, so in [F('a]')] the quoted ] does not close the bracket.
    int depth = 1;
    QChar quote;
    for (int j = open + 1; j < text.size(); ++j) {
        const QChar c = text[j];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']') && --depth == 0) {
            return j;
        }
    }
    return -1;
}

} // namespace

QString DesignerExprCheck(TRepObjectKind kind, const QString& text) {
    if (kind == TRepObjectKind::Barcode || kind == TRepObjectKind::Picture)
        return text.trimmed().isEmpty() ? QString() : ParseError(text);
    if (kind != TRepObjectKind::Text)
        return QString();
    for (int i = text.indexOf(QLatin1Char('[')); i >= 0;) {
        const int close = ClosingBracket(text, i);
        if (close < 0)
            return QString(); // the rest prints as it is
        const QString reason = ParseError(text.mid(i + 1, close - i - 1));
        if (!reason.isEmpty())
            return reason;
        // The search resumes after the closing bracket, so any brackets nested inside were already
        // parsed with their outer expression.
        i = text.indexOf(QLatin1Char('['), close + 1);
    }
    return QString();
}

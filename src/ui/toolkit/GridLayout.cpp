/*
 * Turns grid columns into layout text and back. Format writes one "name=TrueWidth" line per
 * column. Apply splits a stored text into name/value lines and gives each matching column its
 * visibility and width. It then moves the listed columns to the front in the order of their lines.
 * Load and Store hand the text to and from the layout store by number.
 */
#include "ui/toolkit/GridLayout.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/settings/GridLayoutStore.h"

#include <QRegularExpression>

namespace {

// A line without '=' is kept but unnamed, so it matches no column.
struct TLayoutLine {
    QString name;
    QString value;
    bool named = false;
};

// Lines as a string list reads them: CR LF, CR or LF end a line, and a break at
// the very end does not start another line.
QList<TLayoutLine> SplitLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // Text that ends in a break leaves an empty last piece: "a\r\nb\r\n" splits into "a", "b" and
    // "", and the last one is dropped. Empty lines in the middle stay and become unnamed lines.
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<TLayoutLine> result;
    for (const QString& line : lines) {
        // The split is at the first '=', so the value may itself contain '='.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            result << TLayoutLine{QString(), QString(), false};
        else
            result << TLayoutLine{line.left(eq), line.mid(eq + 1), true};
    }
    return result;
}

bool SameName(const TLayoutLine& line, const QString& fieldName) {
    return line.named && line.name.compare(fieldName, Qt::CaseInsensitive) == 0;
}

int ColumnIndexOf(const QList<TGridColumn>& columns, const TLayoutLine& line) {
    for (int i = 0; i < columns.size(); ++i) {
        if (SameName(line, columns[i].FieldName))
            return i;
    }
    return -1;
}

} // namespace

QString TGridLayout::Format(const QList<TGridColumn>& columns) {
    QString text;
    for (const TGridColumn& c : columns) {
        // A visible column Code of width 80 becomes "Code=True80\r\n".
        text += c.FieldName + u'=' +
                (c.Visible ? QStringLiteral("True") : QStringLiteral("False")) +
                QString::number(c.Width) + QStringLiteral("\r\n");
    }
    return text;
}

bool TGridLayout::ApplyLine(const QString& value, TGridColumn& column) {
    // Visibility needs the exact-case word True anywhere in the value. Both words are then removed
    // in any case, and what is left must be a non-negative integer. For example, "True80" is
    // visible at 80, while "False" alone leaves "", which fails to convert.
    column.Visible = value.contains(QLatin1String("True"));
    QString width = value;
    width.remove(QLatin1String("True"), Qt::CaseInsensitive);
    width.remove(QLatin1String("False"), Qt::CaseInsensitive);
    bool ok = false;
    const int pixels = width.trimmed().toInt(&ok);
    if (!ok || pixels < 0)
        return false;
    // A stored width below the column's minimum is raised: 5 with MinWidth 20 becomes 20.
    column.Width = qMax(pixels, column.MinWidth);
    return true;
}

void TGridLayout::Apply(const QString& text, QList<TGridColumn>& columns) {
    if (text.isEmpty())
        return;
    const QList<TLayoutLine> lines = SplitLines(text);
    // Each column takes only its first matching line. A line that fails leaves Apply at once, so
    // the reordering below is skipped as well.
    for (TGridColumn& column : columns) {
        for (const TLayoutLine& line : lines) {
            if (!SameName(line, column.FieldName))
                continue;
            if (!ApplyLine(line.value, column))
                return;
            break;
        }
    }
    // Listed columns move to the front in the order of their lines; the others
    // follow in their previous order.
    int position = 0;
    // Trace with columns A,B,C and lines "C=…","A=…": C moves from 2 to 0, giving C,A,B. A is
    // already at 1. A repeated C would be found at 0, which is below the position of 2, so it is
    // skipped, as is any unnamed line (-1).
    for (const TLayoutLine& line : lines) {
        const int from = ColumnIndexOf(columns, line);
        if (from < position)
            continue; // not a column, or a repeated line
        columns.move(from, position++);
    }
}

QString TGridLayout::Load(int number) {
    return TGridLayoutStore::Load(number);
}

bool TGridLayout::Store(int number, const QString& text) {
    return TGridLayoutStore::Store(number, text);
}

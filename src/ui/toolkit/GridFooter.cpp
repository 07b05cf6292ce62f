/*
 * Draws a footer strip under the grid: a separating line along its top, then one right-aligned
 * text under each visible column. The texts are computed lazily and cached. Text fills the cache
 * with one string per model column on its first call after Invalidate. A column gets its formatted
 * sum when its SumFooter flag is set and it has a field; every other column gets an empty string.
 * Invalidate also schedules a repaint, so the next paintEvent rebuilds the cache.
 */
#include "ui/toolkit/GridFooter.h"

#include "core/data/Field.h"
#include "ui/toolkit/zyGridBase.h"

#include <QHeaderView>
#include <QPainter>

namespace {

// The number of decimals is the count of characters after the first dot of the display format. For
// example, "0.00" has its dot at 1 and a size of 4, giving 2 decimals, so 3.14159 prints as
// "3.14". A format without a dot gives 0 decimals. Any other field prints with up to 15
// significant digits.
QString SumText(const TField* field, double sum) {
    if (field->Kind() == TFieldKind::Float && !field->DisplayFormat().isEmpty()) {
        const qsizetype dot = field->DisplayFormat().indexOf(u'.');
        const int decimals = dot < 0 ? 0 : int(field->DisplayFormat().size() - dot - 1);
        return QString::number(sum, 'f', decimals);
    }
    return QString::number(sum, 'g', 15);
}

} // namespace

TGridFooter::TGridFooter(TzyGridBase* grid) : QWidget(grid), m_grid(grid) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

QSize TGridFooter::sizeHint() const {
    return QSize(100, fontMetrics().height() + 6);
}

void TGridFooter::Invalidate() {
    m_valid = false;
    update();
}

QString TGridFooter::Text(int column) {
    if (!m_valid) {
        m_texts.clear();
        const TDataSetModel* model = m_grid->Model();
        for (int c = 0; c < model->columnCount(); ++c) {
            const TField* field = model->FieldOf(c);
            const bool sums = model->Column(c).SumFooter && field;
            m_texts << (sums ? SumText(field, model->ColumnSum(c)) : QString());
        }
        m_valid = true;
    }
    // A column outside the cache, such as -1, yields an empty string.
    return m_texts.value(column);
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::WindowText));
    // The viewport's geometry and the footer's geometry are both in grid coordinates. This offset
    // turns viewport x positions, which already account for horizontal scrolling, into footer x
    // positions.
    const int left = m_grid->viewport()->geometry().left() - geometry().left();
    const TDataSetModel* model = m_grid->Model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        const QString text = Text(c);
        if (text.isEmpty())
            continue;
        const int x = left + m_grid->columnViewportPosition(c);
        // The text is inset 3 px on each side of the column and starts below the 1 px top line.
        const QRect cell(x + 3, 1, m_grid->columnWidth(c) - 6, height() - 1);
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

/*
 * Paints a millimetre ruler beside the designer's view. It maps paper millimetres through the
 * view's current transform at each paint, so scroll and zoom changes need only a repaint.
 * PaintPaper shades the whole strip, then the paper, then the area inside the margins. PaintMarks
 * then draws ticks and numbers over it, spaced by the current pixels per millimetre.
 */
#include "ui/reports/DesignerRuler.h"

#include "ui/reports/DesignerUnits.h"

#include <QGraphicsView>
#include <QPainter>

#include <cmath>

using namespace DesignerUnits;

TDesignerRuler::TDesignerRuler(Qt::Orientation orientation, QGraphicsView* view)
    : QWidget(view), m_orientation(orientation), m_view(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDesignerRuler::SetPaper(double lengthMm, double marginStartMm, double marginEndMm) {
    m_length = lengthMm;
    m_marginStart = marginStartMm;
    m_marginEnd = marginEndMm;
    update();
}

double TDesignerRuler::PixelOf(double mm) const {
    // The ruler lies flush with the viewport, so the viewport's coordinate along
    // the ruler is the ruler's own.
    const QPointF at = m_view->viewportTransform().map(QPointF(Px(mm), Px(mm)));
    // Both coordinates are mapped alike, so one transform call serves either orientation.
    return m_orientation == Qt::Horizontal ? at.x() : at.y();
}

double TDesignerRuler::PixelsPerMm() const {
    // The mapped span of 100 mm is divided by 100. At zoom 100% that is about 377.95 px / 100 ≈
    // 3.78 px per mm. abs keeps the value positive whichever end maps higher.
    return std::abs(PixelOf(100) - PixelOf(0)) / 100;
}

void TDesignerRuler::PaintPaper(QPainter& painter) const {
    const auto span = [this](double from, double to) {
        const double a = PixelOf(from), b = PixelOf(to);
        return m_orientation == Qt::Horizontal ? QRectF(a, 0, b - a, kThickness)
                                               : QRectF(0, a, kThickness, b - a);
    };
    painter.fillRect(rect(), QColor(200, 200, 200));
    painter.fillRect(span(0, m_length), QColor(232, 236, 244));
    // Painted last, so the white area inside the margins covers the pale paper, which covers the
    // grey strip.
    painter.fillRect(span(m_marginStart, m_length - m_marginEnd), Qt::white);
}

void TDesignerRuler::PaintMarks(QPainter& painter) const {
    const double perMm = PixelsPerMm();
    if (perMm <= 0)
        return;
    // A mark at least every 3 pixels; numbers at least 30 pixels apart.
    const int step = perMm >= 3 ? 1 : perMm * 5 >= 3 ? 5 : 10;
    const int numbers = perMm * 10 >= 30 ? 10 : perMm * 50 >= 30 ? 50 : 100;
    const int extent = m_orientation == Qt::Horizontal ? width() : height();
    // The millimetres at the ruler's first and last pixel, found by inverting PixelOf's linear
    // mapping.
    double first = (0 - PixelOf(0)) / perMm, last = (extent - PixelOf(0)) / perMm;
    // Starts at a multiple of step at or below the first visible millimetre, so ticks stay on the
    // same millimetres while scrolling.
    const int from = int(std::floor(first / step)) * step;
    const int to = int(std::ceil(last));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(QColor(70, 70, 70));
    for (int mm = from; mm <= to; mm += step) {
        const double at = PixelOf(mm);
        // Ticks are 11, 7.7 or 4.4 px long on the 22 px strip.
        const double length = kThickness * (mm % 10 == 0 ? 0.5 : mm % 5 == 0 ? 0.35 : 0.2);
        if (m_orientation == Qt::Horizontal)
            painter.drawLine(QPointF(at, kThickness - length), QPointF(at, kThickness));
        else
            painter.drawLine(QPointF(kThickness - length, at), QPointF(kThickness, at));
        if (mm % numbers != 0)
            continue;
        const QString text = QString::number(mm);
        if (m_orientation == Qt::Horizontal) {
            painter.drawText(QRectF(at + 2, 0, 40, kThickness * 0.5), Qt::AlignLeft | Qt::AlignTop,
                             text);
        } else {
            // Numbers of the left ruler read from below, as on a paper ruler.
            painter.save();
            painter.translate(0, at - 2);
            painter.rotate(-90);
            painter.drawText(QRectF(0, 0, 40, kThickness * 0.5), Qt::AlignLeft | Qt::AlignTop,
                             text);
            painter.restore();
        }
    }
    painter.setPen(QColor(140, 140, 140));
    if (m_orientation == Qt::Horizontal)
        painter.drawLine(0, kThickness - 1, width(), kThickness - 1);
    else
        painter.drawLine(kThickness - 1, 0, kThickness - 1, height());
}

void TDesignerRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPaper(painter);
    PaintMarks(painter);
}

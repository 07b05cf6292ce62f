/*
 * A graphics view that frames the scene with a top and a left ruler and reports mouse, key and
 * field-drop events to callbacks set by its owner. The viewport is inset by the ruler thickness,
 * and each resize places the rulers in that inset. Every viewport repaint also repaints the
 * rulers, so they follow scrolling and zoom. Only drags carrying the field format are accepted,
 * and a drop hands the owner its scene position, expression and label.
 */
#include "ui/reports/DesignerView.h"

#include "ui/reports/DesignerRuler.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

const QString TDesignerView::kFieldMime = QStringLiteral("application/x-orbel-report-field");

TDesignerView::TDesignerView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent) {
    setDragMode(RubberBandDrag);
    setAcceptDrops(true);
    setBackgroundBrush(QColor(160, 160, 160));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setFocusPolicy(Qt::StrongFocus);
    m_top = new TDesignerRuler(Qt::Horizontal, this);
    m_left = new TDesignerRuler(Qt::Vertical, this);
    m_top->setObjectName(QStringLiteral("rulerTop"));
    m_left->setObjectName(QStringLiteral("rulerLeft"));
    // Leaves a strip of ruler thickness at the top and left, into which PlaceRulers fits the
    // rulers.
    setViewportMargins(TDesignerRuler::kThickness, TDesignerRuler::kThickness, 0, 0);
}

void TDesignerView::SetPaper(const QSizeF& paperMm, double left, double top, double right,
                             double bottom) {
    m_top->SetPaper(paperMm.width(), left, right);
    m_left->SetPaper(paperMm.height(), top, bottom);
}

void TDesignerView::PlaceRulers() {
    const QRect port = viewport()->geometry();
    const int t = TDesignerRuler::kThickness;
    // Each ruler sits just outside the viewport edge and spans its full length, so ruler pixel 0
    // lines up with viewport pixel 0.
    m_top->setGeometry(port.x(), port.y() - t, port.width(), t);
    m_left->setGeometry(port.x() - t, port.y(), t, port.height());
}

bool TDesignerView::viewportEvent(QEvent* event) {
    // The viewport repaints after every scroll and zoom; the rulers follow it.
    if (event->type() == QEvent::Paint) {
        m_top->update();
        m_left->update();
    }
    return QGraphicsView::viewportEvent(event);
}

void TDesignerView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    PlaceRulers();
}

void TDesignerView::mousePressEvent(QMouseEvent* event) {
    // Reported before the base handling, which starts item drags or the rubber band.
    if (pressed)
        pressed(mapToScene(event->position().toPoint()));
    QGraphicsView::mousePressEvent(event);
}

void TDesignerView::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    // Reported after the base handling, so item moves from the drag are finished when the owner
    // reads them.
    if (released)
        released();
}

void TDesignerView::keyPressEvent(QKeyEvent* event) {
    // A handler returning true consumes the key; otherwise the default view handling runs.
    if (keyPressed && keyPressed(event))
        return;
    QGraphicsView::keyPressEvent(event);
}

void TDesignerView::dragEnterEvent(QDragEnterEvent* event) {
    event->setAccepted(event->mimeData()->hasFormat(kFieldMime));
}

void TDesignerView::dragMoveEvent(QDragMoveEvent* event) {
    event->setAccepted(event->mimeData()->hasFormat(kFieldMime));
}

void TDesignerView::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(kFieldMime)) {
        event->ignore();
        return;
    }
    // The data holds the expression and the label, one per line.
    const QStringList parts =
        QString::fromUtf8(event->mimeData()->data(kFieldMime)).split(QLatin1Char('\n'));
    if (fieldDropped)
        fieldDropped(mapToScene(event->position().toPoint()), parts.value(0), parts.value(1));
    event->acceptProposedAction();
}

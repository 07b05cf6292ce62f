#include "ui/reports/DesignerView.h"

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
}

void TDesignerView::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    if (released)
        released();
}

void TDesignerView::keyPressEvent(QKeyEvent* event) {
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

/*
 * Draws one report object through the report painter and lets the user drag or resize it inside
 * its band. The position lives in the item's pos, with y shifted down by the band's title bar. The
 * size lives in m_sizeMm in millimetres. RectMm turns both back into the object's millimetre
 * rectangle, which the designer reads when the mouse is released. Drags snap in itemChange, and a
 * press on the bottom-right handle of a selected item resizes m_sizeMm until release.
 */
#include "ui/reports/DesignerObjectItem.h"

#include "core/reports/RepPainter.h"
#include "ui/reports/DesignerUnits.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using namespace DesignerUnits;

TDesignerObjectItem::TDesignerObjectItem(const TRepObject& object, int band, int index,
                                         double gridMm, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_object(object), m_band(band), m_index(index), m_grid(gridMm),
      m_sizeMm(object.rect.size()) {
    // y is shifted by kTitleMm, so object y 0 sits just below the band's title bar. The z value
    // follows the index, so later objects draw on top.
    setPos(Px(object.rect.x()), Px(kTitleMm + object.rect.y()));
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges | ItemIsFocusable);
    setAcceptHoverEvents(true);
    setZValue(index);
}

QRectF TDesignerObjectItem::RectMm() const {
    // The inverse of the constructor's placement, with each value rounded.
    return QRectF(Round(Mm(pos().x())), Round(Mm(pos().y()) - kTitleMm), Round(m_sizeMm.width()),
                  Round(m_sizeMm.height()));
}

QRectF TDesignerObjectItem::boundingRect() const {
    // Lines may have no width or height; keep a margin for the selection frame.
    return QRectF(0, 0, Px(m_sizeMm.width()), Px(m_sizeMm.height())).adjusted(-3, -3, 3, 3);
}

void TDesignerObjectItem::PaintObject(QPainter& painter) const {
    // The object is drawn at the origin with its current size, as the only item of a one-page
    // document. A rectangle object always gets a full frame.
    TRepObject shown = m_object;
    shown.rect = QRectF(QPointF(0, 0), m_sizeMm);
    TRepItem item;
    item.object = &shown;
    item.rect = shown.rect;
    item.frame = shown.kind == TRepObjectKind::Rect ? int(FrameAll) : shown.frame;
    item.text = shown.text;
    if (shown.kind == TRepObjectKind::Picture)
        item.image = QImage::fromData(shown.picture);
    TRepDocument document;
    document.pages << TRepPage{{item}};
    // The painter draws millimetres by the device's resolution; the scene has 96 dpi.
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96;
    painter.save();
    // For example, a 192 dpi device gives a scale of 0.5, matching the scene's 96 dpi.
    painter.scale(96 / dpi, 96 / dpi);
    TRepPainter::Paint(painter, document, 0);
    painter.restore();
    // When the picture bytes are missing or don't decode, a dashed placeholder shows the kind and
    // any text.
    if (shown.kind == TRepObjectKind::Picture && item.image.isNull()) {
        const QRectF r(0, 0, Px(m_sizeMm.width()), Px(m_sizeMm.height()));
        painter.setPen(QPen(Qt::gray, 0, Qt::DashLine));
        painter.drawRect(r);
        painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                         shown.text.isEmpty() ? QStringLiteral("图片")
                                              : QStringLiteral("图片\n%1").arg(shown.text));
    }
}

void TDesignerObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    PaintObject(*painter);
    const QRectF r(0, 0, Px(m_sizeMm.width()), Px(m_sizeMm.height()));
    if (m_object.kind == TRepObjectKind::Text && !m_object.frame) {
        // A faint outline shows where a frameless text ends.
        painter->setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
        painter->drawRect(r);
    }
    if (isSelected()) {
        painter->setPen(QPen(QColor(30, 100, 220), 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        // The filled square at the bottom right marks the resize handle that OnHandle tests for.
        const double h = Px(kHandleMm);
        painter->fillRect(QRectF(r.right() - h, r.bottom() - h, h, h), QColor(30, 100, 220));
    }
}

double TDesignerObjectItem::Snap(double mm) const {
    // For example, with a 2.5 mm grid, 7.4 mm becomes qRound(2.96) × 2.5 = 7.5; a zero grid leaves
    // values unchanged.
    return m_grid > 0 ? qRound(mm / m_grid) * m_grid : mm;
}

QVariant TDesignerObjectItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Only a drag with the mouse snaps; positions typed or read keep their value.
    if (change == ItemPositionChange && m_grid > 0 && !m_resizing && scene() &&
        scene()->mouseGrabberItem()) {
        const QPointF p = value.toPointF();
        // y snaps relative to the area below the title bar, so objects line up with the band's own
        // grid.
        return QPointF(Px(Snap(Mm(p.x()))), Px(kTitleMm + Snap(Mm(p.y()) - kTitleMm)));
    }
    return QGraphicsItem::itemChange(change, value);
}

bool TDesignerObjectItem::OnHandle(const QPointF& pos) const {
    // Gives 2 pixels of slack beyond the drawn handle, measured from the bottom-right corner.
    const double h = Px(kHandleMm) + 2;
    return isSelected() && pos.x() >= Px(m_sizeMm.width()) - h &&
           pos.y() >= Px(m_sizeMm.height()) - h;
}

void TDesignerObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    setCursor(OnHandle(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

void TDesignerObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // A press on the handle is accepted here and not passed on, so the base class neither moves
    // nor reselects the item.
    m_resizing = event->button() == Qt::LeftButton && OnHandle(event->pos());
    if (m_resizing) {
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void TDesignerObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // Must come before m_sizeMm changes, because the bounding rectangle depends on it.
    prepareGeometryChange();
    // The cursor position in item coordinates becomes the new size, snapped and kept at 0 or
    // above.
    m_sizeMm = QSizeF(std::max(0.0, Snap(Mm(event->pos().x()))),
                      std::max(0.0, Snap(Mm(event->pos().y()))));
    update();
}

void TDesignerObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    m_resizing = false;
    QGraphicsItem::mouseReleaseEvent(event);
}

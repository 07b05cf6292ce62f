/*
 * Draws one band of the report page as a graphics item. Sizes are kept in millimetres and turned
 * into pixels with Px, and back with Mm. The item is a title bar stacked on the band's body, and
 * its bounding rectangle follows m_heightMm. A drag on the bottom edge runs through the mouse
 * handlers in order: a press on the handle sets m_resizing, each move recomputes the height
 * snapped to the grid, and the release ends the drag.
 */
#include "ui/reports/DesignerBandItem.h"

#include "ui/reports/DesignerUnits.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

using namespace DesignerUnits;

TDesignerBandItem::TDesignerBandItem(const TRepBand& band, int index, double widthMm, double gridMm)
    : m_index(index), m_widthMm(widthMm), m_heightMm(band.height), m_grid(gridMm) {
    // For a master data band on d0 named Orders, the title reads "主数据: d0 (Orders)".
    m_title = KindName(band.kind);
    if (!band.dataSet.isEmpty())
        m_title += QStringLiteral(": %1").arg(band.dataSet);
    if (!band.name.isEmpty())
        m_title += QStringLiteral(" (%1)").arg(band.name);
    // Without hover events, hoverMoveEvent never runs and the resize cursor never shows.
    setAcceptHoverEvents(true);
    // A negative z value keeps the band below sibling items at its level in the scene.
    setZValue(-1);
}

QString TDesignerBandItem::KindName(TRepBandKind kind) {
    switch (kind) {
    case TRepBandKind::ReportTitle:
        return QStringLiteral("报表标题");
    case TRepBandKind::PageHeader:
        return QStringLiteral("页眉");
    case TRepBandKind::GroupHeader:
        return QStringLiteral("分组头");
    case TRepBandKind::MasterData:
        return QStringLiteral("主数据");
    case TRepBandKind::DetailData:
        return QStringLiteral("明细数据");
    case TRepBandKind::GroupFooter:
        return QStringLiteral("分组尾");
    case TRepBandKind::PageFooter:
        return QStringLiteral("页脚");
    case TRepBandKind::Summary:
        return QStringLiteral("报表合计");
    }
    return QString();
}

void TDesignerBandItem::SetCurrent(bool current) {
    if (current == m_current)
        return;
    m_current = current;
    update();
}

QRectF TDesignerBandItem::boundingRect() const {
    // The two extra pixels keep the dashed bottom edge, which is drawn on the body's lower
    // boundary, inside the area that is repainted.
    return QRectF(0, 0, Px(m_widthMm), Px(kTitleMm + m_heightMm) + 2);
}

void TDesignerBandItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF title(0, 0, Px(m_widthMm), Px(kTitleMm));
    const QRectF body(0, Px(kTitleMm), Px(m_widthMm), Px(m_heightMm));
    painter->fillRect(title, m_current ? QColor(160, 190, 230) : QColor(214, 226, 242));
    painter->setPen(QColor(60, 80, 110));
    QFont font = painter->font();
    // The title text is sized at 60 percent of the bar's pixel height.
    font.setPixelSize(int(Px(kTitleMm) * 0.6));
    painter->setFont(font);
    painter->drawText(title.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_title);
    if (m_grid > 0) {
        // A zero-width pen is cosmetic, so it is one pixel wide at any zoom.
        painter->setPen(QPen(QColor(235, 235, 235), 0));
        // Lines start one step in and stop short of the edges: a width of 10 mm with a 4 mm grid
        // gives lines at 4 and 8.
        for (double x = m_grid; x < m_widthMm; x += m_grid)
            painter->drawLine(QPointF(Px(x), body.top()), QPointF(Px(x), body.bottom()));
        for (double y = m_grid; y < m_heightMm; y += m_grid)
            painter->drawLine(QPointF(0, body.top() + Px(y)),
                              QPointF(body.right(), body.top() + Px(y)));
    }
    painter->setPen(QPen(QColor(120, 140, 170), 0, Qt::DashLine));
    painter->drawLine(body.bottomLeft(), body.bottomRight());
}

bool TDesignerBandItem::OnHandle(const QPointF& pos) const {
    // True within 3 pixels of the bottom edge, measured in item coordinates.
    return std::abs(pos.y() - Px(kTitleMm + m_heightMm)) <= 3;
}

void TDesignerBandItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    setCursor(OnHandle(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void TDesignerBandItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Only the left button pressed on the handle starts a resize.
    m_resizing = event->button() == Qt::LeftButton && OnHandle(event->pos());
    // Elsewhere the press falls through to the view, which starts a rubber band.
    event->setAccepted(m_resizing);
}

void TDesignerBandItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!m_resizing)
        return;
    // The height is measured from the bottom of the title bar and never drops under 1 mm. With a 5
    // mm grid, 7.4 mm snaps to 5, and 2 mm rounds to 0 but is raised to 5, so one grid step is the
    // least height.
    double mm = std::max(1.0, Mm(event->pos().y()) - kTitleMm);
    if (m_grid > 0)
        mm = std::max(m_grid, qRound(mm / m_grid) * m_grid);
    // Qt needs this call before boundingRect changes, or stale areas stay on screen.
    prepareGeometryChange();
    m_heightMm = Round(mm);
    update();
}

void TDesignerBandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
    m_resizing = false;
}

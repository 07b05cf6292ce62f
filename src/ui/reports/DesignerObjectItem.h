#pragma once

#include "core/reports/RepTemplate.h"

#include <QGraphicsItem>

// One template object on the designer's page: drawn as it prints (texts show
// their expressions), moved by dragging it and resized by dragging its bottom
// right corner. The item only shows where it was put; the window reads the
// geometry back into the template when the mouse is released.
class TDesignerObjectItem : public QGraphicsItem {
  public:
    TDesignerObjectItem(const TRepObject& object, int band, int index, double gridMm,
                        QGraphicsItem* parent);

    int Band() const { return m_band; }
    int Index() const { return m_index; }
    // The geometry as now shown, in mm relative to the band.
    QRectF RectMm() const;
    void SetGridMm(double gridMm) { m_grid = gridMm; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

  private:
    bool OnHandle(const QPointF& pos) const;
    double Snap(double mm) const;
    void PaintObject(QPainter& painter) const;

    TRepObject m_object;
    int m_band, m_index;
    double m_grid; // 0: no snap
    QSizeF m_sizeMm;
    bool m_resizing = false;
};

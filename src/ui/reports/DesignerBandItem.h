#pragma once

#include "core/reports/RepTemplate.h"

#include <QGraphicsItem>

// A band on the designer's page: a title bar naming its kind and data set, the
// band's area with the grid, and its bottom edge as the handle that sets its
// height. Objects of the band are its children.
class TDesignerBandItem : public QGraphicsItem {
  public:
    TDesignerBandItem(const TRepBand& band, int index, double widthMm, double gridMm);

    int Index() const { return m_index; }
    double HeightMm() const { return m_heightMm; }
    // The current band's title bar is drawn darker.
    void SetCurrent(bool current);
    // The Chinese name of a band kind, as the title bars and menus show it.
    static QString KindName(TRepBandKind kind);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

  private:
    bool OnHandle(const QPointF& pos) const;

    QString m_title;
    int m_index;
    double m_widthMm, m_heightMm, m_grid;
    bool m_resizing = false;
    bool m_current = false;
};

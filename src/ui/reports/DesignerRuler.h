#pragma once

#include <QWidget>

class QGraphicsView;

// A ruler in millimetres along the top or left edge of the designer's view,
// measured from the paper's top-left corner: a mark every millimetre (fewer when
// zoomed out), longer marks every 5 and 10 with the number at every 10. It
// reads the view's zoom and scroll each time it paints, so it follows both; the
// paper is white on it, the margins pale.
class TDesignerRuler : public QWidget {
  public:
    TDesignerRuler(Qt::Orientation orientation, QGraphicsView* view);

    // The paper's length along the ruler and its two margins, in mm.
    void SetPaper(double lengthMm, double marginStartMm, double marginEndMm);
    // Where the paper's `mm` falls on the ruler, in the ruler's pixels.
    double PixelOf(double mm) const;

    static constexpr int kThickness = 22;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Pixels of the ruler per millimetre of the paper at the view's zoom.
    double PixelsPerMm() const;
    void PaintPaper(class QPainter& painter) const;
    void PaintMarks(class QPainter& painter) const;

    Qt::Orientation m_orientation;
    QGraphicsView* m_view;
    double m_length = 210, m_marginStart = 15, m_marginEnd = 15;
};

#pragma once

#include <QGraphicsView>

#include <functional>

// The designer's page view: rubber-band selection, arrow keys, fields dropped
// from the data tree; what happens is left to the window through its hooks.
class TDesignerView : public QGraphicsView {
  public:
    explicit TDesignerView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // Called on every mouse press with its scene position, before the view
    // handles it.
    std::function<void(const QPointF&)> pressed;
    // Called after every mouse release, to read moved or resized items back.
    std::function<void()> released;
    // Arrow keys: the step in grid units (Shift) or fine steps, and whether Ctrl
    // resizes instead of moving. True when handled.
    std::function<bool(QKeyEvent*)> keyPressed;
    // A field dropped at a scene position: its expression and its label.
    std::function<void(const QPointF&, const QString&, const QString&)> fieldDropped;

    // The MIME type the data tree drags fields with.
    static const QString kFieldMime;

    // The paper the rulers measure: its size and margins in mm.
    void SetPaper(const QSizeF& paperMm, double left, double top, double right, double bottom);
    class TDesignerRuler* TopRuler() const {
        return m_top;
    }
    class TDesignerRuler* LeftRuler() const {
        return m_left;
    }

  protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void PlaceRulers();

    class TDesignerRuler* m_top;
    class TDesignerRuler* m_left;
};

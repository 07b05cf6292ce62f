#pragma once

#include <QGraphicsView>

#include <functional>

// The designer's page view: rubber-band selection, arrow keys, fields dropped
// from the data tree; what happens is left to the window through its hooks.
class TDesignerView : public QGraphicsView {
  public:
    explicit TDesignerView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // Called after every mouse release, to read moved or resized items back.
    std::function<void()> released;
    // Arrow keys: the step in grid units (Shift) or fine steps, and whether Ctrl
    // resizes instead of moving. True when handled.
    std::function<bool(QKeyEvent*)> keyPressed;
    // A field dropped at a scene position: its expression and its label.
    std::function<void(const QPointF&, const QString&, const QString&)> fieldDropped;

    // The MIME type the data tree drags fields with.
    static const QString kFieldMime;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

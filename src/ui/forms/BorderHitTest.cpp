/*
 * Maps a point in a borderless window to the corner or edge zone it falls on, and turns that zone
 * into the Qt edges a system resize starts from.
 */
#include "ui/forms/BorderHitTest.h"

namespace {
constexpr int kCorner = 10;
constexpr int kEdge = 5;
} // namespace

TBorderHit BorderHitTest(const QSize& window, const QPoint& pos) {
    const int x = pos.x(), y = pos.y();
    // Distances are counted from the last pixel: width 469 and x 468 give fromRight 0.
    const int fromRight = window.width() - 1 - x, fromBottom = window.height() - 1 - y;
    // Corners are tested first, so (3, 3) is TopLeft and not Left or Top.
    if (x < kCorner && y < kCorner)
        return TBorderHit::TopLeft;
    if (fromRight < kCorner && y < kCorner)
        return TBorderHit::TopRight;
    if (x < kCorner && fromBottom < kCorner)
        return TBorderHit::BottomLeft;
    if (fromRight < kCorner && fromBottom < kCorner)
        return TBorderHit::BottomRight;
    // Left is tested before Right: in a window 8 wide, x 4 gives fromRight 3 and still yields
    // Left.
    if (x < kEdge)
        return TBorderHit::Left;
    if (fromRight < kEdge)
        return TBorderHit::Right;
    if (y < kEdge)
        return TBorderHit::Top;
    if (fromBottom < kEdge)
        return TBorderHit::Bottom;
    return TBorderHit::Client;
}

Qt::Edges BorderHitEdges(TBorderHit hit) {
    switch (hit) {
    case TBorderHit::Left:
        return Qt::LeftEdge;
    case TBorderHit::Top:
        return Qt::TopEdge;
    case TBorderHit::Right:
        return Qt::RightEdge;
    case TBorderHit::Bottom:
        return Qt::BottomEdge;
    case TBorderHit::TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case TBorderHit::TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case TBorderHit::BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case TBorderHit::BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case TBorderHit::Client:
        break;
    }
    // Client gives no edges, which mousePressEvent takes as no resize.
    return {};
}

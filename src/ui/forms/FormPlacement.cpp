/*
 * Window placement as plain geometry: PlaceAtPointer centres a window on the pointer within
 * margins, and KeepInside clamps a top-left corner to an area.
 */
#include "ui/forms/FormPlacement.h"

#include <algorithm>

QPoint KeepInside(const QPoint& topLeft, const QSize& window, const QRect& available) {
    const int x =
        std::max(available.left(),
                 std::min(topLeft.x(), available.left() + available.width() - window.width()));
    const int y =
        std::max(available.top(),
                 std::min(topLeft.y(), available.top() + available.height() - window.height()));
    return QPoint(x, y);
}

QPoint PlaceAtPointer(const QSize& window, const QPoint& pointer, const QRect& screen) {
    const QPoint p = pointer - screen.topLeft();
    int left = p.x() - window.width() / 2;
    // A left beyond the screen's left edge goes to 20, not 0.
    if (left < 0)
        left = 20;
    if (left > screen.width() - window.width() - 20)
        left = screen.width() - window.width() - 20;
    int top = p.y() - window.height() / 2;
    if (top < 0)
        top = 20;
    // Screen height 768, window 400, pointer y 700: top is 500, and 900 > 718, so top becomes 318.
    if (top + window.height() > screen.height() - 50)
        top = screen.height() - window.height() - 50;
    return screen.topLeft() + QPoint(left, top);
}

/*
 * Makes Return or Enter act like Tab, or like back-tab with Shift. Other keys, and a control that
 * is its own window, return false so the caller handles them; otherwise the focus chain is walked
 * to the next widget that qualifies.
 */
#include "ui/toolkit/EnterMovesFocus.h"

#include <QKeyEvent>
#include <QWidget>

bool EnterMovesFocus(QWidget* control, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget* window = control->window();
    if (!window || window == control)
        return false;
    const bool forward = !event->modifiers().testFlag(Qt::ShiftModifier);
    QWidget* target = forward ? control->nextInFocusChain() : control->previousInFocusChain();
    // Skips widgets in other windows, hidden or disabled ones, those without tab focus and those
    // with a focus proxy; the walk stops on coming back round to control.
    while (target && target != control &&
           !(target->window() == window && target->isVisible() && target->isEnabled() &&
             (target->focusPolicy() & Qt::TabFocus) && !target->focusProxy()))
        target = forward ? target->nextInFocusChain() : target->previousInFocusChain();
    if (target && target != control)
        target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The key is consumed even when no other widget qualifies and focus stays put.
    event->accept();
    return true;
}

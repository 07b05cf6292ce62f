/*
 * Reads and sets a control's background through its palette: reading takes the Base role, and
 * setting writes both Base and Button.
 */
#include "ui/toolkit/FocusColor.h"

#include <QPalette>
#include <QWidget>

QColor BackgroundOf(const QWidget* control) {
    return control->palette().color(QPalette::Base);
}

void SetBackground(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    control->setPalette(palette);
}

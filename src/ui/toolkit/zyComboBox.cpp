#include "ui/toolkit/zyComboBox.h"

#include "ui/toolkit/EnterMovesFocus.h"
#include "ui/toolkit/FocusColor.h"

#include <QKeyEvent>
#include <QLineEdit>

TzyComboBox::TzyComboBox(QWidget* parent) : QComboBox(parent) {
    // Enter never adds the typed text to the list; it moves the focus instead.
    setInsertPolicy(QComboBox::NoInsert);
}

void TzyComboBox::TurnOffCompletion() {
    if (lineEdit() && lineEdit()->completer())
        setCompleter(nullptr);
}

bool TzyComboBox::event(QEvent* event) {
    // A box made editable gets a line edit with a completer; take the completer away
    // when the box is first shown (and again on focus, in case it became editable later).
    if (event->type() == QEvent::Polish)
        TurnOffCompletion();
    return QComboBox::event(event);
}

void TzyComboBox::keyPressEvent(QKeyEvent* event) {
    if (EnterMovesFocus(this, event))
        return;
    if (event->key() == Qt::Key_Delete && !isEditable()) {
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TzyComboBox::focusInEvent(QFocusEvent* event) {
    TurnOffCompletion();
    QComboBox::focusInEvent(event);
    SetBackground(this, kColorOnEnter);
}

void TzyComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    SetBackground(this, Qt::white);
}

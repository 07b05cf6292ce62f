#pragma once

#include <QWidget>

// A page of the options window. Pages work on copies of what they show; Save
// puts the copies where the program reads them and raises an error when it
// cannot (the window then stays open).
class TOptionsPage : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    virtual void Save() {}
};

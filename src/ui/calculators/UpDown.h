#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of small arrows beside a box that step the whole number in it within a
// range. What is typed into the box stays as typed; the arrows start from the
// number in the box, or from the lowest value when the box holds none.
class TUpDown : public QWidget {
    Q_OBJECT
  public:
    TUpDown(QLineEdit* buddy, int min, int max, QWidget* parent = nullptr);

    void Step(int delta);
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

  private:
    QLineEdit* m_buddy;
    int m_min;
    int m_max;
    QToolButton* m_up;
    QToolButton* m_down;
};

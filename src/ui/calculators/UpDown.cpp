/*
 * Stacks two small arrow buttons without margins beside a line edit. Each auto-repeats while held
 * and never takes focus, so typing stays in the box; clicks call Step with +1 or -1.
 */
#include "ui/calculators/UpDown.h"

#include "ui/forms/GuardedCommand.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TUpDown::TUpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_min(min), m_max(max), m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    ConnectGuarded(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    ConnectGuarded(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::Step(int delta) {
    bool ok = false;
    const double typed = m_buddy->text().trimmed().toDouble(&ok);
    // Unreadable, non-finite or huge text starts from m_min - delta, so the step lands on m_min:
    // with min 1, down gives 2 - 1 = 1. "12.6" with up rounds to 13, then gives 14, clamped to the
    // range.
    int value = ok && std::isfinite(typed) && std::fabs(typed) < 1e6 ? int(std::lround(typed))
                                                                     : m_min - delta;
    value = std::clamp(value + delta, m_min, m_max);
    m_buddy->setText(QString::number(value));
}

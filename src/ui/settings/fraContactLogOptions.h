#pragma once

#include "ui/settings/OptionsPage.h"

class QSpinBox;

// "联系方式记录": how many contacts of houses and clients an operator may see in
// a day before the statistics window marks the day.
class TfraContactLogOptions : public TOptionsPage {
    Q_OBJECT
  public:
    explicit TfraContactLogOptions(QWidget* parent = nullptr);

    QSpinBox* LimitBox() const { return m_limit; }
    void Save() override;

  private:
    QSpinBox* m_limit;
};

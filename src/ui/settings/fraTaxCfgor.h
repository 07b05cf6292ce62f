#pragma once

#include "ui/settings/OptionsPage.h"

class QPushButton;
class TTaxSet;
class TzyDBGrid;

// "税费设定": the taxes and fees of the tax calculator. Every change is written
// at once, so Cancel of the window does not undo it.
class TfraTaxCfgor : public TOptionsPage {
    Q_OBJECT
  public:
    TfraTaxCfgor(TTaxSet& taxes, QWidget* parent = nullptr);

    QPushButton* AddButton() const { return m_add; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* DeleteButton() const { return m_delete; }
    TzyDBGrid* Grid() const { return m_grid; }

  private:
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    TzyDBGrid* m_grid;
};

#pragma once

#include "ui/forms/aFrm.h"
#include "ui/toolkit/zyGridHooks.h"

class QPushButton;
class QTreeWidget;

// The column dialog: the grid's columns in their order (caption | "√" when
// shown); a click on a row toggles its mark. OK hands the marks back as the
// columns' visible flags, in the same order.
class TxVisibleFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TxVisibleFrm(QWidget* parent = nullptr);

    void LoadColumns(const QList<TColumnItem>& items);
    // The items as loaded, each visible exactly when its row is marked.
    QList<TColumnItem> Columns() const;
    void ToggleRow(int row);

    QTreeWidget* Table() const { return m_table; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

  private:
    QTreeWidget* m_table;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QList<TColumnItem> m_items;
};

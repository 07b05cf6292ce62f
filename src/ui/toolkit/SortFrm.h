#pragma once

#include "ui/forms/aFrm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDataSet;

// The sort dialog: one row per sortable field (label | "升序", "降序" or empty),
// in priority order. A double-click cycles a row's direction; dragging a row or
// "上移(&U)"/"下移(&D)" changes the priority. Reads and produces the sort text
// "Code ASC,Room DESC" and its readable form "编号 升序,户型 降序".
class TSortFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TSortFrm(QWidget* parent = nullptr);

    // Offers the data fields that are not notes or pictures, hidden ones too
    // when `all`, in field order.
    void LoadFields(const TDataSet* dataSet, bool all);
    // Reads a sort text: each sorted field moves up to its priority. A part that
    // names no offered field or no direction ASC/DESC is left out.
    void SetSortString(const QString& text);
    QString SortString() const;
    QString SortLabels() const;

    QTreeWidget* Table() const { return m_table; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Cycles the direction of a row: none, ascending, descending, none.
    void CycleDirection(int row);
    // Moves the selected row one place up (-1) or down (+1).
    void MoveSelected(int step);

  private:
    void SetDirection(QTreeWidgetItem* item, const QString& direction);
    QString Produce(bool labels) const;
    void UpdateButtons();

    QTreeWidget* m_table;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QLabel* m_hint;
};

#pragma once

#include "ui/forms/aFrm.h"
#include "ui/toolkit/zyGridHooks.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The batch update dialog: a field ("项目") and the value to write into it
// ("值为"). OK is accepted only with a field chosen.
class TBatchUpdateFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TBatchUpdateFrm(QWidget* parent = nullptr);

    void SetItems(const QList<TBatchItem>& items);
    QList<TBatchItem> Items() const { return m_items; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Value() const;
    void SetValue(const QString& value);

    QComboBox* ItemBox() const { return m_item; }
    QLineEdit* ValueEdit() const { return m_value; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

  private:
    QList<TBatchItem> m_items;
    QComboBox* m_item;
    QLineEdit* m_value;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

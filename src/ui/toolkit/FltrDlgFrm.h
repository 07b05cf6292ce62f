#pragma once

#include "ui/forms/aFrm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TDataSet;

// The filter dialog, two steps in one window: choose a text field, then type a
// keyword. OK keeps the rows whose field contains the keyword as typed (quotes,
// % and the like are plain characters); an empty keyword shows every row.
class TFltrDlgFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TFltrDlgFrm(QWidget* parent = nullptr);

    // Lists the data set's visible text fields and shows the dialog modally; on OK
    // the data set is filtered. True on OK.
    bool ShowFilter(TDataSet* dataSet);
    // Lists the fields without showing the dialog.
    void LoadFields(TDataSet* dataSet);

    // The filter text that finds `keyword` inside the field literally.
    static QString FilterText(const QString& fieldName, const QString& keyword);

    QListWidget* FieldList() const { return m_fields; }
    QLineEdit* KeywordEdit() const { return m_keyword; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* OkButton() const { return m_ok; }
    QStackedWidget* Steps() const { return m_steps; }
    void GoNext();
    void Apply();

  private:
    TDataSet* m_ds = nullptr;
    QStackedWidget* m_steps;
    QListWidget* m_fields;
    QLineEdit* m_keyword;
    QPushButton* m_next;
    QPushButton* m_ok;
};

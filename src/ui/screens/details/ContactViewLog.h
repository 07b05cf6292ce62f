#pragma once

#include <QObject>

class QWidget;
class TCoverPanel;
class TDataSet;

// Logs the showings ("查看") of a contact page: when the page comes into sight
// and when the record changes while it is in sight, each record once until the
// page leaves sight again. Nothing is logged while the cover hides the contact,
// nor for a record whose contact is empty.
class TContactViewLog : public QObject {
    Q_OBJECT
  public:
    // `page` shows the current row of `data` under `cover`.
    TContactViewLog(QWidget* page, TDataSet* data, TCoverPanel* cover);

    // The record shown may have changed; an error writing the log is shown.
    void Update();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_page;
    TDataSet* m_data;
    TCoverPanel* m_cover;
    int m_logged = -1; // the Id logged since the page came into sight
};

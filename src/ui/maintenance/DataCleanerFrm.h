#pragma once

#include "ui/forms/ADlgFrm.h"

#include <functional>

class QRadioButton;

// "数据清理": deletes all house data or all client data in one transaction. OK
// asks for the range and a confirmation; a failure leaves every table as it was
// and keeps the dialog open.
class TDataCleanerFrm : public TADlgFrm {
    Q_OBJECT
  public:
    explicit TDataCleanerFrm(QWidget* parent = nullptr);

    QRadioButton* HousesChoice() const { return m_houses; }
    QRadioButton* ClientsChoice() const { return m_clients; }
    // Reload the house list and the client list; run before the commit.
    std::function<void()> ReloadHouses;
    std::function<void()> ReloadClients;

  protected:
    bool CloseQuery() override;

  private:
    QRadioButton* m_houses;
    QRadioButton* m_clients;
};

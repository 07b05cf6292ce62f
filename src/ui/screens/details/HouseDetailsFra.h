#pragma once

#include "ui/screens/details/FraBase.h"
#include "ui/screens/details/RowFollower.h"

class THouseMgr;
class QLineEdit;
class TRecordInfoBar;

// 房产信息: the current house of the house manager, read-only. The door and
// property certificate numbers show as every list shows them: the value where
// the operator may see it, "*****" otherwise. The registering operator and the
// broker open their contact cards when clicked.
class THouseDetailsFra : public TFraBase {
    Q_OBJECT
  public:
    THouseDetailsFra(THouseMgr& houses, QWidget* parent = nullptr);

    QLineEdit* DoorNoBox() const { return m_doorNo; }
    QLineEdit* PropNoBox() const { return m_propNo; }
    TRecordInfoBar* InfoBar() const { return m_info; }

  private:
    void BuildForm();

    THouseMgr& m_houses;
    QLineEdit* m_doorNo = nullptr;
    QLineEdit* m_propNo = nullptr;
    TRecordInfoBar* m_info;
    // The page shown takes the manager's row-change slot, so that no grid shown
    // before it goes on reloading; the boxes follow the rows by themselves.
    TRowFollower m_follower;
};

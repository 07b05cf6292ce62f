#pragma once

#include "ui/screens/details/FraBase.h"
#include "ui/screens/details/RowFollower.h"

class TClientMgr;
class TContactViewLog;
class TCoverPanel;

// 客户信息: the current client's personal and contact details, read-only,
// covered by a refusal when the operator may not see them. Each showing of
// visible details is logged (see TContactViewLog).
class TClientContactFra : public TFraBase {
    Q_OBJECT
  public:
    TClientContactFra(TClientMgr& clients, QWidget* parent = nullptr);

    TCoverPanel* Cover() const { return m_cover; }

  private:
    TCoverPanel* m_cover;
    TContactViewLog* m_views;
    TRowFollower m_follower;
};

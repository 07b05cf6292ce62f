#pragma once

#include "ui/screens/details/FraBase.h"
#include "ui/screens/details/RowFollower.h"

class THouseMgr;
class TContactViewLog;
class TCoverPanel;

// 业主信息: the owner's contact for the current house, read-only, covered by a
// refusal when the operator may not see it. The confidential address shows as
// in every list: the value where the operator may see it, "*****" otherwise.
// Each showing of a visible contact is logged (see TContactViewLog).
class THouseContactFra : public TFraBase {
    Q_OBJECT
  public:
    THouseContactFra(THouseMgr& houses, QWidget* parent = nullptr);

    TCoverPanel* Cover() const { return m_cover; }

  private:
    TCoverPanel* m_cover;
    TContactViewLog* m_views;
    TRowFollower m_follower;
};

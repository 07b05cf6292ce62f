#pragma once

#include "core/records/ContactLog.h"
#include "ui/screens/details/RowFollower.h"

#include <QWidget>

#include <memory>

class TContactLogSet;
class TCoverPanel;
class TDetailGrid;

// 联系方式查看记录 under the house and client lists: who saw, printed, exported
// or copied the contact of the current record, and when, newest first. Only sa
// and operators with right 31 may read it; others see the refusal, and nothing
// is read for them.
class TContactLogFra : public QWidget {
    Q_OBJECT
  public:
    // Follows the current record of a house or client manager.
    template <class TMgr>
    TContactLogFra(TMgr& mgr, TContactOwner owner, QWidget* parent = nullptr)
        : TContactLogFra(owner, parent) {
        m_follower = std::make_unique<TRowFollower>(mgr, [this, &mgr] { Reload(mgr.CurrentId()); });
        Reload(mgr.CurrentId());
    }
    ~TContactLogFra() override;

    TDetailGrid* Grid() const { return m_grid; }
    TCoverPanel* Cover() const { return m_cover; }
    TContactLogSet* LogSet() const { return m_set.get(); }

    // Whether the logged-in operator may read the log.
    static bool Allowed();

  private:
    TContactLogFra(TContactOwner owner, QWidget* parent);
    // Reads the entries of the record, or none where the operator may not.
    void Reload(int recordId);

    TContactOwner m_owner;
    std::unique_ptr<TContactLogSet> m_set;
    TDetailGrid* m_grid;
    TCoverPanel* m_cover;
    std::unique_ptr<TRowFollower> m_follower;
};

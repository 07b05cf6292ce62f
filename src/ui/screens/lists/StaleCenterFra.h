#pragma once

#include "ui/screens/details/fravListor.h"
#include "ui/screens/lists/OpenByIdEvent.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TClientMgr;
class THouseMgr;
class TStaleSet;

// "待跟进": the houses and clients waiting too long for a follow-up, as the
// logged-in operator may see them, with the commands to follow one up, open it
// in its list, change it and hand it to a broker. The commands run through a
// house and a client manager of the frame's own, loaded with the row they act
// on, so the main lists keep their rows; afterwards the list is read again.
class TStaleCenterFra : public TfravListor {
    Q_OBJECT
  public:
    explicit TStaleCenterFra(QWidget* parent = nullptr);
    ~TStaleCenterFra() override;

    TStaleSet* Stale() const { return m_stale.get(); }
    THouseMgr* HouseMgr() const { return m_houses.get(); }
    TClientMgr* ClientMgr() const { return m_clients.get(); }
    QLabel* RuleLabel() const { return m_rule; }

    void SetOpenHouseEvent(TOpenByIdEvent event) { m_openHouse = std::move(event); }
    void SetOpenClientEvent(TOpenByIdEvent event) { m_openClient = std::move(event); }
    // Runs after a command may have changed a house or a client.
    void SetChangedEvent(std::function<void()> event) { m_changed = std::move(event); }

    // Reads the list again with the stored numbers of days, staying on the
    // same place in it as far as it goes.
    void Reload();

    // The commands on the current row.
    void AddVisitClick();
    void OpenClick();
    void EditClick();
    void AssignBrokerClick();

    void FindRecords() override { Reload(); }
    void ExportRecords() override;
    void EditRecord() override { EditClick(); }

  private:
    void CreateCommands();
    QWidget* CreateRuleBar();
    void ShowRule();
    // Runs `command` on the manager of the current row's kind, loaded afresh
    // with that row; then reads the list again.
    template <class TCommand> void RunOnCurrent(const TCommand& command);

    std::unique_ptr<TStaleSet> m_stale;
    std::unique_ptr<THouseMgr> m_houses;
    std::unique_ptr<TClientMgr> m_clients;
    TOpenByIdEvent m_openHouse;
    TOpenByIdEvent m_openClient;
    std::function<void()> m_changed;
    QLabel* m_rule;
    QPushButton* m_refresh;
};

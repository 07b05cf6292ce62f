#include "ui/screens/lists/StaleCenterFra.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/operations/StaleSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The list's grid stores its column layout under this number; the house and
// client lists use 0 and 2.
constexpr int kLayoutNumber = 4;

// Loads the row `id` into `mgr` as it is stored now and runs `command` on it;
// a row gone meanwhile is left alone.
template <class TMgr, class TCommand> void RunOnRow(TMgr& mgr, int id, const TCommand& command) {
    mgr.Close();
    mgr.OpenById(id);
    if (mgr.HasCurrent())
        command(mgr);
}

} // namespace

TStaleCenterFra::TStaleCenterFra(QWidget* parent)
    : TfravListor(parent), m_stale(std::make_unique<TStaleSet>()),
      m_houses(std::make_unique<THouseMgr>()), m_clients(std::make_unique<TClientMgr>()),
      m_rule(new QLabel), m_refresh(new QPushButton(QStringLiteral("刷新"))) {
    setObjectName(QStringLiteral("StaleCenterFra"));
    DBGrid1()->SetDataSet(m_stale->DataSet());
    DBGrid1()->SetTag(kLayoutNumber);
    DBGrid1()->LoadLayout(kLayoutNumber);
    CreateCommands();
    // Following a row up is what the list is for: a double click does it.
    ConnectGuarded(DBGrid1(), &QAbstractItemView::doubleClicked, this, [this] { AddVisitClick(); });
    ConnectGuarded(m_refresh, &QPushButton::clicked, this, [this] { Reload(); });
    Build(CreateRuleBar(), {});
    // The list has no detail pages.
    BtmPanel1()->hide();
}

// The managers go after the grid that shows the list.
TStaleCenterFra::~TStaleCenterFra() {
    DBGrid1()->SetDataSet(nullptr);
}

QWidget* TStaleCenterFra::CreateRuleBar() {
    auto* bar = new QWidget;
    m_rule->setObjectName(QStringLiteral("lblRule1"));
    m_rule->setWordWrap(true);
    m_refresh->setObjectName(QStringLiteral("btnRefresh1"));
    m_refresh->setFixedSize(75, 25);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_rule, 1);
    row->addWidget(m_refresh);
    return bar;
}

void TStaleCenterFra::CreateCommands() {
    AddCommand(QStringLiteral("添加跟进记录"), [this] { AddVisitClick(); });
    AddCommand(QStringLiteral("打开"), [this] { OpenClick(); });
    AddCommand(QStringLiteral("修改"), [this] { EditClick(); });
    AddCommand(QStringLiteral("指定经纪人"), [this] { AssignBrokerClick(); });
    AddSeparator();
    AddCommand(QStringLiteral("刷新"), [this] { Reload(); });
    AddSeparator();
    AddGridCommands();
}

void TStaleCenterFra::Reload() {
    TDataSet* data = m_stale->DataSet();
    const int row = data->Active() ? data->CurrentRow() : 0;
    const int count = m_stale->LoadForOperator();
    if (count > 0)
        data->SetCurrentRow(std::clamp(row, 0, count - 1));
    ShowRule();
}

// The numbers of days in force and how many rows wait.
void TStaleCenterFra::ShowRule() {
    const TStaleDays days = TStaleDays::Stored();
    m_rule->setText(QStringLiteral("超过以下天数未跟进: 出售 %1 天, 出租 %2 天, 求购 %3 天, "
                                   "求租 %4 天 (从未跟进的从登记日期算起)。共 %5 条。")
                        .arg(days.Sale)
                        .arg(days.Rent)
                        .arg(days.Buy)
                        .arg(days.Borrow)
                        .arg(m_stale->DataSet()->RecordCount()));
}

template <class TCommand> void TStaleCenterFra::RunOnCurrent(const TCommand& command) {
    if (!m_stale->HasCurrent())
        return;
    const int id = m_stale->IdFld()->AsInteger();
    if (m_stale->CurrentIsHouse())
        RunOnRow(*m_houses, id, command);
    else
        RunOnRow(*m_clients, id, command);
    Reload();
    if (m_changed)
        m_changed();
}

void TStaleCenterFra::AddVisitClick() {
    RunOnCurrent([](auto& mgr) { mgr.VisitAddClick(); });
}

void TStaleCenterFra::EditClick() {
    RunOnCurrent([](auto& mgr) { mgr.EditClick(); });
}

void TStaleCenterFra::AssignBrokerClick() {
    RunOnCurrent([](auto& mgr) { mgr.AssignBrokerClick(); });
}

void TStaleCenterFra::OpenClick() {
    if (!m_stale->HasCurrent())
        return;
    const TOpenByIdEvent& open = m_stale->CurrentIsHouse() ? m_openHouse : m_openClient;
    if (open)
        open(m_stale->IdFld()->AsInteger());
}

void TStaleCenterFra::ExportRecords() {
    QString fields;
    if (ExportDialog)
        ExportDialog(this, m_stale->DataSet(), fields);
}

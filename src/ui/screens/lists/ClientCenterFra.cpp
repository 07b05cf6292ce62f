/*
 * Builds the client list screen and keeps it tied to one client manager. The constructor fills the
 * search panel's district, place and source lists from the program options and arranges for those
 * lists and the operator lists to be refilled when a box is entered. It then points the grid at
 * the manager's data set and wires double-click editing, the deal-type list and the find and reset
 * buttons. Last, it builds the frame from the search panel and the detail pages. Every search goes
 * through FindClients, either with all the panel's criteria or with the deal type alone. The
 * toolbar commands call the manager's click handlers, while the overridden record hooks open the
 * add dialog or the edit and drop pickers.
 */
#include "ui/screens/lists/ClientCenterFra.h"

#include "core/data/Options.h"
#include "core/operations/ClientMgr.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/ClientChangeGrid.h"
#include "ui/screens/details/ClientContactFra.h"
#include "ui/screens/details/ClientDetailsFra.h"
#include "ui/screens/details/ClientVisitGrid.h"
#include "ui/screens/details/ContactLogFra.h"
#include "ui/screens/details/HouseMathGrid.h"
#include "ui/screens/details/MatchPage.h"
#include "ui/screens/lists/ClientSearchPanel.h"
#include "ui/screens/pickers/ClientAddDlgFrm.h"
#include "ui/screens/pickers/ClientDropPickerFrm.h"
#include "ui/screens/pickers/ClientEditPickerFrm.h"
#include "ui/screens/pickers/PickLists.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QComboBox>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>

TClientCenterFra::TClientCenterFra(TClientMgr& clients, QWidget* parent)
    : TfravListor(parent), m_clients(clients), m_search(new TClientSearchPanel) {
    setObjectName(QStringLiteral("ClientCenterFra"));
    // The registrar and broker boxes are never filled here; they get the operator list from
    // PickLists::OperatorIds each time they are entered.
    ReloadOnFocus(m_search->Billman(), &PickLists::OperatorIds);
    ReloadOnFocus(m_search->Broker(), &PickLists::OperatorIds);
    CreateCommands();
    TOptions& options = ProgramOptions();
    m_search->Place()->addItems(TOptions::Items(options.Place()));
    m_search->District()->addItems(TOptions::Items(options.District()));
    m_search->ComeFrom()->addItems(TOptions::Items(options.ComeFrom()));
    // With no item chosen, each of the three boxes starts blank rather than on its first option,
    // so the first full search is not narrowed by place, district or source.
    for (QComboBox* combo : {m_search->Place(), m_search->District(), m_search->ComeFrom()})
        combo->setCurrentIndex(-1);
    // Lists changed in the options window show the next time a box is entered.
    ReloadOnFocus(m_search->Place(), [] { return TOptions::Items(ProgramOptions().Place()); });
    ReloadOnFocus(m_search->District(),
                  [] { return TOptions::Items(ProgramOptions().District()); });
    ReloadOnFocus(m_search->ComeFrom(),
                  [] { return TOptions::Items(ProgramOptions().ComeFrom()); });
    DBGrid1()->SetDataSet(m_clients.DataSet());
    DBGrid1()->SetTag(2);
    DBGrid1()->LoadLayout(2);
    // Double-clicking a row runs the same handler as the 修改 command.
    ConnectGuarded(DBGrid1(), &QAbstractItemView::doubleClicked, this,
                   [this] { m_clients.EditClick(); });
    ConnectGuarded(m_search, &TSearchPanel::DealTypeChosen, this,
                   &TClientCenterFra::SearchDealType);
    // A box holding no number stops the search with its own message.
    ConnectGuarded(m_search->FindButton(), &QPushButton::clicked, this, [this] { Search(); });
    // "重置" empties the boxes and lists what the emptied boxes find.
    ConnectGuarded(m_search->ResetButton(), &QPushButton::clicked, this, [this] {
        // Reset runs before Search so the search reads the emptied boxes rather than the old
        // criteria.
        m_search->Reset();
        RunGuarded([this] { Search(); });
    });
    Build(m_search, DetailNodes());
    m_search->DealTypeList()->setCurrentRow(1); // 求购; read when first shown
    // The first detail page, 需求信息, is the one shown at start.
    SelectDetailNode(0);
}

// The buyers are read the first time the list is shown rather than at start:
// a large agency's client list takes a while, and the program opens on the
// house list. A list opened meanwhile (a client opened from the house list)
// is kept.
void TClientCenterFra::showEvent(QShowEvent* event) {
    TfravListor::showEvent(event);
    // DealType() is read here, so it gives the row chosen in the constructor unless the user
    // picked another one before the first show.
    if (!m_clients.DataSet()->Active())
        SearchDealType(m_search->DealType());
}

namespace {

// Makes a detail node whose factory builds a TPage from the manager and the page's parent when the
// node is first needed. The manager is captured by reference, so it must outlive every page the
// frame creates.
template <class TPage> TDetailNode Page(const QString& caption, TClientMgr& clients) {
    return {caption, [&clients](QWidget* parent) { return new TPage(clients, parent); }};
}

} // namespace

// Pages appear in the order listed. The matching page is written out in full because its grid
// needs a callback that opens a house in the house list.
QList<TDetailNode> TClientCenterFra::DetailNodes() {
    TClientMgr& c = m_clients;
    return {Page<TClientDetailsFra>(QStringLiteral("需求信息"), c),
            Page<TClientContactFra>(QStringLiteral("客户信息"), c),
            Page<TClientVisitGrid>(QStringLiteral("跟进记录"), c),
            {QStringLiteral("匹配房源"),
             [this](QWidget* parent) {
                 // The grid is created without a parent and handed to TMatchPage, which is the
                 // widget that receives the frame's parent.
                 return new TMatchPage(new THouseMathGrid(
                                           m_clients,
                                           [this](int id) {
                                               // m_openHouse is looked up when a house is opened,
                                               // not when the page is made, so SetOpenHouseEvent
                                               // may be called after the page exists. With no event
                                               // set, the request is dropped.
                                               if (m_openHouse)
                                                   m_openHouse(id);
                                           },
                                           nullptr),
                                       parent);
             }},
            Page<TClientChangeGrid>(QStringLiteral("修改记录"), c),
            {QStringLiteral("联系方式查看记录"), [&c](QWidget* parent) {
                 return new TContactLogFra(c, TContactOwner::Client, parent);
             }}};
}

// Commands are added in menu order and grouped by separators; each one forwards to a click handler
// of the client manager. Only 添加 has a shortcut, the Insert key. The grid's own commands follow
// all the client commands.
void TClientCenterFra::CreateCommands() {
    TClientMgr& c = m_clients;
    AddCommand(
        QStringLiteral("添加"), [&c] { c.AddClick(); }, QKeySequence(Qt::Key_Insert));
    AddSeparator();
    AddCommand(QStringLiteral("修改"), [&c] { c.EditClick(); });
    AddCommand(QStringLiteral("删除"), [&c] { c.PutinRecycleClick(); });
    AddSeparator();
    AddCommand(QStringLiteral("指定经纪人"), [&c] { c.AssignBrokerClick(); });
    AddCommand(QStringLiteral("添加跟进记录"), [&c] { c.VisitAddClick(); });
    AddSeparator();
    AddCommand(QStringLiteral("关注设定"), [&c] { c.AttentionEditorClick(); });
    AddCommand(QStringLiteral("显示我关注的客户"), [&c] { c.OpenByAttentionClick(); });
    AddSeparator();
    AddGridCommands();
}

// Takes every criterion from the panel at the moment of the call.
void TClientCenterFra::Search() {
    m_clients.FindClients(m_search->Criteria());
}

// Only the deal type is set; the other criteria keep their TClientCriteria defaults, so whatever
// the panel boxes hold is ignored.
void TClientCenterFra::SearchDealType(const QString& dealType) {
    TClientCriteria criteria;
    criteria.DealType = dealType;
    m_clients.FindClients(criteria);
}

void TClientCenterFra::ExportRecords() {
    ExportWith(7);
}

void TClientCenterFra::AddRecord() {
    (new TClientAddDlgFrm(m_clients))->Popup();
}

// The picker lives on the stack and is destroyed as soon as Execute returns.
void TClientCenterFra::EditRecord() {
    TClientEditPickerFrm(m_clients, this).Execute();
}

void TClientCenterFra::DropRecord() {
    TClientDropPickerFrm(m_clients, this).Execute();
}

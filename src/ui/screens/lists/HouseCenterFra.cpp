/*
 * Builds the house list screen around one house manager. The district list reloads from the
 * options when entered. The state list reloads with "不限" put before the current sale states. The
 * grid shows the manager's data set, and a double-click edits the current house. The deal-type
 * list and the find, reset and advanced buttons call into the manager. Detail pages are built by
 * factories, and the matching page opens a client through m_openClient. One command passes the
 * current house's area and price to the static PurchaseCalculator; that command is enabled only if
 * the calculator was set before the screen was built.
 */
#include "ui/screens/lists/HouseCenterFra.h"

#include "core/data/Options.h"
#include "core/operations/HouseMgr.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/ClientMathGrid.h"
#include "ui/screens/details/ContactLogFra.h"
#include "ui/screens/details/HouseChangeGrid.h"
#include "ui/screens/details/HouseContactFra.h"
#include "ui/screens/details/HouseDealGrid.h"
#include "ui/screens/details/HouseDealsFra.h"
#include "ui/screens/details/HouseDetailsFra.h"
#include "ui/screens/details/HouseVisitGrid.h"
#include "ui/screens/details/MatchPage.h"
#include "ui/screens/lists/HouseSearchPanel.h"
#include "ui/screens/photos/HouseImageFra.h"
#include "ui/screens/pickers/HouseAddDlgFrm.h"
#include "ui/screens/pickers/HouseDropPickerFrm.h"
#include "ui/screens/pickers/HouseEditPickerFrm.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

// Shared by every house screen. It must be assigned before a screen is constructed, because
// CreateCommands checks it only once when it enables the 购房计算器 command.
std::function<void(int, int)> THouseCenterFra::PurchaseCalculator;

THouseCenterFra::THouseCenterFra(THouseMgr& houses, QWidget* parent)
    : TfravListor(parent), m_houses(houses), m_search(new THouseSearchPanel) {
    setObjectName(QStringLiteral("HouseCenterFra"));
    ReloadOnFocus(m_search->District(),
                  [] { return TOptions::Items(ProgramOptions().District()); });
    CreateCommands();
    ConnectGuarded(DBGrid1(), &QAbstractItemView::doubleClicked, this,
                   [this] { m_houses.EditClick(); });
    DBGrid1()->SetDataSet(m_houses.DataSet());
    DBGrid1()->SetTag(0);
    DBGrid1()->LoadLayout(0);
    m_search->SetStates(TOptions::Items(ProgramOptions().SaleState()));
    // Unlike SetStates above, the refill on focus puts "不限" first and re-reads the sale states, so
    // states changed in the options window appear.
    ReloadOnFocus(m_search->State(), [] {
        return QStringList{QStringLiteral("不限")} + TOptions::Items(ProgramOptions().SaleState());
    });
    ConnectGuarded(m_search, &TSearchPanel::DealTypeChosen, this, &THouseCenterFra::SearchDealType);
    // A box holding no number stops the search with its own message.
    ConnectGuarded(m_search->FindButton(), &QPushButton::clicked, this, [this] { Search(); });
    // "重置" empties the boxes and lists what the emptied boxes find.
    ConnectGuarded(m_search->ResetButton(), &QPushButton::clicked, this, [this] {
        m_search->Reset();
        RunGuarded([this] { Search(); });
    });
    // The advanced button runs the same FindRecords override as the frame's own advanced-search
    // entry.
    ConnectGuarded(m_search->AdvancedButton(), &QPushButton::clicked, this,
                   &THouseCenterFra::FindRecords);
    Build(m_search, DetailNodes());
    m_search->SelectDealType(1);
    SelectDetailNode(0);
}

namespace {

template <class TPage> TDetailNode Page(const QString& caption, THouseMgr& houses) {
    return {caption, [&houses](QWidget* parent) { return new TPage(houses, parent); }};
}

} // namespace

// Pages appear in the order listed. The matching page is written out in full because its grid
// needs a callback that opens a client in the client list.
QList<TDetailNode> THouseCenterFra::DetailNodes() {
    THouseMgr& h = m_houses;
    return {Page<THouseDetailsFra>(QStringLiteral("房产信息"), h),
            Page<THouseImageFra>(QStringLiteral("图片信息"), h),
            Page<THouseDealsFra>(QStringLiteral("交易方式"), h),
            Page<THouseContactFra>(QStringLiteral("业主信息"), h),
            {QStringLiteral("匹配客户"),
             [this](QWidget* parent) {
                 // The grid is created without a parent and handed to TMatchPage, which is the
                 // widget that receives the frame's parent.
                 return new TMatchPage(new TClientMathGrid(
                                           m_houses,
                                           [this](int id) {
                                               // m_openClient is looked up when a client is opened,
                                               // so it may be set after the page exists. With no
                                               // event set, the request is dropped.
                                               if (m_openClient)
                                                   m_openClient(id);
                                           },
                                           nullptr),
                                       parent);
             }},
            Page<THouseVisitGrid>(QStringLiteral("跟进记录"), h),
            Page<THouseDealGrid>(QStringLiteral("成交记录"), h),
            Page<THouseChangeGrid>(QStringLiteral("修改记录"), h),
            {QStringLiteral("联系方式查看记录"), [&h](QWidget* parent) {
                 return new TContactLogFra(h, TContactOwner::House, parent);
             }}};
}

// Commands are added in menu order and grouped by separators. Only 添加 (Insert) and 购房计算器
// (Ctrl+Alt+C) have shortcuts. The grid's own commands come last.
void THouseCenterFra::CreateCommands() {
    THouseMgr& h = m_houses;
    AddCommand(
        QStringLiteral("添加"), [&h] { h.AddClick(); }, QKeySequence(Qt::Key_Insert));
    AddCommand(QStringLiteral("复制添加"), [&h] { h.CopyClick(); });
    AddCommand(QStringLiteral("修改"), [&h] { h.EditClick(); });
    AddCommand(QStringLiteral("删除"), [&h] { h.PutinRecycleClick(); });
    AddSeparator();
    AddCommand(QStringLiteral("指定经纪人"), [&h] { h.AssignBrokerClick(); });
    AddCommand(QStringLiteral("图片信息"), [&h] { h.PictureClick(); });
    AddSeparator();
    AddCommand(QStringLiteral("添加跟进记录"), [&h] { h.VisitAddClick(); });
    AddCommand(QStringLiteral("添加成交记录"), [&h] { h.DealAddClick(); });
    AddSeparator();
    AddCommand(QStringLiteral("关注设定"), [&h] { h.AttentionEditorClick(); });
    AddCommand(QStringLiteral("显示我关注的房源"), [&h] { h.OpenByAttentionClick(); });
    AddSeparator();
    AddCommand(
        QStringLiteral("购房计算器"),
        [this] {
            // CalculatorEvent is asked again on every run and is empty when PurchaseCalculator is
            // unset, so the command then does nothing.
            if (const auto calculator = CalculatorEvent())
                calculator();
        },
        QKeySequence(QStringLiteral("Ctrl+Alt+C")))
        ->setEnabled(bool(PurchaseCalculator));
    AddSeparator();
    AddGridCommands();
}

// The returned lambda reads the fields when it is called, not when it is made, so it uses
// whichever house is current at that moment. Both values are rounded to the nearest integer,
// halves away from zero: an area of 89.5 gives 90, and a price of 1234567.4 gives 1234567.
std::function<void()> THouseCenterFra::CalculatorEvent() const {
    if (!PurchaseCalculator)
        return {};
    return [this] {
        const int area = int(std::lround(m_houses.BuildAreaFld()->AsFloat()));
        const int price = int(std::lround(m_houses.PriceFld()->AsFloat()));
        PurchaseCalculator(area, price);
    };
}

void THouseCenterFra::Search() {
    m_houses.FindHouses(m_search->Criteria());
}

void THouseCenterFra::SearchDealType(const QString& dealType) {
    THouseCriteria criteria;
    criteria.DealType = dealType;
    // Only the deal type is set; the other criteria keep their defaults, and the panel's boxes are
    // ignored.
    m_houses.FindHouses(criteria);
}

void THouseCenterFra::FindRecords() {
    // The advanced search gets only the panel's deal type, not the other boxes.
    m_houses.AdvancedFind(m_search->DealType());
}

void THouseCenterFra::ExportRecords() {
    ExportWith(6);
}

void THouseCenterFra::AddRecord() {
    (new THouseAddDlgFrm(m_houses))->Popup();
}

void THouseCenterFra::EditRecord() {
    // The picker lives on the stack and is destroyed as soon as Execute returns.
    THouseEditPickerFrm(m_houses, this).Execute();
}

void THouseCenterFra::DropRecord() {
    THouseDropPickerFrm(m_houses, this).Execute();
}

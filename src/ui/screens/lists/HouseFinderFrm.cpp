/*
 * Builds the two-page house search dialog and ties each control to a property of its THouseFinder
 * through Props(), so the criteria live in the properties rather than in the widgets. Combo and
 * Edit each create one bound control and name it after its property, so property "Room" gives
 * "cbRoom1". Range, RoomRow and Row pack several controls into one horizontal row. AddRow places a
 * caption and a control in a page's grid. The constructor builds both pages, and each control is
 * bound as it is made.
 */
#include "ui/screens/lists/HouseFinderFrm.h"

#include "core/data/Options.h"
#include "ui/screens/lists/FinderDateRange.h"
#include "ui/screens/pickers/PickLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kAny = QStringLiteral("不限");

// The floor list is -1 followed by the numbers from 1 to 30. The floor range is built with withAny
// false, so "不限" is not offered there; an empty box is how the range is left open.
QStringList FloorItems() {
    return QStringList{QStringLiteral("-1")} + PickLists::Numbers(1, 30);
}

// Moves each part into a new row widget. Labels get stretch 0 and other controls get 1, so the
// spare width goes to the input boxes while captions keep their natural size.
QWidget* Row(QWidget* parent, const QList<QWidget*>& parts) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* part : parts) {
        part->setParent(row);
        layout->addWidget(part, qobject_cast<QLabel*>(part) ? 0 : 1);
    }
    return row;
}

} // namespace

THouseFinderFrm::THouseFinderFrm(QWidget* parent)
    : TPropertyDialog(parent), m_pages(new QTabWidget(Body())) {
    setObjectName(QStringLiteral("HouseFinderFrm"));
    setWindowTitle(QStringLiteral("房源查找"));
    m_pages->setObjectName(QStringLiteral("pcFinder1"));
    // Each page binds its controls to Props() while it is being built, so every control is bound
    // once the constructor returns.
    m_pages->addTab(BasicPage(), QStringLiteral("基本项目"));
    m_pages->addTab(InnerPage(), QStringLiteral("内部项目"));
    m_pages->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(m_pages);
    resize(600, 420);
}

QComboBox* THouseFinderFrm::Combo(const QString& name, const QStringList& items, bool withAny) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("cb") + name + QStringLiteral("1"));
    combo->setEditable(true);
    // With NoInsert, typed text stays as edit text and is never added to the item list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (withAny)
        combo->addItem(kAny);
    combo->addItems(items);
    // Adding items to an empty QComboBox makes item 0 current. Clearing the edit text afterwards
    // makes the box open empty instead of showing "不限" or the first number.
    combo->setEditText(QString());
    Props().BindText(name, combo);
    return combo;
}

QLineEdit* THouseFinderFrm::Edit(const QString& name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edt") + name + QStringLiteral("1"));
    Props().BindText(name, edit);
    return edit;
}

// Both combos are created on the dialog and then moved into one row by Row. The withAny flag
// applies to both ends of the range.
QWidget* THouseFinderFrm::Range(const QString& fromName, const QStringList& fromItems,
                                const QString& toName, const QStringList& toItems, bool withAny) {
    return Row(this, {Combo(fromName, fromItems, withAny), new QLabel(QStringLiteral("至")),
                      Combo(toName, toItems, withAny)});
}

QWidget* THouseFinderFrm::RoomRow() {
    const auto label = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };
    return Row(this, {Combo(QStringLiteral("Room"), PickLists::Numbers(1, 5)), label("室"),
                      Combo(QStringLiteral("Hall"), PickLists::Numbers(0, 4)), label("厅"),
                      Combo(QStringLiteral("Bath"), PickLists::Numbers(1, 5)), label("卫"),
                      Combo(QStringLiteral("Balcony"), PickLists::Numbers(1, 5)), label("阳台")});
}

// Puts the caption at `column` and the control at column + 1, spanning `span` columns; for
// example, column 2 with span 1 fills columns 2 and 3. The control is moved onto the grid's page
// because it was created with the dialog as its parent.
void THouseFinderFrm::AddRow(QGridLayout* grid, int row, int column, const QString& caption,
                             QWidget* control, int span) {
    auto* label = new QLabel(caption, grid->parentWidget());
    grid->addWidget(label, row, column);
    control->setParent(grid->parentWidget());
    grid->addWidget(control, row, column + 1, 1, span);
}

QWidget* THouseFinderFrm::BasicPage() {
    const TOptions& options = ProgramOptions();
    using PickLists::Items;
    auto* page = new QWidget(this);
    // Each grid row holds two caption-control pairs, in columns 0-1 and 2-3. The room row spans
    // three columns, so it runs from column 1 to column 3.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setVerticalSpacing(6);
    grid->setHorizontalSpacing(8);
    AddRow(grid, 0, 0, QStringLiteral("区域"), Combo("District", Items(options.District())));
    AddRow(grid, 0, 2, QStringLiteral("地块"), Combo("Place", Items(options.Place())));
    AddRow(grid, 1, 0, QStringLiteral("物业名称"), Edit("HouseName"));
    AddRow(grid, 1, 2, QStringLiteral("物业类型"), Combo("HouseType", Items(options.HouseType())));
    AddRow(grid, 2, 0, QStringLiteral("户型结构"), RoomRow(), 3);
    AddRow(grid, 3, 0, QStringLiteral("建筑面积"),
           Range("AreaFrom", PickLists::Numbers(50, 150, 10), "AreaTo",
                 PickLists::Numbers(60, 160, 10)));
    // Here withAny is false, so the floor lists carry -1 as their own first item instead of "不限".
    AddRow(grid, 3, 2, QStringLiteral("所处楼层"),
           Range("FloorFrom", FloorItems(), "FloorTo", FloorItems(), false));
    AddRow(
        grid, 4, 0, QStringLiteral("售价范围(万元)"),
        Range("FundFrom", PickLists::Numbers(5, 100, 5), "FundTo", PickLists::Numbers(5, 100, 5)));
    AddRow(grid, 4, 2, QStringLiteral("租金范围(元)"),
           Range("RentFrom", PickLists::RentSteps(), "RentTo", PickLists::RentSteps()));
    AddRow(grid, 5, 0, QStringLiteral("年限"),
           Row(page, {Combo("BuildYearFrom", PickLists::Numbers(2010, 1980, -1)),
                      new QLabel(QStringLiteral("以后"))}));
    AddRow(grid, 5, 2, QStringLiteral("产权类型"), Combo("RightProp", Items(options.PropRight())));
    AddRow(grid, 6, 0, QStringLiteral("产权证号"), Edit("PropNo"));
    AddRow(grid, 6, 2, QStringLiteral("用途"), Combo("Purpose", Items(options.Purpose())));
    AddRow(grid, 7, 0, QStringLiteral("联系人姓名"), Edit("Linkman"));
    AddRow(grid, 7, 2, QStringLiteral("联系电话"), Edit("LinkTel"));
    AddRow(grid, 8, 0, QStringLiteral("物业地址"), Edit("Address"));
    AddRow(grid, 8, 2, QStringLiteral("划片学校"), Combo("CanSchool", Items(options.CanSchool())));
    AddRow(grid, 9, 0, QStringLiteral("房源备注"), Edit("Keyword"));
    // The box is bound as a flag rather than as text. It shares row 9 with the keys combo under a
    // single caption.
    m_canSettle = new QCheckBox(QStringLiteral("落户"));
    m_canSettle->setObjectName(QStringLiteral("cbCanSettle1"));
    Props().BindFlag(QStringLiteral("CanSettle"), m_canSettle);
    AddRow(grid, 9, 2, QStringLiteral("钥匙"),
           Row(page, {Combo("Keys", {QStringLiteral("有"), QStringLiteral("无")}), m_canSettle}));
    // Columns 1 and 3 hold the controls and take the extra width. The empty row 10 takes the extra
    // height, which keeps rows 0 to 9 packed at the top.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(10, 1);
    return page;
}

QWidget* THouseFinderFrm::InnerPage() {
    const TOptions& options = ProgramOptions();
    // Fetched once and shared by the three operator combos on this page.
    const QStringList operators = PickLists::OperatorIds();
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(8);
    AddRow(grid, 0, 0, QStringLiteral("来源"),
           Combo("ComeFrom", PickLists::Items(options.ComeFrom())));
    AddRow(grid, 0, 2, QStringLiteral("编号"), Edit("Code"));
    AddRow(grid, 1, 0, QStringLiteral("状态"),
           Combo("State", PickLists::Items(options.SaleState())));
    AddRow(grid, 1, 2, QStringLiteral("经纪人"), Combo("Broker", operators));
    AddRow(grid, 2, 0, QStringLiteral("登记人"), Combo("Billman", operators));
    m_billDates = new TFinderDateRange(QStringLiteral("登记日期"), page);
    m_billDates->setObjectName(QStringLiteral("BillDates"));
    // Each date range binds three properties: its on-box and its two end dates. It spans all four
    // grid columns.
    m_billDates->BindTo(Props(), "BillDateOn", "BillFrom", "BillTo");
    grid->addWidget(m_billDates, 3, 0, 1, 4);
    AddRow(grid, 4, 0, QStringLiteral("业务跟进人"), Combo("VisitHandman", operators));
    m_visitDates = new TFinderDateRange(QStringLiteral("跟进日期"), page);
    m_visitDates->setObjectName(QStringLiteral("VisitDates"));
    m_visitDates->BindTo(Props(), "VisitDateOn", "VisitFrom", "VisitTo");
    grid->addWidget(m_visitDates, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    return page;
}

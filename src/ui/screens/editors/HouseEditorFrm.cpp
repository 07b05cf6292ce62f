/*
 * Builds the house editor from groups created in tab order, then wires its behaviour. The 出售 and
 * 出租 check boxes enable or clear their price sections, and together they form the DealType
 * property. A hook on the sale price and unit price boxes computes one from the other on a
 * double-click. Each surroundings box opens a multi-choice picker. ArrangeGroups has to run first,
 * since every kept control pointer is set there. CloseQuery refuses OK, in this order, for
 * typed-box errors, no deal type, missing required fields, or missing prices of a checked section.
 */
#include "ui/screens/editors/HouseEditorFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Options.h"
#include "core/records/HouseSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/editors/WidgetHook.h"
#include "ui/screens/pickers/MultiChoiceFrm.h"
#include "ui/toolkit/FocusColor.h"
#include "ui/toolkit/zyComboBox.h"
#include "ui/toolkit/zyEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These are the three non-empty DealType values. kSaleAndRent means both boxes are checked.
const QString kSale = QStringLiteral("出售");
const QString kRent = QStringLiteral("出租");
const QString kSaleAndRent = QStringLiteral("租售");

} // namespace

THouseEditorFrm::THouseEditorFrm(QWidget* parent) : TvEditorOf<THouseEditor>(parent) {
    setObjectName(QStringLiteral("HouseEditorFrm"));
    setWindowTitle(QStringLiteral("房源"));
    // Every member control pointer is assigned inside the Create methods called from here, so each
    // later line depends on this call.
    ArrangeGroups();
    SetFocusControls(m_code, m_houseName);
    ApplyAutomaticCode(m_code);
    // These are called directly because the boxes start unchecked and toggled fires only on a
    // change. Both sections therefore start empty and disabled.
    ApplySale(false);
    ApplyRent(false);
    m_fund->setToolTip(QStringLiteral("双击自动从单价算出..."));
    m_price->setToolTip(QStringLiteral("双击自动从售价算出..."));
    auto* hook =
        new TWidgetHook(this, [this](QWidget* box, QEvent* event) { PriceBoxEvent(box, event); });
    hook->Watch(m_fund);
    hook->Watch(m_price);
}

void THouseEditorFrm::ArrangeGroups() {
    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(8, 6, 8, 4);
    grid->setSpacing(4);
    // Created in tab order: header, left column, right column, surroundings.
    grid->addWidget(CreateHeader(), 0, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(CreatePropertyGroup());
    left->addWidget(CreateDecorationGroup());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(CreateStructureGroup());
    right->addWidget(CreateTradeGroup());
    // The contact group takes the right column's spare height, while the left column ends in a
    // stretch.
    right->addWidget(CreateContactGroup(), 1);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addWidget(CreateSurroundingsGroup(), 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    resize(900, 660);
}

QWidget* THouseEditorFrm::CreateHeader() {
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    m_code = Box(HouseField::Code);
    TzyEdit* broker = Box(HouseField::Broker);
    broker->setEnabled(false);
    broker->SetParentColor(true);
    Put(grid, 0, 0, QStringLiteral("编号"), m_code);
    Put(grid, 0, 1, QStringLiteral("登记人"), Box(HouseField::Billman));
    TzyEdit* billTime = Box(HouseField::BillTime);
    // The minimum width is wide enough for a full date-time string plus 12 pixels, so the bill
    // time is never clipped.
    billTime->setMinimumWidth(
        billTime->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 12);
    Put(grid, 0, 2, QStringLiteral("日期"), billTime);
    Put(grid, 0, 3, QStringLiteral("来源"),
        Combo(HouseField::ComeFrom, PickList(TOptions::kComeFrom)));
    Put(grid, 0, 4, QStringLiteral("状态"),
        Combo(HouseField::State, PickList(TOptions::kSaleState)));
    Put(grid, 0, 5, QStringLiteral("经纪人"), broker);
    // Six caption-control pairs fill columns 0 to 11, and only the control columns 1, 3, …, 11
    // stretch.
    for (int col = 1; col < 12; col += 2)
        grid->setColumnStretch(col, 1);
    return header;
}

QGroupBox* THouseEditorFrm::CreatePropertyGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("物业"), grid);
    m_houseName = Box(HouseField::HouseName);
    m_district = Combo(HouseField::District, PickList(TOptions::kDistrict));
    m_place = Combo(HouseField::Place, PickList(TOptions::kPlace));
    Put(grid, 0, 0, QStringLiteral("物业名称"), m_houseName);
    Put(grid, 0, 1, QStringLiteral("幢/座"), Box(HouseField::Seat));
    Put(grid, 1, 0, QStringLiteral("楼层"),
        Inline({Box(HouseField::Floor), Label(QStringLiteral("-")), Box(HouseField::FloorB),
                Label(QStringLiteral("/")), Box(HouseField::FloorCount)}));
    Put(grid, 1, 1, QStringLiteral("保密地址"), SecretBox(HouseField::DoorNo));
    Put(grid, 2, 0, QStringLiteral("所处区域"), m_district);
    Put(grid, 2, 1, QStringLiteral("地块"), m_place);
    Put(grid, 3, 0, QStringLiteral("街道地址"), Box(HouseField::Address), 2);
    Put(grid, 4, 0, QStringLiteral("建成年月"),
        Inline({Box(HouseField::BuildYear), Label(QStringLiteral("年")),
                Box(HouseField::BuildMonth), Label(QStringLiteral("月"))}));
    Put(grid, 4, 1, QStringLiteral("产权类型"),
        Combo(HouseField::RightProp, PickList(TOptions::kPropRight)));
    Put(grid, 5, 0, QStringLiteral("产权证号"), Box(HouseField::PropNo));
    Put(grid, 5, 1, QStringLiteral("物业类别"),
        Combo(HouseField::HouseType, PickList(TOptions::kHouseType)));
    Put(grid, 6, 0, QStringLiteral("土地性质"),
        Combo(HouseField::Burgage, PickList(TOptions::kBurgages)));
    Put(grid, 6, 1, QStringLiteral("用途"),
        Combo(HouseField::Purpose, PickList(TOptions::kPurpose)));
    Put(grid, 7, 0, QStringLiteral("钥匙"),
        Combo(HouseField::Keys, {QStringLiteral("有"), QStringLiteral("无")}));
    Put(grid, 7, 1, QStringLiteral("落户"),
        Combo(HouseField::CanSettle, {QStringLiteral("能"), QStringLiteral("不能")}));
    Put(grid, 8, 0, QStringLiteral("朝向"),
        Combo(HouseField::Direction, PickList(TOptions::kDirection)));
    Put(grid, 8, 1, QStringLiteral("划片学校"),
        Combo(HouseField::CanSchool, PickList(TOptions::kCanSchool)));
    Put(grid, 9, 0, QStringLiteral("物业备注"), Box(HouseField::Note), 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox* THouseEditorFrm::CreateStructureGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("结构"), grid);
    m_buildArea = Box(HouseField::BuildArea);
    TzyEdit* stairs = Box(HouseField::Stairs);
    TzyEdit* door = Box(HouseField::Door);
    InputMethodOff(stairs);
    InputMethodOff(door);
    Put(grid, 0, 0, QStringLiteral("户型结构"),
        Inline({Box(HouseField::Room), Label(QStringLiteral("室")), Box(HouseField::Hall),
                Label(QStringLiteral("厅")), Box(HouseField::Bath), Label(QStringLiteral("卫")),
                Box(HouseField::Balcony), Label(QStringLiteral("阳台"))}),
        2);
    // The stairs and door row has an empty caption, so it sits under the layout row with no label
    // of its own.
    Put(grid, 1, 0, QString(),
        Inline({stairs, Label(QStringLiteral("梯")), door, Label(QStringLiteral("户"))}));
    Put(grid, 1, 1, QStringLiteral("建筑面积(平方)"), m_buildArea);
    Put(grid, 2, 0, QStringLiteral("附属面积描述"), Box(HouseField::OtherArea), 2);
    TzyEdit* mgrFund = Box(HouseField::MgrFund);
    Put(grid, 3, 0, QStringLiteral("物管费用"),
        Inline({mgrFund, Label(QStringLiteral("单位")),
                Combo(HouseField::MgrFundUnit, PickList(TOptions::kFundUnit))}),
        2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox* THouseEditorFrm::CreateTradeGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("交易"), grid);
    // Created in tab order: each check box before its section.
    m_sale = new QCheckBox(kSale, group);
    m_sale->setObjectName(QStringLiteral("cbSale1"));
    m_fund = Box(HouseField::Fund);
    m_price = Box(HouseField::Price);
    m_basePrice = SecretBox(HouseField::BasePrice);
    for (QWidget* w : {static_cast<QWidget*>(m_fund), static_cast<QWidget*>(m_price),
                       static_cast<QWidget*>(m_basePrice)})
        w->setParent(group);
    m_rent = new QCheckBox(kRent, group);
    m_rent->setObjectName(QStringLiteral("cbRent1"));
    m_rentFund = Box(HouseField::RentFund);
    m_rentFundUnit = Combo(HouseField::RentFundUnit, PickList(TOptions::kFundUnit));
    m_rentBasePrice = SecretBox(HouseField::RentBasePrice);
    InputMethodOff(m_basePrice);
    InputMethodOff(m_rentBasePrice);
    grid->addWidget(m_sale, 0, 0);
    grid->addWidget(m_rent, 2, 0);
    // Caption and field pairs start at grid column 1.
    auto put = [grid](int row, int pair, const QString& caption, QWidget* field) {
        NameField(field, caption);
        auto* label = Label(caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The check boxes hold column 0. Pair 0 puts its label in column 1 and its field in column
        // 2; pair 1 uses columns 3 and 4.
        grid->addWidget(label, row, 1 + pair * 2);
        grid->addWidget(field, row, 2 + pair * 2);
    };
    put(0, 0, QStringLiteral("售价(万元)"), m_fund);
    put(0, 1, QStringLiteral("单价(元/平方)"), m_price);
    put(1, 0, QStringLiteral("底价"), m_basePrice);
    put(2, 0, QStringLiteral("租价"), m_rentFund);
    put(2, 1, QStringLiteral("单位"), m_rentFundUnit);
    put(3, 0, QStringLiteral("底价"), m_rentBasePrice);
    auto* dealNoteLabel = Label(QStringLiteral("交易备注"));
    // The deal-note label spans columns 0 and 1, and its box spans columns 2 to 4, under both
    // pairs.
    grid->addWidget(dealNoteLabel, 4, 0, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(Box(HouseField::DealNote), 4, 2, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    // Toggling a box runs its section's Apply, so unchecking empties that section's prices and
    // disables them.
    ConnectGuarded(m_sale, &QCheckBox::toggled, this, &THouseEditorFrm::ApplySale);
    ConnectGuarded(m_rent, &QCheckBox::toggled, this, &THouseEditorFrm::ApplyRent);
    // DealType is read from and written to the two check boxes rather than a field box.
    Bind(
        HouseField::DealType, [this] { return DealType(); },
        [this](const QVariant& v) { SetDealType(v.toString()); });
    return group;
}

QGroupBox* THouseEditorFrm::CreateDecorationGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("装修"), grid);
    Put(grid, 0, 0, QStringLiteral("装修年月"),
        Inline({Box(HouseField::DecorateYear), Label(QStringLiteral("年")),
                Box(HouseField::DecorateMonth), Label(QStringLiteral("月"))}));
    Put(grid, 0, 1, QStringLiteral("装修级别"),
        Combo(HouseField::Decoration, PickList(TOptions::kDecoration)));
    Put(grid, 1, 0, QStringLiteral("外墙"),
        Combo(HouseField::OutWall, PickList(TOptions::kOutWall)));
    Put(grid, 1, 1, QStringLiteral("地板"),
        Combo(HouseField::FloorBoard, PickList(TOptions::kFloorBoard)));
    Put(grid, 2, 0, QStringLiteral("门窗"),
        Combo(HouseField::WinDoor, PickList(TOptions::kWinDoor)));
    Put(grid, 2, 1, QStringLiteral("内墙"),
        Combo(HouseField::InnerWall, PickList(TOptions::kInnerWall)));
    Put(grid, 3, 0, QStringLiteral("其他装修说明"), Box(HouseField::Decorations), 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox* THouseEditorFrm::CreateContactGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("联系"), grid);
    m_linkTel = SecretBox(HouseField::LinkTel);
    QPlainTextEdit* note = SecretMemo(HouseField::LinkNote);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note->setLineWrapMode(QPlainTextEdit::NoWrap);
    Put(grid, 0, 0, QStringLiteral("联系人"), SecretBox(HouseField::Linkman));
    Put(grid, 0, 1, QStringLiteral("联系电话"), m_linkTel);
    auto* noteLabel = Label(QStringLiteral("联系备注"));
    noteLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(noteLabel, 1, 0);
    grid->addWidget(note, 1, 1, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox* THouseEditorFrm::CreateSurroundingsGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("周边"), grid);
    Put(grid, 0, 0, QStringLiteral("设施"),
        PickerField(HouseField::Utilities, TOptions::kUtilities));
    Put(grid, 0, 1, QStringLiteral("家电"),
        PickerField(HouseField::HomeWirings, TOptions::kFurniture));
    Put(grid, 1, 0, QStringLiteral("家私"),
        PickerField(HouseField::Furnitures, TOptions::kHomeWiring));
    Put(grid, 1, 1, QStringLiteral("商场超市"),
        PickerField(HouseField::Markets, TOptions::kMarkets));
    Put(grid, 2, 0, QStringLiteral("附近医院"),
        PickerField(HouseField::Hospitals, TOptions::kHospitals));
    Put(grid, 2, 1, QStringLiteral("公交线路"),
        PickerField(HouseField::Traffics, TOptions::kTraffic));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

// A surroundings box with its "..." button, which opens the picker on the list
// read when the button is pressed.
QWidget* THouseEditorFrm::PickerField(const QString& name, int optionIndex) {
    TzyEdit* box = Box(name);
    // The box and option index are stored under the field name so CreatePicker can find both
    // later.
    m_pickers.insert(name, TPickerField{box, optionIndex});
    auto* button = new QToolButton;
    // The object name is "btn", then the field name, then "1"; for example, Markets gives
    // btnMarkets1. PickerButton looks the button up by the same rule.
    button->setObjectName(QStringLiteral("btn") + name + u'1');
    button->setText(QStringLiteral("..."));
    // NoFocus keeps the button out of the tab order, so tabbing moves from box to box.
    button->setFocusPolicy(Qt::NoFocus);
    ConnectGuarded(button, &QToolButton::clicked, this, [this, name, box] {
        // The picker is freed when the lambda returns. On accept the box takes the picker's text;
        // on cancel it stays unchanged.
        std::unique_ptr<TMultiChoiceFrm> picker = CreatePicker(name);
        if (picker->exec() == QDialog::Accepted)
            box->setText(picker->Text());
    });
    return Inline({box, button});
}

std::unique_ptr<TMultiChoiceFrm> THouseEditorFrm::CreatePicker(const QString& name) {
    // An unknown name gives a default-constructed entry, and the check on its box rejects it.
    const TPickerField field = m_pickers.value(name);
    if (!field.box)
        throw EOrbelError(QStringLiteral("编辑窗口没有多选字段 %1").arg(name));
    // The option list is read now, so the picker shows the current list, with the box's text
    // preselected.
    auto picker = std::make_unique<TMultiChoiceFrm>(PickList(field.optionIndex), this);
    picker->SetText(field.box->text());
    return picker;
}

QToolButton* THouseEditorFrm::PickerButton(const QString& name) const {
    return findChild<QToolButton*>(QStringLiteral("btn") + name + u'1');
}

// ---- deal type and its sections ----------------------------------------------------

QString THouseEditorFrm::DealType() const {
    // Both boxes give 租售, sale only gives 出售, rent only gives 出租, and neither gives an empty
    // string.
    if (m_sale->isChecked())
        return m_rent->isChecked() ? kSaleAndRent : kSale;
    return m_rent->isChecked() ? kRent : QString();
}

void THouseEditorFrm::SetDealType(const QString& dealType) {
    // Unchecking both first toggles off any section that was checked. Its prices are then cleared
    // even when the new type checks it again, and unknown text leaves both boxes unchecked.
    m_sale->setChecked(false);
    m_rent->setChecked(false);
    m_sale->setChecked(dealType == kSaleAndRent || dealType == kSale);
    m_rent->setChecked(dealType == kSaleAndRent || dealType == kRent);
}

void THouseEditorFrm::SetSection(std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* control : controls) {
        control->setEnabled(on);
        // Disabled controls take the palette's Button colour, and enabled ones take its Base
        // colour.
        SetBackground(control, palette().color(on ? QPalette::Base : QPalette::Button));
    }
}

// An unchecked section loses its prices, floor price included.
void THouseEditorFrm::ApplySale(bool on) {
    if (!on) {
        m_fund->clear();
        m_price->clear();
        // The floor price is a secret box, so it is cleared through SetSecret.
        SetSecret(m_basePrice, QString());
    }
    SetSection({m_fund, m_price, m_basePrice}, on);
}

void THouseEditorFrm::ApplyRent(bool on) {
    if (!on) {
        m_rentFund->clear();
        m_rentFundUnit->setEditText(QString());
        SetSecret(m_rentBasePrice, QString());
    }
    SetSection({m_rentFund, m_rentFundUnit, m_rentBasePrice}, on);
}

// ---- price calculations -------------------------------------------------------------

void THouseEditorFrm::CalcFund() {
    // The unit price is in yuan per square metre and the sale price in units of ten thousand yuan.
    // For example, 8000 × 90 / 10000 gives 72.
    m_fund->SetAsDouble(m_price->AsDouble() * m_buildArea->AsDouble() / 10000);
}

void THouseEditorFrm::CalcPrice() {
    const double area = m_buildArea->AsDouble();
    // A zero area raises before any division takes place.
    if (area == 0)
        throw EOrbelError(QStringLiteral("建筑面积为0, 无法从售价算出单价."));
    // The result is truncated to whole yuan. For example, a sale price of 100 over 120 square
    // metres gives 8333.33…, which becomes 8333.
    m_price->SetAsDouble(std::trunc(m_fund->AsDouble() / area * 10000));
}

void THouseEditorFrm::PriceBoxEvent(QWidget* box, QEvent* event) {
    // Every event other than a double-click returns at once with nothing done.
    if (event->type() != QEvent::MouseButtonDblClick)
        return;
    if (box == m_fund)
        RunGuarded([this] { CalcFund(); });
    else
        RunGuarded([this] { CalcPrice(); });
}

// ---- checks before OK ----------------------------------------------------------------

// The first empty required field, in the order the check names them.
QWidget* THouseEditorFrm::MissingRequiredField() const {
    if (m_district->currentText().isEmpty())
        return m_district;
    if (m_place->currentText().isEmpty())
        return m_place;
    if (SecretOf(m_linkTel).trimmed().isEmpty())
        return m_linkTel;
    // The house name is trimmed, but the build area is not, so a build area of blanks counts as
    // given.
    if (m_houseName->text().trimmed().isEmpty())
        return m_houseName;
    if (m_buildArea->text().isEmpty())
        return m_buildArea;
    return nullptr;
}

QWidget* THouseEditorFrm::MissingSalePrice() const {
    // Both sale prices are required, and each is trimmed before the test.
    if (m_fund->text().trimmed().isEmpty())
        return m_fund;
    if (m_price->text().trimmed().isEmpty())
        return m_price;
    return nullptr;
}

bool THouseEditorFrm::CloseQuery() {
    if (!CheckTypedBoxes())
        return false;
    // A missing deal type is refused before any field check, with the sale box as the control
    // named.
    if (DealType().isEmpty())
        return Refuse(m_sale, QStringLiteral("出售或出租至少要选一项"));
    if (QWidget* missing = MissingRequiredField())
        return Refuse(missing, QStringLiteral("区域、地块、物业名称、联系电话、建筑面积为必填项."));
    // Sale prices are checked only when 出售 is ticked.
    if (QWidget* missing = m_sale->isChecked() ? MissingSalePrice() : nullptr)
        return Refuse(missing, QStringLiteral("出售房源必须填写售价及单价."));
    // Renting requires only the rent price, not its unit or floor price, and the price is tested
    // untrimmed.
    if (m_rent->isChecked() && m_rentFund->text().isEmpty())
        return Refuse(m_rentFund, QStringLiteral("出租房源必须填写租价."));
    return true;
}

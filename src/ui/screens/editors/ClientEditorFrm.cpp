/*
 * Builds the client editor from top to bottom: header, client group, demand group and a lower
 * group that takes the spare height. Most controls come from the base's field helpers (Box, Combo,
 * SecretBox, SecretMemo, Memo), each given a ClientField name. DealType is served by the 求购/求租
 * radio pair rather than by a field box. The members kept by the Create methods are the required
 * fields and the focus targets. On OK, CloseQuery runs the typed-box check and then refuses at the
 * first empty required field.
 */
#include "ui/screens/editors/ClientEditorFrm.h"

#include "core/data/Options.h"
#include "core/records/ClientSet.h"
#include "ui/toolkit/zyComboBox.h"
#include "ui/toolkit/zyEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The two deal-type values serve both as the radio captions and as the text DealType reads and
// writes, so a caption and its stored value are always the same string.
const QString kBuy = QStringLiteral("求购");
const QString kBorrow = QStringLiteral("求租");

} // namespace

TClientEditorFrm::TClientEditorFrm(QWidget* parent) : TvEditorOf<TClientEditor>(parent) {
    setObjectName(QStringLiteral("ClientEditorFrm"));
    setWindowTitle(QStringLiteral("客户"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 6, 8, 4);
    layout->setSpacing(4);
    layout->addWidget(CreateHeader());
    layout->addWidget(CreateClientGroup());
    layout->addWidget(CreateDemandGroup());
    layout->addWidget(CreateLowerGroup(), 1);
    // This has to come after CreateDemandGroup, because m_buy stays null until CreateDemandLeft
    // makes it.
    m_buy->setChecked(true);
    // m_code and m_district are assigned only inside the Create methods above, so these two calls
    // must follow them.
    SetFocusControls(m_code, m_district);
    ApplyAutomaticCode(m_code);
    resize(600, 560);
}

QWidget* TClientEditorFrm::CreateHeader() {
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    m_code = Box(ClientField::Code);
    TzyEdit* broker = Box(ClientField::Broker);
    // The broker is shown but cannot be edited in this dialog.
    broker->setEnabled(false);
    Put(grid, 0, 0, QStringLiteral("编号"), m_code);
    Put(grid, 0, 1, QStringLiteral("状态"),
        Combo(ClientField::State, PickList(TOptions::kBuyState)));
    Put(grid, 0, 2, QStringLiteral("来源"),
        Combo(ClientField::ComeFrom, PickList(TOptions::kComeFrom)));
    Put(grid, 1, 0, QStringLiteral("登记人"), Box(ClientField::Billman));
    Put(grid, 1, 1, QStringLiteral("登记日期"), Box(ClientField::BillTime));
    Put(grid, 1, 2, QStringLiteral("经纪人"), broker);
    // Each Put pair takes a caption column and a control column, so three pairs use columns 0 to
    // 5. Only the control columns 1, 3 and 5 stretch.
    for (int col = 1; col < 6; col += 2)
        grid->setColumnStretch(col, 1);
    return header;
}

QGroupBox* TClientEditorFrm::CreateClientGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("客户"), grid);
    // The name, telephone and sex controls are kept for MissingRequiredField.
    m_linkman = SecretBox(ClientField::Linkman);
    m_linkTel = SecretBox(ClientField::LinkTel);
    m_sex = Combo(ClientField::Sex, {QStringLiteral("男"), QStringLiteral("女")});
    QPlainTextEdit* note = SecretMemo(ClientField::LinkNote);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo is fixed at three text lines plus 10 pixels. For example, a line spacing of 17
    // gives 61 pixels, so the memo never grows with the dialog.
    note->setFixedHeight(note->fontMetrics().lineSpacing() * 3 + 10);
    Put(grid, 0, 0, QStringLiteral("客户姓名"), m_linkman);
    Put(grid, 0, 1, QStringLiteral("联系电话"), m_linkTel);
    Put(grid, 1, 0, QStringLiteral("性别"), m_sex);
    Put(grid, 1, 1, QStringLiteral("身份证号"), Box(ClientField::IdCode));
    Put(grid, 2, 0, QStringLiteral("地址"), Box(ClientField::Address));
    Put(grid, 2, 1, QStringLiteral("从事行业"),
        Combo(ClientField::Industry, PickList(TOptions::kIndustry)));
    auto* noteLabel = Label(QStringLiteral("联系备注"));
    noteLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(noteLabel, 3, 0);
    // The note spans columns 1 to 3 so it covers the width of both caption-control pairs.
    grid->addWidget(note, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox* TClientEditorFrm::CreateDemandGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("需求"), grid);
    grid->setHorizontalSpacing(18);
    grid->addWidget(CreateDemandLeft(), 0, 0);
    // The right panel is pinned to the top because its five rows are shorter than the left panel's
    // six.
    grid->addWidget(CreateDemandRight(), 0, 1, Qt::AlignTop);
    // Spare width is split 3:2, so the left panel gets three fifths of it.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    return group;
}

QWidget* TClientEditorFrm::CreateDemandLeft() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    m_buy = new QRadioButton(kBuy);
    m_buy->setObjectName(QStringLiteral("rbBuy1"));
    m_borrow = new QRadioButton(kBorrow);
    m_borrow->setObjectName(QStringLiteral("rbBorrow1"));
    auto* dealTypes = new QWidget;
    auto* row = new QHBoxLayout(dealTypes);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_buy);
    row->addWidget(m_borrow);
    row->addStretch();
    // The radio row has no caption and sits in column 1, in line with the field column of the rows
    // below.
    grid->addWidget(dealTypes, 0, 1);
    // Each range row is a lower box, a unit label, an upper box and a unit label, all in one
    // Inline row.
    Put(grid, 1, 0, QStringLiteral("户型"),
        Inline({Box(ClientField::Room1), Label(QStringLiteral("室 至")), Box(ClientField::Room2),
                Label(QStringLiteral("室"))}));
    Put(grid, 2, 0, QStringLiteral("面积"),
        Inline({Box(ClientField::Area1), Label(QStringLiteral("平方 至")), Box(ClientField::Area2),
                Label(QStringLiteral("平方"))}));
    Put(grid, 3, 0, QStringLiteral("价格"),
        Inline({Box(ClientField::Fund1), Label(QStringLiteral("元 至")), Box(ClientField::Fund2),
                Label(QStringLiteral("元"))}));
    Put(grid, 4, 0, QStringLiteral("楼盘"), Box(ClientField::HouseName));
    Put(grid, 5, 0, QStringLiteral("地段"), Box(ClientField::Place));
    grid->setColumnStretch(1, 1);
    // Reading DealType gives kBuy or kBorrow. Writing it checks 求购 only for exactly kBuy, so any
    // other text, empty included, selects 求租.
    Bind(
        ClientField::DealType, [this] { return m_buy->isChecked() ? kBuy : kBorrow; },
        [this](const QVariant& v) { (v.toString() == kBuy ? m_buy : m_borrow)->setChecked(true); });
    return panel;
}

QWidget* TClientEditorFrm::CreateDemandRight() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    // m_district is kept for the focus call and the required-field check.
    m_district = Combo(ClientField::District, PickList(TOptions::kDistrict));
    Put(grid, 0, 0, QStringLiteral("区域"), m_district);
    Put(grid, 1, 0, QStringLiteral("物业"),
        Combo(ClientField::HouseType, PickList(TOptions::kHouseType)));
    Put(grid, 2, 0, QStringLiteral("用途"),
        Combo(ClientField::Purpose, PickList(TOptions::kPurpose)));
    Put(grid, 3, 0, QStringLiteral("朝向"),
        Combo(ClientField::Direction, PickList(TOptions::kDirection)));
    Put(grid, 4, 0, QStringLiteral("装修"),
        Combo(ClientField::Decoration, PickList(TOptions::kDecoration)));
    grid->setColumnStretch(1, 1);
    return panel;
}

QGroupBox* TClientEditorFrm::CreateLowerGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(QStringLiteral("其他"), grid);
    QPlainTextEdit* note = Memo(ClientField::Note);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Put(grid, 0, 0, QStringLiteral("配置"), Box(ClientField::RoomCircum));
    Put(grid, 1, 0, QStringLiteral("设施"), Box(ClientField::LiveCircum));
    auto* noteLabel = Label(QStringLiteral("备注"));
    noteLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(noteLabel, 2, 0);
    grid->addWidget(note, 2, 1);
    // Row 2 stretches, so the memo takes the height left in the group, and the group itself has
    // the body's stretch.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

// Only the telephone is trimmed: a name of blanks counts as given.
QWidget* TClientEditorFrm::MissingRequiredField() const {
    // Fields are tested in the order telephone, name, sex, district, and the first empty one is
    // returned. Null means all four are given.
    if (SecretOf(m_linkTel).trimmed().isEmpty())
        return m_linkTel;
    if (SecretOf(m_linkman).isEmpty())
        return m_linkman;
    // A combo counts as missing only when its current text is empty.
    if (m_sex->currentText().isEmpty())
        return m_sex;
    if (m_district->currentText().isEmpty())
        return m_district;
    return nullptr;
}

bool TClientEditorFrm::CloseQuery() {
    // A failed CheckTypedBoxes refuses OK on its own, before the required-field message can
    // appear.
    if (!CheckTypedBoxes())
        return false;
    if (QWidget* missing = MissingRequiredField())
        return Refuse(missing, QStringLiteral("客户姓名、联系电话、性别、区域为必填项."));
    return true;
}

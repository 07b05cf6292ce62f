/*
 * Builds the deal editor as one grid of controls, all created in the constructor's initializer
 * list with Body() as parent. Each control is bound through Props() to a published property of
 * TDealEditor. The radio pair becomes DealType through DealType and SetDealType, and the reminder
 * box binds its own properties with BindTo. Layout moves some controls to other parents after
 * creation: DealTypeRow takes the radios, and the hint group takes the reminder. Nothing is
 * checked on OK.
 */
#include "ui/screens/editors/DealEditorFrm.h"

#include "ui/screens/editors/ReminderBox.h"
#include "ui/screens/pickers/PickLists.h"
#include "ui/toolkit/zyDateTimePicker.h"
#include "ui/toolkit/zyEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kExchange = QStringLiteral("置换");
const QString kLease = QStringLiteral("租赁");

} // namespace

// Members are initialized in their declaration order from the header, each first parented to
// Body().
TDealEditorFrm::TDealEditorFrm(QWidget* parent)
    : TPropertyDialog(parent), m_exchange(new QRadioButton(kExchange, Body())),
      m_lease(new QRadioButton(QStringLiteral("租赁 "), Body())), m_houseCode(new TzyEdit(Body())),
      m_clientName(new TzyEdit(Body())), m_clientTel(new TzyEdit(Body())),
      m_clientNote(new TzyEdit(Body())), m_signDate(new TzyDateTimePicker(Body())),
      m_content(new QPlainTextEdit(Body())), m_handman(new QComboBox(Body())),
      m_reminder(new TReminderBox(Body())) {
    setObjectName(QStringLiteral("DealEditorFrm"));
    setWindowTitle(QStringLiteral("成交"));
    m_exchange->setObjectName(QStringLiteral("rbExchange1"));
    m_lease->setObjectName(QStringLiteral("rbLease1"));
    // Checked on creation, so a new deal reads 置换 until a value is written.
    m_exchange->setChecked(true);
    m_houseCode->setObjectName(QStringLiteral("edtHouseCode1"));
    m_houseCode->setReadOnly(true);
    m_clientName->setObjectName(QStringLiteral("edtClientName1"));
    m_clientTel->setObjectName(QStringLiteral("edtClientTel1"));
    m_clientNote->setObjectName(QStringLiteral("edtClientNote1"));
    m_signDate->setObjectName(QStringLiteral("dtpSignDate1"));
    m_content->setObjectName(QStringLiteral("mmContent1"));
    m_handman->setObjectName(QStringLiteral("cbHandman1"));
    // The combo is editable and is blanked after it is filled, so it starts empty and also accepts
    // a name that is not among the operator ids. Handman reads this edit text.
    m_handman->setEditable(true);
    m_handman->addItems(PickLists::OperatorIds());
    m_handman->setEditText(QString());

    auto* hint = new QGroupBox(QStringLiteral("事务提醒:"), Body());
    auto* hintLayout = new QVBoxLayout(hint);
    hintLayout->setContentsMargins(8, 4, 8, 6);
    // The reminder moves out of Body() into the group box before it joins the group's layout.
    m_reminder->setParent(hint);
    hintLayout->addWidget(m_reminder);

    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(12, 10, 12, 6);
    grid->setVerticalSpacing(5);
    grid->addWidget(new QLabel(QStringLiteral("类别"), Body()), 0, 0);
    // DealTypeRow must be called here because it moves both radios into the new row widget.
    grid->addWidget(DealTypeRow(), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("房源编号"), Body()), 0, 2);
    grid->addWidget(m_houseCode, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("客户名称"), Body()), 1, 0);
    grid->addWidget(m_clientName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("联系电话"), Body()), 1, 2);
    grid->addWidget(m_clientTel, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("客户备注"), Body()), 2, 0);
    grid->addWidget(m_clientNote, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("签约日期"), Body()), 3, 0);
    grid->addWidget(m_signDate, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("经办人"), Body()), 3, 2);
    grid->addWidget(m_handman, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("签约备注"), Body()), 4, 0, Qt::AlignTop);
    grid->addWidget(m_content, 4, 1, 1, 3);
    grid->addWidget(hint, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);

    // DealType reads and writes the radio pair through the two helpers, not through a caption.
    Props().Bind(
        QStringLiteral("DealType"), [this] { return QVariant(DealType()); },
        [this](const QVariant& v) { SetDealType(v.toString()); });
    Props().BindText(QStringLiteral("HouseCode"), m_houseCode);
    Props().BindText(QStringLiteral("ClientName"), m_clientName);
    Props().BindText(QStringLiteral("ClientTel"), m_clientTel);
    Props().BindText(QStringLiteral("ClientNote"), m_clientNote);
    // Through BindDateTime, an invalid date written here shows the current date and time instead.
    Props().BindDateTime(QStringLiteral("SignDate"), m_signDate);
    Props().BindText(QStringLiteral("Content"), m_content);
    // Because the combo is editable, the combo overload of BindText writes Handman into the edit
    // text even when the name is not in the list.
    Props().BindText(QStringLiteral("Handman"), m_handman);
    m_reminder->BindTo(Props());
    resize(520, 380);
}

QWidget* TDealEditorFrm::DealTypeRow() {
    auto* row = new QWidget(Body());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_exchange->setParent(row);
    m_lease->setParent(row);
    layout->addWidget(m_exchange);
    layout->addWidget(m_lease);
    layout->addStretch(1);
    return row;
}

QString TDealEditorFrm::DealType() const {
    // The value always comes from the constants, never from a button caption.
    return m_exchange->isChecked() ? kExchange : kLease;
}

// Any text other than exactly 置换, empty included, selects lease.
void TDealEditorFrm::SetDealType(const QString& type) {
    if (type == kExchange)
        m_exchange->setChecked(true);
    else
        m_lease->setChecked(true);
}

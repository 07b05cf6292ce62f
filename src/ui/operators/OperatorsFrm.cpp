/*
 * Builds the operators window: an icon list of login names read from a TOperatorSet, and
 * Properties, Add and Delete buttons that all work through the one TOperatorEditorFrm made in the
 * constructor. The editor's rights list is filled once, the caller's business rights first and
 * then the system rights from RightsTable. Each command locates the selected login in the data set
 * before acting, and after a successful add or delete the list widget is changed item by item
 * instead of being refilled. ShowOperators checks a right and runs the window modally.
 */
#include "ui/operators/OperatorsFrm.h"

#include "core/app/Messenger.h"
#include "core/operators/Operator.h"
#include "core/operators/OperatorSet.h"
#include "core/operators/Rights.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/operators/OperatorEditorFrm.h"
#include "ui/operators/OperatorIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The set and the editor have this window as parent, so Qt deletes them with it; the order of
// AddRight calls below is the order of the editor's list.
TOperatorsFrm::TOperatorsFrm(const TRightList& businessRights, QWidget* parent)
    : TAInfoDlgFrm(parent), m_operators(new TOperatorSet(this)),
      m_editor(new TOperatorEditorFrm(this)), lvUsers1(new QListWidget),
      btnProperties1(new QPushButton(QStringLiteral("属性"))),
      btnAdd1(new QPushButton(QStringLiteral("添加"))),
      btnDelete1(new QPushButton(QStringLiteral("删除"))) {
    setObjectName(QStringLiteral("OperatorsFrm"));
    setWindowTitle(QStringLiteral("操作员及权限"));
    for (const auto& right : businessRights)
        m_editor->AddRight(right.first, right.second);
    // The system rights are the ones numbered from 10000.
    for (const TRight& right : RightsTable()) {
        // Entries numbered below rtCompanyInfo are skipped here, so such a right appears in the
        // editor only when the caller passes it in businessRights.
        if (right.Number >= rtCompanyInfo)
            m_editor->AddRight(right.Caption, right.Number);
    }

    auto* picture = new QLabel;
    picture->setPixmap(OperatorIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lvUsers1->setObjectName(QStringLiteral("lvUsers1"));
    lvUsers1->setViewMode(QListView::IconMode);
    lvUsers1->setIconSize(QSize(32, 32));
    // A fixed grid size keeps the icons in even cells; Adjust lays them out again when the list is
    // resized.
    lvUsers1->setGridSize(QSize(90, 64));
    lvUsers1->setResizeMode(QListView::Adjust);
    lvUsers1->setMovement(QListView::Static);
    // With single selection, the first selected item is the only one, which SelectedLoginId and
    // DeleteClick rely on.
    lvUsers1->setSelectionMode(QAbstractItemView::SingleSelection);
    btnProperties1->setObjectName(QStringLiteral("btnProperties1"));
    btnAdd1->setObjectName(QStringLiteral("btnAdd1"));
    btnDelete1->setObjectName(QStringLiteral("btnDelete1"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnProperties1, btnAdd1, btnDelete1}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("用户列表")));
    listColumn->addWidget(lvUsers1, 1);
    auto* layout = new QHBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 8);
    layout->addWidget(picture);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);

    ConnectGuarded(lvUsers1, &QListWidget::itemSelectionChanged, this,
                   &TOperatorsFrm::SelectionChanged);
    ConnectGuarded(lvUsers1, &QListWidget::itemDoubleClicked, this, [this] { PropertiesClick(); });
    ConnectGuarded(btnProperties1, &QPushButton::clicked, this, [this] { PropertiesClick(); });
    ConnectGuarded(btnAdd1, &QPushButton::clicked, this, [this] { AddClick(); });
    ConnectGuarded(btnDelete1, &QPushButton::clicked, this, [this] { DeleteClick(); });
    // SelectionChanged runs once after filling so Properties and Delete start disabled while
    // nothing is selected.
    FillList();
    SelectionChanged();
}

TOperatorsFrm::~TOperatorsFrm() = default;

// The walk moves the data set's cursor and leaves it at Eof; the commands call Locate before
// reading fields for that reason.
void TOperatorsFrm::FillList() {
    TDataSet* ds = m_operators->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        AddItem(m_operators->UserIdField()->AsString());
}

void TOperatorsFrm::AddItem(const QString& loginId) {
    new QListWidgetItem(OperatorIcon(), loginId, lvUsers1);
}

// The item text is the login name, since AddItem uses the login name as the caption; with no
// selection the result is empty.
QString TOperatorsFrm::SelectedLoginId() const {
    const QList<QListWidgetItem*> selected = lvUsers1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TOperatorsFrm::SelectionChanged() {
    const bool any = !lvUsers1->selectedItems().isEmpty();
    btnProperties1->setEnabled(any);
    btnDelete1->setEnabled(any);
}

// Locate puts the data set's cursor on the operator's row, and the field reads below take their
// values from that row; if it is not found, nothing happens.
void TOperatorsFrm::PropertiesClick() {
    const QString loginId = SelectedLoginId();
    if (loginId.isEmpty() || !m_operators->DataSet()->Locate(QStringLiteral("LoginId"), loginId))
        return;
    // A non-empty login name locks the box, so Update receives the same login name that was
    // located.
    m_editor->SetUserId(loginId);
    m_editor->SetPasswd(m_operators->PasswdField()->AsString());
    m_editor->SetEmpName(m_operators->NameField()->AsString());
    m_editor->SetEmpTel(m_operators->ContactField()->AsString());
    m_editor->SetEmpNote(m_operators->NoteField()->AsString());
    m_editor->SetRights(m_operators->RightsField()->AsString());
    m_editor->ExecAndSave([this] {
        m_operators->Update(m_editor->UserId(), m_editor->Passwd(), m_editor->Rights(),
                            m_editor->EmpNote(), m_editor->EmpTel(), m_editor->EmpName());
    });
}

// Example: typing "li" and saving adds an icon captioned "li"; Cancel or a failed save adds
// nothing.
void TOperatorsFrm::AddClick() {
    m_editor->Reset();
    const bool added = m_editor->ExecAndSave([this] {
        m_operators->Add(m_editor->UserId(), m_editor->Passwd(), m_editor->Rights(),
                         m_editor->EmpNote(), m_editor->EmpTel(), m_editor->EmpName());
    });
    if (added)
        AddItem(m_editor->UserId());
}

// The confirmation is asked only after the login was found in the data set.
void TOperatorsFrm::DeleteClick() {
    const QString loginId = SelectedLoginId();
    if (loginId.isEmpty() || !m_operators->DataSet()->Locate(QStringLiteral("LoginId"), loginId))
        return;
    if (!ConfirmDelete(loginId))
        return;
    m_operators->Delete(loginId);
    // Deleting the item removes it from the list widget; it runs only after Delete returns, so an
    // exception out of Delete leaves the icon in place.
    delete lvUsers1->selectedItems().first();
}

// The window lives on the stack and is destroyed, with its editor and operator set, as soon as
// exec returns.
void ShowOperators(QWidget* parent, const TOperatorsFrm::TRightList& businessRights) {
    if (!CurrentOperator().RequireRight(rtOperators, false))
        return;
    TOperatorsFrm window(businessRights, parent);
    window.exec();
}

/*
 * Builds the modal recycle-box window: a toolbar that switches one detail grid between a house
 * manager and a client manager, each opened on its recycled rows, plus restore, permanent-delete
 * and export commands. Switching views rebinds the grid and replaces two stored callables,
 * m_recover and m_drop, so the restore and delete buttons act on whichever set was chosen last. A
 * restore runs through Restore, which emits Restored only when the set's record count fell.
 * ShowRecycleBox checks a right, builds the window on the stack and runs it modally.
 */
#include "ui/operations/RecycleboxFrm.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/DetailGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// CreateToolBar reads m_grid for the export action, so the grid and both managers must come from
// the initializer list before the body runs.
TRecycleboxFrm::TRecycleboxFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_houses(std::make_unique<THouseMgr>()), m_clients(std::make_unique<TClientMgr>()),
      m_grid(new TDetailGrid) {
    setObjectName(QStringLiteral("RecycleboxFrm"));
    setWindowTitle(QStringLiteral("回收站"));
    m_grid->setObjectName(QStringLiteral("grdRecycled1"));
    CreateToolBar();
    btnClose1 = new QPushButton(QStringLiteral("关闭"));
    btnClose1->setObjectName(QStringLiteral("btnClose1"));
    btnHelp1 = new QPushButton(QStringLiteral("帮助"));
    btnHelp1->setObjectName(QStringLiteral("btnHelp1"));
    // Close rejects the dialog; ShowRecycleBox ignores the exec result, so Close and the title-bar
    // close end the window the same way.
    ConnectGuarded(btnClose1, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(btnHelp1, &QPushButton::clicked, this, [this] { ShowHelp(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {btnClose1, btnHelp1}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(780, 468);

    // Both sets are opened once here; HouseClick and ClientClick only hand one of them to the
    // grid.
    m_houses->OpenRecycled();
    m_clients->OpenRecycled();
    // Starting on the house view also gives m_recover and m_drop their first targets; calling an
    // empty std::function would throw std::bad_function_call.
    HouseClick();
}

TRecycleboxFrm::~TRecycleboxFrm() = default;

// Buttons are appended in call order, so ToolBar1 must already exist and the calls in
// CreateToolBar fix the left-to-right order.
QToolButton* TRecycleboxFrm::AddButton(const QString& name, const QString& caption) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addWidget(button);
    return button;
}

void TRecycleboxFrm::CreateToolBar() {
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton1 = AddButton(QStringLiteral("ToolButton1"), QStringLiteral("房源回收站"));
    ToolButton2 = AddButton(QStringLiteral("ToolButton2"), QStringLiteral("客户回收站"));
    ToolBar1->addSeparator();
    tbDrop1 = AddButton(QStringLiteral("tbDrop1"), QStringLiteral("彻底删除"));
    tbRecove1 = AddButton(QStringLiteral("tbRecove1"), QStringLiteral("还原"));
    ToolBar1->addSeparator();
    ToolButton3 = AddButton(QStringLiteral("ToolButton3"), QStringLiteral("导出"));
    // The export runs the grid's own command, offered only where exports exist.
    ToolButton3->setDefaultAction(m_grid->ActionExport());

    // Being exclusive, checking one toggle unchecks the other, which is why ShowingHouses needs to
    // read only ToolButton1.
    auto* toggles = new QButtonGroup(this);
    toggles->setExclusive(true);
    for (QToolButton* toggle : {ToolButton1, ToolButton2}) {
        toggle->setCheckable(true);
        toggles->addButton(toggle);
    }
    // HouseClick and ClientClick call setChecked themselves; setChecked does not emit clicked, so
    // these connections cannot call back into them.
    ConnectGuarded(ToolButton1, &QToolButton::clicked, this, &TRecycleboxFrm::HouseClick);
    ConnectGuarded(ToolButton2, &QToolButton::clicked, this, &TRecycleboxFrm::ClientClick);
    // The lambdas read m_recover and m_drop at click time, so they run what the last view switch
    // stored.
    ConnectGuarded(tbRecove1, &QToolButton::clicked, this, [this] { RunGuarded(m_recover); });
    ConnectGuarded(tbDrop1, &QToolButton::clicked, this, [this] { RunGuarded(m_drop); });
}

bool TRecycleboxFrm::ShowingHouses() const {
    return ToolButton1->isChecked();
}

// The raw pointer captured below stays valid because the unique_ptr that owns it lives as long as
// the window that stores the lambdas.
void TRecycleboxFrm::HouseClick() {
    m_grid->SetHouseSet(m_houses.get());
    THouseMgr* houses = m_houses.get();
    // The manager's PutinRecycleClick is run inside Restore, so the record count is taken before
    // and after it.
    m_recover = [this, houses] { Restore(*houses, [houses] { houses->PutinRecycleClick(); }); };
    m_drop = [houses] { houses->DropClick(); };
    ToolButton1->setChecked(true);
}

void TRecycleboxFrm::ClientClick() {
    m_grid->SetClientSet(m_clients.get());
    TClientMgr* clients = m_clients.get();
    m_recover = [this, clients] { Restore(*clients, [clients] { clients->PutinRecycleClick(); }); };
    m_drop = [clients] { clients->DropClick(); };
    ToolButton2->setChecked(true);
}

// Example: 5 rows before, 4 after, so Restored is emitted; if the count is still 5, nothing is
// emitted.
void TRecycleboxFrm::Restore(TRecordSet& box, const std::function<void()>& restore) {
    const int before = box.DataSet()->RecordCount();
    restore();
    if (box.DataSet()->RecordCount() < before)
        emit Restored();
}

// Unlike the toolbar buttons, these two public entry points call the stored callables without
// RunGuarded.
void TRecycleboxFrm::RecoverClick() {
    m_recover();
}

void TRecycleboxFrm::DropClick() {
    m_drop();
}

// The connection uses the window as context, so it ends with the stack window after exec; an empty
// `restored` is not connected at all.
void ShowRecycleBox(QWidget* parent, const std::function<void()>& restored) {
    if (!CurrentOperator().RequireRight(rtRecycleBox, false))
        return;
    TRecycleboxFrm window(parent);
    if (restored)
        QObject::connect(&window, &TRecycleboxFrm::Restored, &window, restored);
    window.exec();
}

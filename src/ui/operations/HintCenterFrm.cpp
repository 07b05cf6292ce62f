/*
 * Builds the reminder window: four radio selectors switch one detail grid between the hint
 * manager's four sets, and LoadHints refreshes the manager and writes each set's record count
 * after the selector's base caption. The base caption is kept as a dynamic property, so a later
 * count replaces an earlier one instead of being appended to it. ShowDueReminders and
 * ShowReminders build a window on the stack, load it and show it only when something is due; the
 * second tells the user otherwise.
 */
#include "ui/operations/HintCenterFrm.h"

#include "core/app/Messenger.h"
#include "core/operations/ClientVisitHintSet.h"
#include "core/operations/HintMgr.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/operations/HouseVisitHintSet.h"
#include "core/operations/StaleSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/DetailGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Name of the dynamic property holding a selector's caption without its count.
constexpr char kBaseCaption[] = "baseCaption";

void ShowCount(QRadioButton* selector, int count) {
    // For example a base caption 成交提醒 with 3 records reads 成交提醒(3).
    selector->setText(
        QStringLiteral("%1(%2)").arg(selector->property(kBaseCaption).toString()).arg(count));
}

} // namespace

const QString THintCenterFrm::kNoHintsMsg = QStringLiteral("没有任何事务提醒记录.");

THintCenterFrm::THintCenterFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_hints(new THintMgr(this)) {
    setObjectName(QStringLiteral("HintCenterFrm"));
    setWindowTitle(QStringLiteral("提醒"));
    rbHouseVisits1 = AddSelector(QStringLiteral("rbHouseVisits1"), QStringLiteral("房源跟踪"));
    rbDeals1 = AddSelector(QStringLiteral("rbDeals1"), QStringLiteral("成交提醒"));
    rbClientVisits1 = AddSelector(QStringLiteral("rbClientVisits1"), QStringLiteral("客户跟踪"));
    rbStale1 = AddSelector(QStringLiteral("rbStale1"), QStringLiteral("待跟进"));
    // House follow-ups are shown first; the constructor's HintTypeClick call below fills the grid
    // from this selection.
    rbHouseVisits1->setChecked(true);
    m_grid = new TDetailGrid;
    m_grid->setObjectName(QStringLiteral("grdHints1"));
    btnHelp1 = new QPushButton(QStringLiteral("帮助"));
    btnHelp1->setObjectName(QStringLiteral("btnHelp1"));
    btnClose1 = new QPushButton(QStringLiteral("关闭"));
    btnClose1->setObjectName(QStringLiteral("btnClose1"));
    ConnectGuarded(btnHelp1, &QPushButton::clicked, this, [this] { ShowHelp(); });
    ConnectGuarded(btnClose1, &QPushButton::clicked, this, &QDialog::reject);

    auto* selectors = new QHBoxLayout;
    selectors->setSpacing(24);
    for (QRadioButton* selector : {rbHouseVisits1, rbDeals1, rbClientVisits1, rbStale1})
        selectors->addWidget(selector);
    selectors->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnHelp1, btnClose1})
        button->setFixedSize(75, 25);
    buttons->addWidget(btnHelp1);
    buttons->addStretch(1);
    buttons->addWidget(btnClose1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(selectors);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(780, 468);
    HintTypeClick();
}

QRadioButton* THintCenterFrm::AddSelector(const QString& name, const QString& caption) {
    auto* selector = new QRadioButton(caption);
    selector->setObjectName(name);
    selector->setProperty(kBaseCaption, caption);
    // Only clicked, not toggled, triggers a rebind, so setChecked in code does not switch the
    // grid; the constructor calls HintTypeClick itself.
    ConnectGuarded(selector, &QRadioButton::clicked, this, &THintCenterFrm::HintTypeClick);
    return selector;
}

void THintCenterFrm::HintTypeClick() {
    // The stale set is the fallback when none of the first three is checked.
    if (rbHouseVisits1->isChecked())
        m_grid->SetHouseVisitHints(m_hints->VisitHintSet());
    else if (rbDeals1->isChecked())
        m_grid->SetDealHints(m_hints->DealHintSet());
    else if (rbClientVisits1->isChecked())
        m_grid->SetClientVisitHintSet(m_hints->ClientVisitHintSet());
    else
        m_grid->SetStaleSet(m_hints->StaleSet());
}

bool THintCenterFrm::LoadHints() {
    // The counts are written even when nothing is due, so every selector shows its number, zero
    // included.
    const bool any = m_hints->RefreshHints();
    ShowCount(rbHouseVisits1, m_hints->VisitHintSet()->DataSet()->RecordCount());
    ShowCount(rbDeals1, m_hints->DealHintSet()->DataSet()->RecordCount());
    ShowCount(rbClientVisits1, m_hints->ClientVisitHintSet()->DataSet()->RecordCount());
    ShowCount(rbStale1, m_hints->StaleSet()->DataSet()->RecordCount());
    return any;
}

bool THintCenterFrm::ShowIfDue() {
    // When nothing is due the window is never shown, and the caller decides what to say.
    if (!LoadHints())
        return false;
    exec();
    return true;
}

bool ShowDueReminders(QWidget* parent) {
    THintCenterFrm window(parent);
    return window.ShowIfDue();
}

void ShowReminders(QWidget* parent) {
    THintCenterFrm window(parent);
    if (!window.ShowIfDue())
        ShowInfo(THintCenterFrm::kNoHintsMsg);
}

/*
 * Gives the detail grid a layout number stored as its tag and a reload closure that runs guarded
 * on creation and on every row change. It also replaces the popup menu with the caller's commands
 * plus two exports, and adds a double-click command that runs only when rows are shown.
 */
#include "ui/screens/details/FollowingGrid.h"

#include "core/data/DataSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/GridLayout.h"
#include "ui/toolkit/zyGridHooks.h"
#include "ui/toolkit/zyPopupMenu.h"

#include <QAction>
#include <QMenu>

TFollowingGrid::TFollowingGrid(int layoutNumber, QWidget* parent) : TDetailGrid(parent) {
    // The tag is the number under which LoadStoredLayout looks up the saved layout.
    SetTag(layoutNumber);
}

TFollowingGrid::~TFollowingGrid() = default;

void TFollowingGrid::Reload() {
    // Until Follow sets the closure, Reload does nothing.
    if (m_reload)
        RunGuarded(m_reload);
}

void TFollowingGrid::SetCommands(const QList<TCommand>& commands) {
    QMenu* menu = PopupMenuZy();
    TzyPopupMenu::ClearItems(menu);
    for (const auto& [caption, command] : commands)
        TzyPopupMenu::AddItem(menu, caption, false, [command] { RunGuarded(command); });
    menu->addSeparator();
    QAction* excel = TzyPopupMenu::AddItem(menu, QStringLiteral("导出到Excel"), false,
                                           [this] { RunGuarded([this] { SaveToExcelClick(); }); });
    QAction* html = TzyPopupMenu::AddItem(menu, QStringLiteral("导出到Html网页文档"), false,
                                          [this] { RunGuarded([this] { SaveToHtmlClick(); }); });
    // An export that is not installed is offered disabled, as in the grid's own menu.
    ConnectGuarded(menu, &QMenu::aboutToShow, this, [excel, html] {
        excel->setEnabled(bool(TzyGridHooks::SaveToExcel));
        html->setEnabled(bool(TzyGridHooks::SaveToHtml));
    });
}

void TFollowingGrid::OnDoubleClick(std::function<void()> command) {
    ConnectGuarded(this, &TzyGridcx::DblClick, this, [this, command] {
        // With a closed or empty set the double-click does nothing, so the command never runs
        // without a row.
        if (HasRows())
            RunGuarded(command);
    });
}

void TFollowingGrid::LoadStoredLayout() {
    const QString text = TGridLayout::Load(Tag());
    if (!text.isEmpty())
        SetLayout(text);
}

bool TFollowingGrid::HasRows() const {
    return DataSet() && DataSet()->Active() && !DataSet()->IsEmpty();
}

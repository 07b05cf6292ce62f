/*
 * Builds the main window as the sa operator and poses it for pictures. The poses are a list view
 * with a chosen detail page, the third view with or without its row pop-up, or one of the menu
 * bar's menus opened. MainWindow resets the global current operator, loads sa and refreshes the
 * program options before the window and its dynamic menus are built, so every window made here
 * sees the same login. Pop-ups come through the screen's second member: a callback that opens the
 * menu once the window exists and returns the menu widget.
 */
#include "MainScreens.h"

#include "core/data/Options.h"
#include "core/operators/Operator.h"
#include "ui/app/mainFrm.h"
#include "ui/screens/lists/ClientCenterFra.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace {

std::unique_ptr<TmainFrm> MainWindow() {
    // Assigning a fresh operator first clears whatever an earlier screen loaded, before sa is read
    // in.
    CurrentOperator() = TOperator();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    SetCurrentLoginId(QStringLiteral("sa"));
    ProgramOptions().Refresh();
    auto main = std::make_unique<TmainFrm>();
    main->BuildDynamicMenus();
    main->StatusPanel(1)->setText(CurrentOperator().LoginId);
    main->resize(1366, 768);
    return main;
}

// The list `view` in front with detail page `node`, on a row that has details.
TScreen ListPage(int view, int node) {
    std::unique_ptr<TmainFrm> main = MainWindow();
    main->ShowView(view);
    // The client list reads its rows when it is first shown.
    main->show();
    // The current row is clamped to the last record. With ten rows, index 2 (the third row)
    // becomes current. With two rows it is index 1. With no rows the value passed is -1.
    TfravListor* list = main->ActiveListor();
    list->DBGrid1()->DataSet()->SetCurrentRow(
        std::min(2, list->DBGrid1()->DataSet()->RecordCount() - 1));
    list->SelectDetailNode(node);
    return TScreen{std::move(main), {}};
}

// "待跟进" in front, with the row pop-up menu open.
TScreen StaleList(bool withMenu) {
    std::unique_ptr<TmainFrm> main = MainWindow();
    main->ShowView(2);
    if (!withMenu)
        return TScreen{std::move(main), {}};
    TmainFrm* window = main.get();
    // The callback keeps a plain pointer taken before the unique_ptr moves into the screen. Moving
    // the unique_ptr does not move the window, so the pointer still names it.
    return TScreen{std::move(main), [window]() -> QWidget* {
                       TzyDBGrid* grid = window->ActiveListor()->DBGrid1();
                       QMenu* menu = window->ActiveListor()->pmDBGrid1();
                       menu->popup(grid->mapToGlobal(QPoint(120, 60)));
                       return menu;
                   }};
}

TScreen MenuShot(const QString& title) {
    std::unique_ptr<TmainFrm> main = MainWindow();
    TmainFrm* window = main.get();
    return TScreen{std::move(main), [window, title]() -> QWidget* {
                       QMenu* menu = window->Menu(title);
                       // The signal is emitted here as well as by popup, so anything connected to
                       // it runs before the menu is placed.
                       emit menu->aboutToShow();
                       menu->popup(window->mapToGlobal(QPoint(20, 40)));
                       return menu;
                   }};
}

} // namespace

void RegisterMainScreens(TScreenRegistry& registry) {
    // Each name's position in the list is the node index passed to SelectDetailNode. For example,
    // main_houses_images is node 1 of view 0, so the list must stay in the window's node order.
    const QStringList houseNodes{"details",          "images", "deal_terms", "owner",
                                 "matching_clients", "visits", "deals",      "changes"};
    for (int node = 0; node < houseNodes.size(); ++node)
        registry.Add(QStringLiteral("main_houses_") + houseNodes[node],
                     [node] { return ListPage(0, node); });
    const QStringList clientNodes{"demand", "contact", "visits", "matching_houses", "changes"};
    for (int node = 0; node < clientNodes.size(); ++node)
        registry.Add(QStringLiteral("main_clients_") + clientNodes[node],
                     [node] { return ListPage(1, node); });
    registry.Add(QStringLiteral("main_stale"), [] { return StaleList(false); });
    registry.Add(QStringLiteral("main_stale_menu"), [] { return StaleList(true); });
    // Menus are looked up by their exact captions, ampersand marker included. names[i] is the
    // screen suffix for menus[i], so the two lists must keep the same order and length.
    const QStringList menus{"文件(&F)", "登记(&B)", "操作(&O)", "视图(&S)",
                            "输出(&P)", "工具(&T)", "帮助(&H)"};
    const QStringList names{"file", "register", "operate", "view", "output", "tools", "help"};
    for (int i = 0; i < menus.size(); ++i)
        registry.Add(QStringLiteral("main_menu_") + names[i],
                     [title = menus[i]] { return MenuShot(title); });
}

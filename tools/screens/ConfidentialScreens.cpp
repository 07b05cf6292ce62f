/*
 * Registers two screens that show the main window's house list and client list as a newly created
 * operator sees them. The operator has a fixed login id and holds only two rights. Each factory
 * replaces the current operator, refreshes the program options, builds the main window and its
 * menus, shows the view and picks the detail page. The returned shot then scrolls the grid to the
 * named column and hands back the window.
 */
#include "ConfidentialScreens.h"

#include "core/data/Options.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "ui/app/mainFrm.h"
#include "ui/screens/details/fravListor.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QLabel>

namespace {

// The list `view` in front for a new operator with rights 0 and 30 only, its
// grid scrolled to the first column that `field` names, detail page `node`
// below.
TScreen RestrictedList(int view, const QString& field, int node) {
    // Replaces the whole current operator, so no name or rights from before survive. Options are
    // refreshed and the window is built only after the switch.
    CurrentOperator() = TOperator();
    CurrentOperator().LoginId = QStringLiteral("xinren");
    CurrentOperator().Name = QStringLiteral("新员工");
    CurrentOperator().Rights = RightsText({rtRegister, rtHelpMenu});
    SetCurrentLoginId(CurrentOperator().LoginId);
    ProgramOptions().Refresh();
    auto main = std::make_unique<TmainFrm>();
    main->BuildDynamicMenus();
    main->StatusPanel(1)->setText(CurrentOperator().LoginId);
    main->resize(1366, 768);
    main->ShowView(view);
    TfravListor* list = main->ActiveListor();
    TzyDBGrid* grid = list->DBGrid1();
    list->SelectDetailNode(node);
    TmainFrm* window = main.get();
    // The shot runs later, so the scroll is done there rather than here. It keeps raw pointers to
    // the window and grid, which stay valid only while the TScreen holds the window.
    return TScreen{std::move(main), [window, grid, field]() -> QWidget* {
                       // Every column whose FieldName matches is scrolled to, so with duplicates
                       // the last match wins. With an empty model nothing scrolls and the window
                       // is still returned.
                       for (int c = 0; c < grid->Columns().size(); ++c)
                           if (grid->Columns()[c].FieldName == field && grid->Model()->rowCount())
                               grid->scrollTo(grid->Model()->index(0, c),
                                              QAbstractItemView::PositionAtCenter);
                       return window;
                   }};
}

} // namespace

void RegisterConfidentialScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("confidential_houses_restricted"),
                 [] { return RestrictedList(0, QStringLiteral("DoorNo"), 0); });
    registry.Add(QStringLiteral("confidential_clients_restricted"),
                 [] { return RestrictedList(1, QStringLiteral("LinkTel"), 0); });
}

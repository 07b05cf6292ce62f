/*
 * Registers screens that each show one detail page (details, deals, contacts, contact log, visits,
 * changes or a match grid) alone in a window of the panel's size. A TPageHost logs in as sa, opens
 * its own manager over the live rows of house or client, moves to a chosen Id, and only then asks
 * a factory for the page over that manager. The Id comes from queries: either the lowest live row
 * with entries in every history table, or the row scoring highest on matches or near misses.
 * WithMenu swaps in a shot that drops down the grid's own menu.
 */
#include "DetailScreens.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/operators/Operator.h"
#include "core/records/ClientMatches.h"
#include "core/records/HouseMatches.h"
#include "ui/screens/details/ClientChangeGrid.h"
#include "ui/screens/details/ClientContactFra.h"
#include "ui/screens/details/ClientDetailsFra.h"
#include "ui/screens/details/ClientMathGrid.h"
#include "ui/screens/details/ClientVisitGrid.h"
#include "ui/screens/details/ContactLogFra.h"
#include "ui/screens/details/HouseChangeGrid.h"
#include "ui/screens/details/HouseContactFra.h"
#include "ui/screens/details/HouseDealGrid.h"
#include "ui/screens/details/HouseDealsFra.h"
#include "ui/screens/details/HouseDetailsFra.h"
#include "ui/screens/details/HouseMathGrid.h"
#include "ui/screens/details/HouseVisitGrid.h"
#include "ui/screens/details/MatchPage.h"

#include <QCheckBox>
#include <QMenu>

#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

// Every page window is resized to this.
const QSize kPanelSize(1000, 220);

// Replaces the whole current operator with a default one under login sa, both in CurrentOperator
// and the current login id.
void LogInAsSystemUser() {
    CurrentOperator() = TOperator();
    CurrentOperator().LoginId = QStringLiteral("sa");
    SetCurrentLoginId(QStringLiteral("sa"));
}

// The first live row of a table that has rows in every one of the history tables.
int RowWithHistory(const QString& table, const QString& parentColumn, const QStringList& history) {
    // Adds one exists clause per history table. For houses this gives `... and exists (select 1
    // from housevisits x where x.HouseId=t.Id) and exists (... deals ...) and exists (...
    // housechanges ...)`.
    QString sql = QStringLiteral("select min(Id) from %1 t where abs(t.IsRecycle)=0").arg(table);
    for (const QString& h : history)
        sql +=
            QStringLiteral(" and exists (select 1 from %1 x where x.%2=t.Id)").arg(h, parentColumn);
    TRecordSet& scratch = ScratchSet();
    scratch.Open(sql);
    const int id = scratch.DataSet()->Field(0)->AsInteger();
    scratch.Close();
    return id;
}

// A window of the detail panel's size holding one page.
class TPageWindow : public QWidget {
  public:
    QWidget* PageWidget() const { return m_page; }

  protected:
    // Called once, from the subclass constructor. Adding the page to the layout makes it a child
    // of this window.
    void Hold(QWidget* page) {
        m_page = page;
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(page);
        resize(kPanelSize);
    }
    QWidget* m_page = nullptr;
};

// The page over a manager of the window's own, on the row with the given Id;
// the page goes before the manager it follows.
template <class TMgr> class TPageHost : public TPageWindow {
  public:
    using TMake = std::function<QWidget*(TMgr&)>;

    // The order is fixed: log in, open, locate row id, then make the page. The page is therefore
    // built over a manager already on that row.
    TPageHost(const QString& table, int id, const TMake& make) {
        LogInAsSystemUser();
        m_mgr.Open(
            QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(table));
        m_mgr.DataSet()->Locate(QStringLiteral("Id"), id);
        Hold(make(m_mgr));
    }
    // The body runs before m_mgr is destroyed. QWidget's own child cleanup runs after it, when the
    // manager would already be gone.
    ~TPageHost() override { delete m_page; }

  private:
    TMgr m_mgr;
};

// Houses need visits, deals and changes. Clients need visits and changes. Each history table is
// linked through HouseId or ClientId.
int HouseWithHistory() {
    return RowWithHistory(
        QStringLiteral("house"), QStringLiteral("HouseId"),
        {QStringLiteral("housevisits"), QStringLiteral("deals"), QStringLiteral("housechanges")});
}

int ClientWithHistory() {
    return RowWithHistory(QStringLiteral("client"), QStringLiteral("ClientId"),
                          {QStringLiteral("clientvisits"), QStringLiteral("clientchanges")});
}

// The live row of `table` for which `count` gives the most; 0 when none gives any.
template <class TMgr>
int RowWithMost(const QString& table, const std::function<int(TMgr&)>& count) {
    // Calls count with the manager on each row in turn. Only a strictly larger count replaces the
    // best, so ties keep the lowest Id. For counts 0, 3, 3, the second row wins.
    TMgr list;
    list.Open(QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(table));
    int best = 0;
    int bestId = 0;
    for (list.DataSet()->First(); !list.DataSet()->Eof(); list.DataSet()->Next()) {
        const int n = count(list);
        if (n > best) {
            best = n;
            bestId = list.CurrentId();
        }
    }
    return bestId;
}

// The live row of a list with the most matches in the other list.
template <class TMgr, class TOther> int RowWithMostMatches(const QString& table) {
    // One other set serves every row. `if constexpr` compiles MatchClientsFor for TClientSet and
    // MatchHousesFor for anything else.
    TOther other;
    return RowWithMost<TMgr>(table, [&](TMgr& list) {
        if constexpr (std::is_same_v<TOther, TClientSet>)
            return other.MatchClientsFor(list);
        else
            return other.MatchHousesFor(list);
    });
}

// The live row with the most near misses under the default margins (loose
// matches that are not exact), so the loose page shows what "差异" says.
template <class TMgr, class TMatches> int RowWithMostNearMisses(const QString& table) {
    TMatches matches;
    const TMatchMargins margins;
    return RowWithMost<TMgr>(table, [&](TMgr& list) {
        // The loose count under default margins minus the exact count (null margins). For example,
        // 5 loose and 2 exact give 3 near misses.
        return matches.MatchFor(list, &margins) - matches.MatchFor(list, nullptr);
    });
}

// A default argument is evaluated at each call, so every screen picks its row afresh when it is
// built.
TScreen HousePage(const std::function<QWidget*(THouseMgr&)>& make, int id = HouseWithHistory()) {
    return TScreen{std::make_unique<TPageHost<THouseMgr>>(QStringLiteral("house"), id, make), {}};
}

TScreen ClientPage(const std::function<QWidget*(TClientMgr&)>& make, int id = ClientWithHistory()) {
    return TScreen{std::make_unique<TPageHost<TClientMgr>>(QStringLiteral("client"), id, make), {}};
}

// Entries of the contact log of the house or client with this Id, made by the
// demonstration's operators over the last days.
int WithContactLog(TContactOwner owner, int id) {
    // Uses the server clock. Entry n is 7n+2 hours old, from 2 hours for n = 0 to 58 hours for n =
    // 8. Operators cycle every three entries and actions every five. Each call adds nine more
    // rows.
    const QDateTime now = DbConnection().ServerNow();
    const QStringList operators = {QStringLiteral("zhangmin"), QStringLiteral("liqiang"),
                                   QStringLiteral("sa")};
    const QStringList actions = {QStringLiteral("查看"), QStringLiteral("复制"),
                                 QStringLiteral("查看"), QStringLiteral("打印"),
                                 QStringLiteral("导出")};
    for (int n = 0; n < 9; ++n)
        DbConnection().Execute(
            QStringLiteral("insert into contactlog(LoginId, SeenTime, RecordType, RecordId, "
                           "Action) values (:L, :T, :Type, :Id, :A)"),
            {Param(QStringLiteral("L"), operators[n % 3]),
             Param(QStringLiteral("T"), now.addSecs(-3600 * (n * 7 + 2))),
             Param(QStringLiteral("Type"), int(owner)), Param(QStringLiteral("Id"), id),
             Param(QStringLiteral("A"), actions[n % 5])});
    // Hands the Id back so it can serve directly as the page's row.
    return id;
}

// The grid's own menu dropped down over it.
TScreen WithMenu(TScreen screen) {
    // Assumes the screen came from HousePage or ClientPage, whose window is a TPageWindow.
    auto* window = static_cast<TPageWindow*>(screen.window.get());
    screen.shot = [window] {
        // The page must be a TzyGridcx; here it is the house visit grid.
        auto* grid = static_cast<TzyGridcx*>(window->PageWidget());
        QMenu* menu = grid->PopupMenuZy();
        menu->popup(grid->mapToGlobal(QPoint(120, 40)));
        // The shot hands back the menu itself, not the window.
        return static_cast<QWidget*>(menu);
    };
    return screen;
}

// A matching page with "宽松匹配" switched on.
template <class TGrid, class TMgr> QWidget* LoosePage(TMgr& mgr) {
    // The page takes the new grid. The loose box is switched on only after the page is built.
    auto* page = new TMatchPage(new TGrid(mgr, {}));
    page->LooseBox()->setChecked(true);
    return page;
}

} // namespace

void RegisterDetailScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("screens_HouseDetailsFra"),
                 [] { return HousePage([](THouseMgr& h) { return new THouseDetailsFra(h); }); });
    registry.Add(QStringLiteral("screens_HouseDealsFra"),
                 [] { return HousePage([](THouseMgr& h) { return new THouseDealsFra(h); }); });
    registry.Add(QStringLiteral("screens_HouseContactFra"),
                 [] { return HousePage([](THouseMgr& h) { return new THouseContactFra(h); }); });
    registry.Add(QStringLiteral("screens_ClientDetailsFra"),
                 [] { return ClientPage([](TClientMgr& c) { return new TClientDetailsFra(c); }); });
    registry.Add(QStringLiteral("screens_ClientContactFra"),
                 [] { return ClientPage([](TClientMgr& c) { return new TClientContactFra(c); }); });
    registry.Add(QStringLiteral("screens_ContactLogFra"), [] {
        // WithContactLog runs when the argument is evaluated. It adds entries to the house that
        // HouseWithHistory picks and passes that Id on as the page's row.
        return HousePage([](THouseMgr& h) { return new TContactLogFra(h, TContactOwner::House); },
                         WithContactLog(TContactOwner::House, HouseWithHistory()));
    });
    registry.Add(QStringLiteral("screens_HouseVisitGrid"),
                 [] { return HousePage([](THouseMgr& h) { return new THouseVisitGrid(h); }); });
    registry.Add(QStringLiteral("screens_HouseVisitGrid_menu"), [] {
        return WithMenu(HousePage([](THouseMgr& h) { return new THouseVisitGrid(h); }));
    });
    registry.Add(QStringLiteral("screens_HouseDealGrid"),
                 [] { return HousePage([](THouseMgr& h) { return new THouseDealGrid(h); }); });
    registry.Add(QStringLiteral("screens_HouseChangeGrid"),
                 [] { return HousePage([](THouseMgr& h) { return new THouseChangeGrid(h); }); });
    registry.Add(QStringLiteral("screens_ClientMathGrid"), [] {
        // Match grids go to the row with the most matches, not the one with history.
        return HousePage([](THouseMgr& h) { return new TClientMathGrid(h, {}); },
                         RowWithMostMatches<THouseMgr, TClientSet>(QStringLiteral("house")));
    });
    registry.Add(QStringLiteral("screens_ClientVisitGrid"),
                 [] { return ClientPage([](TClientMgr& c) { return new TClientVisitGrid(c); }); });
    registry.Add(QStringLiteral("screens_ClientChangeGrid"),
                 [] { return ClientPage([](TClientMgr& c) { return new TClientChangeGrid(c); }); });
    registry.Add(QStringLiteral("screens_ClientMatchPage_loose"), [] {
        // The loose client matching page sits over a house, and the loose house matching page over
        // a client.
        return HousePage([](THouseMgr& h) { return LoosePage<TClientMathGrid>(h); },
                         RowWithMostNearMisses<THouseMgr, TClientMatches>(QStringLiteral("house")));
    });
    registry.Add(QStringLiteral("screens_HouseMatchPage_loose"), [] {
        return ClientPage(
            [](TClientMgr& c) { return LoosePage<THouseMathGrid>(c); },
            RowWithMostNearMisses<TClientMgr, THouseMatches>(QStringLiteral("client")));
    });
    registry.Add(QStringLiteral("screens_HouseMathGrid"), [] {
        return ClientPage([](TClientMgr& c) { return new THouseMathGrid(c, {}); },
                          RowWithMostMatches<TClientMgr, THouseSet>(QStringLiteral("client")));
    });
}

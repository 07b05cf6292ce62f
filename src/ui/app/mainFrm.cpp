/*
 * Builds the main window's menus, tool bars and the three record lists stacked in the client
 * panel. AddAction creates every command as an action of the window, so shortcuts work and Command
 * finds it by caption. AddHook adds a rights check and disables commands whose hook is empty.
 * ShowView creates the lists on demand and sets m_active, the list that the tool bar, panel
 * toggles and the operate and output menus act on. The operate and output menus are rebuilt each
 * time they open; the tools and documents menus are rebuilt after login and after their setup
 * windows.
 */
#include "ui/app/mainFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/app/ProgramFolder.h"
#include "core/data/Configer.h"
#include "core/data/IniFile.h"
#include "core/data/KeyValue.h"
#include "core/extras/StoredEntries.h"
#include "core/operations/ReportPrinter.h"
#include "core/operators/Operator.h"
#include "ui/app/DesktopTool.h"
#include "ui/app/MainHooks.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/forms/HelpFrm.h"
#include "ui/operations/HintCenterFrm.h"
#include "ui/operations/RecycleboxFrm.h"
#include "ui/operators/CompanyInfoFrm.h"
#include "ui/operators/LoginFrm.h"
#include "ui/operators/OperatorsFrm.h"
#include "ui/operators/PasswordChangerFrm.h"
#include "ui/screens/lists/ClientCenterFra.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/screens/lists/StaleCenterFra.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyGridHooks.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The file is looked up in the program's folder, for example readme.txt, and shown in the help
// text viewer.
void OpenProgramFile(const QString& name) {
    THelpFrm::OpenText(ProgramFile(name));
}

// A list without detail pages keeps its detail panel hidden.
bool HasDetailPages(const TfravListor* list) {
    // Only the top-level items of the detail tree are counted.
    return list->DetailTree()->topLevelItemCount() > 0;
}

} // namespace

TmainFrm::TmainFrm(QWidget* parent) : TCustomMainFrm(parent) {
    // ShowView finds this stack by casting layout(). Menus must exist before the tool bars, which
    // reuse the 选项 action and the view actions. ShowView(0) comes last because it enables
    // m_import, which CreateToolBars creates.
    new QStackedLayout(ClientPanel1());
    CreateMenus();
    CreateToolBars();
    ShowView(0);
}

TmainFrm::~TmainFrm() {
    // The lists go before the managers they show.
    delete m_houseList;
    delete m_clientList;
}

QMenu* TmainFrm::AddMenu(const QString& title) {
    QMenu* menu = MenuBar()->addMenu(title);
    // Hovering a menu item puts its status tip into status panel 0. m_menus is what Menu()
    // searches by title.
    ConnectGuarded(menu, &QMenu::hovered, this,
                   [this](QAction* action) { StatusPanel(0)->setText(action->statusTip()); });
    m_menus << menu;
    return menu;
}

QAction* TmainFrm::AddAction(QMenu* menu, const QString& caption, std::function<void()> command,
                             const QKeySequence& key) {
    auto* action = new QAction(caption, this);
    action->setShortcut(key);
    // Adding the action to the window lets its shortcut work even when it sits in no menu, as the
    // tool bar's actions do, and lets Command find it.
    addAction(action);
    ConnectGuarded(action, &QAction::triggered, this, std::move(command));
    if (menu)
        menu->addAction(action);
    return action;
}

QAction* TmainFrm::AddHook(QMenu* menu, const QString& caption,
                           const std::function<void(QWidget*)>& hook, int right) {
    // A negative right skips the check. The hook is copied when the window is built, so a hook
    // installed later never reaches this action, which then also stays disabled.
    QAction* action = AddAction(menu, caption, [this, hook, right] {
        if (right >= 0)
            CurrentOperator().RequireRight(right);
        hook(this);
    });
    action->setEnabled(bool(hook));
    return action;
}

void TmainFrm::CreateMenus() {
    CreateFileMenu();
    CreateRegisterMenu();
    // This separator is item 0; MirrorListCommands keeps it and replaces everything after it each
    // time the menu opens.
    m_operateMenu = AddMenu(QStringLiteral("操作(&O)"));
    m_operateMenu->addSeparator();
    ConnectGuarded(m_operateMenu, &QMenu::aboutToShow, this, &TmainFrm::MirrorListCommands);
    CreateViewMenu();
    CreateOutputMenu();
    CreateToolsMenus();
    CreateHelpMenu();
}

void TmainFrm::CreateFileMenu() {
    QMenu* file = AddMenu(QStringLiteral("文件(&F)"));
    AddAction(file, QStringLiteral("公司信息"), [this] {
        CurrentOperator().RequireRight(10000);
        ShowCompany(this, true);
    });
    AddAction(file, QStringLiteral("操作员与权限"), [this] {
        CurrentOperator().RequireRight(100001);
        ShowOperators(this, RightsList());
    });
    AddHook(file, QStringLiteral("选项"), TMainHooks::Options, 6);
    AddHook(file, QStringLiteral("清理数据..."), TMainHooks::ClearData, 5);
    const TMainHooks::TWindow backup = TMainHooks::Backup;
    // This command uses RequireSa instead of a numbered right, so it is built with AddAction and
    // enabled from its copied hook the way AddHook does it.
    AddAction(file, QStringLiteral("自动备份与恢复"), [this, backup] {
        CurrentOperator().RequireSa();
        backup(this);
    })->setEnabled(bool(backup));
    file->addSeparator();
    AddAction(file, QStringLiteral("更改我的登陆密码"), [this] { ChangeMyPassword(this); });
    AddAction(file, QStringLiteral("重新登陆"), [this] { Login(); });
    file->addSeparator();
    AddAction(file, QStringLiteral("退出系统"), [this] { close(); });
}

void TmainFrm::CreateRegisterMenu() {
    QMenu* reg = AddMenu(QStringLiteral("登记(&B)"));
    AddAction(reg, QStringLiteral("登记房源"), [this] { m_houses.AddClick(); });
    // Makes a command that checks right 23, runs the wizard and refreshes the given list only when
    // the wizard returns true. The wizard is copied now; the list is captured by reference.
    auto import = [this](const TMainHooks::TWizard& wizard, auto& list) {
        return [this, wizard, &list] {
            CurrentOperator().RequireRight(23);
            if (wizard(this))
                list.Refresh();
        };
    };
    m_importHouses = AddAction(reg, QStringLiteral("从 Excel 导入房源..."),
                               import(TMainHooks::ImportHouses, m_houses));
    m_importHouses->setEnabled(bool(TMainHooks::ImportHouses));
    reg->addSeparator();
    AddAction(reg, QStringLiteral("登记客户"), [this] { m_clients.AddClick(); });
    m_importClients = AddAction(reg, QStringLiteral("从 Excel 导入客户..."),
                                import(TMainHooks::ImportClients, m_clients));
    m_importClients->setEnabled(bool(TMainHooks::ImportClients));
}

void TmainFrm::CreateViewMenu() {
    QMenu* view = AddMenu(QStringLiteral("视图(&S)"));
    // A QActionGroup is exclusive by default, so checking one view unchecks the other two.
    m_views = new QActionGroup(this);
    m_houseView = AddAction(
        view, QStringLiteral("房源管理"), [this] { ShowView(0); }, QKeySequence(Qt::Key_F5));
    m_clientView = AddAction(
        view, QStringLiteral("客户管理"), [this] { ShowView(1); }, QKeySequence(Qt::Key_F6));
    m_staleView = AddAction(view, QStringLiteral("待跟进"), [this] { ShowView(2); });
    for (QAction* a : {m_houseView, m_clientView, m_staleView}) {
        a->setCheckable(true);
        m_views->addAction(a);
    }
    view->addSeparator();
    AddAction(view, QStringLiteral("回收站"), [this] {
        CurrentOperator().RequireRight(20);
        // A restored row shows in its list at once.
        ShowRecycleBox(this, [this] { RefreshLists(); });
    });
    AddAction(view, QStringLiteral("事务提醒"), [this] { ::ShowReminders(this); });
    AddHook(view, QStringLiteral("房源及客户统计"), TMainHooks::Statistics, 29);
    view->addSeparator();
    // Each toggle starts checked, matching the parts being visible at first. All four share
    // ShowPanels, which applies them together.
    auto toggle = [this, view](const QString& caption) {
        QAction* action = AddAction(view, caption, [this] { ShowPanels(); });
        action->setCheckable(true);
        action->setChecked(true);
        return action;
    };
    m_toolBarShown = toggle(QStringLiteral("工具栏"));
    m_searchShown = toggle(QStringLiteral("查找面板"));
    m_detailShown = toggle(QStringLiteral("详情面板"));
    m_statusShown = toggle(QStringLiteral("状态栏"));
    // The check marks are read back from the list in front each time the menu opens, since another
    // list may be in front with different panels. isVisibleTo is relative to the list, so a hidden
    // window does not clear them.
    ConnectGuarded(view, &QMenu::aboutToShow, this, [this] {
        m_searchShown->setChecked(m_active->TopPanel1()->isVisibleTo(m_active));
        m_detailShown->setChecked(m_active->BtmPanel1()->isVisibleTo(m_active));
        m_detailShown->setEnabled(HasDetailPages(m_active));
    });
}

void TmainFrm::RefreshLists() {
    // Only open data sets are refreshed, so a list that was never opened is not loaded by a
    // restore or a change in 待跟进.
    for (TRecordSet* list :
         {static_cast<TRecordSet*>(&m_houses), static_cast<TRecordSet*>(&m_clients)})
        if (list->DataSet()->Active())
            list->Refresh();
}

// Each toggle shows its part exactly when it is checked; the panels belong to
// the list in front only.
void TmainFrm::ShowPanels() {
    ToolBar1()->setVisible(m_toolBarShown->isChecked());
    StatusBar1()->setVisible(m_statusShown->isChecked());
    m_active->TopPanel1()->setVisible(m_searchShown->isChecked());
    // For example, with the detail toggle checked on a list without detail pages, the panel stays
    // hidden.
    m_active->BtmPanel1()->setVisible(m_detailShown->isChecked() && HasDetailPages(m_active));
}

void TmainFrm::CreateOutputMenu() {
    m_outputMenu = AddMenu(QStringLiteral("输出(&P)"));
    AddAction(m_outputMenu, QStringLiteral("导出..."), [this] {
        CurrentOperator().RequireRight(10004);
        m_active->ExportRecords();
    })->setEnabled(bool(TfravListor::ExportDialog));
    m_outputMenu->addSeparator();
    AddAction(m_outputMenu, QStringLiteral("打印设计..."), [this] {
        PrintDesign();
    })->setEnabled(HasReportPrinter());
    m_outputMenu->addSeparator();
    ConnectGuarded(m_outputMenu, &QMenu::aboutToShow, this, &TmainFrm::ListOutputReports);
}

void TmainFrm::PrintDesign() {
    // With 待跟进 in front neither branch runs.
    if (m_houseView->isChecked())
        m_houses.PrintDesign();
    else if (m_clientView->isChecked())
        m_clients.PrintDesign();
}

// The report templates of the list in front, rebuilt each time the menu opens.
void TmainFrm::ListOutputReports() {
    const QList<QAction*> items = m_outputMenu->actions();
    // The first four items are fixed: 导出..., a separator, 打印设计... and a separator. Everything
    // after them is a report added the last time the menu opened.
    for (int i = 4; i < items.size(); ++i) {
        m_outputMenu->removeAction(items[i]);
        // Deleting a QAction also removes it from the window's actions, so old report items do not
        // pile up there for Command to search.
        delete items[i];
    }
    const bool houses = m_houseView->isChecked();
    if (!houses && !m_clientView->isChecked())
        return;
    // Reports(0) is used for houses and Reports(2) for clients; each item keeps the report's id as
    // its data.
    for (const TStoredEntry& report : TStoredEntries::Reports(houses ? 0 : 2)) {
        const int id = report.id;
        // houses and id are captured by value, so each item prints through the list that was in
        // front when the menu was built.
        QAction* item = AddAction(m_outputMenu, report.title, [this, houses, id] {
            if (houses)
                m_houses.PrintReport(id);
            else
                m_clients.PrintReport(id);
        });
        item->setData(id);
        item->setEnabled(HasReportPrinter());
    }
}

void TmainFrm::CreateToolsMenus() {
    m_docsMenu = AddMenu(QStringLiteral("文档(&D)"));
    const TMainHooks::TWindow documents = TMainHooks::Documents;
    AddAction(
        m_docsMenu, QStringLiteral("文档管理..."),
        [this, documents] {
            CurrentOperator().RequireRight(12);
            documents(this);
            // After the documents window closes, the menu is refilled past its first two items,
            // this command and the separator, so changed documents show at once.
            RebuildStoredMenu(m_docsMenu, 2, TStoredEntries::Documents(), &TCustomMainFrm::OpenDoc);
        },
        QKeySequence(QStringLiteral("Ctrl+Alt+D")))
        ->setEnabled(bool(documents));
    m_docsMenu->addSeparator();

    m_toolsMenu = AddMenu(QStringLiteral("工具(&T)"));
    AddAction(m_toolsMenu, QStringLiteral("记事本"),
              [] { RunDesktopTool(TDesktopTool::TextEditor); });
    AddAction(m_toolsMenu, QStringLiteral("计算器"),
              [] { RunDesktopTool(TDesktopTool::Calculator); });
    // AddHook sets no shortcut, so F2 is added here; it works anywhere in the window because the
    // action belongs to the window.
    AddHook(m_toolsMenu, QStringLiteral("购房计算器"), TMainHooks::Calculator)
        ->setShortcut(QKeySequence(Qt::Key_F2));
    m_toolsMenu->addSeparator();
    const TMainHooks::TWindow setup = TMainHooks::ToolsSetup;
    AddAction(m_toolsMenu, QStringLiteral("菜单设置..."), [this, setup] {
        CurrentOperator().RequireRight(10007);
        setup(this);
        // The six items kept are 记事本, 计算器, 购房计算器, a separator, 菜单设置... and a separator; the stored
        // tools follow them.
        RebuildStoredMenu(m_toolsMenu, 6, TStoredEntries::Tools(), &TCustomMainFrm::RunLink);
    })->setEnabled(bool(setup));
    m_toolsMenu->addSeparator();
}

void TmainFrm::CreateHelpMenu() {
    m_helpMenu = AddMenu(QStringLiteral("帮助(&H)"));
    AddAction(
        m_helpMenu, QStringLiteral("帮助文件"), [this] { ShowHelp(QStringLiteral("main")); },
        QKeySequence(QStringLiteral("Ctrl+F1")));
    AddHook(m_helpMenu, QStringLiteral("每日一贴"), TMainHooks::DailyTip);
    AddAction(m_helpMenu, QStringLiteral("常见问题"), [this] { ShowHelp(QStringLiteral("faq")); });
    m_helpMenu->addSeparator();
    AddAction(m_helpMenu, QStringLiteral("自述文件"),
              [] { OpenProgramFile(QStringLiteral("readme.txt")); });
    AddAction(m_helpMenu, QStringLiteral("最新功能"),
              [] { OpenProgramFile(QStringLiteral("whatsnew.txt")); });
    // The agency's supplier may name its web site in cfg.ini [about] url; without
    // one the command is not offered.
    const QString site = TIniFile(TConfiger::FileName())
                             .ReadString(QStringLiteral("about"), QStringLiteral("url"))
                             .trimmed();
    // The address is read once, when the menu is built. fromUserInput also accepts a bare host
    // name without a scheme. Without an address the command is hidden, not only disabled.
    AddAction(m_helpMenu, QStringLiteral("浏览作者的网站"), [site] {
        QDesktopServices::openUrl(QUrl::fromUserInput(site));
    })->setVisible(!site.isEmpty());
    AddHook(m_helpMenu, QStringLiteral("用户反馈表"), TMainHooks::Feedback);
    m_helpMenu->addSeparator();
    AddHook(m_helpMenu, QStringLiteral("关于..."), TMainHooks::About);
}

void TmainFrm::CreateToolBars() {
    QStyle* s = style();
    // A button without its own status tip takes its caption, so hovering it shows the caption in
    // status panel 0.
    auto button = [this](QAction* action, QStyle::StandardPixmap icon) {
        action->setIcon(style()->standardIcon(icon));
        if (action->statusTip().isEmpty())
            action->setStatusTip(action->text());
        ToolBar1()->addAction(action);
    };
    // These actions are in no menu. They act on whichever list is in front when the button is
    // clicked.
    button(AddAction(nullptr, QStringLiteral("添加"), [this] { m_active->AddRecord(); }),
           QStyle::SP_FileDialogNewFolder);
    button(AddAction(nullptr, QStringLiteral("修改"), [this] { m_active->EditRecord(); }),
           QStyle::SP_FileDialogDetailedView);
    button(AddAction(nullptr, QStringLiteral("删除"), [this] { m_active->DropRecord(); }),
           QStyle::SP_TrashIcon);
    button(AddAction(nullptr, QStringLiteral("查找"), [this] { m_active->FindRecords(); }),
           QStyle::SP_FileDialogContentsView);
    ToolBar1()->addSeparator();
    m_import = AddAction(nullptr, QStringLiteral("导入"), [this] { ImportCommand(); });
    button(m_import, QStyle::SP_ArrowDown);

    auto* output = new QMenu(this);
    auto gridExport = [this](void (TzyGridBase::*command)()) {
        // The member function is called on the focused grid of the list in front when the item is
        // chosen, not when the menu is built.
        return [this, command] { (m_active->FocusedGrid()->*command)(); };
    };
    AddAction(output, QStringLiteral("Excel 文档"), gridExport(&TzyGridBase::SaveToExcelClick))
        ->setEnabled(bool(TzyGridHooks::SaveToExcel));
    AddAction(output, QStringLiteral("Html 网页文件"), gridExport(&TzyGridBase::SaveToHtmlClick))
        ->setEnabled(bool(TzyGridHooks::SaveToHtml));
    auto* outputButton = new QToolButton(ToolBar1());
    outputButton->setText(QStringLiteral("输出"));
    outputButton->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    outputButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    outputButton->setPopupMode(QToolButton::InstantPopup);
    outputButton->setMenu(output);
    ToolBar1()->addWidget(outputButton);
    ToolBar1()->addSeparator();
    // Reuses the file menu's 选项 action, found by caption; CreateMenus must have run first,
    // otherwise Command returns nullptr.
    button(Command(QStringLiteral("选项")), QStyle::SP_FileDialogInfoView);
    button(AddAction(nullptr, QStringLiteral("帮助"),
                     [this] { ShowHelp(HelpTopicOf(m_active->objectName())); }),
           QStyle::SP_DialogHelpButton);
    button(AddAction(nullptr, QStringLiteral("退出"), [this] { close(); }),
           QStyle::SP_DialogCloseButton);

    // The view bar shares the view menu's actions, so its buttons show the same check state and
    // switch exclusively.
    auto viewButton = [this](QAction* action, QStyle::StandardPixmap icon) {
        action->setIcon(style()->standardIcon(icon));
        ToolBar2()->addAction(action);
    };
    viewButton(m_houseView, QStyle::SP_DirHomeIcon);
    viewButton(m_clientView, QStyle::SP_DirOpenIcon);
    viewButton(m_staleView, QStyle::SP_FileDialogListView);
    viewButton(Command(QStringLiteral("回收站")), QStyle::SP_TrashIcon);
    viewButton(Command(QStringLiteral("事务提醒")), QStyle::SP_MessageBoxInformation);
}

void TmainFrm::ImportCommand() {
    // Only the house and client lists can reach this, because ShowView disables the command while
    // 待跟进 is in front.
    QAction* import = m_active == m_houseList ? m_importHouses : m_importClients;
    if (import->isEnabled())
        import->trigger();
}

void TmainFrm::ShowView(int n) {
    auto* stack = static_cast<QStackedLayout*>(ClientPanel1()->layout());
    // The house and client lists are created on the first call whatever n is; the stale list is
    // created only when view 2 is first shown.
    if (!m_houseList) {
        m_houseList = new THouseCenterFra(m_houses, ClientPanel1());
        m_houseList->SetOpenClientEvent([this](int id) { OpenClient(id); });
        stack->addWidget(m_houseList);
    }
    if (!m_clientList) {
        m_clientList = new TClientCenterFra(m_clients, ClientPanel1());
        m_clientList->SetOpenHouseEvent([this](int id) { OpenHouse(id); });
        stack->addWidget(m_clientList);
    }
    if (n == 2 && !m_staleList) {
        m_staleList = new TStaleCenterFra(ClientPanel1());
        m_staleList->SetOpenHouseEvent([this](int id) { OpenHouse(id); });
        m_staleList->SetOpenClientEvent([this](int id) { OpenClient(id); });
        m_staleList->SetChangedEvent([this] { RefreshLists(); });
        stack->addWidget(m_staleList);
    }
    // n must be 0, 1 or 2. The stale entry is null until view 2 has been shown, and it is read
    // only when n is 2, after it was created above.
    const QList<TfravListor*> lists{m_houseList, m_clientList, m_staleList};
    const QList<QAction*> views{m_houseView, m_clientView, m_staleView};
    m_active = lists[n];
    stack->setCurrentWidget(m_active);
    // Nothing is imported into "待跟进".
    m_import->setEnabled(n < 2 && (n == 0 ? m_importHouses : m_importClients)->isEnabled());
    views[n]->setChecked(true);
    // The stale list is reloaded every time it is shown, so it picks up changes made in the other
    // two lists.
    if (n == 2)
        m_staleList->Reload();
    m_active->update();
}

void TmainFrm::OpenHouse(int id) {
    m_houses.OpenById(id);
    ShowView(0);
}

void TmainFrm::OpenClient(int id) {
    m_clients.OpenById(id);
    ShowView(1);
}

// The list's own row commands, the same actions, under the first separator.
void TmainFrm::MirrorListCommands() {
    const QList<QAction*> items = m_operateMenu->actions();
    // Starting at 1 keeps the separator. The removed actions belong to the grid's context menu, so
    // they are only removed, not deleted, and picking one here runs exactly what the context menu
    // runs.
    for (int i = 1; i < items.size(); ++i)
        m_operateMenu->removeAction(items[i]);
    m_operateMenu->addActions(m_active->pmDBGrid1()->actions());
}

bool TmainFrm::Login() {
    const bool ok = ExecuteLogin(this);
    // Status panel 1 and the help menu, which needs right 30, are updated even when the login
    // fails; the login time is recorded only on success.
    StatusPanel(1)->setText(CurrentOperator().LoginId);
    m_helpMenu->setEnabled(CurrentOperator().HasRight(30));
    if (ok)
        SetLoginTime(QDateTime::currentDateTime());
    return ok;
}

void TmainFrm::BuildDynamicMenus() {
    // Fills the tools and documents menus past their fixed items, as the two setup commands also
    // do after their windows close.
    RebuildStoredMenu(m_toolsMenu, 6, TStoredEntries::Tools(), &TCustomMainFrm::RunLink);
    RebuildStoredMenu(m_docsMenu, 2, TStoredEntries::Documents(), &TCustomMainFrm::OpenDoc);
    // The flag counts as on when it is not stored; when it is off, every field keeps its own
    // alignment.
    if (!TKeyValue().GetFlag(TKeyValue::kLeftAlignLists, true))
        return;
    for (TDataSet* data : {m_houses.DataSet(), m_clients.DataSet()}) {
        for (int i = 0; i < data->FieldCount(); ++i)
            data->Field(i)->SetAlignment(TFieldAlignment::Left);
    }
}

QAction* TmainFrm::Command(const QString& caption) const {
    // The window's actions include every action made by AddAction. This returns the first one
    // whose caption matches exactly, or nullptr.
    for (QAction* action : actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

QMenu* TmainFrm::Menu(const QString& title) const {
    // Titles are compared with their & marker, for example "文件(&F)".
    for (QMenu* menu : m_menus) {
        if (menu->title() == title)
            return menu;
    }
    return nullptr;
}

QList<QPair<QString, int>> TmainFrm::RightsList() {
    // Pairs of a right's caption and its number, handed to the operators window. Several numbers
    // match the checks in this file, for example 23 for importing, 20 for the recycle bin and 30
    // for the help menu.
    return {{QStringLiteral("登记权限"), 0},
            {QStringLiteral("导入权限"), 23},
            {QStringLiteral("指定经纪人"), 1},
            {QStringLiteral("房源联系人信息查阅权限"), 24},
            {QStringLiteral("房源保密地址查阅权限"), 25},
            {QStringLiteral("客户联系信息查阅权限"), 26},
            {QStringLiteral("查看联系方式记录"), 31},
            {QStringLiteral("回收站管理权限"), 20},
            {QStringLiteral("超级业务管理权限"), 4},
            {QStringLiteral("房源及客户统计权限"), 29},
            {QStringLiteral("选项设定权限"), 6},
            {QStringLiteral("文档管理权限"), 12},
            {QStringLiteral("帮助菜单"), 30}};
}

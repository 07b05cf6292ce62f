#include "ui/app/Startup.h"

#include "core/app/AppInfo.h"
#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Company.h"
#include "core/data/ConfigEditor.h"
#include "core/data/Configer.h"
#include "core/data/Database.h"
#include "core/data/KeyValue2.h"
#include "core/data/Options.h"
#include "core/operators/Operator.h"
#include "core/records/DatabaseConnector.h"
#include "ui/app/QtTranslations.h"
#include "ui/app/SplashFrm.h"
#include "ui/app/mainFrm.h"
#include "ui/data/DBConfigFrm.h"
#include "ui/operations/HintCenterFrm.h"

#include <QAction>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

std::function<void()> TStartup::FirstRunDialog;

TStartup::TStartup(TEditorFactory editorFactory) : m_editorFactory(std::move(editorFactory)) {
    if (!m_editorFactory)
        m_editorFactory = [] { return std::make_unique<TDBConfigFrm>(); };
}

TStartup::~TStartup() = default;

void TStartup::InitApplication() {
    QApplication::setApplicationName(QStringLiteral("orbel"));
    // No display name: the platform would append it to every window title,
    // and the titles are complete as they are. Message boxes take the program's
    // title from TAppInfo.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    static bool translated = false;
    if (!translated)
        translated = InstallQtTranslations();
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
}

int TStartup::Run() {
    InitApplication();
    QApplication::processEvents();
    TAppInfo::LoadBuildLabel();
    ShowSplash();
    Progress(QStringLiteral("正在连接数据库,请稍候..."));
    WarnIfSettingsReadOnly();
    if (!ConnectDatabase()) {
        m_splash.reset();
        return 0;
    }
    m_connected = true;
    int code = 0;
    try {
        code = RunConnected();
    } catch (const EOrbelError& e) {
        // Nothing after the connection can go on without what failed to load.
        if (!e.Message().isEmpty())
            ShowInfo(e.Message());
        code = 1;
    }
    m_splash.reset();
    DbConnection().Close();
    return code;
}

int TStartup::RunConnected() {
    Progress(QStringLiteral("连接成功,正在创建公共对象..."));
    CreateCommonObjects();
    Progress(QStringLiteral("正在创建程序,请稍候..."));
    if (m_checkOnly)
        return 0;
    if (m_stopAfterConnect) {
        FirstRunCheck();
        return 0;
    }
    TmainFrm main;
    FirstRunCheck();
    m_splash.reset();
    if (!main.Login()) {
        main.close(); // its close handling still runs: backup, disconnect
        return 0;
    }
    ShowMainWindow(main);
    return QApplication::exec();
}

// After a successful login: the dynamic menus, the window maximised, then the
// prompts an operator sees at the start of the day.
void TStartup::ShowMainWindow(TmainFrm& main) {
    main.BuildDynamicMenus();
    main.showMaximized();
    if (CurrentOperator().HasRight(10000) && !CurrentCompany().Filled())
        main.Command(QStringLiteral("公司信息"))->trigger();
    QAction* tip = main.Command(QStringLiteral("每日一贴"));
    if (TKeyValue2().DailyTipPrompt() && tip->isEnabled())
        tip->trigger();
    ShowDueReminders(&main);
}

void TStartup::ShowSplash() {
    m_splash = std::make_unique<TSplashFrm>();
    m_splash->show();
    m_splash->repaint();
}

void TStartup::Progress(const QString& message) {
    if (m_splash)
        m_splash->ShowMessage(message);
}

// A cfg.ini that cannot be written still gives its settings, but nothing the
// operator changes (the connection, the last login name, the first-run flag) would
// stick: said once, and the start goes on.
void TStartup::WarnIfSettingsReadOnly() {
    QFile file(TConfiger::FileName());
    if (!file.exists() || file.open(QIODevice::ReadWrite))
        return;
    ShowInfo(QStringLiteral("配置文件\"%1\"不能写入(文件只读或没有写入权限), 本次运行中对设置的"
                            "修改(数据库连接、登录名等)将无法保存. 请取消该文件的只读属性, "
                            "或以有写入权限的用户运行本系统.")
                 .arg(QDir::toNativeSeparators(file.fileName())));
}

bool TStartup::ConnectDatabase() {
    if (m_checkOnly)
        return TDatabaseConnector(DbConnection()).TryConnect(TConfiger().ConnectionString());
    const std::unique_ptr<TConfigEditor> editor = m_editorFactory();
    return TDatabaseConnector(DbConnection()).Connect(*editor);
}

void TStartup::CreateCommonObjects() {
    CurrentCompany().Load();
    ProgramOptions().Refresh();
}

// The first-run dialog is shown at most once per configuration file: the flag is
// written after the first start that got this far.
void TStartup::FirstRunCheck() {
    if (!TConfiger::Upgraded() && FirstRunDialog)
        FirstRunDialog();
    TConfiger::SetUpgraded(true);
}

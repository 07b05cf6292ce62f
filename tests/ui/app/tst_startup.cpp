/*
 * Runs the program's start-up from end to end, with a fresh temporary home for each test. The
 * cases are a first start with a configuration file, a missing file, a cancelled configuration
 * dialog, a cancelled login, a full login, a database holding foreign tables, and the splash
 * window alone. Most tests build a TStartup whose editor factory cancels at once, and most stop it
 * right after the connection. Timers firing every 20 ms answer whatever modal window appears.
 * Afterwards the tests read the state the start-up leaves: the connection, the messages shown, the
 * build label and the upgrade flag.
 */
#include "ScriptedMessenger.h"

#include "core/app/AppInfo.h"
#include "core/data/Company.h"
#include "core/data/ConfigEditor.h"
#include "core/data/Configer.h"
#include "core/data/Database.h"
#include "core/operators/Operator.h"
#include "core/records/Schema.h"
#include "ui/app/SplashFrm.h"
#include "ui/app/Startup.h"
#include "ui/app/mainFrm.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Returns the first visible main window among the top-level widgets, or null; hidden instances do
// not count.
TmainFrm* VisibleMain() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<TmainFrm*>(w); main && main->isVisible())
            return main;
    }
    return nullptr;
}

// Same search for the splash, used to check that it is gone when the start-up ends or the login
// appears.
TSplashFrm* VisibleSplash() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* splash = qobject_cast<TSplashFrm*>(w); splash && splash->isVisible())
            return splash;
    }
    return nullptr;
}

// Gives up at once and remembers what the splash said meanwhile.
class TCancellingEditor : public TConfigEditor {
  public:
    TConfiger& Configer() override { return configer; }
    // Counts each call and, if a splash is on screen, keeps its text so a test can see what the
    // start-up said while the editor was open; returning false reports a cancel.
    bool Execute() override {
        ++shown;
        if (TSplashFrm* splash = VisibleSplash())
            splashText = splash->Text();
        return false;
    }
    TConfiger configer;
    int shown = 0;
    QString splashText;
};

// Writes the bytes as the configuration file; a failing QVERIFY only leaves this helper, and the
// calling test goes on marked as failed.
void WriteCfg(const QByteArray& bytes) {
    QFile file(TConfiger::FileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void Screenshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ORBEL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(name));
}

} // namespace

class TstStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    // Shared with every view the factory hands out, so the counts stay readable after the start-up
    // is done with its view.
    std::shared_ptr<TCancellingEditor> m_editor;
    bool m_stopAfterConnect = false;

    // The start-up as the test runs it: ending after the connection while
    // m_stopAfterConnect is set.
    TStartup& Started(TStartup&& startup) {
        startup.SetStopAfterConnect(m_stopAfterConnect);
        // The temporary passed in lives until the end of the full expression, so
        // Started(TStartup()).Run() uses a live object.
        return startup;
    }

    // Each call replaces m_editor with a new cancelling editor and returns a factory whose views
    // all forward to it, so m_editor->shown counts only this start-up's dialogs.
    TStartup::TEditorFactory Cancelling() {
        m_editor = std::make_shared<TCancellingEditor>();
        return [this] {
            struct TView : TConfigEditor {
                std::shared_ptr<TCancellingEditor> inner;
                TConfiger& Configer() override { return inner->Configer(); }
                bool Execute() override { return inner->Execute(); }
            };
            auto view = std::make_unique<TView>();
            view->inner = m_editor;
            return view;
        };
    }

  private slots:
    // Closes any connection left open and points ORBEL_HOME at a new empty directory; replacing
    // m_home removes the previous one.
    void init() {
        DbConnection().Close();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ORBEL_HOME", m_home->path().toLocal8Bit());
        m_stopAfterConnect = true;
    }

    // A configuration naming the default connection lets the start-up create the database without
    // asking. The [publish] b=X entry turns the plain label seen in cancelledDialogEndsTheStart
    // into a bracketed one ending in X. The database closes at the stop but reopens with the
    // stored string.
    void firstStartCreatesTheDefaultDatabase() {
        WriteCfg("[db]\nproviderIdx=1\ndefaultCon=1\n[publish]\nb=X\n");
        TScriptedMessenger messenger;
        TStartup startup(Cancelling());
        startup.SetStopAfterConnect(m_stopAfterConnect);
        QCOMPARE(startup.Run(), 0);
        QCOMPARE(m_editor->shown, 0);
        QVERIFY(messenger.shown.isEmpty());
        // No display name is set, so the platform appends nothing to window titles.
        QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
        // Standard dialogs speak Chinese; text is set in the CJK font.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(QApplication::font().pointSize(), 9);
        QCOMPARE(TAppInfo::BuildLabel(), QStringLiteral("(Build120709X)"));
        QVERIFY(TConfiger::Upgraded());
        QVERIFY(!VisibleSplash());
        QVERIFY(!DbConnection().Connected());
        QVERIFY(!CurrentCompany().CompanyName.isEmpty()); // the delivered agency
        QVERIFY(DbConnection().Connect(TConfiger().ConnectionString()));
        QVERIFY(TSchema::Exists(DbConnection()));
        DbConnection().Close();
    }

    // With no configuration the first connection fails with one message, and the editor opens once
    // while the splash shows the connecting text. Its cancel ends the run with 0, and neither a
    // configuration file nor a default database is written.
    void cancelledDialogEndsTheStart() {
        TScriptedMessenger messenger; // no cfg.ini: the first attempt fails
        TStartup startup(Cancelling());
        startup.SetStopAfterConnect(m_stopAfterConnect);
        QCOMPARE(startup.Run(), 0);
        QCOMPARE(m_editor->shown, 1);
        QCOMPARE(m_editor->splashText, QStringLiteral("正在连接数据库,请稍候..."));
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(messenger.Last().contains(QStringLiteral("连接时失败")));
        QCOMPARE(TAppInfo::BuildLabel(), QStringLiteral("Build120709"));
        QVERIFY(!DbConnection().Connected());
        QVERIFY(!VisibleSplash());
        QVERIFY(!TConfiger::Upgraded());
        QVERIFY(!QFile::exists(TConfiger::FileName()));
        QVERIFY(!QFile::exists(TConfiger::DefaultDatabaseFile()));
    }

    // Uses the real editor, since TStartup gets no factory; the timer clicks cancel on the modal
    // DBConfigFrm, and the start-up must end after that one dialog.
    void theConfigurationDialogIsOfferedAndCancelled() {
        TScriptedMessenger messenger;
        int dialogs = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("DBConfigFrm"))
                return;
            ++dialogs;
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnCancel1")),
                              Qt::LeftButton);
        });
        watch.start(20);
        QCOMPARE(Started(TStartup()).Run(), 0);
        QCOMPARE(dialogs, 1);
        QVERIFY(!DbConnection().Connected());
    }

    // Login cancelled: the splash is gone before the login, the main window is
    // never shown, and its close handling (backup, disconnect) still runs.
    void cancelledLoginEndsTheStart() {
        // Cleared so the run goes past the connection to the login.
        m_stopAfterConnect = false;
        WriteCfg("[db]\nproviderIdx=1\ndefaultCon=1\n");
        TScriptedMessenger messenger;
        int backups = 0;
        // Counts backups instead of running them; it is reset after the run so no later code calls
        // a lambda bound to this frame.
        TCustomMainFrm::AutoBackup = [&] { ++backups; };
        bool splashDuringLogin = false;
        bool mainShown = false;
        QTimer watch;
        // Each tick notes whether a main window ever appeared; when the login is the active modal
        // it records whether the splash is still up and rejects the login.
        connect(&watch, &QTimer::timeout, this, [&] {
            mainShown = mainShown || VisibleMain();
            auto* login = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (login && login->objectName() == QLatin1String("LoginFrm")) {
                splashDuringLogin = VisibleSplash() != nullptr;
                login->reject();
            }
        });
        watch.start(20);
        QCOMPARE(Started(TStartup(Cancelling())).Run(), 0);
        TCustomMainFrm::AutoBackup = {};
        QCOMPARE(backups, 1);
        QVERIFY(!splashDuringLogin);
        QVERIFY(!mainShown);
        QVERIFY(TConfiger::Upgraded());
        QVERIFY(!DbConnection().Connected());
    }

    // sa with an empty password reaches the maximised main window on the house
    // list; a company name of 7 bytes opens the company dialog first, then any
    // due reminders are shown.
    void loginReachesTheMainWindow() {
        // This first run stops at the connection and creates the database, so the company name can
        // be changed before the real run.
        WriteCfg("[db]\nproviderIdx=1\ndefaultCon=1\n");
        {
            TScriptedMessenger messenger;
            QCOMPARE(Started(TStartup(Cancelling())).Run(), 0); // creates the database
        }
        QVERIFY(DbConnection().Connect(TConfiger().ConnectionString()));
        DbConnection().Execute(QStringLiteral("update Company set CompanyName='三个字A'"));
        DbConnection().Close();
        m_stopAfterConnect = false;
        TScriptedMessenger messenger;
        QStringList seen;
        int houses = -1;
        QTimer watch;
        // Return accepts the login as sa with an empty password, and every other modal dialog is
        // recorded and rejected. Once the main window is up with nothing modal over it, it is
        // checked and closed, which lets Run return.
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("LoginFrm")) {
                seen << modal->objectName();
                QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                seen << modal->objectName(); // the company dialog, the due reminders
                dialog->reject();
            } else if (TmainFrm* main = VisibleMain(); main && !modal) {
                seen << QStringLiteral("main");
                QVERIFY(main->isMaximized());
                houses = main->Houses().DataSet()->RecordCount();
                main->close();
            }
        });
        watch.start(20);
        QCOMPARE(Started(TStartup(Cancelling())).Run(), 0);
        // Any number of reminder dialogs may sit between these and the main window, so only the
        // ends are compared.
        QCOMPARE(seen.mid(0, 2), (QStringList{"LoginFrm", "CompanyInfoFrm"}));
        QCOMPARE(seen.last(), QStringLiteral("main"));
        QVERIFY(houses > 0);
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("sa"));
        QVERIFY(LoginTime().isValid());
        QVERIFY(!DbConnection().Connected());
    }

    // Makes a SQLite file at the default database path holding only an unrelated table, using a
    // separately named connection.
    void aFailureAfterConnectingEndsTheStart() {
        // A database in use by something else: it has tables, but not ours.
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(TConfiger::DefaultDatabaseFile());
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table other(x integer)")));
            db.close();
        }
        // Removed only after the block has destroyed its handle; Qt warns when a connection still
        // in use is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        WriteCfg("[db]\nproviderIdx=1\ndefaultCon=1\n");
        TScriptedMessenger messenger;
        // The connection succeeds but the tables are not the program's, so Run returns 1 after one
        // message naming the company.
        QCOMPARE(Started(TStartup(Cancelling())).Run(), 1);
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(messenger.Last().contains(QStringLiteral("company"), Qt::CaseInsensitive));
        QVERIFY(!VisibleSplash());
        QVERIFY(!DbConnection().Connected());
        QVERIFY(!TConfiger::Upgraded());
    }

    // A 386×65 orange splash.jpg is written to the home directory, and the window is then expected
    // at 386×271, frameless, with its starting text.
    void splashMessages() {
        QImage picture(386, 65, QImage::Format_RGB32);
        QPainter(&picture).fillRect(picture.rect(), QColor(200, 120, 40));
        QVERIFY(picture.save(QDir(m_home->path()).filePath(QStringLiteral("splash.jpg"))));
        TSplashFrm splash;
        splash.show();
        QCOMPARE(splash.size(), QSize(386, 271));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.Text(), QStringLiteral("正在创建数据连接..."));
        splash.ShowMessage(QStringLiteral("正在连接数据库,请稍候..."));
        QCOMPARE(splash.Text(), QStringLiteral("正在连接数据库,请稍候..."));
        // An empty message keeps the last text and adds one dot.
        splash.ShowMessage(QString());
        QCOMPARE(splash.Text(), QStringLiteral("正在连接数据库,请稍候...."));
        const QImage shot = splash.grab().toImage();
        // The picture's red is 200; the point lies inside the 65-pixel band, and the test asks
        // only for more than 150, allowing for JPEG loss.
        QCOMPARE(QColor(shot.pixel(100, 30)).red() > 150, true); // the picture band
        Screenshot(splash, QStringLiteral("splash-picture.png"));
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"

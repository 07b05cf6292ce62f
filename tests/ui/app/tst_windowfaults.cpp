/*
 * Checks windows around the lists on a fresh demo database with sa logged in, while a scripted
 * messenger catches messages. It covers the main window title, Esc in the help window, where the
 * add pop-up lands near screen edges, and the desktop commands when PATH holds no programs. PATH
 * is saved once and restored after every test, and any help window is deleted.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/GbkText.h"
#include "core/data/Options.h"
#include "core/operations/HouseMgr.h"
#include "ui/app/Startup.h"
#include "ui/app/mainFrm.h"
#include "ui/forms/HelpFrm.h"
#include "ui/screens/pickers/AddDlgFrm.h"
#include "ui/screens/pickers/HouseAddDlgFrm.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

// Faults a new operator met in the windows around the lists.
class TstWindowFaults : public QObject {
    Q_OBJECT
    std::unique_ptr<TScriptedMessenger> m_messages;
    // PATH as the run began; missingDesktopPrograms empties it, so cleanup puts it back.
    QByteArray m_path;

  private slots:
    void initTestCase() {
        TStartup::InitApplication();
        m_path = qgetenv("PATH");
    }
    void init() {
        FreshDatabase(TTestContent::Demo);
        ProgramOptions().Refresh();
        LogIn(QStringLiteral("sa"));
        m_messages = std::make_unique<TScriptedMessenger>();
    }
    void cleanup() {
        qputenv("PATH", m_path);
        // Removes any help window a test opened so none carries over to the next.
        delete THelpFrm::Current();
        m_messages.reset();
    }

    // The title as the program states it, once: no display name is set for the
    // platform to append.
    void titleOnce() {
        TmainFrm main;
        main.show();
        QCOMPARE(main.windowTitle(), QStringLiteral("朔禾房地产中介管理系统 - 个人版 2.53.120709"));
        QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
    }

    // Esc closes the help window.
    void escClosesTheHelpWindow() {
        THelpFrm* help = THelpFrm::Open(QStringLiteral("main"));
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->Browser(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    // The "新建" pop-up opened at the pointer stays inside the free screen area,
    // near any edge.
    void addDialogStaysOnScreen_data() {
        QTest::addColumn<QPoint>("pointer");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("left edge") << QPoint(area.left() + 2, area.center().y());
        QTest::newRow("right edge") << QPoint(area.right() - 2, area.center().y());
        QTest::newRow("bottom corner") << QPoint(area.right() - 2, area.bottom() - 2);
        QTest::newRow("middle") << area.center();
    }
    void addDialogStaysOnScreen() {
        QFETCH(QPoint, pointer);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize size(260, 210);
        const QRect placed(TAddDlgFrm::Placement(size, pointer, area), size);
        QVERIFY2(area.contains(placed),
                 qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
        // For a 260-wide pop-up the preferred spot is 260 / 8 = 32 px left of the pointer; that
        // spot is required only when the whole rectangle fits there, as in the middle row.
        if (area.contains(QRect(pointer - QPoint(size.width() / 8, 0), size)))
            QCOMPARE(placed.topLeft(), pointer - QPoint(size.width() / 8, 0));

        THouseMgr houses;
        // The real pop-up places itself at the cursor, so its frame must stay inside the same
        // area.
        QCursor::setPos(pointer);
        auto* dialog = new THouseAddDlgFrm(houses);
        dialog->Popup();
        QVERIFY(area.contains(dialog->frameGeometry()));
        dialog->close();
    }

    // Without a text editor the notepad command says so; the read-me (GBK, as
    // shipped) opens in the help window.
    void missingDesktopPrograms() {
        QTemporaryDir empty;
        // Only an empty directory is searched, so no editor or calculator can be found.
        qputenv("PATH", QFile::encodeName(empty.path()));
        QTemporaryDir home;
        // Both files are GBK-encoded in a temporary home that ORBEL_HOME names while the commands
        // run; the old value is restored at the end.
        for (const char* name : {"readme.txt", "whatsnew.txt"}) {
            QFile file(home.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(TGbkText::Encode(
                QStringLiteral("朔禾房地产中介管理系统 %1\n").arg(QLatin1String(name))));
        }
        const QByteArray programHome = qgetenv("ORBEL_HOME");
        qputenv("ORBEL_HOME", QFile::encodeName(home.path()));
        TmainFrm main;
        main.Command(QStringLiteral("记事本"))->trigger();
        QCOMPARE(m_messages->shown.size(), 1);
        QVERIFY(m_messages->shown[0].contains(QStringLiteral("没有找到可用的文本编辑器")));
        // Emptied so the calculator's message is counted on its own.
        m_messages->Clear();
        main.Command(QStringLiteral("计算器"))->trigger();
        QCOMPARE(m_messages->shown.size(), 1);
        QVERIFY(m_messages->shown[0].contains(QStringLiteral("没有找到可用的计算器程序")));

        main.Command(QStringLiteral("自述文件"))->trigger();
        QVERIFY(THelpFrm::Current());
        QVERIFY(THelpFrm::Current()->isVisible());
        QVERIFY(THelpFrm::Current()->Browser()->toPlainText().startsWith(
            QStringLiteral("朔禾房地产中介管理系统 readme.txt")));
        main.Command(QStringLiteral("最新功能"))->trigger();
        QCOMPARE(THelpFrm::Current()->Topic(), QStringLiteral("whatsnew.txt"));
        QVERIFY(THelpFrm::Current()->Browser()->toPlainText().startsWith(
            QStringLiteral("朔禾房地产中介管理系统 whatsnew.txt")));
        qputenv("ORBEL_HOME", programHome);
    }
};

ORBEL_DB_UI_TEST_MAIN(TstWindowFaults)
#include "tst_windowfaults.moc"

#include "ScriptedMessenger.h"

#include "core/app/Error.h"
#include "ui/app/OrbelApplication.h"
#include "ui/forms/GuardedCommand.h"

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

enum class TCommandKind { Button, MenuItem, DoubleClick, Key };
enum class TFailure { Refusal, Abort, Unexpected };

// A window with one command of every kind a user sets off, each wired through
// the guard to the same failing command, and a key handler outside any command.
class TCommandWindow : public QWidget {
  public:
    TCommandWindow() {
        button = new QPushButton(QStringLiteral("查找"), this);
        list = new QListWidget(this);
        list->addItem(QStringLiteral("房源"));
        menu = new QMenu(this);
        menuItem = menu->addAction(QStringLiteral("打开"));
        keyAction = new QAction(QStringLiteral("刷新"), this);
        keyAction->setShortcut(Qt::Key_F5);
        addAction(keyAction);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button);
        layout->addWidget(list);

        ConnectGuarded(button, &QPushButton::clicked, this, [this] { Fail(); });
        ConnectGuarded(menuItem, &QAction::triggered, this, [this] { Fail(); });
        ConnectGuarded(list, &QListWidget::itemDoubleClicked, this, &TCommandWindow::Opened);
        ConnectGuarded(keyAction, &QAction::triggered, this, [this] { Fail(); });
    }

    void Opened(QListWidgetItem*) { Fail(); }

    void Fail() {
        ++runs;
        switch (failure) {
        case TFailure::Refusal:
            throw EOrbelError(QStringLiteral("房源编号已存在."));
        case TFailure::Abort:
            throw EAbort();
        case TFailure::Unexpected:
            throw std::runtime_error("disk full");
        }
    }

    TFailure failure = TFailure::Refusal;
    int runs = 0;
    QPushButton* button;
    QListWidget* list;
    QMenu* menu;
    QAction* menuItem;
    QAction* keyAction;

  protected:
    // F9 is handled outside any command: only the application's last resort
    // stands between its error and the event loop.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F9)
            throw std::runtime_error("key handler failed");
        QWidget::keyPressEvent(event);
    }
};

void Start(TCommandWindow& window, TCommandKind kind) {
    switch (kind) {
    case TCommandKind::Button:
        QTest::mouseClick(window.button, Qt::LeftButton);
        break;
    case TCommandKind::MenuItem:
        window.menu->popup(window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(window.menu));
        window.menu->setActiveAction(window.menuItem);
        QTest::keyClick(window.menu, Qt::Key_Return);
        break;
    case TCommandKind::DoubleClick: {
        // A double click is a click and then the second press of it, as a mouse sends them.
        const QPoint item = window.list->visualItemRect(window.list->item(0)).center();
        QTest::mouseClick(window.list->viewport(), Qt::LeftButton, {}, item);
        QTest::mouseDClick(window.list->viewport(), Qt::LeftButton, {}, item);
        break;
    }
    case TCommandKind::Key:
        QTest::keyClick(&window, Qt::Key_F5);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(TCommandKind)
Q_DECLARE_METATYPE(TFailure)

// Every command a user starts runs under the one guard: its error reaches the
// error box once and the window goes on taking commands.
class TstCommandGuard : public QObject {
    Q_OBJECT

  private slots:
    void errorShownOnceAndTheProgramGoesOn_data() {
        QTest::addColumn<TCommandKind>("kind");
        QTest::addColumn<TFailure>("failure");
        const QList<QPair<const char*, TCommandKind>> kinds = {
            {"button", TCommandKind::Button},
            {"menu item", TCommandKind::MenuItem},
            {"double click", TCommandKind::DoubleClick},
            {"key", TCommandKind::Key}};
        for (const auto& [name, kind] : kinds) {
            QTest::addRow("%s, refusal", name) << kind << TFailure::Refusal;
            QTest::addRow("%s, abort", name) << kind << TFailure::Abort;
            QTest::addRow("%s, unexpected", name) << kind << TFailure::Unexpected;
        }
    }
    void errorShownOnceAndTheProgramGoesOn() {
        QFETCH(TCommandKind, kind);
        QFETCH(TFailure, failure);
        TScriptedMessenger messages;
        TCommandWindow window;
        window.failure = failure;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        for (int round = 1; round <= 2; ++round) {
            if (failure == TFailure::Unexpected)
                QTest::ignoreMessage(QtCriticalMsg,
                                     QRegularExpression(QStringLiteral("disk full")));
            Start(window, kind);
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE(window.runs, round);
            switch (failure) {
            case TFailure::Refusal:
                QCOMPARE(messages.shown.size(), round);
                QCOMPARE(messages.kinds.last(), TMsgKind::Information);
                QVERIFY(messages.Last().contains(QStringLiteral("房源编号已存在.")));
                break;
            case TFailure::Abort:
                QVERIFY(messages.shown.isEmpty());
                break;
            case TFailure::Unexpected:
                QCOMPARE(messages.shown.size(), round);
                QCOMPARE(messages.kinds.last(), TMsgKind::Error);
                QVERIFY(messages.Last().contains(QStringLiteral("disk full")));
                break;
            }
            QVERIFY(window.isVisible());
        }
    }

    // An error from an event handler outside any command is the application's:
    // logged with its class, shown once, and the event loop goes on.
    void lastResortLogsAndShowsOnce() {
        TScriptedMessenger messages;
        TCommandWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression(QStringLiteral("runtime_error.*key handler failed")));
        QTest::keyClick(&window, Qt::Key_F9);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.kinds.last(), TMsgKind::Error);
        QVERIFY(messages.Last().contains(QStringLiteral("key handler failed")));

        QTest::mouseClick(window.button, Qt::LeftButton);
        QCOMPARE(window.runs, 1);
        QCOMPARE(messages.shown.size(), 2);
    }
};

// The program's own application object, so that its last resort is the one tested.
int main(int argc, char** argv) {
    TOrbelApplication app(argc, argv);
    TstCommandGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandguard.moc"

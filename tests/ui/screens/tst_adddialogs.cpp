/*
 * Tests the small popup dialogs offered when adding to the house or client list. It checks what
 * they show about the current record and where they appear. It also checks that they free
 * themselves when closed or when they lose the focus, and that each icon and the main button hand
 * over to the matching editor. Each test gets fresh house and client managers over the demo
 * database's non-recycled rows. The scripted editor factory counts which editors were shown.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "../../core/operations/ScriptedEditors.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "ui/screens/pickers/ClientAddDlgFrm.h"
#include "ui/screens/pickers/HouseAddDlgFrm.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

QStringList IconCaptions(const TAddDlgFrm& dlg) {
    QStringList captions;
    for (int i = 0; i < dlg.Icons()->count(); ++i)
        captions << dlg.Icons()->item(i)->text();
    return captions;
}

void DoubleClick(QListWidget* list, int row) {
    list->doItemsLayout();
    // Lays the items out first so the item rectangle is valid even for a list that has not been
    // painted yet.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A double click follows the press of a first click, as with a real mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TstAddDialogs : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Demo);
        LogIn(QStringLiteral("sa"));
        // Each test gets fresh managers, and cleanup releases them before the next init.
        m_houses = std::make_unique<THouseMgr>();
        m_houses->Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
        m_clients = std::make_unique<TClientMgr>();
        m_clients->Open(QStringLiteral("select * from client where abs(IsRecycle)=0 order by Id"));
    }
    void cleanup() {
        m_houses.reset();
        m_clients.reset();
    }

    void houseDialogShowsCurrentHouse() {
        // The dialog reports the manager's current record, which here is the last one.
        m_houses->DataSet()->Last();
        auto* dlg = new THouseAddDlgFrm(*m_houses);
        QPointer<THouseAddDlgFrm> alive(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("新建"));
        QCOMPARE(dlg->CurrentLine()->text(),
                 QStringLiteral("当前房源：") + m_houses->CodeFld()->AsString());
        QCOMPARE(IconCaptions(*dlg), QStringList({"跟踪记录", "成交记录"}));
        QCOMPARE(dlg->MainButton()->text(), QStringLiteral("新房源"));
        // Closing frees the dialog, possibly later, so the guarded pointer is polled until it goes
        // null.
        dlg->CloseButton()->click();
        QTRY_VERIFY(alive.isNull());
    }

    void clientDialogShowsCurrentClient() {
        auto* dlg = new TClientAddDlgFrm(*m_clients);
        QPointer<TClientAddDlgFrm> alive(dlg);
        QCOMPARE(dlg->CurrentLine()->text(),
                 QStringLiteral("当前客户：") + m_clients->CodeFld()->AsString());
        QCOMPARE(IconCaptions(*dlg), QStringList({"跟踪记录"}));
        QCOMPARE(dlg->MainButton()->text(), QStringLiteral("新客户"));
        // The dialog was never shown, so it is deleted directly.
        delete dlg;
    }

    void shownAtPointer() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint pointer = screen.center();
        QCursor::setPos(pointer);
        auto* dlg = new THouseAddDlgFrm(*m_houses);
        QPointer<THouseAddDlgFrm> alive(dlg);
        dlg->Popup();
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->isModal());
        // The dialog's left edge sits an eighth of its width left of the pointer, and its top is
        // at the pointer: a 400-wide frame at pointer (960, 540) gives (910, 540).
        QCOMPARE(dlg->frameGeometry().topLeft(),
                 pointer - QPoint(dlg->frameGeometry().width() / 8, 0));
        delete alive.data();
    }

    // Clicking elsewhere closes and frees the dialog without running anything.
    void closesWhenItLosesTheFocus() {
        TScriptedEditorFactory editors;
        auto* dlg = new THouseAddDlgFrm(*m_houses);
        QPointer<THouseAddDlgFrm> alive(dlg);
        dlg->Popup();
        QTRY_VERIFY(dlg->isActiveWindow());
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(alive.isNull());
        // Delivers anything still queued before checking that no editor was opened.
        QCoreApplication::processEvents();
        QCOMPARE(editors.visit.shown + editors.deal.shown + editors.house.shown, 0);
    }

    void iconsAndButtonRunTheirCommands() {
        TScriptedEditorFactory editors;
        struct TCase {
            int icon; // -1: the main button
            TEditorScript* script;
        };
        // Icon 0 opens the visit editor, icon 1 the deal editor, and the main button the house
        // editor.
        const QList<TCase> cases{{0, &editors.visit}, {1, &editors.deal}, {-1, &editors.house}};
        for (const TCase& c : cases) {
            auto* dlg = new THouseAddDlgFrm(*m_houses);
            QPointer<THouseAddDlgFrm> alive(dlg);
            dlg->Popup();
            if (c.icon >= 0)
                DoubleClick(dlg->Icons(), c.icon);
            else
                dlg->MainButton()->click();
            QTRY_COMPARE(c.script->shown, 1);
            // Running a command also frees the dialog.
            QVERIFY(alive.isNull());
        }
        // The visit editor was opened with the caption 跟进.
        QCOMPARE(editors.visit.captions, QStringList({"跟进"}));

        auto* dlg = new TClientAddDlgFrm(*m_clients);
        dlg->Popup();
        // For clients, icon 0 also opens the visit editor, which raises its count to 2.
        DoubleClick(dlg->Icons(), 0);
        QTRY_COMPARE(editors.visit.shown, 2);
        auto* again = new TClientAddDlgFrm(*m_clients);
        again->Popup();
        again->MainButton()->click();
        QTRY_COMPARE(editors.client.shown, 1);
    }

    // An error of the command is shown after the dialog has gone.
    void commandErrorsAreShown() {
        TScriptedEditorFactory editors;
        TScriptedMessenger messenger;
        // With the login nobody, the main command is refused with Denied(0), and the house editor
        // is never opened.
        LogIn(QStringLiteral("nobody"));
        m_houses->DataSet()->First();
        auto* dlg = new THouseAddDlgFrm(*m_houses);
        dlg->Popup();
        dlg->MainButton()->click();
        QTRY_COMPARE(messenger.shown.size(), 1);
        QCOMPARE(messenger.Last(), Denied(0));
        QCOMPARE(editors.house.shown, 0);
    }

  private:
    std::unique_ptr<THouseMgr> m_houses;
    std::unique_ptr<TClientMgr> m_clients;
};

ORBEL_DB_UI_TEST_MAIN(TstAddDialogs)
#include "tst_adddialogs.moc"

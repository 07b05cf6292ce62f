/*
 * Drives the login, operator list, operator editor, password change and company information
 * dialogs through their public calls and named child controls, then checks what they left in the
 * operator table, the saved configuration and a scripted messenger that records the messages
 * shown. Each test starts from init: a new home directory, fresh tables holding sa, li and wang,
 * nobody logged in, and a new messenger. Modal dialogs are driven in one of two ways.
 * TDialogScript runs one lambda per showing of the editor. Otherwise a timer finds the active
 * modal widget once its event loop runs. Small SQL helpers read single values back so tests can
 * compare what the screens stored.
 */
#include "DialogScript.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/Company.h"
#include "core/data/Configer.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/operators/Operator.h"
#include "core/operators/PasswordHash.h"
#include "ui/app/Startup.h"
#include "ui/operators/CompanyInfoFrm.h"
#include "ui/operators/LoginFrm.h"
#include "ui/operators/OperatorEditorFrm.h"
#include "ui/operators/OperatorsFrm.h"
#include "ui/operators/PasswordChangerFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Finds a child control by object name and aborts the whole run if it is missing. qFatal is used
// because QVERIFY can only return from a void function, and this one returns a pointer.
template <class T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

QLineEdit* Edit(QWidget& w, const char* name) {
    return Child<QLineEdit>(w, name);
}

// Inserts an operator row directly, bypassing the screens. The name is built as 名 plus the login
// id, for example 名li, which editKeepsLoginNameAndPassword later expects. Contact and note are
// empty, and the password is stored exactly as passed.
void AddOperator(const QString& loginId, const QString& password, const QString& rights) {
    DbConnection().Execute(QStringLiteral("insert into operator(LoginId,[Password],Name,Contact,"
                                          "[Note],Rights) values(:L,:P,:N,'','',:R)"),
                           {Param("L", loginId), Param("P", password),
                            Param("N", QStringLiteral("名") + loginId), Param("R", rights)});
}

// Opens the query on the scratch record set, takes field 0 of the first row, and closes the set
// before returning. An empty result gives a null QVariant, which deleteAsksFirst relies on to
// prove a row is gone.
QVariant Scalar(const QString& sql, const TDBParameters& params = {}) {
    TRecordSet& s = ScratchSet();
    s.Open(sql, params);
    const QVariant v = s.DataSet()->IsEmpty() ? QVariant() : s.DataSet()->Field(0)->Value();
    s.Close();
    return v;
}

QString StoredRights(const QString& loginId) {
    return Scalar(QStringLiteral("select Rights from operator where LoginId=:L"),
                  {Param("L", loginId)})
        .toString();
}

// Checks a password through TOperator's own loading and CheckPassword, so the test does not depend
// on how the password column is encoded.
bool PasswordIs(const QString& loginId, const QString& password) {
    TOperator op;
    op.LoadOperator(loginId);
    return op.CheckPassword(password);
}

// Wraps text as the messenger records an information message, with a carriage return and line feed
// before and a tab after; tests compare Last() or shown against this.
QString Info(const QString& text) {
    return QStringLiteral("\r\n") + text + QStringLiteral("\t");
}

QStringList Items(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QListWidgetItem* ItemOf(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Makes the item both current and selected, because the operators window enables its Properties
// and Delete buttons from the selection.
void Select(QListWidget* list, const QString& text) {
    QListWidgetItem* item = ItemOf(list, text);
    QVERIFY(item);
    list->setCurrentItem(item);
    item->setSelected(true);
}

// Business rights handed to TOperatorsFrm as caption and number pairs; rightsListOrder shows the
// editor lists them in exactly this order, ahead of its own system rights.
const TOperatorsFrm::TRightList kBusinessRights = {
    {QStringLiteral("登记权限"), 0},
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
    {QStringLiteral("帮助菜单"), 30},
};

// Checks the rights with these captions in the editor's list, and no others.
void CheckRights(QWidget& editor, const QStringList& captions) {
    // Each item is set explicitly, so rights loaded from a stored operator are cleared unless
    // named here.
    auto* list = Child<QListWidget>(editor, "lstRights1");
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setCheckState(captions.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

// Test object for the operator screens; the private slots run as Qt Test cases in declaration
// order, with init and cleanup around each one.
class TstOperatorScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    // Records what message boxes would have shown, and supplies scripted answers through Answer.
    // It is rebuilt in init and dropped in cleanup, so shown starts empty in every test.
    std::unique_ptr<TScriptedMessenger> m_messenger;

  private slots:
    // Application-wide setup that runs once before any test.
    void initTestCase() { TStartup::InitApplication(); }

    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        // A new temporary home for each test keeps saved configuration such as the last login name
        // from leaking between tests. cancelledLoginKeepsOperator depends on it by expecting that
        // name to be empty. The variable is set before the database is rebuilt.
        qputenv("ORBEL_HOME", m_home->path().toLocal8Bit());
        FreshDatabase(TTestContent::Tables);
        AddOperator(QStringLiteral("sa"), QStringLiteral("root"), QString());
        // li holds rights 0 and 4, each wrapped in commas. wang has an empty password and only
        // 10000, so wang lacks the 100001 that operatorsNeedTheirRight tests for.
        AddOperator(QStringLiteral("li"), QStringLiteral("pw-li"), QStringLiteral(",0,,4,"));
        AddOperator(QStringLiteral("wang"), QString(), QStringLiteral(",10000,"));
        // Clears any operator left logged in by an earlier test.
        CurrentOperator() = TOperator();
        m_messenger = std::make_unique<TScriptedMessenger>();
    }
    void cleanup() { m_messenger.reset(); }

    // The drop-down lists every login name but sa; the text is the last login
    // name, or sa before the first login.
    void loginOffersNamesWithoutSa() {
        {
            // Scoped so this dialog is destroyed before the last login name is saved and a second
            // dialog is built.
            TLoginFrm dlg;
            auto* names = Child<QComboBox>(dlg, "cbUserId1");
            QStringList items;
            for (int i = 0; i < names->count(); ++i)
                items << names->itemText(i);
            QCOMPARE(items, QStringList({QStringLiteral("li"), QStringLiteral("wang")}));
            // No login has been saved yet in this fresh home, so the name text falls back to sa
            // even though sa is not an item in the list.
            QCOMPARE(dlg.UserId(), QStringLiteral("sa"));
            QCOMPARE(dlg.windowTitle(), QStringLiteral("登陆"));
        }
        // After saving a last login name, a newly built dialog shows it instead of sa.
        TConfiger::SetLastLoginId(QStringLiteral("wang"));
        TLoginFrm dlg;
        QCOMPARE(dlg.UserId(), QStringLiteral("wang"));
    }

    // A successful login fills the current operator and remembers the name.
    void loginSucceeds_data() {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("password");
        QTest::newRow("sa") << "sa"
                            << "root";
        QTest::newRow("operator") << "li"
                                  << "pw-li";
        // wang was inserted with an empty password, so an empty entry must log in.
        QTest::newRow("empty password") << "wang"
                                        << "";
    }
    void loginSucceeds() {
        QFETCH(QString, loginId);
        QFETCH(QString, password);
        TLoginFrm dlg;
        // Shown first so that isVisible afterwards proves OK closed the dialog.
        dlg.show();
        dlg.SetUserId(loginId);
        dlg.SetPassword(password);
        dlg.OkButton()->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(CurrentOperator().LoginId, loginId);
        QCOMPARE(TConfiger::LastLoginId(), loginId);
        // A successful login must pop up no message at all.
        QVERIFY(m_messenger->shown.isEmpty());
    }

    // A failed login says nothing, keeps the dialog open with the password
    // selected, and leaves the operator logged in before.
    void loginFailureKeepsDialogOpen_data() {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "li"
                                        << "PW-LI";
        QTest::newRow("unknown name") << "zhao"
                                      << "pw-li";
        // Login names are matched case-sensitively: SA with the right password is refused.
        QTest::newRow("sa in capitals") << "SA"
                                        << "root";
        QTest::newRow("empty name") << ""
                                    << "";
    }
    void loginFailureKeepsDialogOpen() {
        QFETCH(QString, loginId);
        QFETCH(QString, password);
        // A known operator and saved name are set beforehand so the test can prove a failed
        // attempt changes neither.
        CurrentOperator().LogIn(QStringLiteral("wang"), QString());
        TConfiger::SetLastLoginId(QStringLiteral("wang"));
        TLoginFrm dlg;
        dlg.show();
        // focusWidget is checked below, which needs the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.SetUserId(loginId);
        dlg.SetPassword(password);
        // Focus is moved away from the password box before OK, so the later check proves that the
        // failure itself moves focus back and selects the password.
        Child<QComboBox>(dlg, "cbUserId1")->setFocus();
        dlg.OkButton()->click();
        QVERIFY(dlg.isVisible());
        auto* box = Edit(dlg, "edtPassword1");
        QCOMPARE(dlg.focusWidget(), box);
        QCOMPARE(box->selectedText(), password);
        QVERIFY(m_messenger->shown.isEmpty());
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("wang"));
        QCOMPARE(TConfiger::LastLoginId(), QStringLiteral("wang"));
        // The right password for the same dialog then logs in.
        dlg.SetUserId(QStringLiteral("li"));
        dlg.SetPassword(QStringLiteral("pw-li"));
        dlg.OkButton()->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("li"));
    }

    // Enter in the password box presses OK; Enter in the name box only moves on.
    void enterInPasswordLogsIn() {
        TLoginFrm dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto* names = Child<QComboBox>(dlg, "cbUserId1");
        auto* box = Edit(dlg, "edtPassword1");
        dlg.SetUserId(QStringLiteral("li"));
        names->setFocus();
        // The key goes to whatever widget holds focus, which for an editable combo box can be its
        // inner line edit rather than the combo itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(QApplication::focusWidget(), box);
        // The password is typed key by key, so the Return that follows arrives in the box exactly
        // as it would from a user.
        QTest::keyClicks(box, QStringLiteral("pw-li"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("li"));
        QCOMPARE(TConfiger::LastLoginId(), QStringLiteral("li"));
    }

    // Cancel keeps whoever was logged in.
    void cancelledLoginKeepsOperator() {
        CurrentOperator().LogIn(QStringLiteral("li"), QStringLiteral("pw-li"));
        QWidget parent;
        bool result = true;
        // A zero-delay timer fires only once ExecuteLogin's modal loop is running, so the active
        // modal widget is the login dialog. Valid sa credentials are typed and then discarded by
        // Cancel.
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TLoginFrm*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->SetUserId(QStringLiteral("sa"));
            dlg->SetPassword(QStringLiteral("root"));
            dlg->CancelButton()->click();
        });
        // Starts as true so that only a false returned by ExecuteLogin can pass the check below.
        result = ExecuteLogin(&parent);
        QVERIFY(!result);
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("li"));
        // Logging in through CurrentOperator does not save a last login name, and Cancel saves
        // none either, so it stays empty.
        QVERIFY(TConfiger::LastLoginId().isEmpty());
    }

    // sa is neither listed nor reachable in the operators window.
    void operatorsWindowNeverListsSa() {
        TOperatorsFrm window(kBusinessRights);
        QCOMPARE(window.windowTitle(), QStringLiteral("操作员及权限"));
        QCOMPARE(Items(window.List()), QStringList({QStringLiteral("li"), QStringLiteral("wang")}));
        // With nothing selected, both Properties and Delete start disabled.
        QVERIFY(!Child<QPushButton>(window, "btnProperties1")->isEnabled());
        QVERIFY(!Child<QPushButton>(window, "btnDelete1")->isEnabled());
        Select(window.List(), QStringLiteral("wang"));
        QVERIFY(Child<QPushButton>(window, "btnProperties1")->isEnabled());
        QVERIFY(Child<QPushButton>(window, "btnDelete1")->isEnabled());
        // Clearing the selection must disable Delete again.
        window.List()->clearSelection();
        QVERIFY(!Child<QPushButton>(window, "btnDelete1")->isEnabled());
    }

    // The editor lists the handed business rights, then the system rights.
    void rightsListOrder() {
        TOperatorsFrm window(kBusinessRights);
        const QStringList expected = {"登记权限",
                                      "导入权限",
                                      "指定经纪人",
                                      "房源联系人信息查阅权限",
                                      "房源保密地址查阅权限",
                                      "客户联系信息查阅权限",
                                      "查看联系方式记录",
                                      "回收站管理权限",
                                      "超级业务管理权限",
                                      "房源及客户统计权限",
                                      "选项设定权限",
                                      "文档管理权限",
                                      "帮助菜单",
                                      "公司信息设置",
                                      "操作员及权限管理",
                                      "打印",
                                      "打印设计",
                                      "数据导出",
                                      "列选择",
                                      "列样式保存",
                                      "备份设置",
                                      "工具菜单设置"};
        // The thirteen business rights come first, followed by nine system rights in a fixed
        // order.
        QCOMPARE(Items(Child<QListWidget>(*window.Editor(), "lstRights1")), expected);
    }

    // Adding stores the checked rights in list order, and an empty text when none
    // is checked; the new operator logs in with its password.
    void addStoresRightsInListOrder_data() {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("list order")
            << QStringList({"数据导出", "登记权限", "超级业务管理权限", "导入权限"})
            << QStringLiteral(",0,,23,,4,,10004,");
        QTest::newRow("operators")
            << QStringList({"操作员及权限管理"}) << QStringLiteral(",100001,");
    }
    void addStoresRightsInListOrder() {
        QFETCH(QStringList, checked);
        QFETCH(QString, stored);
        TOperatorsFrm window(kBusinessRights);
        TOperatorEditorFrm& editor = *window.Editor();
        // Each lambda runs on one showing of the editor, in order; Left() counting 0 afterwards
        // proves every step was used.
        TDialogScript script(&editor, {[&] {
            // In add mode the login name box is editable.
            QVERIFY(Edit(editor, "edtUserId1")->isEnabled());
            Edit(editor, "edtUserId1")->setText(QStringLiteral("zhao"));
            Edit(editor, "edtName1")->setText(QStringLiteral("赵六"));
            Edit(editor, "edtPasswd1")->setText(QStringLiteral("六六"));
            Edit(editor, "edtPasswd2")->setText(QStringLiteral("六六"));
            CheckRights(editor, checked);
            editor.OkButton()->click();
        }});
        window.AddClick();
        QCOMPARE(script.Left(), 0);
        QCOMPARE(StoredRights(QStringLiteral("zhao")), stored);
        QCOMPARE(Scalar(QStringLiteral("select Name from operator where LoginId='zhao'")),
                 QVariant(QStringLiteral("赵六")));
        // The password typed in the editor must work through TOperator.
        QVERIFY(PasswordIs(QStringLiteral("zhao"), QStringLiteral("六六")));
        // A newly added operator is appended at the end of the list.
        QCOMPARE(Items(window.List()).last(), QStringLiteral("zhao"));
    }

    // A login name that exists is refused by the table: its error is shown and
    // the editor comes back with everything typed; Cancel then adds nothing.
    void duplicateLoginNameShowsEditorAgain_data() {
        QTest::addColumn<QString>("loginId");
        QTest::newRow("operator") << "li";
        QTest::newRow("sa") << "sa";
    }
    void duplicateLoginNameShowsEditorAgain() {
        QFETCH(QString, loginId);
        TOperatorsFrm window(kBusinessRights);
        TOperatorEditorFrm& editor = *window.Editor();
        // The first showing tries to save an existing login name; the second expects the same
        // input back and then cancels.
        TDialogScript script(&editor, {[&] {
                                           Edit(editor, "edtUserId1")->setText(loginId);
                                           Edit(editor, "edtNote1")->setText(QStringLiteral("新"));
                                           CheckRights(editor, {QStringLiteral("打印")});
                                           editor.OkButton()->click();
                                       },
                                       [&] {
                                           QCOMPARE(editor.UserId(), loginId);
                                           QCOMPARE(editor.EmpNote(), QStringLiteral("新"));
                                           // Checking only 打印 gives ,10002,, the value the editor
                                           // reports once it is shown again.
                                           QCOMPARE(editor.Rights(), QStringLiteral(",10002,"));
                                           editor.CancelButton()->click();
                                       }});
        window.AddClick();
        QCOMPARE(script.Left(), 0);
        // The editor appears twice: once for the attempt and once more after the database error.
        QCOMPARE(script.Shown(), 2);
        QCOMPARE(m_messenger->shown.size(), 1);
        // The single message shown is the database error, which includes the failing insert
        // statement.
        QVERIFY(m_messenger->shown.first().contains(QStringLiteral("insert into operator")));
        QCOMPARE(Items(window.List()), QStringList({QStringLiteral("li"), QStringLiteral("wang")}));
        QCOMPARE(Scalar(QStringLiteral("select count(*) from operator")).toInt(), 3);
        // The existing row is untouched: li keeps ,0,,4, and sa keeps its empty rights.
        QCOMPARE(StoredRights(loginId), loginId == "li" ? QStringLiteral(",0,,4,") : QString());
    }

    // The editor's own checks keep it open with the input.
    void editorRefusesInput() {
        TOperatorEditorFrm editor;
        editor.show();
        editor.OkButton()->click();
        QVERIFY(editor.isVisible());
        // An empty login name is the first check: its message is shown and focus goes to the login
        // name box.
        QCOMPARE(m_messenger->Last(), Info(QStringLiteral("必须填写登陆名.")));
        QCOMPARE(editor.focusWidget(), Edit(editor, "edtUserId1"));
        editor.SetUserId(QString());
        Edit(editor, "edtUserId1")->setText(QStringLiteral("zhao"));
        Edit(editor, "edtPasswd1")->setText(QStringLiteral("a"));
        Edit(editor, "edtPasswd2")->setText(QStringLiteral("b"));
        editor.OkButton()->click();
        QVERIFY(editor.isVisible());
        QCOMPARE(m_messenger->Last(), Info(QStringLiteral("两次输入的密码不一样,请重新输入.")));
        // When the passwords differ, both boxes are cleared and focus goes to the first, so the
        // user types both again.
        QVERIFY(editor.Passwd().isEmpty());
        QVERIFY(Edit(editor, "edtPasswd2")->text().isEmpty());
        QCOMPARE(editor.focusWidget(), Edit(editor, "edtPasswd1"));
    }

    // Editing shows the stored values with the login name locked; saving
    // unchanged keeps the password, changed rights are stored.
    void editKeepsLoginNameAndPassword() {
        TOperatorsFrm window(kBusinessRights);
        TOperatorEditorFrm& editor = *window.Editor();
        // Properties acts on the selected item, so li must be selected first.
        Select(window.List(), QStringLiteral("li"));
        TDialogScript script(&editor, {[&] {
            QCOMPARE(editor.UserId(), QStringLiteral("li"));
            // In edit mode the login name box is disabled.
            QVERIFY(!Edit(editor, "edtUserId1")->isEnabled());
            QCOMPARE(editor.EmpName(), QStringLiteral("名li"));
            QCOMPARE(editor.Rights(), QStringLiteral(",0,,4,"));
            Edit(editor, "edtContact1")->setText(QStringLiteral("139"));
            // Replaces li's rights 0 and 4 with 登记权限 and 回收站管理权限, which are stored as ,0,,20,.
            CheckRights(editor, {QStringLiteral("登记权限"), QStringLiteral("回收站管理权限")});
            editor.OkButton()->click();
        }});
        window.PropertiesClick();
        QCOMPARE(script.Left(), 0);
        QCOMPARE(StoredRights(QStringLiteral("li")), QStringLiteral(",0,,20,"));
        QCOMPARE(Scalar(QStringLiteral("select Contact from operator where LoginId='li'")),
                 QVariant(QStringLiteral("139")));
        // The editor left the password boxes alone, and the stored password still checks.
        QVERIFY(PasswordIs(QStringLiteral("li"), QStringLiteral("pw-li")));
        // Editing updates the row in place; no row is added.
        QCOMPARE(Scalar(QStringLiteral("select count(*) from operator")).toInt(), 3);

        // The same editor then adds: empty, unlocked, nothing checked.
        TDialogScript next(&editor, {[&] {
            QVERIFY(editor.UserId().isEmpty());
            QVERIFY(Edit(editor, "edtUserId1")->isEnabled());
            QVERIFY(editor.EmpName().isEmpty());
            QVERIFY(editor.Passwd().isEmpty());
            QVERIFY(editor.Rights().isEmpty());
            editor.CancelButton()->click();
        }});
        window.AddClick();
        QCOMPARE(next.Left(), 0);
        QCOMPARE(Scalar(QStringLiteral("select count(*) from operator")).toInt(), 3);
    }

    // Delete asks with the login name; Cancel keeps the operator.
    void deleteAsksFirst() {
        TOperatorsFrm window(kBusinessRights);
        Select(window.List(), QStringLiteral("li"));
        // The scripted Cancel is expected to answer only this first question: the test expects the
        // next DeleteClick to delete li.
        m_messenger->Answer(TMsgResult::Cancel);
        window.DeleteClick();
        // The confirmation embeds the selected login name between a carriage return and two tabs.
        QCOMPARE(m_messenger->Last(), QStringLiteral("\r您确定要删除 li 吗?\t\t"));
        QCOMPARE(Items(window.List()).size(), 2);
        window.DeleteClick();
        QCOMPARE(Items(window.List()), QStringList({QStringLiteral("wang")}));
        QVERIFY(Scalar(QStringLiteral("select LoginId from operator where LoginId='li'")).isNull());
        // Passes if either Delete is disabled or something is still selected after the deletion.
        QVERIFY(!Child<QPushButton>(window, "btnDelete1")->isEnabled() ||
                !window.List()->selectedItems().isEmpty());
    }

    // The window needs right 100001.
    void operatorsNeedTheirRight() {
        // wang's stored rights lack 100001, so ShowOperators only shows the refusal naming that
        // right.
        CurrentOperator().LogIn(QStringLiteral("wang"), QString());
        QWidget parent;
        ShowOperators(&parent, kBusinessRights);
        QCOMPARE(m_messenger->Last(),
                 Info(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(100001).")));
    }

    // The two new passwords must agree before anything is checked.
    void passwordChangeMismatch() {
        TPasswordChangerFrm dlg;
        // The login name is set by the caller and shown locked; the user cannot change whose
        // password is changed.
        dlg.SetUserId(QStringLiteral("li"));
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("更改密码"));
        QVERIFY(!Edit(dlg, "edtUserId1")->isEnabled());
        Edit(dlg, "edtPrePasswd1")->setText(QStringLiteral("pw-li"));
        Edit(dlg, "edtNewPasswd1")->setText(QStringLiteral("x1"));
        Edit(dlg, "edtNewPasswd2")->setText(QStringLiteral("x2"));
        dlg.OkButton()->click();
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_messenger->Last(), QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
        // Both new-password boxes are cleared, while the current password is kept and focus
        // returns to the first new box.
        QVERIFY(dlg.NewPasswd().isEmpty());
        QVERIFY(Edit(dlg, "edtNewPasswd2")->text().isEmpty());
        QCOMPARE(dlg.PrePasswd(), QStringLiteral("pw-li"));
        QCOMPARE(dlg.focusWidget(), Edit(dlg, "edtNewPasswd1"));
    }

    // A wrong current password is shown and the dialog comes back; the right one
    // changes the password.
    void changeMyPassword() {
        CurrentOperator().LogIn(QStringLiteral("li"), QStringLiteral("pw-li"));
        QWidget parent;
        // Fills the active password dialog with a given current password and the same new password
        // twice, then presses OK. It also checks the dialog was opened for the logged-in operator
        // li.
        auto fill = [](const QString& current) {
            auto* dlg = qobject_cast<TPasswordChangerFrm*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->UserId(), QStringLiteral("li"));
            Edit(*dlg, "edtPrePasswd1")->setText(current);
            Edit(*dlg, "edtNewPasswd1")->setText(QStringLiteral("新密码"));
            Edit(*dlg, "edtNewPasswd2")->setText(QStringLiteral("新密码"));
            dlg->OkButton()->click();
        };
        int round = 0;
        // A repeating timer is used because ChangeMyPassword shows the dialog twice. Ticks with no
        // visible password dialog are skipped, so each showing is filled exactly once.
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<TPasswordChangerFrm*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible())
                return;
            // The first round gives a wrong current password and the second the right one, so
            // round ends at 2.
            fill(round++ == 0 ? QStringLiteral("wrong") : QStringLiteral("pw-li"));
        });
        timer.start(10);
        ChangeMyPassword(&parent);
        QCOMPARE(round, 2);
        // Messages appear in order: the wrong-password message after the first round, then the
        // password-changed message.
        QCOMPARE(m_messenger->shown, QStringList({Info(TOperator::kWrongPasswordMsg),
                                                  Info(TOperator::kPasswordChangedMsg)}));
        QVERIFY(PasswordIs(QStringLiteral("li"), QStringLiteral("新密码")));
        // After the change, the password column holds a hash rather than the typed text.
        QVERIFY(TPasswordHash::IsHash(
            Scalar("select [Password] from operator where LoginId='li'").toString()));
    }

    // Editable, OK saves what was typed; read-only, OK is disabled.
    void companyDialog() {
        // Loads the current company so the dialog starts from stored values.
        CurrentCompany().Load();
        QWidget parent;
        // Editable case: OK is enabled, and the typed name, a two-line profile and a fax number
        // are saved.
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TCompanyInfoFrm*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(dlg->OkButton()->isEnabled());
            dlg->SetCompanyName(QStringLiteral("朔禾地产经纪公司"));
            Child<QPlainTextEdit>(*dlg, "memProfile1")->setPlainText(QStringLiteral("一\n二"));
            Edit(*dlg, "edtFax1")->setText(QStringLiteral("0571-1"));
            dlg->OkButton()->click();
        });
        // ShowCompany returns true when the editable dialog is closed with OK.
        QVERIFY(ShowCompany(&parent, true));
        TCompany stored;
        // A separate TCompany loaded from storage proves the values were written, not just held in
        // memory.
        stored.Load();
        QCOMPARE(stored.CompanyName, QStringLiteral("朔禾地产经纪公司"));
        QCOMPARE(stored.Profile, QStringLiteral("一\n二"));
        QCOMPARE(stored.Fax, QStringLiteral("0571-1"));

        // Read-only case: OK is disabled, so clicking it neither closes nor saves. Cancel closes
        // the dialog, and ShowCompany returns false.
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TCompanyInfoFrm*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->CompanyName(), QStringLiteral("朔禾地产经纪公司"));
            QVERIFY(!dlg->OkButton()->isEnabled());
            dlg->SetCompanyName(QStringLiteral("别的"));
            dlg->OkButton()->click();
            QVERIFY(dlg->isVisible());
            dlg->CancelButton()->click();
        });
        QVERIFY(!ShowCompany(&parent, false));
        stored.Load();
        // The name typed in read-only mode was not stored.
        QCOMPARE(stored.CompanyName, QStringLiteral("朔禾地产经纪公司"));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstOperatorScreens)
#include "tst_operatorscreens.moc"

/*
 * Tests the client editor dialog: its defaults when new, that every property reads back as
 * written, number and date parsing, the two-way deal type, the required-field check on OK, first
 * focus, masking of the contact name, and a full add-then-edit run through the client manager.
 * Each test gets a scripted messenger from StartEditorTest in init, so messages the editor shows
 * are recorded in m_messenger->shown rather than displayed. Most tests build a TClientEditorFrm
 * directly; the last lets the client manager open the real editor and scripts it through
 * TModalDriver.
 */
#include "EditorTestSupport.h"
#include "ModalDriver.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "../../core/operations/BizMgrChecks.h"
#include "../../core/operations/ScriptedEditors.h"

#include "core/app/Error.h"
#include "core/operations/ClientMgr.h"
#include "ui/screens/editors/ClientEditorFrm.h"
#include "ui/toolkit/zyComboBox.h"
#include "ui/toolkit/zyEdit.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Gives a sample value per property kind for the round-trip check. Text properties are chosen by
// name: DealType gets 求租, one of the two deal types that read back unchanged; names ending in Note
// get a two-line value with CRLF, so line breaks must survive; all others get the name plus 值,
// e.g. "Linkman值".
QVariant SampleOf(const TEditorProperty& p) {
    switch (p.Kind) {
    case TPropertyKind::Integer:
        return 3;
    case TPropertyKind::Decimal:
        return 90.5;
    case TPropertyKind::Money:
        return 650000.25;
    case TPropertyKind::Date:
        // Given at midnight because a Date property reads back at the start of its day with the
        // time dropped, as the BillTime check in ranges shows.
        return QDate(2026, 11, 30).startOfDay();
    default:
        return p.Name == QLatin1String("DealType")      ? QStringLiteral("求租")
               : p.Name.endsWith(QLatin1String("Note")) ? QStringLiteral("一\r\n二")
                                                        : QStringLiteral("%1值").arg(p.Name);
    }
}

} // namespace

class TstClientEditorFrm : public QObject {
    Q_OBJECT
  private slots:
    // A fresh messenger per test and a reset in cleanup keep one test's recorded messages out of
    // the next test's comparisons.
    void init() { m_messenger = StartEditorTest(); }
    void cleanup() { m_messenger.reset(); }

    void newEditor() {
        TClientEditorFrm editor;
        QCOMPARE(editor.Caption(), QStringLiteral("客户"));
        QVERIFY(editor.BuyButton()->isChecked());
        QCOMPARE(editor.Text("DealType"), QStringLiteral("求购"));
        // DealType is skipped because a new editor already holds 求购 there.
        CheckNewEditorEmpty(editor, QStringLiteral("DealType"));
        auto* sex = Control<TzyComboBox>(editor, "cmbSex1");
        QCOMPARE(sex->count(), 2);
        // The sex combo offers two items but starts with none chosen, so requiredFields can refuse
        // a client whose sex was never picked.
        QCOMPARE(sex->currentText(), QString());
        QCOMPARE(Control<TzyComboBox>(editor, "cmbState1")->itemText(0), QStringLiteral("有效"));
        QCOMPARE(Control<TzyComboBox>(editor, "cmbIndustry1")->itemText(1), QStringLiteral("金融"));
        QVERIFY(!Control(editor, "edtBroker1")->isEnabled());
    }

    void everyPropertyRoundTrips() {
        TClientEditorFrm editor;
        CheckEveryPropertyRoundTrips(editor, SampleOf);
    }

    void ranges() {
        TClientEditorFrm editor;
        editor.SetProperty("Room1", 2);
        editor.SetProperty("Room2", 3);
        editor.SetProperty("Fund1", 500000);
        editor.SetProperty("Fund2", 800000);
        QCOMPARE(editor.Integer("Room1"), 2);
        QCOMPARE(editor.Integer("Room2"), 3);
        QCOMPARE(editor.Number("Fund1"), 500000.0);
        QCOMPARE(editor.Number("Fund2"), 800000.0);
        // The money value is shown with no fraction and no digit grouping.
        QCOMPARE(Control(editor, "edtFund21")->text(), QStringLiteral("800000"));
        // Non-numeric text in the area box makes reading Area1 throw EOrbelError, with the text
        // quoted in the message, instead of returning a number.
        Control(editor, "edtArea11")->setText("九十");
        try {
            editor.Property("Area1");
            QFAIL("a bad area was read");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("\"九十\" 不是有效的数字."));
        }
        // The time 15:04 is dropped: the box shows only the date and DateTime reads back midnight.
        editor.SetProperty("BillTime", QDateTime(QDate(2026, 12, 11), QTime(15, 4)));
        QCOMPARE(Control(editor, "edtBillTime1")->text(), QStringLiteral("2026-12-11"));
        QCOMPARE(editor.DateTime("BillTime"), QDate(2026, 12, 11).startOfDay());
    }

    // Only 求购 and 求租 survive as written; any other value, including 出售 and the empty string, reads
    // back as 求租.
    void dealType_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("求租") << "求租"
                              << "求租";
        QTest::newRow("出售") << "出售"
                              << "求租";
        QTest::newRow("empty") << ""
                               << "求租";
        QTest::newRow("求购") << "求购"
                              << "求购";
    }
    void dealType() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        TClientEditorFrm editor;
        // Writing the opposite value first (求租 unless the row writes 求购) makes every row actually
        // switch the radio buttons rather than read the default 求购.
        editor.SetProperty("DealType", written == "求购" ? "求租" : "求购");
        editor.SetProperty("DealType", written);
        QCOMPARE(editor.Text("DealType"), read);
        QCOMPARE(editor.BorrowButton()->isChecked(), read == "求租");
    }

    // An empty focused column means OK must succeed; otherwise it names the control that must get
    // focus. The rows show a name of only blanks passes while a telephone of only blanks is
    // refused.
    void requiredFields_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("focused");
        QTest::newRow("all given") << "王"
                                   << "1390"
                                   << "男"
                                   << "西湖区"
                                   << "";
        QTest::newRow("name of blanks passes") << "  "
                                               << "1390"
                                               << "女"
                                               << "西湖区"
                                               << "";
        QTest::newRow("telephone of blanks") << "王"
                                             << "   "
                                             << "男"
                                             << "西湖区"
                                             << "edtLinkTel1";
        QTest::newRow("no name") << ""
                                 << "1390"
                                 << "男"
                                 << "西湖区"
                                 << "edtLinkman1";
        QTest::newRow("no sex") << "王"
                                << "1390"
                                << ""
                                << "西湖区"
                                << "cmbSex1";
        QTest::newRow("no district") << "王"
                                     << "1390"
                                     << "男"
                                     << ""
                                     << "cmbDistrict1";
    }
    void requiredFields() {
        QFETCH(QString, name);
        QFETCH(QString, tel);
        QFETCH(QString, sex);
        QFETCH(QString, district);
        QFETCH(QString, focused);
        TClientEditorFrm editor;
        editor.SetProperty("Linkman", name);
        editor.SetProperty("LinkTel", tel);
        editor.SetProperty("Sex", sex);
        editor.SetProperty("District", district);
        // Set so the test can confirm that a refused OK keeps values already entered.
        editor.SetProperty("Room1", 2);
        // The editor must be shown and active so the focus checks below have a focus widget.
        ShowActive(editor);
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        if (focused.isEmpty()) {
            QVERIFY(m_messenger->shown.isEmpty());
            QCOMPARE(editor.result(), int(QDialog::Accepted));
            QVERIFY(!editor.isVisible());
            return;
        }
        QCOMPARE(m_messenger->shown,
                 QStringList{Info(QStringLiteral("客户姓名、联系电话、性别、区域为必填项."))});
        QVERIFY(editor.isVisible());
        // Each refusing row leaves exactly one required field missing, and focus goes to that
        // field's control.
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(editor.Integer("Room1"), 2);
        // The telephone is kept as entered, blanks included.
        QCOMPARE(editor.Text("LinkTel"), tel);
    }

    void firstFocus_data() {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("focused");
        // With codes typed by hand focus starts on the code box; with automatic codes the code box
        // is skipped and focus starts on the district combo.
        QTest::newRow("codes typed") << false << "edtCode1";
        QTest::newRow("codes automatic") << true << "cmbDistrict1";
    }
    void firstFocus() {
        QFETCH(bool, automatic);
        QFETCH(QString, focused);
        CheckFirstFocus<TClientEditorFrm>(automatic, focused);
    }

    void clientNameIsMasked() {
        TClientEditorFrm editor;
        editor.SetProperty("Linkman", "王先生");
        TzyEdit* name = Control(editor, "edtLinkman1");
        // While unfocused the name box shows kMask; focus reveals the real name, Enter moves focus
        // on and masks it again, yet the Linkman property always returns the real name.
        QCOMPARE(name->text(), TvEditorFrm::kMask);
        ShowActive(editor);
        name->setFocus(Qt::TabFocusReason);
        QCOMPARE(name->text(), QStringLiteral("王先生"));
        QTest::keyClick(name, Qt::Key_Return); // Enter moves on and masks the name
        QCOMPARE(name->text(), TvEditorFrm::kMask);
        QCOMPARE(editor.Text("Linkman"), QStringLiteral("王先生"));
    }

    // A client registered through the manager in the real editor: the first OK
    // lacks the sex and is refused by the editor itself, the second is stored;
    // reopened and closed with OK it logs no change.
    void managerAddsAndEditsClientThroughEditor() {
        // The real editor factory makes the manager open an actual TClientEditorFrm, which the
        // driver's script then fills.
        LogIn(QStringLiteral("sa"));
        TRealEditorFactory factory;
        TClientMgr mgr;
        OpenLive(mgr);
        TModalDriver driver;
        // Script for the first modal: everything but sex is filled, so the first OK is refused
        // with one message and the editor stays open; sex is then set and the second OK closes it.
        // The BorrowButton click is what makes DealType 求租.
        driver.Then(std::function<void(TClientEditorFrm&)>([this](TClientEditorFrm& editor) {
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            editor.SetProperty("Linkman", "赵女士");
            editor.SetProperty("LinkTel", "1380");
            editor.SetProperty("District", "滨江区");
            editor.SetProperty("LinkNote", "晚上联系\r\n周末可看房");
            editor.BorrowButton()->click();
            editor.SetProperty("Room1", 2);
            editor.SetProperty("Room2", 3);
            editor.SetProperty("Fund1", 500000);
            editor.SetProperty("Fund2", 800000);
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
            QVERIFY(editor.isVisible());
            QCOMPARE(m_messenger->shown.size(), 1);
            editor.SetProperty("Sex", "女");
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        }));
        // AddClick returns after the scripted editor closes; the checks below read the stored row
        // from the table and from the manager's data set.
        mgr.AddClick();
        QCOMPARE(Count("client"), 1);
        QCOMPARE(Scalar("select DealType from client").toString(), QStringLiteral("求租"));
        QCOMPARE(Scalar("select Room2 from client").toInt(), 3);
        QCOMPARE(Scalar("select Fund2 from client").toDouble(), 800000.0);
        QCOMPARE(Scalar("select Linkman from client").toString(), QStringLiteral("赵女士"));
        QCOMPARE(mgr.DataSet()->RecordCount(), 1);
        QCOMPARE(mgr.LinkTelFld()->AsString(), QStringLiteral("1380"));

        // Reopening and pressing OK with nothing changed must write no clientchanges row, and the
        // driver must count no unplanned modal.
        driver.Then([](QDialog& editor) {
            QTest::mouseClick(static_cast<TClientEditorFrm&>(editor).OkButton(), Qt::LeftButton);
        });
        QVERIFY(mgr.EditClick());
        QCOMPARE(Count("clientchanges"), 0);
        QCOMPARE(driver.unplanned, 0);
    }

  private:
    // Created in init and released in cleanup.
    std::unique_ptr<TScriptedMessenger> m_messenger;
};

ORBEL_DB_UI_TEST_MAIN(TstClientEditorFrm)
#include "tst_clienteditorfrm.moc"

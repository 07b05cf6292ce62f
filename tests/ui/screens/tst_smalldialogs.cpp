/*
 * Drives the small editor dialogs (visit, deal, attention, notes and the contact card) and the
 * pick-list helpers against a fresh test database. Each editor is reached in two ways: through its
 * named properties, with SetProperty, Property and typed readers such as Text, Integer, DateTime
 * and Flag, and through child widgets found by object name, which the tests click or type into.
 * init rebuilds the database before every test and adds two operators, which the visit editor's
 * handler list must then show. Modal runs are scripted with zero-delay timers queued before
 * Execute, so the input runs inside the dialog's own event loop.
 */
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "ui/screens/editors/AttentionEditorFrm.h"
#include "ui/screens/editors/ContactFrm.h"
#include "ui/screens/editors/DealEditorFrm.h"
#include "ui/screens/editors/NotesEditorFrm.h"
#include "ui/screens/editors/VisitEditorFrm.h"
#include "ui/screens/pickers/PickLists.h"
#include "ui/toolkit/zyDateTimePicker.h"
#include "ui/toolkit/zyEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Finds a child by object name. On a miss it logs a warning and returns null, so a renamed widget
// shows up in the log before the test dereferences it.
template <class T> T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

// A value of the kind a property holds, for a round trip through its control.
QVariant Sample(TPropertyKind kind, int n) {
    // Each kind yields a value its control can hold exactly, and n keeps successive properties
    // apart. For example, n = 2 gives "文字2", 12, 3.5, 3 March 2026 at midnight, 3 April 2026 at
    // the start of the day, and true. The day wraps with n % 28, so it stays valid in every month.
    switch (kind) {
    case TPropertyKind::Text:
        return QStringLiteral("文字%1").arg(n);
    case TPropertyKind::Integer:
        return 10 + n;
    case TPropertyKind::Decimal:
    case TPropertyKind::Money:
        return 1.5 + n;
    case TPropertyKind::DateTime:
        return QDateTime(QDate(2026, 3, 1 + n % 28), QTime(0, 0));
    case TPropertyKind::Date:
    case TPropertyKind::OptionalDate:
        return QDate(2026, 4, 1 + n % 28).startOfDay();
    case TPropertyKind::Boolean:
        return n % 2 == 0;
    }
    // A kind not listed above gets a null variant.
    return QVariant();
}

// Every published property has a control: written values read back.
template <class TDlg> void CheckRoundTrip(TDlg& dlg, const QStringList& writeOnly = {}) {
    // Every property must be bound to a control before any round trip is tried.
    QCOMPARE(dlg.UnboundProperties(), QStringList());
    int n = 0;
    for (const TEditorProperty& p : dlg.Properties()) {
        // n counts the properties, so each one gets its own sample.
        const QVariant value = Sample(p.Kind, n++);
        dlg.SetProperty(p.Name, value);
        // Names in writeOnly are written but not compared. They are for properties whose control
        // maps the sample to another value.
        if (!writeOnly.contains(p.Name))
            QVERIFY2(dlg.Property(p.Name) == value, qPrintable(p.Name));
    }
}

} // namespace

class TstSmallDialogs : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // Each test starts from the delivered content plus the operators 'lily' and 'wang', which
        // the visit editor's handler list must show.
        FreshDatabase(TTestContent::Delivered);
        DbConnection().Execute(
            QStringLiteral("insert into operator(LoginId, Name, Contact, [Note], Rights) values "
                           "('lily', '李丽', '139', '', ''), ('wang', '王五', '', '', '')"));
    }

    void everyPublishedPropertyHasAControl() {
        TVisitEditorFrm visit;
        CheckRoundTrip(visit);
        TDealEditorFrm deal;
        deal.SetProperty("DealType", QStringLiteral("置换"));
        // DealType is write-only here: the sample text is no deal type, and as dealTypeRule shows,
        // it reads back as "租赁".
        CheckRoundTrip(deal, {"DealType"});
        TAttentionEditorFrm attention;
        CheckRoundTrip(attention);
        attention.SetProperty("Attention", true);
        QVERIFY(attention.Flag("Attention"));
        TNotesEditorFrm notes;
        CheckRoundTrip(notes);
        TContactFrm contact;
        CheckRoundTrip(contact);
        // An unknown property name raises EOrbelError rather than giving a null value.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, visit.Property("Nothing"));
    }

    void visitEditorStartsEmptyForToday() {
        TVisitEditorFrm dlg;
        QCOMPARE(dlg.Caption(), QStringLiteral("跟进"));
        // A new visit defaults to today at midnight, a reminder of 3 days and no reminder date.
        QCOMPARE(dlg.DateTime("VisDate"), QDate::currentDate().startOfDay());
        QCOMPARE(dlg.Text("Handman"), QString());
        QCOMPARE(dlg.Text("VizType"), QString());
        QCOMPARE(dlg.Text("Details"), QString());
        QCOMPARE(dlg.Integer("HintDays"), 3);
        QVERIFY(dlg.Property("HintDate").isNull());
        auto* handman = Child<QComboBox>(&dlg, "cbHandman1");
        QStringList ids;
        // The handler combo holds login ids, not display names.
        for (int i = 0; i < handman->count(); ++i)
            ids << handman->itemText(i);
        QVERIFY(ids.contains("lily") && ids.contains("wang"));
        // Login 'sa' is left out. The count must equal all other operators in the table, so no
        // operator is missing either.
        QVERIFY(!ids.contains("sa"));
        TRecordSet& scratch = ScratchSet();
        scratch.Open(QStringLiteral("select count(*) from operator where LoginId<>'sa'"));
        QCOMPARE(ids.size(), scratch.DataSet()->Field(0)->AsInteger());
        auto* vizType = Child<QComboBox>(&dlg, "cbVizType1");
        // There are three visit types, and the third is "电子邮件".
        QCOMPARE(vizType->count(), 3);
        QCOMPARE(vizType->itemText(2), QStringLiteral("电子邮件"));
    }

    // The reminder date counts only while its box is checked, and then as a date.
    void reminderBoxGivesDateOnlyWhenChecked() {
        TVisitEditorFrm dlg;
        // Shown so that the mouse click reaches the box.
        dlg.show();
        auto* check = Child<QCheckBox>(&dlg, "cbHint1");
        auto* date = Child<TzyDateTimePicker>(&dlg, "dtpHintDate1");
        auto* days = Child<TzyEdit>(&dlg, "edtHintDays1");
        // While the box is unchecked, both reminder fields stay disabled.
        QVERIFY(!date->isEnabled());
        QVERIFY(!days->isEnabled());

        // A click 4 pixels from the left at mid-height lands on the check indicator.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        QVERIFY(check->isChecked());
        QVERIFY(date->isEnabled() && days->isEnabled());
        date->setDateTime(QDateTime(QDate(2026, 12, 20), QTime(15, 30)));
        // The picker holds 15:30, yet HintDate reads back as the start of that day.
        QCOMPARE(dlg.Property("HintDate"), QVariant(QDate(2026, 12, 20).startOfDay()));

        days->clear();
        days->setFocus();
        // The field keeps digits only, so typing "1x2" leaves 12.
        QTest::keyClicks(days, "1x2");
        QCOMPARE(dlg.Integer("HintDays"), 12);

        // Writing null unchecks the box and disables both fields again. Writing a date-time checks
        // the box and keeps only the date.
        dlg.SetProperty("HintDate", QVariant());
        QVERIFY(!check->isChecked());
        QVERIFY(!date->isEnabled() && !days->isEnabled());
        QVERIFY(dlg.Property("HintDate").isNull());

        dlg.SetProperty("HintDate", QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
        QVERIFY(check->isChecked() && date->isEnabled());
        QCOMPARE(date->date(), QDate(2027, 1, 5));
        QCOMPARE(dlg.Property("HintDate"), QVariant(QDate(2027, 1, 5).startOfDay()));
    }

    void dealEditorDefaults() {
        TDealEditorFrm dlg;
        QCOMPARE(dlg.Caption(), QStringLiteral("成交"));
        QCOMPARE(dlg.Text("DealType"), QStringLiteral("置换"));
        QCOMPARE(dlg.DateTime("SignDate"), QDate::currentDate().startOfDay());
        QCOMPARE(dlg.Integer("HintDays"), 3);
        QVERIFY(dlg.Property("HintDate").isNull());
        dlg.SetProperty("HouseCode", QStringLiteral("FY007"));
        // HouseCode is shown read-only and changes only through the property.
        QVERIFY(Child<TzyEdit>(&dlg, "edtHouseCode1")->isReadOnly());
        QCOMPARE(Child<TzyEdit>(&dlg, "edtHouseCode1")->text(), QStringLiteral("FY007"));
        // The lease button's caption ends in a blank, unlike the "租赁" value that DealType reads.
        QCOMPARE(Child<QRadioButton>(&dlg, "rbLease1")->text(), QStringLiteral("租赁 "));
    }

    void dealTypeRule_data() {
        // Only the exact word "置换" selects it. Any other text, an empty one, or "置换" with a
        // trailing blank reads back as "租赁".
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("置换") << QStringLiteral("置换") << QStringLiteral("置换");
        QTest::newRow("租赁") << QStringLiteral("租赁") << QStringLiteral("租赁");
        QTest::newRow("any other word") << QStringLiteral("出售") << QStringLiteral("租赁");
        QTest::newRow("empty") << QString() << QStringLiteral("租赁");
        QTest::newRow("置换 with a blank") << QStringLiteral("置换 ") << QStringLiteral("租赁");
    }
    void dealTypeRule() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        TDealEditorFrm dlg;
        // "置换" is also the default, so starting from "租赁" makes the "置换" row prove that the write
        // changed the choice.
        dlg.SetProperty("DealType", QStringLiteral("租赁"));
        dlg.SetProperty("DealType", written);
        QCOMPARE(dlg.Text("DealType"), read);
    }

    void dealTypeByClicking() {
        TDealEditorFrm dlg;
        dlg.show();
        auto* lease = Child<QRadioButton>(&dlg, "rbLease1");
        // Clicking a radio button changes DealType at once, without any property write.
        QTest::mouseClick(lease, Qt::LeftButton, {}, QPoint(4, lease->height() / 2));
        QCOMPARE(dlg.Text("DealType"), QStringLiteral("租赁"));
        auto* exchange = Child<QRadioButton>(&dlg, "rbExchange1");
        QTest::mouseClick(exchange, Qt::LeftButton, {}, QPoint(4, exchange->height() / 2));
        QCOMPARE(dlg.Text("DealType"), QStringLiteral("置换"));
    }

    // The editors come back with OK through the OK button and with Cancel on Esc.
    void executeReportsOkAndCancel() {
        TNotesEditorFrm dlg;
        // Execute blocks in the dialog's own loop. The script is therefore queued first, and the
        // zero-delay timer runs it once that loop is running.
        QTimer::singleShot(0, [&dlg] {
            auto* memo = Child<QPlainTextEdit>(&dlg, "mmNotes1");
            memo->setFocus();
            QTest::keyClicks(memo, "abc");
            dlg.OkButton()->click();
        });
        // OK makes Execute return true, and the typed memo becomes the Notes value.
        QVERIFY(dlg.Execute());
        QCOMPARE(dlg.Text("Notes"), QStringLiteral("abc"));
        // Escape closes the same dialog again, this time with false.
        QTimer::singleShot(0, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QVERIFY(!dlg.Execute());
    }

    void attentionRadioButtons() {
        TAttentionEditorFrm dlg;
        dlg.show();
        dlg.SetProperty("Attention", true);
        // true checks rbAttention1 and false checks rbNoAttention1; a click on rbAttention1 then
        // sets the flag back.
        QVERIFY(Child<QRadioButton>(&dlg, "rbAttention1")->isChecked());
        dlg.SetProperty("Attention", false);
        QVERIFY(Child<QRadioButton>(&dlg, "rbNoAttention1")->isChecked());
        auto* on = Child<QRadioButton>(&dlg, "rbAttention1");
        QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(4, on->height() / 2));
        QVERIFY(dlg.Flag("Attention"));
    }

    void contactPlacement_data() {
        QTest::addColumn<QSize>("card");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("expected");
        // The card is centred on the pointer and pushed back inside the screen. For a 200×100 card
        // at pointer (400, 300), that gives (300, 250). At the right edge, x 699 is pulled to 590,
        // leaving 10 pixels free; at the bottom, y 549 goes to 480, leaving 20. At the top-left,
        // (-100, -50) is clamped to (0, 0) with no margin. On a screen starting at x 1920, (1830,
        // -45) becomes that screen's corner.
        const QRect s(0, 0, 800, 600);
        const QSize c(200, 100);
        QTest::newRow("centred") << c << QPoint(400, 300) << s << QPoint(300, 250);
        QTest::newRow("top-left corner: 0, 0") << c << QPoint(0, 0) << s << QPoint(0, 0);
        QTest::newRow("right edge: 10 free") << c << QPoint(799, 300) << s << QPoint(590, 250);
        QTest::newRow("bottom edge: 20 free") << c << QPoint(400, 599) << s << QPoint(300, 480);
        QTest::newRow("second screen")
            << c << QPoint(1930, 5) << QRect(1920, 0, 1280, 1024) << QPoint(1920, 0);
    }
    void contactPlacement() {
        QFETCH(QSize, card);
        QFETCH(QPoint, pointer);
        QFETCH(QRect, screen);
        QFETCH(QPoint, expected);
        // Placement is static, so the rule is checked without any window.
        QCOMPARE(TContactFrm::Placement(card, pointer, screen), expected);
    }

    void contactCardShownAtPointer() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // With the pointer at the primary screen's top-left, Placement clamps the card to that
        // corner.
        QCursor::setPos(screen.topLeft());
        TContactFrm card;
        card.SetProperty("LoginId", QStringLiteral("lily"));
        QVERIFY(Child<QLineEdit>(&card, "edtLoginId1")->isReadOnly());
        // The geometry is checked inside the modal loop while the card is shown; btnClose1 then
        // ends the loop.
        QTimer::singleShot(0, [&card] {
            QCOMPARE(card.frameGeometry().topLeft(), QPoint(0, 0));
            Child<QPushButton>(&card, "btnClose1")->click();
        });
        // Closing through btnClose1 makes Execute return false.
        QVERIFY(!card.Execute());
        QCOMPARE(card.Caption(), QStringLiteral("联系信息"));
    }

    void pickListItems() {
        // CRLF and LF split lines alike, and empty lines are dropped, whether inner or trailing.
        QCOMPARE(PickLists::Items(QStringLiteral("东区\r\n西区\r\n\r\n南区\n")),
                 QStringList({"东区", "西区", "南区"}));
        // Numbers runs from the first bound to the second in the given step, with both ends
        // included.
        QCOMPARE(PickLists::Numbers(2010, 2008, -1), QStringList({"2010", "2009", "2008"}));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstSmallDialogs)
#include "tst_smalldialogs.moc"

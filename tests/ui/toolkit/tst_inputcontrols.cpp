/*
 * Drives the toolkit input controls through QTest, keying text into TzyEdit under each edit type
 * and checking its typed accessors and the errors they raise. It also checks how Enter moves focus
 * across a dialog's controls, the focus colours, Delete and completion in combos, the picker's
 * null state and popup menu items. Data-driven tests pair a _data method that adds rows with a
 * body that fetches them. The Read and Write helpers dispatch on an accessor name so one table
 * covers every accessor. TFormOfControls builds a shown dialog of five controls so each focus move
 * can be checked through focusWidget.
 */
#include "core/app/Error.h"
#include "ui/forms/ADlgFrm.h"
#include "ui/toolkit/zyComboBox.h"
#include "ui/toolkit/zyDateTimePicker.h"
#include "ui/toolkit/zyEdit.h"
#include "ui/toolkit/zyPopupMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Reads or writes a TzyEdit through the accessor named in a test row.
QVariant Read(const TzyEdit& edit, const QString& accessor) {
    // Each accessor name is compared in turn, and any name that matches none falls through to
    // AsVariant.
    if (accessor == "AsDouble")
        return edit.AsDouble();
    if (accessor == "AsInteger")
        return edit.AsInteger();
    if (accessor == "AsDate")
        return edit.AsDate();
    if (accessor == "AsDateTime")
        return edit.AsDateTime();
    return edit.AsVariant();
}

void Write(TzyEdit& edit, const QString& accessor, const QVariant& value) {
    if (accessor == "AsDouble")
        edit.SetAsDouble(value.toDouble());
    else if (accessor == "AsInteger")
        edit.SetAsInteger(value.toInt());
    else if (accessor == "AsDate")
        edit.SetAsDate(value.toDate());
    else if (accessor == "AsDateTime")
        edit.SetAsDateTime(value.toDateTime());
    else
        edit.SetAsVariant(value);
}

// Types text key by key, Chinese and full-width characters included.
void Type(QWidget* widget, const QString& text) {
    // ASCII characters go through keyClick so QTest derives a key code. Any other character is
    // sent as Key_unknown carrying the character as event text, the only route it has into the
    // widget.
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The event is delivered directly rather than through setFocus, so the focus handlers run even on
// a widget that was never shown.
void SendFocus(QWidget* widget, QEvent::Type type) {
    QFocusEvent event(type, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
}

// Base is the palette role the focus colouring changes.
QColor Base(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// A dialog with one control of each kind, in tab order.
struct TFormOfControls {
    // The controls are created with new and no parent; adding them to the layout on the dialog
    // body makes the dialog their owner.
    TADlgFrm dlg;
    TzyEdit* first = new TzyEdit;
    TzyComboBox* editableCombo = new TzyComboBox;
    TzyComboBox* listCombo = new TzyComboBox;
    TzyDateTimePicker* picker = new TzyDateTimePicker;
    TzyEdit* last = new TzyEdit;
    // Counts QDialog::accepted emissions, so a test can tell whether a key reached the dialog's
    // own handling.
    int accepted = 0;

    TFormOfControls() {
        editableCombo->setEditable(true);
        // Only the list combo gets items; the editable combo starts empty so any entry added by a
        // key shows up as a count above 0.
        listCombo->addItems({QStringLiteral("出售"), QStringLiteral("出租")});
        auto* layout = new QVBoxLayout(dlg.Body());
        // The controls are added in the order the focus tests expect to walk them: first,
        // editableCombo, listCombo, picker, last.
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(editableCombo),
                           static_cast<QWidget*>(listCombo), static_cast<QWidget*>(picker),
                           static_cast<QWidget*>(last)})
            layout->addWidget(w);
        QObject::connect(&dlg, &QDialog::accepted, [this] { ++accepted; });
        // The dialog is shown so focus changes take effect and focusWidget reports them.
        dlg.show();
        first->setFocus();
    }
};

} // namespace

class TstInputControls : public QObject {
    Q_OBJECT
  private slots:
    void typing_data() {
        QTest::addColumn<int>("editType");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // editType is a plain int; the rows use 0 for free text, 1 for decimals and 2 for whole
        // numbers. In a decimal box a second zero after a lone zero is refused, yet "05" stays
        // "05", so the rule blocks only the extra zero.
        QTest::newRow("no leading zeros") << 1 << "00"
                                          << "0";
        QTest::newRow("zero after point") << 1 << "0.05"
                                          << "0.05";
        // A point cannot start the number, so "." into an empty box leaves it empty.
        QTest::newRow("point into empty box refused") << 1 << "."
                                                      << "";
        // Only the second point is dropped and the digits after it still go in, so "1.2.3" becomes
        // "1.23".
        QTest::newRow("second point refused") << 1 << "1.2.3"
                                              << "1.23";
        QTest::newRow("zero then five") << 1 << "05"
                                        << "05";
        // Signs and letters, the exponent letter included, are refused, leaving the digits 123.
        QTest::newRow("letters and sign refused") << 1 << "-1a2e3"
                                                  << "123";
        // The full-width digit goes through Type's non-ASCII branch and is refused, so only "2"
        // remains.
        QTest::newRow("wide digits refused") << 1 << "１2"
                                             << "2";
        QTest::newRow("integer: digits only") << 2 << "12a.3-"
                                              << "123";
        // The leading-zero rule applies only to decimal boxes: an integer box keeps "007".
        QTest::newRow("integer: leading zeros allowed") << 2 << "007"
                                                        << "007";
        QTest::newRow("text accepts everything") << 0 << "a.0-中"
                                                 << "a.0-中";
    }
    // A fresh edit per row keeps text from one row from feeding another row's zero or point rules.
    void typing() {
        QFETCH(int, editType);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TzyEdit edit;
        edit.SetEditType(editType);
        Type(&edit, keys);
        QCOMPARE(edit.text(), expected);
    }

    void editingKeysStillWork() {
        TzyEdit edit;
        edit.SetEditType(TzyEdit::etInteger);
        // Backspace drops 3, Home moves to the start and Delete drops 1, leaving "2". The filter
        // must therefore let these non-character keys through.
        QTest::keyClicks(&edit, "123");
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("2"));
        // Pasted text is not checked.
        edit.selectAll();
        // insert replaces the selection without any key presses, so the whole text becomes "x9".
        edit.insert(QStringLiteral("x9"));
        QCOMPARE(edit.text(), QStringLiteral("x9"));
    }

    void reads_data() {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<int>("editType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("error");
        // An empty error string marks rows that must read without throwing.
        const QString none;
        // An empty number box reads as 0 rather than failing.
        QTest::newRow("double empty") << "AsDouble" << 1 << "" << QVariant(0.0) << none;
        QTest::newRow("double") << "AsDouble" << 1 << "0.05" << QVariant(0.05) << none;
        // A comma is not taken as a decimal separator, so "1,5" throws; the invalid expected value
        // is never compared.
        QTest::newRow("double comma")
            << "AsDouble" << 1 << "1,5" << QVariant() << "\"1,5\" 不是有效的数字.";
        QTest::newRow("integer empty") << "AsInteger" << 2 << "" << QVariant(0) << none;
        QTest::newRow("integer") << "AsInteger" << 2 << "42" << QVariant(42) << none;
        QTest::newRow("integer 12a")
            << "AsInteger" << 2 << "12a" << QVariant() << "\"12a\" 不是有效的整数.";
        // Eleven digits exceed the int range, so the read fails with the integer message instead
        // of wrapping.
        QTest::newRow("integer too large")
            << "AsInteger" << 2 << "99999999999" << QVariant() << "\"99999999999\" 不是有效的整数.";
        // Date reading uses text box type 0, and an empty box reads as a null QDate.
        QTest::newRow("date empty is null") << "AsDate" << 0 << "" << QVariant(QDate()) << none;
        QTest::newRow("date") << "AsDate" << 0 << "2012-07-09" << QVariant(QDate(2012, 7, 9))
                              << none;
        // Unpadded month and day parse as well.
        QTest::newRow("date short")
            << "AsDate" << 0 << "2012-7-9" << QVariant(QDate(2012, 7, 9)) << none;
        // A date-time text reads as its date alone.
        QTest::newRow("date of a date-time")
            << "AsDate" << 0 << "2012-07-09 13:05:00" << QVariant(QDate(2012, 7, 9)) << none;
        // A day that does not exist throws the date message instead of rolling into the next
        // month.
        QTest::newRow("no such day")
            << "AsDate" << 0 << "2012-02-30" << QVariant() << "\"2012-02-30\" 不是有效的日期.";
        QTest::newRow("date-time") << "AsDateTime" << 0 << "2012-07-09 13:05:00"
                                   << QVariant(QDateTime(QDate(2012, 7, 9), QTime(13, 5))) << none;
        // A date without a time reads as midnight.
        QTest::newRow("date-time of a date")
            << "AsDateTime" << 0 << "2012-07-09"
            << QVariant(QDateTime(QDate(2012, 7, 9), QTime(0, 0))) << none;
        // A time with no date is refused with the same message as a bad date.
        QTest::newRow("time alone")
            << "AsDateTime" << 0 << "13:05" << QVariant() << "\"13:05\" 不是有效的日期.";
        // Through AsVariant an empty box is an invalid QVariant, unlike AsDouble, which reads it
        // as 0.
        QTest::newRow("variant empty is null") << "AsVariant" << 1 << "" << QVariant() << none;
        QTest::newRow("variant decimal") << "AsVariant" << 1 << "2.5" << QVariant(2.5) << none;
        QTest::newRow("variant whole") << "AsVariant" << 2 << "7" << QVariant(7) << none;
        // In a text box AsVariant keeps the surrounding spaces.
        QTest::newRow("variant text") << "AsVariant" << 0 << " a " << QVariant(" a ") << none;
        // A non-number in an integer box raises the integer message through AsVariant too.
        QTest::newRow("variant bad whole")
            << "AsVariant" << 2 << "x" << QVariant() << "\"x\" 不是有效的整数.";
    }
    void reads() {
        QFETCH(QString, accessor);
        QFETCH(int, editType);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QFETCH(QString, error);
        TzyEdit edit;
        edit.SetEditType(editType);
        edit.setText(text);
        // If Read returns, the row must have no error and the value must match. If it throws
        // EOrbelError, the message must equal the row's error.
        try {
            const QVariant value = Read(edit, accessor);
            QVERIFY2(error.isEmpty(), "no error raised");
            QCOMPARE(value, expected);
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), error);
        }
    }

    void writes_data() {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<int>("editType");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // Writing 0 leaves the box empty rather than showing "0".
        QTest::newRow("integer 0 empties") << "AsInteger" << 2 << QVariant(0) << "";
        QTest::newRow("integer") << "AsInteger" << 2 << QVariant(-15) << "-15";
        QTest::newRow("double 0 empties") << "AsDouble" << 1 << QVariant(0.0) << "";
        // Doubles are written in their shortest round-trip form: 0.1 stays "0.1", 1e6 shows no
        // exponent or decimals, and 0.1 + 0.2 shows every digit needed to read back the same
        // double.
        QTest::newRow("double shortest") << "AsDouble" << 1 << QVariant(0.1) << "0.1";
        QTest::newRow("double whole") << "AsDouble" << 1 << QVariant(1e6) << "1000000";
        QTest::newRow("double sum")
            << "AsDouble" << 1 << QVariant(0.1 + 0.2) << "0.30000000000000004";
        // A null date empties the box.
        QTest::newRow("null date empties") << "AsDate" << 0 << QVariant(QDate()) << "";
        QTest::newRow("date") << "AsDate" << 0 << QVariant(QDate(2012, 7, 9)) << "2012-07-09";
        // Date-times are written with seconds.
        QTest::newRow("date-time")
            << "AsDateTime" << 0 << QVariant(QDateTime(QDate(2012, 7, 9), QTime(13, 5, 7)))
            << "2012-07-09 13:05:07";
        QTest::newRow("variant null empties") << "AsVariant" << 1 << QVariant() << "";
        QTest::newRow("variant decimal") << "AsVariant" << 1 << QVariant(2.5) << "2.5";
        // Through AsVariant an integer 0 also empties the box.
        QTest::newRow("variant whole 0") << "AsVariant" << 2 << QVariant(0) << "";
        QTest::newRow("variant text") << "AsVariant" << 0 << QVariant("朝阳区") << "朝阳区";
    }
    void writes() {
        QFETCH(QString, accessor);
        QFETCH(int, editType);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        TzyEdit edit;
        edit.SetEditType(editType);
        // Starting from "old" shows that each write replaces the text, including writes that empty
        // it.
        edit.setText(QStringLiteral("old"));
        Write(edit, accessor, value);
        // In the read-back that follows, a null variant write is skipped. A variant 0 expects an
        // invalid QVariant because the box was emptied and AsVariant reads empty as null. The
        // typed accessors read their emptied box back as 0 or a null date, which equals the value
        // written.
        QCOMPARE(edit.text(), text);
        // What was written reads back (an emptied number reads 0, an emptied date null).
        if (accessor != "AsVariant" || value.isValid())
            QCOMPARE(Read(edit, accessor),
                     accessor == "AsVariant" && value == QVariant(0) ? QVariant() : value);
    }

    // SetAsVariant checks the value against the edit type, so text written into a float box throws
    // instead of being stored.
    void variantWriteOfTextIntoNumberBoxFails() {
        TzyEdit edit;
        edit.SetEditType(TzyEdit::etFloat);
        QVERIFY_THROWS_EXCEPTION(EOrbelError, edit.SetAsVariant(QStringLiteral("abc")));
    }

    void enterMovesFocus() {
        TFormOfControls form;
        QCOMPARE(form.dlg.focusWidget(), form.first);
        // Return and keypad Enter each move focus forward one control, through edit, editable
        // combo and list combo.
        QTest::keyClick(form.first, Qt::Key_Return);
        QCOMPARE(form.dlg.focusWidget(), form.editableCombo);
        QTest::keyClick(form.editableCombo, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(form.dlg.focusWidget(), form.listCombo);
        QTest::keyClick(form.listCombo, Qt::Key_Return);
        QCOMPARE(form.dlg.focusWidget(), form.picker);
        // Focus is placed directly on last and on editableCombo to check that Shift+Return moves
        // back one control from each.
        form.last->setFocus();
        QTest::keyClick(form.last, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(form.dlg.focusWidget(), form.picker);
        form.editableCombo->setFocus();
        QTest::keyClick(form.editableCombo, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(form.dlg.focusWidget(), form.first);
        // Enter never reached the default button, nor added text to the editable list.
        QVERIFY(form.dlg.isVisible());
        QCOMPARE(form.accepted, 0);
        QCOMPARE(form.editableCombo->count(), 0);
    }

    void enterWithoutTabOnEnterReachesTheDialog() {
        TFormOfControls form;
        form.first->SetTabOnEnter(false);
        // With SetTabOnEnter(false) the edit lets Return go on to the dialog, which accepts once.
        QTest::keyClick(form.first, Qt::Key_Return);
        QCOMPARE(form.accepted, 1);
    }

    void editFocusColours() {
        TzyEdit edit;
        QPalette own = edit.palette();
        own.setColor(QPalette::Base, QColor(240, 240, 240));
        edit.setPalette(own);
        // A focused editable edit shows cyan. Focus out restores the grey set beforehand, so the
        // colour from before focus is kept.
        SendFocus(&edit, QEvent::FocusIn);
        QCOMPARE(Base(&edit), QColor(0, 255, 255));
        SendFocus(&edit, QEvent::FocusOut);
        QCOMPARE(Base(&edit), QColor(240, 240, 240));

        edit.setReadOnly(true);
        // A read-only edit shows yellow when focused.
        SendFocus(&edit, QEvent::FocusIn);
        QCOMPARE(Base(&edit), QColor(255, 255, 0));
        SendFocus(&edit, QEvent::FocusOut);

        edit.SetParentColor(true);
        // With SetParentColor(true), focus leaves Base at the edit's own colour even when the edit
        // is read-only.
        SendFocus(&edit, QEvent::FocusIn);
        QCOMPARE(Base(&edit), QColor(240, 240, 240));
    }

    void comboAndPickerFocusColours() {
        TzyComboBox combo;
        TzyDateTimePicker picker;
        for (QWidget* w : {static_cast<QWidget*>(&combo), static_cast<QWidget*>(&picker)}) {
            QPalette own = w->palette();
            own.setColor(QPalette::Base, Qt::gray);
            w->setPalette(own);
            // Unlike TzyEdit, combo and picker go to white on focus out, not back to the grey set
            // before focus.
            SendFocus(w, QEvent::FocusIn);
            QCOMPARE(Base(w), QColor(0, 255, 255));
            SendFocus(w, QEvent::FocusOut);
            QCOMPARE(Base(w), QColor(Qt::white));
        }
    }

    void comboDeleteClearsListOnlyBox() {
        TzyComboBox combo;
        combo.addItems({QStringLiteral("出售"), QStringLiteral("出租")});
        combo.setCurrentIndex(1);
        QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        // In a list-only combo Delete clears the selection to -1 with empty text and emits
        // currentIndexChanged once.
        QTest::keyClick(&combo, Qt::Key_Delete);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString());
        QCOMPARE(changed.count(), 1);

        // In an editable box Delete edits the text.
        TzyComboBox editable;
        editable.setEditable(true);
        editable.addItems({QStringLiteral("朝阳区"), QStringLiteral("海淀区")});
        editable.setCurrentIndex(0);
        // With the cursor at 0, Delete removes the first character of the current item.
        editable.lineEdit()->setCursorPosition(0);
        QTest::keyClick(&editable, Qt::Key_Delete);
        QCOMPARE(editable.currentText(), QStringLiteral("阳区"));
    }

    void comboDoesNotComplete() {
        TFormOfControls form;
        TzyComboBox* combo = form.editableCombo;
        combo->addItems({QStringLiteral("北京路"), QStringLiteral("北海路")});
        // Index -1 starts from empty text, so the typed character is the whole text.
        combo->setCurrentIndex(-1);
        combo->setFocus();
        QApplication::sendEvent(combo, new QFocusEvent(QEvent::FocusIn));
        QVERIFY(!combo->completer());
        // Two items share this first character, and the text stays at that one character instead
        // of completing to either item.
        Type(combo, QStringLiteral("北"));
        QCOMPARE(combo->currentText(), QStringLiteral("北"));
    }

    void pickerNullRoundTrip() {
        TzyDateTimePicker picker;
        picker.SetShowCheckbox(true);
        // Created with the box cleared and the current moment as value.
        QVERIFY(!picker.Checked());
        QVERIFY(qAbs(picker.dateTime().secsTo(QDateTime::currentDateTime())) < 5);
        QVERIFY(picker.AsDateTime().isNull());
        QVERIFY(picker.AsDate().isNull());
        QVERIFY(picker.AsTime().isNull());

        const QDateTime moment(QDate(2012, 7, 9), QTime(13, 5, 0));
        // A valid write ticks the box, and the three accessors all return parts of the same
        // moment.
        picker.SetAsDateTime(moment);
        QVERIFY(picker.Checked());
        QCOMPARE(picker.AsDateTime(), moment);
        QCOMPARE(picker.AsDate(), moment.date());
        QCOMPARE(picker.AsTime(), moment.time());

        // A null write clears the box and resets the displayed value to about now.
        picker.SetAsDateTime(QDateTime());
        QVERIFY(!picker.Checked());
        QVERIFY(picker.AsDateTime().isNull());
        QVERIFY(qAbs(picker.dateTime().secsTo(QDateTime::currentDateTime())) < 5);

        // SetAsDate sets midnight. A null time then clears the value, and a valid time ticks it
        // again on the same date, 2020-02-29.
        picker.SetAsDate(QDate(2020, 2, 29));
        QCOMPARE(picker.AsDateTime(), QDateTime(QDate(2020, 2, 29), QTime(0, 0)));
        picker.SetAsTime(QTime());
        QVERIFY(picker.AsDate().isNull());
        picker.SetAsTime(QTime(8, 30));
        QCOMPARE(picker.AsDateTime(), QDateTime(QDate(2020, 2, 29), QTime(8, 30)));

        // Clicking the box by hand switches the value on and off.
        picker.findChild<QCheckBox*>()->click();
        // The box was ticked by SetAsTime(8:30), so the click clears it and the value reads null.
        QVERIFY(picker.AsDateTime().isNull());
    }

    void pickerWithoutCheckboxAlwaysHasValue() {
        TzyDateTimePicker picker;
        // Without the checkbox a null write cannot clear the value, so it stays valid. A null time
        // resets to about now rather than keeping the date set before.
        picker.SetAsDateTime(QDateTime());
        QVERIFY(picker.AsDateTime().isValid());
        picker.setDateTime(QDateTime(QDate(2001, 1, 1), QTime(1, 0)));
        picker.SetAsTime(QTime());
        QVERIFY(qAbs(picker.AsDateTime().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void popupMenuItems() {
        TzyPopupMenu menu;
        QStringList clicked;
        // An item added with true goes to the top, so "添加" leads the captions. A null callback
        // gives an item that does nothing when triggered.
        TzyPopupMenu::AddItem(&menu, QStringLiteral("修改"), false, [&] { clicked << "修改"; });
        QAction* first =
            TzyPopupMenu::AddItem(&menu, QStringLiteral("添加"), true, [&] { clicked << "添加"; });
        TzyPopupMenu::AddItem(&menu, QStringLiteral("删除"), false, nullptr);
        QStringList captions;
        for (QAction* a : menu.actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"添加", "修改", "删除"}));
        first->trigger();
        menu.actions().at(2)->trigger();
        QCOMPARE(clicked, QStringList{"添加"});

        // ClearItems empties the menu of everything, including an action added directly and a
        // submenu. It deletes the AddItem action and the submenu, which the null QPointers show.
        QPointer<QAction> owned = first;
        QPointer<QMenu> sub = menu.addMenu(QStringLiteral("报表"));
        QAction foreign(QStringLiteral("外部"));
        menu.addAction(&foreign);
        TzyPopupMenu::ClearItems(&menu);
        QVERIFY(menu.actions().isEmpty());
        QVERIFY(owned.isNull());
        QVERIFY(sub.isNull());
    }
};

// QTEST_MAIN builds the QApplication these widgets need, then runs each private slot as a test.
QTEST_MAIN(TstInputControls)
#include "tst_inputcontrols.moc"

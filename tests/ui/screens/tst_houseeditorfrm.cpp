/*
 * Qt Test cases here exercise the house entry dialog on its own and through the house manager.
 * init gets a scripted messenger from StartEditorTest whose shown list records every message, and
 * cleanup drops it. The direct tests set values through SetProperty, act with synthetic mouse and
 * key events, and read results back through Text, Number, Property and the enabled state of
 * controls. The manager tests install the real editor factory and queue TModalDriver steps. Those
 * steps run in order, one per modal dialog the manager opens, and the tests then check the stored
 * rows. The helpers at the top supply a valid house, a native double-click and sample values for
 * each property kind.
 */
#include "EditorTestSupport.h"
#include "ModalDriver.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "../../core/operations/BizMgrChecks.h"
#include "../../core/operations/ScriptedEditors.h"

#include "core/app/Error.h"
#include "core/operations/HouseMgr.h"
#include "ui/screens/editors/HouseEditorFrm.h"
#include "ui/screens/pickers/CommaText.h"
#include "ui/screens/pickers/MultiChoiceFrm.h"
#include "ui/toolkit/zyComboBox.h"
#include "ui/toolkit/zyEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// What an operator enters for a valid house for sale.
const QList<QPair<QString, QVariant>> kValidHouse{
    {"HouseName", "碧园"}, {"Seat", "1栋"},        {"Floor", 5},         {"FloorCount", 18},
    {"DoorNo", "501"},     {"District", "西湖区"}, {"Place", "文三"},    {"Linkman", "王先生"},
    {"LinkTel", "1390"},   {"BuildArea", 80},      {"DealType", "出售"}, {"Fund", 100},
    {"Price", 12500}};

// Applies the pairs in list order, so a property named twice ends with its last value. The lists
// here set DealType ahead of the prices whose boxes it enables.
void Fill(THouseEditorFrm& editor, const QList<QPair<QString, QVariant>>& values) {
    for (const auto& [name, value] : values)
        editor.SetProperty(name, value);
}

// The mouse events of one double-click as the window system delivers them.
void DoubleClick(QWidget* widget, QPoint pos = {}) {
    // A null point, meaning (0, 0), is replaced by the centre, so the top-left corner can never be
    // targeted.
    if (pos.isNull())
        pos = widget->rect().center();
    const QPoint global = widget->mapToGlobal(pos);
    // Press, release, press, double-click, release is the order a real double-click arrives in.
    // Release events report no held button, because buttons() gives the state after the event.
    for (QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A value of each published property, as an operator could enter it.
QVariant SampleOf(const TEditorProperty& p) {
    // The values are chosen to exercise conversions. Money uses four decimals, which the round
    // trip must keep. DealType checks both the sale and rent sections, and LinkNote carries a CRLF
    // line break. Other texts become the name plus a suffix.
    switch (p.Kind) {
    case TPropertyKind::Integer:
        return 7;
    case TPropertyKind::Decimal:
        return 80.25;
    case TPropertyKind::Money:
        return 12.3456;
    case TPropertyKind::DateTime:
        return QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5));
    default:
        return p.Name == QLatin1String("DealType")   ? QStringLiteral("租售")
               : p.Name == QLatin1String("LinkNote") ? QStringLiteral("第一行\r\n第二行")
                                                     : QStringLiteral("%1值").arg(p.Name);
    }
}

// As SampleOf, with texts short enough for the narrowest column.
QVariant StorableSampleOf(const TEditorProperty& p) {
    // Non-text kinds, DealType and LinkNote pass through unchanged. Other texts are cut to the
    // first three letters of the name, e.g. DoorNo becomes "Doo", which
    // managerEditsHouseThroughEditor reads back.
    if (p.Kind != TPropertyKind::Text || p.Name == "DealType" || p.Name == "LinkNote")
        return SampleOf(p);
    return p.Name.left(3);
}

} // namespace

class TstHouseEditorFrm : public QObject {
    Q_OBJECT
  private slots:
    void init() { m_messenger = StartEditorTest(); }
    void cleanup() { m_messenger.reset(); }

    void newEditorIsEmpty() {
        THouseEditorFrm editor;
        CheckNewEditorEmpty(editor);
        // With neither the sale nor the rent box checked, DealType reads as empty and all price
        // boxes stay disabled.
        QCOMPARE(editor.Text("DealType"), QString());
        QVERIFY(!editor.SaleCheck()->isChecked() && !editor.RentCheck()->isChecked());
        for (const char* name :
             {"edtFund1", "edtPrice1", "edtBasePrice1", "edtRentFund1", "edtRentBasePrice1"})
            QVERIFY2(!Control(editor, name)->isEnabled(), name);
        QVERIFY(!Control<TzyComboBox>(editor, "cmbRentFundUnit1")->isEnabled());
        QVERIFY(!Control(editor, "edtBroker1")->isEnabled());
        // Pick lists are filled and the boxes still show nothing.
        auto* district = Control<TzyComboBox>(editor, "cmbDistrict1");
        QCOMPARE(district->itemText(0), QStringLiteral("上城区"));
        QCOMPARE(district->currentText(), QString());
        auto* settle = Control<TzyComboBox>(editor, "cmbCanSettle1");
        QCOMPARE(settle->count(), 2);
        QCOMPARE(settle->itemText(1), QStringLiteral("不能"));
        QCOMPARE(Control<TzyComboBox>(editor, "cmbKeys1")->itemText(0), QStringLiteral("有"));
        QCOMPARE(Control<TzyComboBox>(editor, "cmbRentFundUnit1")->itemText(0),
                 QStringLiteral("元/月"));
        // Fits a 1366 x 768 screen with its title bar and a task bar.
        ShowActive(editor);
        QVERIFY(editor.frameGeometry().width() <= 1366);
        // The title bar is allowed 30 pixels and the task bar 40, so the client height may be at
        // most 698.
        QVERIFY2(editor.height() + 30 <= 768 - 40, qPrintable(QString::number(editor.height())));
        // The layout's minimum must also fit inside that height, or the window could not shrink to
        // it.
        QVERIFY(editor.minimumSizeHint().height() <= editor.height());
    }

    // Every published property is served by a control and reads back what was written.
    void everyPropertyRoundTrips() {
        THouseEditorFrm editor;
        CheckEveryPropertyRoundTrips(editor, SampleOf);
        // Money keeps all four decimals through the round trip.
        QCOMPARE(editor.Number("Fund"), 12.3456);
    }

    // Enter walks the fields as they are laid out: the header first, each deal
    // type before its prices, the surroundings last.
    void tabOrder() {
        THouseEditorFrm editor;
        QStringList names;
        QWidget* w = editor.OkButton();
        // Walks the focus chain from OK back round to OK, keeping only named widgets that take tab
        // focus.
        do {
            w = w->nextInFocusChain();
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
                names << w->objectName();
        } while (w != editor.OkButton());
        QCOMPARE(names.first(), QStringLiteral("edtCode1"));
        QCOMPARE(names.last(), QStringLiteral("edtTraffics1"));
        const QStringList trade{"cbSale1",          "edtFund1",          "edtPrice1",
                                "edtBasePrice1",    "cbRent1",           "edtRentFund1",
                                "cmbRentFundUnit1", "edtRentBasePrice1", "edtDealNote1"};
        QCOMPARE(names.mid(names.indexOf("cbSale1"), trade.size()), trade);
        QCOMPARE(names.indexOf("edtSeat1"), names.indexOf("edtHouseName1") + 1);
        // With automatic codes off, the first focus lands on the code box, so one Return press
        // shows where Enter moves from there.
        TKeyValue().SetFlag(TKeyValue::kAutomaticCodes, false);
        THouseEditorFrm shown;
        ShowActive(shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtBillman1"));
        QVERIFY(shown.isVisible()); // Enter did not press OK
    }

    void conversions() {
        THouseEditorFrm editor;
        Control(editor, "edtFloor1")->setText("12a");
        try {
            // Reading a box that fails to convert throws EOrbelError with the offending text
            // quoted.
            editor.Property("Floor");
            QFAIL("a bad floor was read");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("\"12a\" 不是有效的整数."));
        }
        Control(editor, "edtBuildArea1")->setText("八十");
        try {
            editor.Property("BuildArea");
            QFAIL("a bad area was read");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("\"八十\" 不是有效的数字."));
        }
        // Rent is made the deal type first, so the rent box is enabled before text goes into it.
        editor.SetProperty("DealType", "出租");
        Control(editor, "edtRentFund1")->setText("1500.123456");
        // Rounds to four decimals, not truncated: the fifth decimal of 1500.123456 is 5, so it
        // becomes 1500.1235.
        QCOMPARE(editor.Number("RentFund"), 1500.1235);
        editor.SetProperty("Room", 0);
        // A zero integer shows as an empty box.
        QCOMPARE(Control(editor, "edtRoom1")->text(), QString());
        editor.SetProperty("BillTime", QDate(2026, 12, 11).startOfDay());
        // A midnight date-time shows only its date and reads back as the same value.
        QCOMPARE(Control(editor, "edtBillTime1")->text(), QStringLiteral("2026-12-11"));
        QCOMPARE(editor.DateTime("BillTime"), QDate(2026, 12, 11).startOfDay());
    }

    void firstFocus_data() {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("focused");
        QTest::newRow("codes typed") << false << "edtCode1";
        QTest::newRow("codes automatic") << true << "edtHouseName1";
    }
    void firstFocus() {
        QFETCH(bool, automatic);
        QFETCH(QString, focused);
        CheckFirstFocus<THouseEditorFrm>(automatic, focused);
    }

    void dealTypeCouplesSections_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("sale");
        QTest::addColumn<bool>("rent");
        QTest::newRow("sale") << "出售"
                              << "出售" << true << false;
        QTest::newRow("rent") << "出租"
                              << "出租" << false << true;
        QTest::newRow("both") << "租售"
                              << "租售" << true << true;
        QTest::newRow("other word") << "置换"
                                    << "" << false << false;
    }
    void dealTypeCouplesSections() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QFETCH(bool, sale);
        QFETCH(bool, rent);
        THouseEditorFrm editor;
        // Starting from both sections checked makes every row a real change, including rows that
        // uncheck both.
        editor.SetProperty("DealType", "租售"); // a change from both sections checked
        editor.SetProperty("DealType", written);
        QCOMPARE(editor.Text("DealType"), read);
        for (const char* name : {"edtFund1", "edtPrice1", "edtBasePrice1"})
            QCOMPARE(Control(editor, name)->isEnabled(), sale);
        for (const char* name : {"edtRentFund1", "edtRentBasePrice1"})
            QCOMPARE(Control(editor, name)->isEnabled(), rent);
        QCOMPARE(Control<TzyComboBox>(editor, "cmbRentFundUnit1")->isEnabled(), rent);
    }

    void uncheckingSaleEmptiesItsPrices() {
        THouseEditorFrm editor;
        Fill(editor, {{"DealType", "租售"},
                      {"Fund", 100},
                      {"Price", 12500},
                      {"BasePrice", "95"},
                      {"RentFund", 1500},
                      {"RentFundUnit", "元/月"},
                      {"RentBasePrice", "1400"}});
        ShowActive(editor);
        QTest::mouseClick(editor.SaleCheck(), Qt::LeftButton);
        // Unchecking sale turns a both-ways house into rent only. It empties the sale prices and
        // leaves the rent price untouched.
        QCOMPARE(editor.Text("DealType"), QStringLiteral("出租"));
        QCOMPARE(editor.Number("Fund"), 0.0);
        QCOMPARE(editor.Number("Price"), 0.0);
        QCOMPARE(editor.Text("BasePrice"), QString());
        QCOMPARE(editor.Number("RentFund"), 1500.0);
        QTest::mouseClick(editor.SaleCheck(), Qt::LeftButton);
        // Checking sale again re-enables its boxes but does not restore the cleared values.
        QVERIFY(Control(editor, "edtFund1")->isEnabled());
        QCOMPARE(Control(editor, "edtFund1")->text(), QString());
        QCOMPARE(editor.Text("BasePrice"), QString());
        // Unchecking rent likewise empties all three rent fields.
        QTest::mouseClick(editor.RentCheck(), Qt::LeftButton);
        QCOMPARE(editor.Number("RentFund"), 0.0);
        QCOMPARE(editor.Text("RentFundUnit"), QString());
        QCOMPARE(editor.Text("RentBasePrice"), QString());
    }

    // Each check in turn: one entry spoilt from a valid house; OK keeps the dialog
    // open with its entries and shows the message.
    void checksBeforeOk_data() {
        // A row with an empty message is the control case, where OK must close the dialog with
        // Accepted. Blank-only phone and name rows show that blanks count as missing. The negative
        // rows show messages prefixed with the field's label.
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        const QString required =
            QStringLiteral("区域、地块、物业名称、联系电话、建筑面积为必填项.");
        QTest::newRow("no deal type") << "DealType" << QVariant("") << "出售或出租至少要选一项";
        QTest::newRow("district") << "District" << QVariant("") << required;
        QTest::newRow("place") << "Place" << QVariant("") << required;
        QTest::newRow("telephone of blanks") << "LinkTel" << QVariant("   ") << required;
        QTest::newRow("house name of blanks") << "HouseName" << QVariant("  ") << required;
        QTest::newRow("area") << "BuildArea" << QVariant(0) << required;
        QTest::newRow("sale price") << "Fund" << QVariant(0) << "出售房源必须填写售价及单价.";
        QTest::newRow("unit price") << "Price" << QVariant(0) << "出售房源必须填写售价及单价.";
        QTest::newRow("rent") << "DealType" << QVariant("出租") << "出租房源必须填写租价.";
        QTest::newRow("rent and sale")
            << "DealType" << QVariant("租售") << "出售房源必须填写售价及单价.";
        QTest::newRow("negative sale price")
            << "Fund" << QVariant(-5) << QStringLiteral("售价: 不能为负数.");
        QTest::newRow("negative unit price")
            << "Price" << QVariant(-12500) << QStringLiteral("单价: 不能为负数.");
        QTest::newRow("negative area")
            << "BuildArea" << QVariant(-80.5) << QStringLiteral("建筑面积: 不能为负数.");
        QTest::newRow("valid") << "Seat" << QVariant("2栋") << "";
    }
    void checksBeforeOk() {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        THouseEditorFrm editor;
        Fill(editor, kValidHouse);
        editor.SetProperty(property, value);
        ShowActive(editor);
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        // The valid row leaves no message and closes the dialog as accepted.
        if (message.isEmpty()) {
            QVERIFY(m_messenger->shown.isEmpty());
            QVERIFY(!editor.isVisible());
            QCOMPARE(editor.result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(m_messenger->shown, QStringList{Info(message)});
        QVERIFY(editor.isVisible());
        // After a refused OK, entries are kept exactly as typed, blanks included.
        QCOMPARE(editor.Text("HouseName"),
                 property == "HouseName" ? value.toString() : QStringLiteral("碧园"));
        QCOMPARE(editor.Text("LinkTel"),
                 property == "LinkTel" ? value.toString() : QStringLiteral("1390"));
        // Cancel closes without checks.
        m_messenger->Clear();
        QTest::mouseClick(editor.CancelButton(), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
        QVERIFY(m_messenger->shown.isEmpty());
    }

    void confidentialBoxesAreMasked() {
        THouseEditorFrm editor;
        Fill(editor, {{"LinkTel", "1390"}, {"Linkman", ""}, {"LinkNote", "甲\r\n乙"}});
        TzyEdit* tel = Control(editor, "edtLinkTel1");
        auto* note = Control<QPlainTextEdit>(editor, "mmLinkNote1");
        // A confidential box shows the mask while unfocused, but an empty one stays empty.
        QCOMPARE(tel->text(), TvEditorFrm::kMask);
        QCOMPARE(Control(editor, "edtLinkman1")->text(), QString());
        QCOMPARE(note->toPlainText(), TvEditorFrm::kMask);
        ShowActive(editor);
        FocusOn(tel);
        // Focus shows the real text, so it can be edited.
        QCOMPARE(tel->text(), QStringLiteral("1390"));
        tel->end(false);
        QTest::keyClicks(tel, "5");
        // Text returns the edited value even while the box still has focus.
        QCOMPARE(editor.Text("LinkTel"), QStringLiteral("13905")); // read while focused
        FocusOn(note);
        // The plain-text box shows a bare line feed where the stored value had CRLF.
        QCOMPARE(note->toPlainText(), QStringLiteral("甲\n乙"));
        QCOMPARE(tel->text(), TvEditorFrm::kMask);
        QCOMPARE(editor.Text("LinkTel"), QStringLiteral("13905"));
        FocusOn(tel);
        QCOMPARE(tel->text(), QStringLiteral("13905"));
        tel->clear();
        QTest::keyClicks(tel, "   ");
        FocusOn(note);
        // Text of only blanks empties the box when focus leaves, yet Text still returns the
        // blanks.
        QCOMPARE(tel->text(), QString()); // blanks only: emptied on exit
        QCOMPARE(editor.Text("LinkTel"), QStringLiteral("   "));
        FocusOn(tel);
        // The unedited note gives back its own line breaks.
        QCOMPARE(editor.Text("LinkNote"), QStringLiteral("甲\r\n乙"));
        // Reading the note does not unmask it while focus is on the phone box.
        QCOMPARE(note->toPlainText(), TvEditorFrm::kMask);
    }

    void priceCalculations_data() {
        // A double-click derives the box's value from the others. For the unit price, 100 × 10000
        // / 80 gives 12500, and 100 × 10000 / 70 = 14285.7 is truncated to 14285. For the sale
        // price, 80 × 12500 / 10000 gives 100, and 75.5 × 12345 / 10000 = 93.20475 is kept
        // unrounded. With no area the sale price stays empty and no message appears.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QVariant>("area");
        QTest::addColumn<QVariant>("fund");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QString>("result");
        QTest::newRow("unit price")
            << "edtPrice1" << QVariant(80) << QVariant(100) << QVariant(0) << "12500";
        QTest::newRow("unit price truncated")
            << "edtPrice1" << QVariant(70) << QVariant(100) << QVariant(0) << "14285";
        QTest::newRow("sale price")
            << "edtFund1" << QVariant(80) << QVariant(0) << QVariant(12500) << "100";
        QTest::newRow("sale price unrounded")
            << "edtFund1" << QVariant(75.5) << QVariant(0) << QVariant(12345) << "93.20475";
        QTest::newRow("sale price without area")
            << "edtFund1" << QVariant(0) << QVariant(0) << QVariant(12500) << "";
    }
    void priceCalculations() {
        QFETCH(QString, box);
        QFETCH(QVariant, area);
        QFETCH(QVariant, fund);
        QFETCH(QVariant, price);
        QFETCH(QString, result);
        THouseEditorFrm editor;
        Fill(editor, {{"DealType", "出售"}, {"BuildArea", area}, {"Fund", fund}, {"Price", price}});
        ShowActive(editor);
        DoubleClick(Control(editor, box));
        QCOMPARE(Control(editor, box)->text(), result);
        QVERIFY(m_messenger->shown.isEmpty());
    }

    void unitPriceWithoutAreaIsRefused() {
        THouseEditorFrm editor;
        Fill(editor, {{"DealType", "出售"}, {"Fund", 100}, {"Price", 9000}});
        ShowActive(editor);
        DoubleClick(Control(editor, "edtPrice1"));
        // The refused calculation leaves the typed unit price in place.
        QCOMPARE(editor.Number("Price"), 9000.0);
        QCOMPARE(m_messenger->shown,
                 QStringList{Info(QStringLiteral("建筑面积为0, 无法从售价算出单价."))});
    }

    void commaText_data() {
        // Blanks and commas both separate items, quotes keep commas and blanks inside an item, and
        // a doubled quote stands for one quote. A trailing comma yields an empty last item.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("plain") << "电梯,车位" << QStringList{"电梯", "车位"};
        QTest::newRow("blanks separate")
            << " 电梯 , 车位 门禁" << QStringList{"电梯", "车位", "门禁"};
        QTest::newRow("quoted") << R"("a b","c,d","e""f")" << QStringList{"a b", "c,d", "e\"f"};
        QTest::newRow("trailing comma") << "电梯," << QStringList{"电梯", ""};
    }
    void commaText() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(SplitCommaText(text), items);
        // Joining and splitting again must give back the same items, quoting included.
        QCOMPARE(SplitCommaText(JoinCommaText(items)), items);
    }

    // Each "..." button opens its own list: the field's words check entries, unknown
    // words are dropped, a double-click toggles, OK writes the list order.
    void pickers_data() {
        // In the first row, 游泳池 is not in the list and is dropped, and toggling 地暖 on adds it in
        // list position. In Furnitures, the blank-separated 衣柜 is toggled off, leaving 床.
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("toggled");
        QTest::addColumn<QString>("after");
        QTest::newRow("设施") << "Utilities"
                              << "车位,电梯,游泳池"
                              << "地暖"
                              << "电梯,地暖,车位";
        QTest::newRow("家电") << "HomeWirings"
                              << "冰箱"
                              << "空调"
                              << "空调,冰箱";
        QTest::newRow("家私") << "Furnitures"
                              << "衣柜 床"
                              << "衣柜"
                              << "床";
        QTest::newRow("商场超市") << "Markets"
                                  << ""
                                  << "万象城"
                                  << "万象城";
        QTest::newRow("附近医院") << "Hospitals"
                                  << "市中医院"
                                  << "市儿童医院"
                                  << "市中医院,市儿童医院";
        QTest::newRow("公交线路") << "Traffics"
                                  << "B1路,\"地铁1号线\""
                                  << "7路"
                                  << "地铁1号线,B1路,7路";
    }
    void pickers() {
        QFETCH(QString, property);
        QFETCH(QString, before);
        QFETCH(QString, toggled);
        QFETCH(QString, after);
        THouseEditorFrm editor;
        editor.SetProperty(property, before);
        ShowActive(editor);
        TModalDriver driver;
        // Steps run in order, one per modal dialog. The first toggles the item and accepts, and
        // the second rejects the next dialog.
        driver.Then(std::function<void(TMultiChoiceFrm&)>([&](TMultiChoiceFrm& picker) {
            QCOMPARE(picker.windowTitle(), QStringLiteral("选择"));
            const auto found = picker.List()->findItems(toggled, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QTableWidget* list = picker.List();
            // Scrolling first keeps the item's visual rectangle inside the viewport that receives
            // the click.
            list->scrollToItem(found[0]);
            DoubleClick(list->viewport(), list->visualItemRect(found[0]).center());
            picker.accept();
        }));
        driver.Then([](QDialog& picker) { picker.reject(); });
        editor.PickerButton(property)->click();
        QCOMPARE(editor.Text(property), after);
        editor.PickerButton(property)->click(); // cancelled: unchanged
        QCOMPARE(editor.Text(property), after);
        // Exactly two picker dialogs were shown, one per button click.
        QCOMPARE(driver.shown, 2);
    }

    // Registering a house through the manager in the real editor: the first attempt
    // hits a stored house of the same address, the operator changes the door number
    // and the second attempt is stored and becomes the current row of the list.
    // Letters typed into a number box or a negative area are refused on OK with a
    // message naming the field; the editor stays where it was, with the focus on
    // that box, and nothing is stored until the box is put right.
    void badNumbersStayInTheEditor_data() {
        // Unlike Property in conversions, the OK checks prefix each message with the field's
        // label.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters in the unit price")
            << "edtPrice1"
            << "abc" << QStringLiteral("单价: \"abc\" 不是有效的数字.");
        QTest::newRow("letters in the floor")
            << "edtFloor1"
            << "5a" << QStringLiteral("楼层: \"5a\" 不是有效的整数.");
        QTest::newRow("negative area") << "edtBuildArea1"
                                       << "-80" << QStringLiteral("建筑面积: 不能为负数.");
    }
    void badNumbersStayInTheEditor() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LogIn(QStringLiteral("sa"));
        TRealEditorFactory factory;
        THouseMgr mgr;
        // The query matches no rows, so the house count below starts at zero.
        mgr.Open(QStringLiteral("select * from house where 1=2"));
        TModalDriver driver;
        QPoint placed;
        driver.Then(std::function<void(THouseEditorFrm&)>([&](THouseEditorFrm& editor) {
            // A failed check must not leave the editor waiting.
            const auto closer = qScopeGuard([&editor] {
                if (editor.isVisible())
                    editor.reject();
            });
            Fill(editor, kValidHouse);
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            // The position is recorded to prove the refused OK leaves the same dialog where it
            // was, rather than replacing it.
            placed = editor.pos();
            TzyEdit* bad = Control(editor, box);
            const QString good = bad->text();
            FocusOn(bad);
            bad->selectAll();
            QTest::keyClicks(bad, typed);
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
            QCOMPARE(m_messenger->shown, QStringList{Info(message)});
            QVERIFY(editor.isVisible());
            QCOMPARE(editor.pos(), placed);
            QCOMPARE(QApplication::focusWidget(), bad);
            // Nothing is stored while a bad box remains.
            QCOMPARE(Count("house"), 0);
            // With the box's original text restored, the second OK must store the house.
            bad->setText(good);
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        }));
        mgr.AddClick();
        QCOMPARE(driver.shown, 1);
        // No dialog appeared beyond the one planned step.
        QCOMPARE(driver.unplanned, 0);
        QCOMPARE(Count("house"), 1);
        QCOMPARE(Count("house", "Fund<0 or Price<0 or RentFund<0 or BuildArea<0"), 0);
    }

    void managerAddsHouseThroughEditor() {
        LogIn(QStringLiteral("sa"));
        TRealEditorFactory factory;
        // This stored house has the same name, seat, floor and door as kValidHouse, so the first
        // OK is refused as a duplicate.
        DbConnection().Execute(
            QStringLiteral("insert into house(Id, IsRecycle, Code, HouseName, Seat, Floor, FloorB, "
                           "DoorNo) values (1, 0, 'FY00007', '碧园', '1栋', 5, 0, '501')"));
        THouseMgr mgr;
        OpenLive(mgr);
        TModalDriver driver;
        QString secondCaption;
        QString keptName;
        driver.Then(std::function<void(THouseEditorFrm&)>([](THouseEditorFrm& editor) {
            Fill(editor, kValidHouse);
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        }));
        // The second step runs in a new editor opened after the duplicate message. It carries over
        // the entered name and uses the registration caption.
        driver.Then(std::function<void(THouseEditorFrm&)>([&](THouseEditorFrm& editor) {
            secondCaption = editor.windowTitle();
            keptName = editor.Text("HouseName");
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            TzyEdit* doorNo = Control(editor, "edtDoorNo1");
            FocusOn(doorNo);
            doorNo->selectAll();
            QTest::keyClicks(doorNo, "502");
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        }));
        mgr.AddClick();
        QCOMPARE(driver.shown, 2);
        QCOMPARE(driver.unplanned, 0);
        QCOMPARE(secondCaption, QStringLiteral("登记"));
        QCOMPARE(keptName, QStringLiteral("碧园"));
        QCOMPARE(m_messenger->shown.size(), 1);
        // The single message names the stored house's code.
        QVERIFY(m_messenger->shown[0].contains(QStringLiteral("该房源编号为FY00007")));
        QCOMPARE(Count("house"), 2);
        // The new house got Id 2, one above the house inserted here.
        QCOMPARE(Scalar("select DoorNo from house where Id=2").toString(), QStringLiteral("502"));
        QCOMPARE(Scalar("select Fund from house where Id=2").toDouble(), 100.0);
        QCOMPARE(Scalar("select DealType from house where Id=2").toString(),
                 QStringLiteral("出售"));
        QCOMPARE(mgr.DataSet()->RecordCount(), 2);
        // The manager's list holds both houses, with the new one as the current row.
        QCOMPARE(mgr.IdFld()->AsInteger(), 2);
        QCOMPARE(mgr.DoorNoFld()->AsString(), QStringLiteral("502"));
        QVERIFY(!mgr.CodeFld()->AsString().isEmpty());
    }

    // A house entered with every field filled and opened again in the real editor:
    // OK without a change logs nothing (the editor gives back exactly what it was
    // loaded with, confidential and multi-line values included); a unit price
    // typed over logs one line.
    void managerEditsHouseThroughEditor() {
        LogIn(QStringLiteral("sa"));
        TRealEditorFactory factory;
        THouseMgr mgr;
        OpenLive(mgr);
        // Values are set in the order DealTypeFirst returns.
        const QList<TEditorProperty> props = DealTypeFirst(THouseEditor::Published());
        TModalDriver driver;
        driver.Then(std::function<void(THouseEditorFrm&)>([&](THouseEditorFrm& editor) {
            for (const TEditorProperty& p : props)
                editor.SetProperty(p.Name, StorableSampleOf(p));
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        }));
        mgr.AddClick();
        QCOMPARE(Count("house"), 1);
        // The multi-line note is stored with its CRLF line break.
        QCOMPARE(Scalar("select LinkNote from house").toString(),
                 QStringLiteral("第一行\r\n第二行"));

        QVariantMap loaded;
        driver.Then(std::function<void(THouseEditorFrm&)>([&](THouseEditorFrm& editor) {
            for (const TEditorProperty& p : props)
                loaded[p.Name] = editor.Property(p.Name);
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        }));
        QVERIFY(mgr.EditClick());
        // The reloaded door number is the three-letter sample, showing the editor loaded what was
        // stored.
        QCOMPARE(loaded.value("DoorNo").toString(), QStringLiteral("Doo"));
        QCOMPARE(loaded.value("Fund").toDouble(), 12.3456);
        // An OK with nothing changed writes no change-log row.
        QCOMPARE(Count("housechanges"), 0);

        driver.Then(std::function<void(THouseEditorFrm&)>([](THouseEditorFrm& editor) {
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            TzyEdit* price = Control(editor, "edtPrice1");
            FocusOn(price);
            price->selectAll();
            QTest::keyClicks(price, "5200");
            QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        }));
        QVERIFY(mgr.EditClick());
        // Typing over the unit price logs one line with the old value, shown with its four
        // decimals, and the new value.
        QCOMPARE(Scalar("select ChangeDetails from housechanges").toString(),
                 QStringLiteral("单价(元): \"12.3456\" → \"5200\"\r\n"));
        // Every dialog the manager opened was met by a planned step.
        QCOMPARE(driver.unplanned, 0);
    }

  private:
    std::unique_ptr<TScriptedMessenger> m_messenger;
};

ORBEL_DB_UI_TEST_MAIN(TstHouseEditorFrm)
#include "tst_houseeditorfrm.moc"

/*
 * Drives the purchase calculator window through its four tabs on a delivered database whose rate
 * and tax tables are replaced before each test. Tests fill edit boxes by object name, press the
 * tab's calculate button and compare the formatted outputs with worked figures. A scripted
 * messenger catches what bad input raises, and a modal driver answers the schedule and calculator
 * dialogs. The rates stored here fix every expected number: commercial loans repay 66.00 per
 * 10,000 a month over 240 months, and provident-fund loans repay 50.00.
 */
#include "../screens/ModalDriver.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/calculators/Amount.h"
#include "core/calculators/NumberInput.h"
#include "core/data/Database.h"
#include "core/data/ZyClientDataSet.h"
#include "core/operators/Operator.h"
#include "core/records/TaxSet.h"
#include "ui/app/MainHooks.h"
#include "ui/app/hooks/CalculatorHooks.h"
#include "ui/calculators/CalculatorFrm.h"
#include "ui/calculators/PriceInputs.h"
#include "ui/calculators/ScheduleFrm.h"
#include "ui/calculators/UpDown.h"
#include "ui/calculators/anjieFra.h"
#include "ui/calculators/gongjijinFra.h"
#include "ui/calculators/shuilvFra.h"
#include "ui/calculators/zuheFra.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyGridHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Stops the whole run with qFatal when no child has that name, so a renamed control fails loudly
// instead of being dereferenced as null.
template <class T = QLineEdit> T* Child(QWidget* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

QString Text(QWidget* parent, const QString& name) {
    return Child(parent, name)->text();
}

void SetText(QWidget* parent, const QString& name, const QString& text) {
    Child(parent, name)->setText(text);
}

// A loan table of CR LF lines, as stored.
void StoreTable(int typId, const QStringList& rates, const QStringList& years,
                const QStringList& months, const QStringList& returns) {
    // Joins the entries with CR LF and adds one more at the end; an empty list stores an empty
    // string, not a lone line break.
    auto lines = [](const QStringList& l) {
        return l.isEmpty() ? QString() : l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    };
    // Only updates, so a type with no row in rates stays absent.
    DbConnection().Execute(QStringLiteral("update rates set Rates=:R, Years=:Y, Months=:M, "
                                          "Returns=:T where TypId=:Id"),
                           {Param("R", lines(rates)), Param("Y", lines(years)),
                            Param("M", lines(months)), Param("T", lines(returns)),
                            Param("Id", typId)});
}

// Commercial tables: first term 20 years at 66.00 per 10,000 (personal) and
// two terms for business premises; provident-fund tables: 20 years at 50.00.
void StoreTables() {
    // Type 1 backs the default loan type of the mortgage and combined tabs. Its first row, 4.90 %
    // over 240 months, gives 640,000 → 64 × 66.00 = 4,224.00 a month.
    StoreTable(1, {".0490", ".0500"}, {"20", "30"}, {"240", "360"}, {"66.00", "53.07"});
    // Type 0 is the table read when the second loan type is chosen.
    StoreTable(0, {".0600", ".0610", ".0620"}, {"1", "2", "3"}, {"12", "24", "36"},
               {"860.66", "443.21", "304.62"});
    // Type 3 prices the provident-fund tab and the fund part of the combined tab; type 2 takes its
    // place there when the combined tab switches to the second loan type.
    StoreTable(3, {".0325"}, {"20"}, {"240"}, {"50.00"});
    StoreTable(2, {".0400"}, {"10"}, {"120"}, {"101.25"});
}

// Replaces the tax table with four rows. As taxUnits shows, unit 0 is a percentage of the house
// price, 1 an amount per square metre, 2 a fixed fee, and 7 and 9 are unknown units.
void StoreTaxes() {
    DbConnection().Execute(QStringLiteral("delete from tax"));
    const struct {
        int id;
        const char* name;
        double live;
        int liveUnit;
        double unLive;
        int unLiveUnit;
    } rows[] = {{1, "契税", 1.5, 0, 3, 0},
                {2, "交易手续费", 3, 1, 5.5, 1},
                {3, "登记费", 500, 2, 550, 2},
                {4, "旧税", 5, 7, 2, 9}};
    for (const auto& r : rows)
        DbConnection().Execute(
            QStringLiteral("insert into tax(Id, TaxName, LiveRate, LiveUnitId, UnLiveRate, "
                           "UnLiveUnitId) values (:Id, :N, :LR, :LU, :UR, :UU)"),
            {Param("Id", r.id), Param("N", QString::fromUtf8(r.name)), Param("LR", r.live),
             Param("LU", r.liveUnit), Param("UR", r.unLive), Param("UU", r.unLiveUnit)});
}

// Any name other than the first three gives the tax tab.
QWidget* Tab(TCalculatorFrm& w, const QString& name) {
    if (name == "anjie")
        return w.Anjie();
    if (name == "gongjijin")
        return w.Gongjijin();
    if (name == "zuhe")
        return w.Zuhe();
    return w.Shuilv();
}

// RadioButton4 makes the tab take the house total directly; RadioButton3 makes it take unit price
// times area.
void UseTotal(QWidget* tab, bool total) {
    Child<QRadioButton>(tab, total ? "RadioButton4" : "RadioButton3")->setChecked(true);
}

void Click(QWidget* tab, const char* name) {
    QTest::mouseClick(Child<QPushButton>(tab, QLatin1String(name)), Qt::LeftButton);
}

// Read-only loan outputs in the order the expected lists use after the house total: loan, first
// payment, month, total repaid, interest.
const QStringList kLoanOutputs = {"EdtTotal1", "EdtFirst1", "EdtMonth1", "EdtReturn1",
                                  "EdtAccrual1"};

} // namespace

class TstCalculatorFrm : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts from these stored tables, so the expected figures do not depend on the
    // shipped rates.
    void init() {
        FreshDatabase(TTestContent::Delivered);
        StoreTables();
        StoreTaxes();
    }

    // Every tab opens in unit-price mode. Switching to total mode disables price and area and
    // enables the house box, whose base colour must then match the active colour.
    void captionsAndInitialState() {
        TCalculatorFrm w;
        QCOMPARE(w.windowTitle(), QStringLiteral("购房计算器"));
        const QStringList tabs = {"按揭计算", "公积金计算", "组合计算", "税费计算"};
        QCOMPARE(w.Pages()->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w.Pages()->tabText(i), tabs[i]);
        for (QWidget* tab : {(QWidget*)w.Anjie(), (QWidget*)w.Gongjijin(), (QWidget*)w.Zuhe(),
                             (QWidget*)w.Shuilv()}) {
            QVERIFY(Child<QRadioButton>(tab, "RadioButton3")->isChecked());
            QVERIFY(Child(tab, "EdtPrice1")->isEnabled());
            QVERIFY(!Child(tab, "EdtHouse1")->isEnabled());
            UseTotal(tab, true);
            QVERIFY(!Child(tab, "EdtPrice1")->isEnabled());
            QVERIFY(!Child(tab, "EdtArea1")->isEnabled());
            QVERIFY(Child(tab, "EdtHouse1")->isEnabled());
            QCOMPARE(Child(tab, "EdtHouse1")->palette().color(QPalette::Base),
                     Child(tab, "EdtHouse1")->palette().color(QPalette::Active, QPalette::Base));
        }
        // The share starts at 8 tenths, the year list holds the two type-1 terms, and the combined
        // tab's fund share and fund term start unselected; its share list runs in tens, so index 8
        // is 90%.
        QCOMPARE(Text(w.Anjie(), "EdtRate1"), QStringLiteral("8"));
        auto* years = Child<QComboBox>(w.Anjie(), "CmBxYear1");
        QCOMPARE(years->count(), 2);
        QCOMPARE(years->itemText(0), QStringLiteral("20年(240)期"));
        QCOMPARE(years->currentIndex(), 0);
        QVERIFY(Child<QRadioButton>(w.Anjie(), "RbEqualInstalment1")->isChecked());
        QCOMPARE(Child<QComboBox>(w.Zuhe(), "CmbxGjRate1")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(w.Zuhe(), "CmbxGjRate1")->itemText(8), QStringLiteral("90%"));
        QCOMPARE(Child<QComboBox>(w.Zuhe(), "CmBxGjYear1")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(w.Zuhe(), "CmBxAjYear1")->count(), 2);
    }

    // The arrows keep the share between 1 and 10; a typed value stays as typed.
    void shareArrows() {
        TCalculatorFrm w;
        QLineEdit* share = Child(w.Anjie(), "EdtRate1");
        auto* arrows = Child<TUpDown>(w.Anjie(), "UpDown1");
        // From 8, five clicks reach 10 and stop there; text that is not a number becomes 1 on the
        // next down click, and 1 is the floor.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);
        QCOMPARE(share->text(), QStringLiteral("10"));
        share->setText("abc");
        QTest::mouseClick(arrows->DownButton(), Qt::LeftButton);
        QCOMPARE(share->text(), QStringLiteral("1"));
        QTest::mouseClick(arrows->DownButton(), Qt::LeftButton);
        QCOMPARE(share->text(), QStringLiteral("1"));
        share->setText("7.5");
        QCOMPARE(share->text(), QStringLiteral("7.5"));
    }

    void loanExamples_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("input"); // unit price, or total in direct mode
        QTest::addColumn<QString>("area");
        QTest::addColumn<QStringList>("expected"); // house, loan, first, month, return, interest
        // 8,000 × 100 = 800,000; a share of 8 lends 640,000 and leaves 160,000 to pay first; 64 ×
        // 66.00 = 4,224.00 a month, × 240 = 1,013,760.00 repaid, minus the loan = 373,760.00
        // interest. A 1,200,000 total lends 960,000 at 96 × 66.00 = 6,336.00.
        const QStringList example = {"800,000.00", "640,000.00",   "160,000.00",
                                     "4,224.00",   "1,013,760.00", "373,760.00"};
        const QStringList million = {"1,200,000.00", "960,000.00",   "240,000.00",
                                     "6,336.00",     "1,520,640.00", "560,640.00"};
        QTest::newRow("unit price × area") << "anjie" << false << "8000"
                                           << "100" << example;
        // Grouping commas are accepted in both modes and give the same figures as plain digits.
        QTest::newRow("grouped unit price") << "anjie" << false << "8,000"
                                            << "100" << example;
        QTest::newRow("grouped total") << "anjie" << true << "1,200,000"
                                       << "" << million;
        QTest::newRow("plain total") << "anjie" << true << "1200000"
                                     << "" << million;
        const QStringList fund = {"800,000.00", "640,000.00", "160,000.00",
                                  "3,200.00",   "768,000.00", "128,000.00"};
        QTest::newRow("provident fund") << "gongjijin" << false << "8000"
                                        << "100" << fund;
    }
    // The house box is read after calculating: it shows the derived price in unit-price mode and
    // the reformatted input in total mode.
    void loanExamples() {
        QFETCH(QString, tab);
        QFETCH(bool, total);
        QFETCH(QString, input);
        QFETCH(QString, area);
        QFETCH(QStringList, expected);
        TScriptedMessenger messages;
        TCalculatorFrm w;
        QWidget* t = Tab(w, tab);
        UseTotal(t, total);
        SetText(t, total ? "EdtHouse1" : "EdtPrice1", input);
        SetText(t, "EdtArea1", area);
        Click(t, "Button1");
        QCOMPARE(messages.shown, QStringList());
        QStringList shown = {Text(t, "EdtHouse1")};
        for (const QString& box : kLoanOutputs)
            shown << Text(t, box);
        QCOMPARE(shown, expected);
    }

    void equalPrincipalThroughTheWindow() {
        TCalculatorFrm w;
        QWidget* t = w.Anjie();
        SetText(t, "EdtPrice1", "8000");
        SetText(t, "EdtArea1", "100");
        Child<QRadioButton>(t, "RbEqualPrincipal1")->setChecked(true);
        Click(t, "Button1");
        // 640,000 over 240 months at 4.9 %: 2,666.67 + 2,613.33 in the first
        // month, 10.89 less each month, interest 640,000 × 0.049 / 12 × 241 / 2.
        QCOMPARE(Text(t, "EdtMonth1"), QStringLiteral("5,280.00"));
        QCOMPARE(Text(t, "EdtDecrease1"), QStringLiteral("10.89"));
        QCOMPARE(Text(t, "EdtAccrual1"), QStringLiteral("314,906.67"));
        QCOMPARE(Text(t, "EdtReturn1"), QStringLiteral("954,906.67"));
        // Going back to equal instalments restores the annuity figure and empties the decrease
        // box.
        Child<QRadioButton>(t, "RbEqualInstalment1")->setChecked(true);
        Click(t, "Button1");
        QCOMPARE(Text(t, "EdtMonth1"), QStringLiteral("4,224.00"));
        QCOMPARE(Text(t, "EdtDecrease1"), QString());
    }

    void combinedShares_data() {
        // Index i of the fund share list is (i + 1) × 10 %, and the bank share shows the rest as
        // soon as the index is set, before any calculation.
        QTest::addColumn<int>("share"); // index of the provident-fund share, -1 none
        QTest::addColumn<QString>("bankShare");
        QTest::addColumn<QStringList>("fund");   // first, month, return, interest
        QTest::addColumn<QStringList>("bank");   // first, month, return, interest
        QTest::addColumn<QStringList>("totals"); // loan, first, month
        // At 30 % the fund lends 192,000 at 19.2 × 50.00 = 960.00 and the bank lends 448,000 at
        // 44.8 × 66.00 = 2,956.80. The 160,000 down payment splits 48,000 / 112,000, and the
        // months add up to 3,916.80.
        QTest::newRow("30%") << 2 << "70%"
                             << QStringList{"48,000.00", "960.00", "230,400.00", "38,400.00"}
                             << QStringList{"112,000.00", "2,956.80", "709,632.00", "261,632.00"}
                             << QStringList{"640,000.00", "160,000.00", "3,916.80"};
        // With no share the whole loan is commercial and matches the plain mortgage example, while
        // every fund box shows 0.00.
        QTest::newRow("no share: all commercial")
            << -1 << "" << QStringList{"0.00", "0.00", "0.00", "0.00"}
            << QStringList{"160,000.00", "4,224.00", "1,013,760.00", "373,760.00"}
            << QStringList{"640,000.00", "160,000.00", "4,224.00"};
        // At 90 %: 57.6 × 50.00 = 2,880.00 plus 6.4 × 66.00 = 422.40 gives 3,302.40 a month.
        QTest::newRow("90%") << 8 << "10%"
                             << QStringList{"144,000.00", "2,880.00", "691,200.00", "115,200.00"}
                             << QStringList{"16,000.00", "422.40", "101,376.00", "37,376.00"}
                             << QStringList{"640,000.00", "160,000.00", "3,302.40"};
    }
    void combinedShares() {
        QFETCH(int, share);
        QFETCH(QString, bankShare);
        QFETCH(QStringList, fund);
        QFETCH(QStringList, bank);
        QFETCH(QStringList, totals);
        TScriptedMessenger messages;
        TCalculatorFrm w;
        QWidget* t = w.Zuhe();
        SetText(t, "EdtPrice1", "8000");
        SetText(t, "EdtArea1", "100");
        Child<QComboBox>(t, "CmbxGjRate1")->setCurrentIndex(share);
        QCOMPARE(Text(t, "EdtAjRate1"), bankShare);
        Click(t, "Button1");
        QCOMPARE(messages.shown, QStringList());
        const QStringList parts = {"First1", "Month1", "Return1", "Accrual1"};
        QStringList gj, aj;
        for (const QString& p : parts) {
            gj << Text(t, "EdtGj" + p);
            aj << Text(t, "EdtAj" + p);
        }
        QCOMPARE(gj, fund);
        QCOMPARE(aj, bank);
        QCOMPARE((QStringList{Text(t, "EdtTotal1"), Text(t, "EdtFirst1"), Text(t, "EdtMonth1")}),
                 totals);
    }

    void loanTypeRefillsTerms() {
        TCalculatorFrm w;
        auto* type = Child<QComboBox>(w.Anjie(), "ComboBox1");
        auto* years = Child<QComboBox>(w.Anjie(), "CmBxYear1");
        StoreTable(0, {".0600"}, {"1"}, {"12"}, {"860.66"}); // read when chosen
        type->setCurrentIndex(1);
        // activated is emitted by hand because setCurrentIndex does not emit it, and the refill
        // follows only that signal.
        emit type->activated(1);
        QCOMPARE(years->count(), 1);
        QCOMPARE(years->itemText(0), QStringLiteral("1年(12)期"));
        QCOMPARE(years->currentIndex(), 0);
        type->setCurrentIndex(0);
        emit type->activated(0);
        QCOMPARE(years->count(), 2);
        // In the combined tab the second type also switches the fund terms to the type-2 table,
        // which lists 10 years but selects none.
        auto* zuheType = Child<QComboBox>(w.Zuhe(), "ComboBox1");
        zuheType->setCurrentIndex(1);
        emit zuheType->activated(1);
        QCOMPARE(Child<QComboBox>(w.Zuhe(), "CmBxAjYear1")->count(), 1);
        QCOMPARE(Child<QComboBox>(w.Zuhe(), "CmBxGjYear1")->itemText(0),
                 QStringLiteral("10年(120)期"));
        QCOMPARE(Child<QComboBox>(w.Zuhe(), "CmBxGjYear1")->currentIndex(), -1);
    }

    // A type-1 table without terms leaves the year list empty; calculating then reports the
    // missing terms and fills nothing.
    void emptyRateTable() {
        StoreTable(1, {}, {}, {}, {});
        TScriptedMessenger messages;
        TCalculatorFrm w;
        QCOMPARE(Child<QComboBox>(w.Anjie(), "CmBxYear1")->count(), 0);
        SetText(w.Anjie(), "EdtPrice1", "8000");
        SetText(w.Anjie(), "EdtArea1", "100");
        Click(w.Anjie(), "Button1");
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("利率表中没有任何贷款期限")));
        QCOMPARE(Text(w.Anjie(), "EdtMonth1"), QString());
    }

    // Bad input in each box of each tab: the message names the text as typed,
    // and no output changes.
    void badInput_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each bad text is paired with a message template; arg inserts the text exactly as typed.
        const QList<QPair<QString, QString>> bad = {{"abc", TNumberInput::kNotNumberMsg},
                                                    {"", TNumberInput::kNotNumberMsg},
                                                    {"1,2,3", TNumberInput::kNotNumberMsg},
                                                    {"1e300", TNumberInput::kTooLargeMsg},
                                                    {"-100", TNumberInput::kNegativeMsg}};
        for (const QString tab : {"anjie", "gongjijin", "zuhe", "shuilv"}) {
            // The tax tab has no share box, which gives 3 tabs × 4 boxes × 5 texts + 3 boxes × 5
            // texts = 75 rows.
            QStringList boxes = {"EdtPrice1", "EdtArea1", "EdtHouse1"};
            if (tab != "shuilv")
                boxes << "EdtRate1";
            for (const QString& box : boxes) {
                for (const auto& [text, message] : bad) {
                    QString expected = message.arg(text);
                    if (box == "EdtRate1" && text == "1e300")
                        expected = TNumberInput::kTooLargeMsg.arg(text);
                    QTest::addRow("%s %s \"%s\"", qPrintable(tab), qPrintable(box),
                                  qPrintable(text))
                        << tab << box << text << expected;
                }
            }
        }
    }
    void badInput() {
        QFETCH(QString, tab);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TScriptedMessenger messages;
        TCalculatorFrm w;
        QWidget* t = Tab(w, tab);
        // All three inputs get valid values first, and the mode makes the box under test enabled,
        // so only that box holds bad text.
        SetText(t, "EdtPrice1", "8000");
        SetText(t, "EdtArea1", "100");
        SetText(t, "EdtHouse1", "1000000");
        UseTotal(t, box == "EdtHouse1");
        SetText(t, box, text);
        const QString houseBefore = Text(t, "EdtHouse1");
        Click(t, "Button1");
        // Exactly one information message and an unchanged house box show that the calculation
        // stopped before writing.
        QCOMPARE(messages.shown, QStringList{message});
        QCOMPARE(messages.kinds, QList<TMsgKind>{TMsgKind::Information});
        QCOMPARE(Text(t, "EdtHouse1"), houseBefore);
        // In the tax tab no row's fund may be filled. In the loan tabs every read-only box must
        // stay empty except the bank share, which follows the share list without a calculation.
        if (tab == "shuilv") {
            TDataSet* ds = w.Shuilv()->Taxes()->DataSet();
            for (ds->First(); !ds->Eof(); ds->Next())
                QVERIFY(ds->FieldByName("LiveTaxFund")->Value().isNull());
        } else {
            for (QLineEdit* out : t->findChildren<QLineEdit*>()) {
                if (out->isReadOnly() && out->objectName() != "EdtAjRate1")
                    QVERIFY2(out->text().isEmpty(), qPrintable(out->objectName()));
            }
        }
    }

    // A product beyond any amount is refused, not shown wrapped round.
    void hugeProduct() {
        TScriptedMessenger messages;
        TCalculatorFrm w;
        // 9×10^10 × 9×10^10 = 8.1×10^21, so the product must be refused with TAmount's message and
        // no total shown.
        SetText(w.Anjie(), "EdtPrice1", "90000000000");
        SetText(w.Anjie(), "EdtArea1", "90000000000");
        Click(w.Anjie(), "Button1");
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.Last().contains(TAmount::kTooLargeMsg));
        QCOMPARE(Text(w.Anjie(), "EdtTotal1"), QString());
    }

    // In total mode with 1,000,000 and 120 m², 1.5 % and 3 % give 15,000.00 and 30,000.00, and 3
    // and 5.5 per m² give 360.00 and 660.00. The fixed fees stay 500 and 550, and unknown units
    // show a placeholder with no amount.
    void taxUnits() {
        TScriptedMessenger messages;
        TCalculatorFrm w;
        TshuilvFra* t = w.Shuilv();
        UseTotal(t, true);
        SetText(t, "EdtHouse1", "1,000,000");
        SetText(t, "EdtArea1", "120");
        Click(t, "Button1");
        QCOMPARE(messages.shown, QStringList());
        QCOMPARE(Text(t, "EdtHouse1"), QStringLiteral("1,000,000.00"));
        TzyDBGrid* grid = t->Grid();
        QCOMPARE(grid->VisibleTitles(), (QStringList{"税费名称", "住宅 ", " ", " 非住宅", " "}));
        const QList<QStringList> expected = {
            {"契税", "1.5%", "15000.00", "3%", "30000.00"},
            {"交易手续费", "3元/平方米", "360.00", "5.5元/平方米", "660.00"},
            {"登记费", "500元", "500.00", "550元", "550.00"},
            {"旧税", "未知", "", "未知", ""}};
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(grid->VisibleTexts(row), expected[row]);
        // Footers sum each column: 15,000 + 360 + 500 = 15,860.00 and 30,000 + 660 + 550 =
        // 31,210.00; the unknown units add nothing.
        QCOMPARE(grid->FooterText("LiveTaxFund"), QStringLiteral("15860.00"));
        QCOMPARE(grid->FooterText("UnLiveTaxFund"), QStringLiteral("31210.00"));
        QCOMPARE(t->Taxes()->DataSet()->CurrentRow(), 0);
        // Nothing reaches the database.
        TTaxSet stored;
        QVERIFY(stored.LiveTaxFund()->Value().isNull());
    }

    // SetArea and SetPrice fill every tab; a zero area and an empty amount clear the boxes rather
    // than writing 0.
    void prefillsEveryTab() {
        TCalculatorFrm w;
        w.SetArea(100);
        w.SetPrice(TAmount::FromYuan(8000));
        for (const QString tab : {"anjie", "gongjijin", "zuhe", "shuilv"}) {
            QCOMPARE(Text(Tab(w, tab), "EdtArea1"), QStringLiteral("100"));
            QCOMPARE(Text(Tab(w, tab), "EdtPrice1"), QStringLiteral("8000"));
        }
        w.SetArea(0);
        w.SetPrice(TAmount());
        QCOMPARE(Text(w.Zuhe(), "EdtArea1"), QString());
        QCOMPARE(Text(w.Shuilv(), "EdtPrice1"), QString());
    }

    // The schedule opens on "还款明细" in a grid that exports.
    void scheduleWindow() {
        TCalculatorFrm w;
        SetText(w.Anjie(), "EdtPrice1", "8000");
        SetText(w.Anjie(), "EdtArea1", "100");
        Child<QRadioButton>(w.Anjie(), "RbEqualPrincipal1")->setChecked(true);
        CurrentOperator() = TOperator();
        CurrentOperator().LoginId = QStringLiteral("sa");
        int exported = 0;
        // Replaced by a counter of the rows handed to it, and cleared again at the end of the
        // test.
        TzyGridHooks::ExportWizard = [&](QWidget*, TDataSet* rows) {
            exported = rows->RecordCount();
        };
        TModalDriver driver;
        QStringList first, last;
        int rows = 0;
        bool exportable = false;
        // Runs once the schedule dialog shows: it reads the grid, clicks export and rejects the
        // dialog so the modal click returns.
        driver.Then([&](QDialog& d) {
            auto& s = static_cast<TScheduleFrm&>(d);
            QCOMPARE(s.windowTitle(), QStringLiteral("还款明细"));
            TzyDBGrid* grid = s.Grid();
            rows = grid->Model()->rowCount();
            first = grid->VisibleTexts(0);
            last = grid->VisibleTexts(rows - 1);
            auto* button = s.findChild<QPushButton*>("BtnExport1");
            exportable = button->isEnabled();
            QTest::mouseClick(button, Qt::LeftButton);
            d.reject();
        });
        Click(w.Anjie(), "BtnSchedule1");
        QCOMPARE(driver.shown, 1);
        QCOMPARE(rows, 240);
        // The first equal-principal month on 640,000 is 2,666.67 principal plus 2,613.33 interest,
        // leaving 637,333.33; row 240 ends at 0.00.
        QCOMPARE(first, (QStringList{"1", "5,280.00", "2,666.67", "2,613.33", "637,333.33"}));
        QCOMPARE(last.first(), QStringLiteral("240"));
        QCOMPARE(last.last(), QStringLiteral("0.00"));
        QVERIFY(exportable);
        QCOMPARE(exported, 240);
        TzyGridHooks::ExportWizard = nullptr;
        // Opening the schedule does not alter the tab's own result.
        QCOMPARE(Text(w.Anjie(), "EdtMonth1"), QStringLiteral("5,280.00"));
    }

    // The installer fills the main window's calculator and options hooks and the house list's
    // purchase calculator. Calling the last one with 96 m² and 12,500 opens the calculator with
    // both values already in its boxes.
    void hooksInstalled() {
        InstallCalculatorAndOptions();
        QVERIFY(bool(TMainHooks::Calculator));
        QVERIFY(bool(TMainHooks::Options));
        QVERIFY(bool(THouseCenterFra::PurchaseCalculator));
        TModalDriver driver;
        QString area, price;
        driver.Then([&](QDialog& d) {
            area = Text(&d, "EdtArea1");
            price = Text(&d, "EdtPrice1");
            d.reject();
        });
        THouseCenterFra::PurchaseCalculator(96, 12500);
        QCOMPARE(area, QStringLiteral("96"));
        QCOMPARE(price, QStringLiteral("12500"));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstCalculatorFrm)
#include "tst_calculatorfrm.moc"

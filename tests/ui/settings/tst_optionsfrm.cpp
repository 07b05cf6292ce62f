/*
 * Exercises the options window through its tree of pages. Each page edits working copies that only
 * OK writes to the store. Tests reach a page by its tree title with PageOf and change its
 * controls. They then press OK through PressOk, or Cancel, and read the result back from the
 * options table, the key-value switches, the tax and rates tables, or the objects that use them:
 * search panels, the house manager and the loan calculator. Refusals and failures are checked
 * through a scripted messenger, which records every message and answers input prompts in the order
 * they were queued. The tax page works differently: its add, edit and delete write to the table at
 * once.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "../../core/operations/ScriptedEditors.h"
#include "../screens/ModalDriver.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/calculators/Amount.h"
#include "core/calculators/LoanMath.h"
#include "core/data/KeyValue.h"
#include "core/data/Options.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/operations/Rate.h"
#include "core/records/TaxSet.h"
#include "core/statistics/ContactTallySet.h"
#include "ui/calculators/CalculatorFrm.h"
#include "ui/screens/lists/ClientCenterFra.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/settings/OptionsFrm.h"
#include "ui/settings/TaxEditorFrm.h"
#include "ui/settings/fraContactLogOptions.h"
#include "ui/settings/fraDgColorOptions.h"
#include "ui/settings/fraPickList.h"
#include "ui/settings/fraRateCfgor.h"
#include "ui/settings/fraSNOptions.h"
#include "ui/settings/fraTaxCfgor.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

namespace {

// Reads the raw List column of the options row with this Key, so a test sees the stored text with
// its CRLF separators rather than a parsed value.
QString StoredOption(int key) {
    return Scalar(QStringLiteral("select [List] from options where [Key]=:K"), {Param("K", key)})
        .toString();
}

// Pages are found by their tree title. A missing page, or one of another class, aborts the run.
template <class T> T* PageOf(TOptionsFrm& w, const char* title) {
    auto* page = qobject_cast<T*>(w.Page(QString::fromUtf8(title)));
    if (!page)
        qFatal("no page %s", title);
    return page;
}

// Selects the list by its row in the names box, sets its text and has the page take the text into
// its working copy, as leaving the text box would. Nothing is stored before OK.
void EditPickList(TOptionsFrm& w, int row, const QString& text) {
    auto* page = PageOf<TfraPickList>(w, "下拉选项");
    page->Names()->setCurrentRow(row);
    page->Items()->setPlainText(text);
    page->TakeText();
}

// Presses OK on a shown window; true when it closed.
bool PressOk(TOptionsFrm& w) {
    // The window must be shown for the click to reach it. A refused OK leaves it visible, which
    // makes the result false.
    w.show();
    QTest::mouseClick(w.OkButton(), Qt::LeftButton);
    return !w.isVisible() && w.result() == QDialog::Accepted;
}

} // namespace

class TstOptionsFrm : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshAgency();
        LogIn(QStringLiteral("sa"));
    }

    void treeAndPages() {
        // The tree lists seven pages in a fixed order. The first page is selected when the window
        // opens, and picking another item changes both the title and the page.
        TOptionsFrm w;
        QCOMPARE(w.windowTitle(), QStringLiteral("选项"));
        QStringList entries;
        for (int i = 0; i < w.Tree()->topLevelItemCount(); ++i)
            entries << w.Tree()->topLevelItem(i)->text(0);
        QCOMPARE(entries, (QStringList{"编号规则", "下拉选项", "利率设置", "税费设定", "其它杂项",
                                       "待跟进", "联系方式记录"}));
        QCOMPARE(w.Title()->text(), QStringLiteral("编号规则"));
        QCOMPARE(w.CurrentPage()->objectName(), QStringLiteral("fraSNOptions"));
        w.Tree()->setCurrentItem(w.Tree()->topLevelItem(3));
        QCOMPARE(w.Title()->text(), QStringLiteral("税费设定"));
        QCOMPARE(w.CurrentPage()->objectName(), QStringLiteral("fraTaxCfgor"));
    }

    // The daily limit of contacts: 50 until one is saved; Cancel saves nothing.
    void contactLimit() {
        {
            // Scoped so that this window is gone before the limit is read.
            TOptionsFrm w;
            auto* page = PageOf<TfraContactLogOptions>(w, "联系方式记录");
            QCOMPARE(page->LimitBox()->value(), 50);
            page->LimitBox()->setValue(12);
            w.reject();
        }
        // Rejecting stored nothing, so the limit is still the default of 50.
        QCOMPARE(TContactTallySet::DailyLimit(), 50);
        TOptionsFrm w;
        PageOf<TfraContactLogOptions>(w, "联系方式记录")->LimitBox()->setValue(12);
        QVERIFY(PressOk(w));
        QCOMPARE(TContactTallySet::DailyLimit(), 12);
        TOptionsFrm again;
        QCOMPARE(PageOf<TfraContactLogOptions>(again, "联系方式记录")->LimitBox()->value(), 12);
    }

    void codeRules() {
        // A rent rule is stored first, so the test can check that saving leaves untouched a rule
        // whose group is hidden.
        ProgramOptions().SetRentSnRule("CZ\r\n4\r\n");
        TOptionsFrm w;
        auto* page = PageOf<TfraSNOptions>(w, "编号规则");
        const auto& groups = page->Groups();
        // A rule is stored as prefix, digits and suffix joined by CRLF. The preview pads 1 to the
        // digit count: "FY" with 3 gives "FY001", and "S", 4, "-B" gives "S0001-B".
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups[0].Box->title(), QStringLiteral("房源编号规则"));
        QCOMPARE(groups[0].Prefix->text(), QStringLiteral("FY"));
        QCOMPARE(groups[0].Digits->value(), 3);
        QCOMPARE(groups[0].Preview->text(), QStringLiteral("FY001"));
        // Groups 1 and 3 are hidden; key 12 must still keep the rule set above after OK.
        QVERIFY(groups[1].Box->isHidden());
        QVERIFY(groups[3].Box->isHidden());
        QVERIFY(!groups[2].Box->isHidden());
        groups[2].Prefix->setText("S");
        groups[2].Digits->setValue(4);
        groups[2].Suffix->setText("-B");
        QCOMPARE(groups[2].Preview->text(), QStringLiteral("S0001-B"));
        QVERIFY(PressOk(w));
        // Key 13 holds what BuySnRule returns, and key 12 still holds the rule set at the start.
        QCOMPARE(StoredOption(13), QStringLiteral("S\r\n4\r\n-B"));
        QCOMPARE(StoredOption(12), QStringLiteral("CZ\r\n4\r\n"));
        QCOMPARE(ProgramOptions().BuySnRule(), QStringLiteral("S\r\n4\r\n-B"));
    }

    void quoteInARuleIsRefused_data() {
        QTest::addColumn<bool>("prefix");
        QTest::newRow("prefix") << true;
        QTest::newRow("suffix") << false;
    }
    void quoteInARuleIsRefused() {
        QFETCH(bool, prefix);
        TScriptedMessenger messages;
        TOptionsFrm w;
        // A single quote in either the prefix or the suffix must refuse the whole save.
        auto* page = PageOf<TfraSNOptions>(w, "编号规则");
        (prefix ? page->Groups()[0].Prefix : page->Groups()[0].Suffix)->setText("F'Y");
        // A pick-list edit comes along, so the test also shows that no other page is stored when
        // OK is refused.
        EditPickList(w, 0, "甲区");
        QVERIFY(!PressOk(w));
        QVERIFY(w.isVisible());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("单引号")));
        // Key 11 still holds the house rule's form as stored by a fresh agency.
        QCOMPARE(StoredOption(11), QStringLiteral("FY\r\n3\r\n"));
        QVERIFY(ProgramOptions().District() != QStringLiteral("甲区"));
        // Closed by hand, since the refused OK left the window open.
        w.reject();
    }

    void cancelLeavesPickListsAlone() {
        // Key 0 holds the same text that District() returns.
        const QString before = StoredOption(0);
        TOptionsFrm w;
        EditPickList(w, 0, "新区一\n新区二");
        w.show();
        QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
        QCOMPARE(StoredOption(0), before);
        QCOMPARE(ProgramOptions().District(), before);
    }

    void pickListsSaveTrimmed_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Each row gives the names-box row, the options key it saves to, the typed text and the
        // stored text. Every line is trimmed of blanks, and blank lines at the start and end are
        // dropped while inner ones stay, so "  \n A地块\nB地块  " becomes "A地块\r\nB地块".
        QTest::newRow("区域, blank lines at the end") << 0 << 0 << "东区\n西区\n\n  \n"
                                                      << "东区\r\n西区";
        QTest::newRow("地块, blanks around") << 1 << 32 << "  \n A地块\nB地块  "
                                             << "A地块\r\nB地块";
        QTest::newRow("公告类型, emptied") << 24 << 47 << "\n\n"
                                           << "";
        QTest::newRow("客户行业, inner blank line kept") << 23 << 46 << "IT\n\n金融"
                                                         << "IT\r\n\r\n金融";
    }
    void pickListsSaveTrimmed() {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TOptionsFrm w;
        auto* page = PageOf<TfraPickList>(w, "下拉选项");
        // The names box holds 25 lists.
        QCOMPARE(page->Names()->count(), 25);
        page->Names()->setCurrentRow(row);
        page->Items()->setPlainText(typed);
        // Leaving the box takes the text.
        w.SelectPage(QStringLiteral("下拉选项"));
        w.show();
        // Focus changes take effect only in an active window, so the window is shown and activated
        // before the focus moves.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        page->Items()->setFocus();
        // Moving the focus from the text box to OK makes the page take the text, without any call
        // to TakeText.
        w.OkButton()->setFocus();
        // replace turns stored itself into LF lines, the form the working copy holds; the checks
        // below turn it back into CRLF for the store.
        QCOMPARE(page->Copies().Text(row), stored.replace("\r\n", "\n"));
        QVERIFY(PressOk(w));
        QCOMPARE(StoredOption(key), QString(stored).replace("\n", "\r\n"));
        // ProgramOptions sees the new text under the same index.
        QCOMPARE(ProgramOptions().GetByIndex(key), QString(stored).replace("\n", "\r\n"));
    }

    // The search panels show changed lists the next time a box is entered.
    void searchPanelsSeeNewLists() {
        TClientMgr clients;
        // Both lists are built before the options change, so they have to pick up the new lists
        // later.
        TClientCenterFra clientList(clients);
        THouseMgr houses;
        THouseCenterFra houseList(houses);
        {
            TOptionsFrm w;
            EditPickList(w, 0, "新区甲\n新区乙");
            EditPickList(w, 21, "挂牌\n停售");
            QVERIFY(PressOk(w));
        }
        auto items = [](QComboBox* combo) {
            // The combos refill on focus-in, so a synthetic FocusIn event is sent before their
            // items are read.
            QFocusEvent in(QEvent::FocusIn);
            QApplication::sendEvent(combo, &in);
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            return texts;
        };
        QCOMPARE(items(clientList.findChild<QComboBox*>("District")),
                 (QStringList{"新区甲", "新区乙"}));
        QCOMPARE(items(houseList.findChild<QComboBox*>("District")),
                 (QStringList{"新区甲", "新区乙"}));
        // The state combo puts "不限" ahead of the stored items.
        QCOMPARE(items(houseList.findChild<QComboBox*>("State")),
                 (QStringList{"不限", "挂牌", "停售"}));
    }

    void pickListTextFollowsTheName() {
        // Stored with CRLF, the list shows in the editor with LF lines.
        ProgramOptions().SetDirection("东\r\n南");
        TOptionsFrm w;
        auto* page = PageOf<TfraPickList>(w, "下拉选项");
        QCOMPARE(page->Names()->item(6)->text(), QStringLiteral("朝向"));
        page->Names()->setCurrentRow(6);
        QCOMPARE(page->Items()->toPlainText(), QStringLiteral("东\n南"));
    }

    void switchesAndInputMethod() {
        SetSwitch(TKeyValue::kBrokerMayEdit, true);
        SetSwitch(TKeyValue::kLeftAlignLists, false);
        TOptionsFrm w;
        auto* page = PageOf<TfraDgColorOptions>(w, "其它杂项");
        // The switch boxes use the same numbers as the flags that GetFlag reads back below.
        QVERIFY(page->SwitchBox(3)->isChecked());
        QVERIFY(!page->SwitchBox(5)->isChecked());
        QCOMPARE(page->SwitchBox(9)->text(),
                 QStringLiteral("全自动编号(不允许手动设置房源及客户编号)"));
        page->SwitchBox(3)->setChecked(false);
        page->SwitchBox(5)->setChecked(true);
        page->ImeList()->setCurrentText("fcitx5");
        QVERIFY(PressOk(w));
        // Each fallback passed is the opposite of the expected value, so the check passes only if
        // a flag was stored.
        QVERIFY(!KeyValues().GetFlag(3, true));
        QVERIFY(KeyValues().GetFlag(5, false));
        // The input method name is stored as text under key 45.
        QCOMPARE(StoredOption(45), QStringLiteral("fcitx5"));
    }

    // Cleared, the houses get a proposed code in their editor.
    void clearingAutomaticCodesProposesACode() {
        // Automatic codes start on, so unchecking box 9 is a real change.
        SetSwitch(TKeyValue::kAutomaticCodes, true);
        {
            TOptionsFrm w;
            PageOf<TfraDgColorOptions>(w, "其它杂项")->SwitchBox(9)->setChecked(false);
            QVERIFY(PressOk(w));
        }
        TScriptedEditorFactory editors;
        THouseMgr mgr;
        mgr.Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
        // The house editor is scripted to cancel, and loaded keeps the values it was opened with.
        editors.house.Cancel();
        mgr.AddClick();
        QCOMPARE(editors.house.loaded.size(), 1);
        QVERIFY(!editors.house.loaded[0]["Code"].toString().isEmpty());
        // The proposed code follows the house rule, whose prefix is "FY".
        QVERIFY(editors.house.loaded[0]["Code"].toString().startsWith("FY"));
    }

    void deletedTaxStaysDeletedAfterCancel() {
        const int before = Count("tax");
        QVERIFY(before > 1);
        TOptionsFrm w;
        auto* page = PageOf<TfraTaxCfgor>(w, "税费设定");
        // Two titles carry blanks: "住宅 " and " 非住宅".
        QCOMPARE(page->Grid()->VisibleTitles(), (QStringList{"税费名称", "住宅 ", " 非住宅"}));
        // Delete writes to the tax table at once, so pressing Cancel afterwards cannot bring the
        // row back.
        QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
        w.show();
        QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
        QCOMPARE(Count("tax"), before - 1);
    }

    void deleteOnAnEmptyTaxList() {
        // Delete on an empty table must be ignored without any message.
        DbConnection().Execute("delete from tax");
        TScriptedMessenger messages;
        TOptionsFrm w;
        QTest::mouseClick(PageOf<TfraTaxCfgor>(w, "税费设定")->DeleteButton(), Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList());
    }

    // A rate that is no number keeps the editor open; corrected, the tax is stored.
    void taxEditorLoop() {
        DbConnection().Execute("delete from tax");
        TScriptedMessenger messages;
        TOptionsFrm w;
        auto* page = PageOf<TfraTaxCfgor>(w, "税费设定");
        TModalDriver driver;
        int tries = 0;
        // TModalDriver runs this when the tax editor opens modally.
        driver.Then([&](QDialog& d) {
            auto& e = static_cast<TTaxEditorFrm&>(d);
            QCOMPARE(e.windowTitle(), QStringLiteral("增加"));
            QCOMPARE(e.LiveRateBox()->text(), QStringLiteral("0"));
            QCOMPARE(e.LiveUnitBox()->currentText(), QStringLiteral("%"));
            e.NameBox()->setText("契税");
            // "1,5" is no number, so OK shows one message and leaves the editor open. The
            // corrected "1.5" then closes it.
            e.LiveRateBox()->setText("1,5");
            e.UnLiveRateBox()->setText("3");
            QTest::mouseClick(e.OkButton(), Qt::LeftButton);
            ++tries;
            QVERIFY(e.isVisible());
            e.LiveRateBox()->setText("1.5");
            // Unit index 1 is stored as UnLiveUnitId 1 and shown as "元/平方米", while the live unit
            // stays "%".
            e.UnLiveUnitBox()->setCurrentIndex(1);
            QTest::mouseClick(e.OkButton(), Qt::LeftButton);
        });
        // Add opens the editor and, on OK, writes the tax at once without the window's OK.
        QTest::mouseClick(page->AddButton(), Qt::LeftButton);
        QCOMPARE(tries, 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("不是有效的数字")));
        QCOMPARE(Count("tax"), 1);
        QCOMPARE(Scalar("select UnLiveUnitId from tax").toInt(), 1);
        QCOMPARE(page->Grid()->VisibleTexts(0), (QStringList{"契税", "1.5%", "3元/平方米"}));

        driver.Then([&](QDialog& d) {
            auto& e = static_cast<TTaxEditorFrm&>(d);
            QCOMPARE(e.windowTitle(), QStringLiteral("修改"));
            QCOMPARE(e.LiveRateBox()->text(), QStringLiteral("1.5"));
            e.LiveRateBox()->setText("2");
            QTest::mouseClick(e.OkButton(), Qt::LeftButton);
        });
        // Edit opens the same editor, titled "修改" and filled from the current row.
        QTest::mouseClick(page->EditButton(), Qt::LeftButton);
        QCOMPARE(Scalar("select LiveRate from tax").toDouble(), 2.0);
    }

    void rateTables() {
        TOptionsFrm w;
        auto* page = PageOf<TfraRateCfgor>(w, "利率设置");
        QStringList names;
        for (int i = 0; i < page->Tables()->count(); ++i)
            names << page->Tables()->itemText(i);
        QCOMPARE(names, (QStringList{"壹万元个人住房按揭贷款表", "壹万元营业房按揭贷款表",
                                     "壹万元个人住房公积金利率表", "壹万元营业房公积金利率表"}));
        QTableWidget* grid = page->Grid();
        QStringList header;
        for (int c = 0; c < grid->columnCount(); ++c)
            header << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(header, (QStringList{"利率", "年", "期", "月均还款"}));
        // The first table opens with the rows of rate type 1, each rate cell formatted by
        // TRate::FormatRate.
        const RRates personal = TRate().LoadRates(1);
        QCOMPARE(grid->rowCount(), int(personal.size()));
        QCOMPARE(grid->item(0, 0)->text(), TRate::FormatRate(personal[0].Rate));
        grid->item(0, 3)->setText("66");
        // ReadBack copies the grid into the page's working copy; without it, the edit would not
        // reach the save.
        page->ReadBack();
        QVERIFY(PressOk(w));
        QCOMPARE(TRate().LoadRates(1)[0].Returns, 66.0);
        // Returns are stored as one text of two-decimal values joined by CRLF, starting with the
        // first row.
        QVERIFY(
            Scalar("select Returns from rates where TypId=1").toString().startsWith("66.00\r\n"));
    }

    void badRateCellKeepsTheCopy() {
        TScriptedMessenger messages;
        TOptionsFrm w;
        auto* page = PageOf<TfraRateCfgor>(w, "利率设置");
        const RRates before = page->Copies().Table(0);
        page->Grid()->item(1, 1)->setText("abc");
        // Switching tables reads the grid back. A cell that is no number shows one message quoting
        // it and leaves the copy unchanged.
        page->Tables()->setCurrentIndex(1); // leaving the table reads it back
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("“abc”")));
        QCOMPARE(page->Copies().Table(0), before);
    }

    // 4.9 % for every term gives the annuity of the textbook, to the cent.
    void generateFromAnnualRates() {
        TScriptedMessenger messages;
        // One answer goes to each prompt: first the rate for terms of five years and below, then
        // the rate for terms above five years.
        messages.AnswerInput("4.9");
        messages.AnswerInput("4.9");
        TOptionsFrm w;
        auto* page = PageOf<TfraRateCfgor>(w, "利率设置");
        QCOMPARE(page->GenerateButton()->text(), QStringLiteral("按年利率生成…"));
        QTest::mouseClick(page->GenerateButton(), Qt::LeftButton);
        QCOMPARE(messages.shown,
                 (QStringList{"五年及以下贷款的年利率(%):", "五年以上贷款的年利率(%):"}));
        const RRates rates = page->Copies().Table(0);
        // Generation fills 30 rows.
        QCOMPARE(rates.size(), 30);
        QTableWidget* grid = page->Grid();
        for (int r = 0; r < rates.size(); ++r) {
            const int n = rates[r].Months;
            const double i = 0.049 / 12;
            // This is the monthly payment on 10000 at monthly rate i over n months. The generated
            // value must lie within half a cent of it, which means it is the formula rounded to
            // cents.
            const double formula = 10000 * i / (1 - std::pow(1 + i, -n));
            QVERIFY2(std::fabs(rates[r].Returns - formula) <= 0.005,
                     qPrintable(QString::number(r)));
            // A rate of 4.9% shows as the fraction ".0490", with four places and no leading zero.
            QCOMPARE(grid->item(r, 0)->text(), QStringLiteral(".0490"));
            QCOMPARE(grid->item(r, 3)->text(), QString::number(formula, 'f', 2));
        }
        QVERIFY(PressOk(w));
        // OK stores exactly the generated rows.
        QCOMPARE(TRate().LoadRates(1), rates);
        QCOMPARE(TRate().LoadRates(1)[19].Returns, 65.44);
    }

    // A rate that is no percentage is asked again; Cancel changes nothing.
    void generateRefusesBadRates() {
        TScriptedMessenger messages;
        // "abc" is refused, the prompt is asked again, and the second answer is cancelled.
        messages.AnswerInput("abc");
        messages.AnswerInput("4,9", false);
        TOptionsFrm w;
        auto* page = PageOf<TfraRateCfgor>(w, "利率设置");
        const RRates before = page->Copies().Table(0);
        QTest::mouseClick(page->GenerateButton(), Qt::LeftButton);
        // The refusal naming the input is the second of three messages.
        QCOMPARE(messages.shown.size(), 3);
        QVERIFY(messages.shown[1].contains(QStringLiteral("( abc ) 不是有效的年利率")));
        // Cancelling leaves table 0 as it was.
        QCOMPARE(page->Copies().Table(0), before);
    }

    // A save that fails keeps the window open; what was saved before stays.
    void failingSaveKeepsTheWindowOpen() {
        // The switch starts off, so checking box 5 is a change that can be found in the store.
        SetSwitch(TKeyValue::kLeftAlignLists, false);
        TScriptedMessenger messages;
        TOptionsFrm w;
        PageOf<TfraDgColorOptions>(w, "其它杂项")->SwitchBox(5)->setChecked(true);
        // With the rates table gone, saving the rate page fails.
        DbConnection().Execute("drop table rates");
        QVERIFY(!PressOk(w));
        QVERIFY(w.isVisible());
        QCOMPARE(messages.shown.size(), 1);
        // The switch, saved before the failure, stays stored.
        QVERIFY(KeyValues().GetFlag(TKeyValue::kLeftAlignLists, false));
        w.reject();
    }

    // The calculator opened after OK uses the new tables.
    void calculatorSeesNewTables() {
        {
            TOptionsFrm w;
            auto* page = PageOf<TfraRateCfgor>(w, "利率设置");
            // Row 0's monthly payment per 10000 becomes 1000; it is read back and then stored by
            // OK.
            page->Grid()->item(0, 3)->setText("1000");
            page->ReadBack();
            QVERIFY(PressOk(w));
        }
        // A calculator built after OK loads the stored tables, so the 800.00 its mortgage page
        // gives rests on the changed row 0.
        TCalculatorFrm calc;
        QWidget* t = calc.findChild<QWidget*>("anjieFra");
        t->findChild<QLineEdit*>("EdtPrice1")->setText("1000");
        t->findChild<QLineEdit*>("EdtArea1")->setText("10");
        QTest::mouseClick(t->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(t->findChild<QLineEdit*>("EdtMonth1")->text(), QStringLiteral("800.00"));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstOptionsFrm)
#include "tst_optionsfrm.moc"

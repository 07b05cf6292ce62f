#include "../../core/operations/MgrTestSupport.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/Options.h"
#include "core/operations/HouseMgr.h"
#include "ui/app/Startup.h"
#include "ui/app/mainFrm.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/screens/lists/HouseSearchPanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

QStringList Column(TDataSet* data, const QString& field) {
    QStringList values;
    for (int row = 0; row < data->RecordCount(); ++row)
        values << data->ValueAt(row, data->FieldByName(field)->Index()).toString();
    return values;
}

QComboBox* Box(THouseSearchPanel* panel, const char* name) {
    auto* box = panel->findChild<QComboBox*>(QLatin1String(name));
    if (!box)
        qFatal("no box %s", name);
    return box;
}

} // namespace

// The house list's search panel used as an operator would: with the mouse and
// with typed numbers.
class TstListSearches : public QObject {
    Q_OBJECT
    std::unique_ptr<TmainFrm> m_main;
    std::unique_ptr<TScriptedMessenger> m_messages;

    THouseSearchPanel* Panel() const { return m_main->HouseList()->SearchPanel(); }
    TDataSet* Listed() const { return m_main->Houses().DataSet(); }

  private slots:
    void initTestCase() { TStartup::InitApplication(); }
    void init() {
        FreshDatabase(TTestContent::Demo);
        ProgramOptions().Refresh();
        LogIn(QStringLiteral("sa"));
        m_messages = std::make_unique<TScriptedMessenger>();
        m_main = std::make_unique<TmainFrm>();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        Panel()->SelectDealType(0); // 全部
    }
    void cleanup() {
        m_main.reset();
        m_messages.reset();
    }

    // A district chosen from the drop-down with the mouse stays in the box, and
    // 查找 lists that district only.
    void districtPickedWithTheMouse() {
        QComboBox* district = Panel()->District();
        // The arrow at the right end opens the drop-down of an editable box.
        QTest::mouseClick(district, Qt::LeftButton, {},
                          QPoint(district->width() - 6, district->height() / 2));
        QAbstractItemView* list = district->view();
        QTRY_VERIFY(list->isVisible());
        // The first district that some listing is in.
        int row = -1;
        for (int i = 0; i < district->count() && row < 0; ++i)
            if (Count("house", "District=:D and abs(IsRecycle)=0",
                      {Param("D", district->itemText(i))}) > 0)
                row = i;
        QVERIFY(row >= 0);
        const QString chosen = district->itemText(row);
        const QRect item = list->visualRect(list->model()->index(row, 0));
        // A release right after the opening click is taken as part of it.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(district->currentText(), chosen);
        // The focus coming back to the box keeps the choice too.
        district->clearFocus();
        district->setFocus(Qt::MouseFocusReason);
        QCOMPARE(district->currentText(), chosen);

        QTest::mouseClick(Panel()->FindButton(), Qt::LeftButton);
        const QStringList districts = Column(Listed(), QStringLiteral("District"));
        QVERIFY(!districts.isEmpty());
        QCOMPARE(districts.count(chosen), districts.size());
        QVERIFY(m_messages->shown.isEmpty());
    }

    // Prices in 万元 and areas take decimals; text that is no number is named
    // in a plain message, the list stays and the box gets the focus.
    void decimalCriteria_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("least");
        QTest::addColumn<QString>("message");
        QTest::newRow("sale price from 150.5") << "FundFrom"
                                               << "150.5"
                                               << "Fund" << 150.5 << "";
        QTest::newRow("area from 80.5") << "AreaFrom"
                                        << "80.5"
                                        << "BuildArea" << 80.5 << "";
        QTest::newRow("sale price of letters") << "FundFrom"
                                               << "abc"
                                               << "" << 0.0 << "售价: 请输入数字";
        QTest::newRow("area of letters") << "AreaTo"
                                         << "八十"
                                         << "" << 0.0 << "面积: 请输入数字";
        QTest::newRow("rooms of a decimal") << "Room"
                                            << "2.5"
                                            << "" << 0.0 << "户型: 请输入整数";
    }
    void decimalCriteria() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(double, least);
        QFETCH(QString, message);
        const QStringList before = Column(Listed(), QStringLiteral("Id"));
        QComboBox* combo = Box(Panel(), qPrintable(box));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        bool ascii = true;
        for (QChar c : typed)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(combo->lineEdit(), typed);
        else
            combo->lineEdit()->insert(typed); // as an input method delivers it
        QTest::mouseClick(Panel()->FindButton(), Qt::LeftButton);
        if (!message.isEmpty()) {
            QCOMPARE(m_messages->shown, QStringList{Info(message)});
            QCOMPARE(Column(Listed(), QStringLiteral("Id")), before);
            QTRY_VERIFY(combo->hasFocus());
            return;
        }
        QVERIFY(m_messages->shown.isEmpty());
        const int matching = Count(
            "house", QStringLiteral("abs(IsRecycle)=0 and %1>=:L").arg(field), {Param("L", least)});
        QVERIFY(matching > 0);
        QCOMPARE(Listed()->RecordCount(), std::min(matching, 50));
        for (const QString& value : Column(Listed(), field))
            QVERIFY2(value.toDouble() >= least, qPrintable(value));
    }

    // 重置 empties the boxes and lists what the empty boxes find.
    void resetRunsTheEmptySearch() {
        Panel()->SelectDealType(0);
        const QStringList everything = Column(Listed(), QStringLiteral("Id"));
        Panel()->Room()->setCurrentText(QStringLiteral("2"));
        QTest::mouseClick(Panel()->FindButton(), Qt::LeftButton);
        QVERIFY(Column(Listed(), QStringLiteral("Id")) != everything);
        QTest::mouseClick(Panel()->ResetButton(), Qt::LeftButton);
        QCOMPARE(Panel()->Room()->currentText(), QString());
        QCOMPARE(Column(Listed(), QStringLiteral("Id")), everything);
    }
};

ORBEL_DB_UI_TEST_MAIN(TstListSearches)
#include "tst_listsearches.moc"

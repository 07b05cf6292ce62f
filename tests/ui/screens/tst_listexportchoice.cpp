#include "../../core/operations/MgrTestSupport.h"
#include "ModalDriver.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/KeyValue.h"
#include "core/data/ZyClientDataSet.h"
#include "core/operations/HouseMgr.h"
#include "ui/app/GridDialogs.h"
#include "ui/app/Startup.h"
#include "ui/app/mainFrm.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/screens/lists/HouseSearchPanel.h"
#include "ui/toolkit/DataExporterFrm.h"
#include "ui/toolkit/ExportShell.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString FirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder gbk("GB18030");
    return QString(gbk(file.readLine())).trimmed();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses the offered fields at `rows` (in that order) in place of the chosen ones;
// returns their labels as SelectedFields gives them.
QString ChooseFields(TDataExporterFrm& wizard, const QList<int>& rows) {
    while (wizard.Chosen()->count() > 0) {
        wizard.Chosen()->setCurrentRow(0);
        wizard.GiveBack();
    }
    QStringList labels;
    for (int row : rows)
        labels << wizard.Available()->item(row)->text();
    QString lines;
    for (const QString& label : labels) {
        lines += label + QStringLiteral("\r\n");
        for (int r = 0; r < wizard.Available()->count(); ++r) {
            if (wizard.Available()->item(r)->text() == label) {
                wizard.Available()->setCurrentRow(r);
                wizard.Choose();
                break;
            }
        }
    }
    return lines;
}

// The wizard's second page filled in: CSV into `path`.
void ToCsv(TDataExporterFrm& wizard, const QString& path) {
    wizard.GoNext();
    wizard.SetFormat(TExportFormat::Csv);
    wizard.SetFileName(path);
}

} // namespace

// Exports from the house and client lists through the main window's "导出...":
// the field choice each list remembers, and a cancel from the progress dialog.
class TstListExportChoice : public QObject {
    Q_OBJECT
    std::unique_ptr<TmainFrm> m_main;
    std::unique_ptr<TScriptedMessenger> m_messages;

    void Export() { m_main->Command(QStringLiteral("导出..."))->trigger(); }

  private slots:
    void initTestCase() {
        TStartup::InitApplication();
        InstallGridDialogs();
        TExportShell::OpenFile = [](const QString&) { return true; };
    }
    void init() {
        FreshDatabase(TTestContent::Demo);
        ProgramOptions().Refresh();
        LogIn(QStringLiteral("sa"));
        m_messages = std::make_unique<TScriptedMessenger>();
        m_main = std::make_unique<TmainFrm>();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }
    void cleanup() {
        m_main.reset();
        m_messages.reset();
        TExportShell::ProgressDelayMs = 500;
    }

    // Each list offers the fields last chosen in its own export, whatever the
    // other list chose in between, and writes them in the chosen order.
    void eachListKeepsItsFieldChoice() {
        const TKeyValue values;
        QString houseChoice, clientChoice, offered;
        QTemporaryDir dir;
        const QString houseFile = dir.filePath(QStringLiteral("houses.csv"));
        const QString clientFile = dir.filePath(QStringLiteral("clients.csv"));

        m_main->ShowView(0);
        TModalDriver driver;
        driver.Then<TDataExporterFrm>([&](TDataExporterFrm& wizard) {
            houseChoice = ChooseFields(wizard, {2, 0, 1});
            ToCsv(wizard, houseFile);
            wizard.GoNext();
        });
        m_messages->Answer(TMsgResult::Cancel); // do not open the file
        Export();
        QCOMPARE(values.GetText(TKeyValue::kHouseExportFields), houseChoice);
        QString captions = houseChoice;
        captions.replace(QStringLiteral("\r\n"), QStringLiteral(","));
        QCOMPARE(FirstLine(houseFile), captions);

        m_main->ShowView(1);
        driver.Then<TDataExporterFrm>([&](TDataExporterFrm& wizard) {
            offered = wizard.SelectedFields();
            clientChoice = ChooseFields(wizard, {1, 3});
            ToCsv(wizard, clientFile);
            wizard.GoNext();
        });
        m_messages->Answer(TMsgResult::Cancel);
        Export();
        QVERIFY(offered != houseChoice);
        QCOMPARE(values.GetText(TKeyValue::kClientExportFields), clientChoice);
        QCOMPARE(values.GetText(TKeyValue::kHouseExportFields), houseChoice);
        captions = clientChoice;
        captions.replace(QStringLiteral("\r\n"), QStringLiteral(","));
        QCOMPARE(FirstLine(clientFile), captions);

        // Back on each list, the wizard starts from that list's own choice; a
        // wizard closed without writing changes nothing.
        for (int view : {0, 1}) {
            m_main->ShowView(view);
            driver.Then<TDataExporterFrm>([&](TDataExporterFrm& wizard) {
                offered = wizard.SelectedFields();
                wizard.reject();
            });
            Export();
            QCOMPARE(offered, view == 0 ? houseChoice : clientChoice);
        }
        QCOMPARE(values.GetText(TKeyValue::kHouseExportFields), houseChoice);
        QCOMPARE(values.GetText(TKeyValue::kClientExportFields), clientChoice);
        QCOMPARE(driver.unplanned, 0);
    }

    // "取消" clicked in the export wizard's progress dialog stops the export: no file and no
    // partly written file is left, a file that was to be replaced keeps its
    // contents, and the operator is told which of the two happened.
    void cancelFromTheProgressDialog_data() {
        QTest::addColumn<bool>("existed");
        QTest::newRow("new file") << false;
        QTest::newRow("file to be replaced") << true;
    }
    void cancelFromTheProgressDialog() {
        QFETCH(bool, existed);
        // Enough rows for several progress steps after the dialog shows.
        TZyClientDataSet table;
        TDataSet* ds = table.DataSet();
        ds->AddField(TFieldKind::WideString, QStringLiteral("Code"), 10, true,
                     QStringLiteral("编号"));
        ds->AddField(TFieldKind::Integer, QStringLiteral("Room"), -1, true, QStringLiteral("室"));
        ds->CreateDataSet();
        for (int i = 1; i <= 2000; ++i) {
            ds->Append();
            ds->FieldByName(QStringLiteral("Code"))->SetValue(QStringLiteral("C%1").arg(i));
            ds->FieldByName(QStringLiteral("Room"))->SetValue(i % 5);
            ds->Post();
        }

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("houses.csv"));
        const QByteArray before("earlier export\r\n");
        if (existed) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        // The dialog shows at once, so that the test need not wait half a second.
        TExportShell::ProgressDelayMs = 0;
        TModalDriver driver;
        bool clicked = false;
        driver.Then<QProgressDialog>([&](QProgressDialog& progress) {
            for (auto* button : progress.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("取消")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    clicked = true;
                }
            }
        });
        if (existed)
            m_messages->Answer(TMsgResult::Yes); // replace the file
        TDataExporterFrm wizard(ds, m_main.get());
        ChooseFields(wizard, {0, 1});
        ToCsv(wizard, path);
        wizard.GoNext(); // writes; the progress dialog is cancelled meanwhile
        const bool stillOpen = wizard.result() != QDialog::Accepted;

        QVERIFY(clicked);
        QVERIFY(stillOpen);
        QCOMPARE(driver.unplanned, 0);
        const QString name = QDir::toNativeSeparators(path);
        const QString told = existed
                                 ? QStringLiteral("导出已取消, 原有的文件 %1 保持不变.").arg(name)
                                 : QStringLiteral("导出已取消, 没有写出文件 %1.").arg(name);
        QVERIFY2(m_messages->Last().contains(told), qPrintable(m_messages->shown.join(u'|')));
        for (const QString& text : m_messages->shown)
            QVERIFY(!text.contains(QStringLiteral("导出成功")));
        QCOMPARE(QFile::exists(path), existed);
        if (existed)
            QCOMPARE(ReadAll(path), before);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, existed ? QStringList{QStringLiteral("houses.csv")} : QStringList());
    }
};

ORBEL_DB_UI_TEST_MAIN(TstListExportChoice)
#include "tst_listexportchoice.moc"

/*
 * Tests exporting grid contents to a workbook, a web page and a CSV file through the desktop hooks
 * of TExportShell. Each test starts from a fresh database with three houses and a new
 * TScriptedMessenger. It logs in with given rights and opens the houses in a grid or the recycle
 * box. TShellScript answers the save dialog and records what is opened. The tests then read the
 * written file to check masking by login, the columns exported and the messages shown.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "../../core/toolkit/XlsxCells.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/operations/HouseMgr.h"
#include "ui/app/GridDialogs.h"
#include "ui/app/Startup.h"
#include "ui/operations/RecycleboxFrm.h"
#include "ui/screens/details/DetailGrid.h"
#include "ui/screens/editors/UiEditorFactory.h"
#include "ui/toolkit/DataExporterFrm.h"
#include "ui/toolkit/ExportShell.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyGridHooks.h"
#include "ui/toolkit/zyGridcx.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Houses 1 (no broker), 2 (broker wang) and 3 (broker li), each with a door
// number and an owner's telephone.
void InsertHouses() {
    // All three houses share door number '3-201' and telephone '139'. A cell that shows "*****" is
    // therefore masked, not different data.
    const QStringList brokers = {QString(), QStringLiteral("wang"), QStringLiteral("li")};
    for (int i = 1; i <= 3; ++i)
        DbConnection().Execute(
            QStringLiteral("insert into house(Id, IsRecycle, Code, HouseName, DoorNo, LinkTel, "
                           "Broker, DealType) values (:Id, :R, :Code, '碧园', '3-201', '139', "
                           ":Broker, '出售')"),
            {Param("Id", i), Param("R", 0), Param("Code", QStringLiteral("FY%1").arg(i)),
             Param("Broker", brokers[i - 1])});
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exported text files are read as GB18030.
QString ReadText(const QString& path) {
    QStringDecoder gbk("GB18030");
    return gbk(ReadAll(path));
}

// Desktop answers: the file the save dialog gives, and what was opened.
struct TShellScript {
    QString saveAs;
    QStringList opened;
    bool canOpen = true;
    TShellScript() {
        TExportShell::AskSaveFile = [this](QWidget*, const QString&, const QString&,
                                           const QString&) { return saveAs; };
        TExportShell::OpenFile = [this](const QString& path) {
            opened << path;
            return canOpen;
        };
    }
};

// Answers the export wizard once it is shown: the fields, CSV, the file.
void AnswerWizard(const QString& fields, const QString& path, QString* offered = nullptr) {
    // The answers run from a timer scheduled before the click, so they act while the wizard is up.
    // Until a visible wizard is found, the function reschedules itself every 50 ms.
    QTimer::singleShot(50, [=] {
        TDataExporterFrm* wizard = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<TDataExporterFrm*>(w); found && found->isVisible())
                wizard = found;
        }
        if (!wizard) {
            AnswerWizard(fields, path, offered);
            return;
        }
        if (offered)
            *offered = wizard->SelectedFields();
        // A null fields keeps the wizard's own choice. Otherwise every chosen field is given back
        // first, so only the listed ones remain.
        if (!fields.isNull()) {
            while (wizard->Chosen()->count() > 0) {
                wizard->Chosen()->setCurrentRow(0);
                wizard->GiveBack();
            }
            wizard->SetSelectedFields(fields);
        }
        // The first GoNext leaves the field page. Format and file are set on the next page, and
        // the second GoNext finishes the export.
        wizard->GoNext();
        wizard->SetFormat(TExportFormat::Csv);
        wizard->SetFileName(path);
        wizard->GoNext();
    });
}

} // namespace

class TstGridExport : public QObject {
    Q_OBJECT
    std::unique_ptr<TScriptedMessenger> m_messenger;
    TUiEditorFactory m_editors;

  private slots:
    void initTestCase() {
        TStartup::InitApplication();
        SetEditorFactory(&m_editors);
        InstallGridDialogs();
    }
    void init() {
        FreshDatabase(TTestContent::Delivered);
        // Every test starts from the same three houses and a messenger with no recorded messages.
        InsertHouses();
        m_messenger = std::make_unique<TScriptedMessenger>();
    }
    void cleanup() { m_messenger.reset(); }

    // The grid's visible columns and every row, confidential cells as shown.
    void gridToWorkbook_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("doors");
        QTest::newRow("sa") << "sa" << QStringList{"3-201", "3-201", "3-201"};
        // wang sees only his own house 2 unmasked. Houses 1 and 3 show "*****".
        QTest::newRow("wang without rights") << "wang" << QStringList{"*****", "3-201", "*****"};
    }
    void gridToWorkbook() {
        QFETCH(QString, login);
        QFETCH(QStringList, doors);
        // The rights string grants 10004, which exportNeedsItsRight shows the export needs.
        LogIn(login, QStringLiteral(",10004,"));
        THouseMgr houses;
        houses.Open(QStringLiteral("select * from house order by Id"));
        TzyDBGrid grid;
        grid.SetDataSet(houses.DataSet());
        // Only Code and DoorNo stay visible, so the header row is their captions 编号 and 保密地址.
        for (int c = 0; c < grid.Columns().size(); ++c) {
            const QString name = grid.Columns()[c].FieldName;
            grid.Model()->SetColumnVisible(c, name == QLatin1String("Code") ||
                                                  name == QLatin1String("DoorNo"));
        }
        QTemporaryDir dir;
        TShellScript shell;
        shell.saveAs = dir.filePath(QStringLiteral("grid.xlsx"));
        grid.ActionExport2Excel()->trigger();
        QCOMPARE(shell.opened, QStringList{shell.saveAs});
        const TXlsxCells cells = TXlsxCells::Read(shell.saveAs);
        QCOMPARE(cells.rows.value(0), QStringList({"编号", "保密地址"}));
        // One header row plus three data rows.
        QCOMPARE(cells.rows.size(), 4);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(cells.rows[r + 1], QStringList({QStringLiteral("FY%1").arg(r + 1), doors[r]}));
        QCOMPARE(m_messenger->shown, QStringList());

        // Ctrl+C on a cell copies what the cell shows.
        grid.show();
        const int door = grid.Model()->ColumnOfField(QStringLiteral("DoorNo"));
        grid.setCurrentIndex(grid.Model()->index(0, door));
        // The clipboard gets the masked text when the login cannot see the door.
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), doors[0]);
    }

    // No spreadsheet program: the file stays and the message says where.
    void workbookWithoutProgram() {
        LogIn(QStringLiteral("sa"));
        THouseMgr houses;
        houses.Open(QStringLiteral("select * from house order by Id"));
        TzyDBGrid grid;
        grid.SetDataSet(houses.DataSet());
        QTemporaryDir dir;
        TShellScript shell;
        // With no program to open the file, it is kept and one message names its path.
        shell.canOpen = false;
        shell.saveAs = dir.filePath(QStringLiteral("grid.xlsx"));
        grid.SaveToExcelClick();
        QVERIFY(QFile::exists(shell.saveAs));
        QCOMPARE(m_messenger->shown.size(), 1);
        QVERIFY(m_messenger->Last().contains(shell.saveAs));
        // The save dialog cancelled: nothing is written or said.
        shell.saveAs.clear();
        grid.SaveToExcelClick();
        // Still one message: a cancelled save dialog adds none.
        QCOMPARE(m_messenger->shown.size(), 1);
    }

    // The web page: the question differs between the two grids.
    void gridToWebPage_data() {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QString>("question");
        QTest::newRow("data grid") << false << "\r\n导出成功,是否现在就打开?    ";
        // Only the detail grid's question includes the record count, here 3.
        QTest::newRow("detail grid") << true << "\r\n导出成功, 共 3 条记录,是否现在就打开?    ";
    }
    void gridToWebPage() {
        QFETCH(bool, detail);
        QFETCH(QString, question);
        LogIn(QStringLiteral("wang"), QStringLiteral(",10004,"));
        THouseMgr houses;
        houses.Open(QStringLiteral("select * from house order by Id"));
        std::unique_ptr<TzyGridBase> grid;
        if (detail) {
            auto* cx = new TzyGridcx;
            grid.reset(cx);
            cx->SetDataSet(houses.DataSet());
            // The detail layout has only Code and LinkTel columns, so the door number cannot
            // appear.
            cx->SetLayout(QStringLiteral("Code=True50\r\nLinkTel=True80\r\n"));
        } else {
            grid = std::make_unique<TzyDBGrid>();
            grid->SetDataSet(houses.DataSet());
        }
        QTemporaryDir dir;
        TShellScript shell;
        shell.saveAs = dir.filePath(QStringLiteral("grid.html"));
        // Cancel declines opening the page, so OpenFile is never called.
        m_messenger->Answer(TMsgResult::Cancel);
        grid->SaveToHtmlClick();
        QCOMPARE(m_messenger->shown, QStringList{question});
        QVERIFY(shell.opened.isEmpty());
        const QString page = ReadText(shell.saveAs);
        QVERIFY(page.contains(QStringLiteral("<td nowrap>*****&nbsp;</td>")));
        QVERIFY(page.contains(QStringLiteral("<td nowrap>139&nbsp;</td>"))); // wang's own
        if (detail) // the door number is no column of the detail layout
            QVERIFY(!page.contains(QStringLiteral("3-201")));
    }

    // Without right 10004 nothing is asked or written.
    void exportNeedsItsRight() {
        LogIn(QStringLiteral("wang"));
        THouseMgr houses;
        houses.Open(QStringLiteral("select * from house order by Id"));
        TzyDBGrid grid;
        grid.SetDataSet(houses.DataSet());
        TShellScript shell;
        int asked = 0;
        // Set after the script is built, so this hook replaces the script's AskSaveFile and counts
        // calls.
        TExportShell::AskSaveFile = [&asked](QWidget*, const QString&, const QString&,
                                             const QString&) {
            ++asked;
            return QString();
        };
        grid.ActionExport2Html()->trigger();
        grid.ActionExport2Excel()->trigger();
        QCOMPARE(asked, 0);
        // Each refused export shows one message and never asks for a file.
        QCOMPARE(m_messenger->shown.size(), 2);
    }

    // The recycle box exports the rows it shows, masked as shown.
    void recycleBoxExport() {
        LogIn(QStringLiteral("wang"), QStringLiteral(",20,10004,"));
        // Moving every house to the recycle box gives the box all three rows.
        DbConnection().Execute(QStringLiteral("update house set IsRecycle=1"));
        TRecycleboxFrm box;
        auto* button = box.findChild<QToolButton*>(QStringLiteral("ToolButton3"));
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recycled.csv"));
        m_messenger->Answer(TMsgResult::Cancel);
        // Fields are given as captions joined by CR LF. 保密地址 exports masked like the grid shows.
        AnswerWizard(QStringLiteral("编号\r\n保密地址\r\n"), path);
        button->click();
        const QString text = ReadText(path);
        QVERIFY2(text.contains(QStringLiteral("FY1,*****,")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("FY2,3-201,")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("FY3,*****,")), qPrintable(text));
        // The first message is the question whether to open the exported file, with the record
        // count.
        QCOMPARE(m_messenger->shown.first(),
                 QStringLiteral("\r\n数据导出成功,共 3条记录,是否现在就打开?    "));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstGridExport)
#include "tst_gridexport.moc"

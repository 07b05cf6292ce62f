#include "../../core/operations/MgrTestSupport.h"
#include "../../core/records/RecordFixtures.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/records/ContactLogSet.h"
#include "core/reports/RepLayout.h"
#include "core/statistics/ContactTallySet.h"
#include "ui/app/GridDialogs.h"
#include "ui/reports/RepPreviewFrm.h"
#include "ui/screens/details/ClientContactFra.h"
#include "ui/screens/details/ContactLogFra.h"
#include "ui/screens/details/CoverPanel.h"
#include "ui/screens/details/DetailGrid.h"
#include "ui/screens/details/HouseContactFra.h"
#include "ui/statistics/ContactTallyFra.h"
#include "ui/statistics/StatisticianFrm.h"
#include "ui/toolkit/DataExporterFrm.h"
#include "ui/toolkit/ExportShell.h"
#include "ui/toolkit/zyDBGrid.h"
#include "ui/toolkit/zyGridHooks.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A live house or client with a contact, kept by `broker` (empty: none).
void AddRecord(const QString& table, int id, const QString& broker) {
    InsertRow(table, {{"Id", id},
                      {"IsRecycle", 0},
                      {"Code", QStringLiteral("C%1").arg(id)},
                      {"DealType", table == QLatin1String("house") ? "出售" : "求购"},
                      {"Linkman", QStringLiteral("联系人%1").arg(id)},
                      {"LinkTel", QStringLiteral("1380000000%1").arg(id)},
                      {"Broker", broker}});
}

// The log as "login type id action" lines, oldest first.
QStringList LogLines() {
    TRecordSet rows;
    rows.Open(QStringLiteral("select LoginId, RecordType, RecordId, Action from contactlog "
                             "order by Id"));
    QStringList lines;
    TDataSet* ds = rows.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(ds->Field(0)->AsString(), ds->Field(1)->AsString(),
                          ds->Field(2)->AsString(), ds->Field(3)->AsString());
    return lines;
}

template <class TMgr> void OpenAll(TMgr& mgr, const QString& table) {
    mgr.Open(QStringLiteral("select * from %1 where abs(IsRecycle)=0 order by Id").arg(table));
}

// Shows a contact page over a manager, moves through the rows and hides and
// shows it again; returns the log it left.
template <class TMgr, class TPage> QStringList ShowPage(const QString& table) {
    TMgr mgr;
    OpenAll(mgr, table);
    mgr.DataSet()->Locate(QStringLiteral("Id"), 1);
    TPage page(mgr);
    page.show();
    QApplication::processEvents();
    mgr.DataSet()->Locate(QStringLiteral("Id"), 2);
    // The same record again, and a new order of the rows: still one showing.
    mgr.DataSet()->Locate(QStringLiteral("Id"), 2);
    mgr.DataSet()->SetSort(QStringLiteral("Id DESC"));
    page.hide();
    // Rows passed while the page is out of sight show nothing.
    mgr.DataSet()->Locate(QStringLiteral("Id"), 1);
    page.show(); // shown again: logged again
    QApplication::processEvents();
    return LogLines();
}

// Desktop answers for the exports.
struct TShellScript {
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString saveAs;
    TShellScript() {
        TExportShell::AskSaveFile = [this](QWidget*, const QString&, const QString&,
                                           const QString&) { return saveAs; };
        TExportShell::OpenFile = [](const QString&) { return true; };
    }
};

int FieldColumn(const TzyGridBase& grid, const QString& field) {
    for (int c = 0; c < grid.Columns().size(); ++c)
        if (grid.Columns()[c].FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

// Every way a contact of a house or client leaves the screen is logged once:
// the contact pages, a copy from a grid, the grid exports, the export wizard
// and the report preview's exports; nothing where the operator sees the mask.
// Then the log page and the statistics page that read the log.
class TstContactLogViews : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstallGridDialogs(); }

    void init() {
        FreshDatabase(TTestContent::Delivered);
        for (const char* table : {"house", "client"}) {
            AddRecord(table, 1, "");
            AddRecord(table, 2, "");
        }
        LogIn(QStringLiteral("sa"));
    }

    void contactPages_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("house, right 24")
            << "house"
            << ",24," << QStringList{"li 0 1 查看", "li 0 2 查看", "li 0 1 查看"};
        QTest::newRow("house, masked") << "house"
                                       << ",26," << QStringList{};
        QTest::newRow("client, right 26")
            << "client"
            << ",26," << QStringList{"li 1 1 查看", "li 1 2 查看", "li 1 1 查看"};
        QTest::newRow("client, masked") << "client"
                                        << ",24," << QStringList{};
    }
    void contactPages() {
        QFETCH(QString, table);
        QFETCH(QString, rights);
        QFETCH(QStringList, log);
        LogIn(QStringLiteral("li"), rights);
        if (table == QLatin1String("house"))
            QCOMPARE((ShowPage<THouseMgr, THouseContactFra>(table)), log);
        else
            QCOMPARE((ShowPage<TClientMgr, TClientContactFra>(table)), log);
    }

    // Ctrl+C in a grid copies the cell as shown; a contact cell seen unmasked is
    // logged, a masked one or another column is not.
    void copyFromGrid_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("broker");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("telephone") << "LinkTel"
                                   << "li"
                                   << "13800000001" << QStringList{"li 0 1 复制"};
        QTest::newRow("contact person") << "Linkman"
                                        << "li"
                                        << "联系人1" << QStringList{"li 0 1 复制"};
        QTest::newRow("masked") << "LinkTel"
                                << "wang"
                                << "*****" << QStringList{};
        QTest::newRow("code") << "Code"
                              << "li"
                              << "C1" << QStringList{};
    }
    void copyFromGrid() {
        QFETCH(QString, field);
        QFETCH(QString, broker);
        QFETCH(QString, copied);
        QFETCH(QStringList, log);
        DbConnection().Execute("update house set Broker=:B where Id=1", {Param("B", broker)});
        LogIn(QStringLiteral("li"));
        THouseMgr houses;
        OpenAll(houses, "house");
        TzyDBGrid grid;
        grid.SetDataSet(houses.DataSet());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int column = FieldColumn(grid, field);
        QVERIFY(column >= 0);
        grid.setCurrentIndex(grid.Model()->index(0, column));
        QApplication::clipboard()->clear();
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QCOMPARE(LogLines(), log);
    }

    // The grid's spreadsheet export and the export wizard log each exported
    // record whose contact they wrote, once; the masked record is left out.
    void exports() {
        DbConnection().Execute("update client set Broker='wang' where Id=2");
        LogIn(QStringLiteral("li"), QStringLiteral(",26,"));
        TClientMgr clients;
        OpenAll(clients, "client");
        TShellScript shell;
        TScriptedMessenger messages;
        TzyDBGrid grid;
        grid.SetDataSet(clients.DataSet());
        shell.saveAs = shell.Path("grid.xlsx");
        TzyGridHooks::SaveToExcel(&grid);
        QCOMPARE(LogLines(), QStringList{"li 1 1 导出"});

        TDataExporterFrm wizard(clients.DataSet());
        wizard.SetSelectedFields(QStringLiteral("编号\r\n联系电话\r\n"));
        wizard.GoNext();
        wizard.SetFormat(TExportFormat::Csv);
        wizard.SetFileName(shell.Path("wizard.csv"));
        wizard.GoNext();
        QCOMPARE(wizard.RowsWritten(), 2);
        QCOMPARE(LogLines(), (QStringList{"li 1 1 导出", "li 1 1 导出"}));

        // Without contact fields: nothing.
        TDataExporterFrm codes(clients.DataSet());
        codes.SetSelectedFields(QStringLiteral("编号\r\n"));
        codes.GoNext();
        codes.SetFormat(TExportFormat::Csv);
        codes.SetFileName(shell.Path("codes.csv"));
        codes.GoNext();
        QCOMPARE(LogLines().size(), 2);
    }

    // A file written from the report preview runs the handler that logs the
    // report's contacts; a failed one does not.
    void previewExport() {
        TRepTemplate t;
        TRepBand title;
        title.kind = TRepBandKind::ReportTitle;
        TRepObject text;
        text.rect = QRectF(0, 0, 60, 8);
        text.text = QStringLiteral("联系方式");
        title.objects << text;
        t.bands << title;
        const TRepDocument document =
            TRepLayout::Run(std::make_shared<const TRepTemplate>(t), {}, TRepLayout::TVariables{});
        TRepPreviewFrm preview(document);
        int exported = 0;
        preview.OnExported([&exported] { ++exported; });
        QTemporaryDir dir;
        preview.Export(TRepPreviewFrm::TExport::Pdf, dir.filePath("r.pdf"));
        QCOMPARE(exported, 1);
        QVERIFY_THROWS_EXCEPTION(EOrbelError, preview.Export(TRepPreviewFrm::TExport::Pdf,
                                                             dir.filePath("no/such/folder/r.pdf")));
        QCOMPARE(exported, 1);
    }

    // The log page: sa and holders of right 31 read the current record's
    // entries as it changes; anybody else sees the refusal and nothing is read.
    void logPage_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("sa") << "sa"
                            << "" << true;
        QTest::newRow("right 31") << "li"
                                  << ",31," << true;
        QTest::newRow("right 4 alone") << "li"
                                       << ",4,24,26," << false;
    }
    void logPage() {
        QFETCH(QString, login);
        QFETCH(QString, rights);
        QFETCH(bool, allowed);
        TContactLog::Record(TContactOwner::Client, TContactAction::View, {1, 2, 2});
        TContactLog::Record(TContactOwner::House, TContactAction::Copy, {2});
        LogIn(login, rights);
        TClientMgr clients;
        OpenAll(clients, "client");
        clients.DataSet()->Locate(QStringLiteral("Id"), 2);
        TContactLogFra page(clients, TContactOwner::Client);
        page.show();
        QCOMPARE(page.Cover()->Covering(), !allowed);
        QCOMPARE(page.Grid()->isVisible(), allowed);
        if (!allowed) {
            QVERIFY(!page.LogSet()->DataSet()->Active());
            return;
        }
        QCOMPARE(page.LogSet()->DataSet()->RecordCount(), 2);
        QCOMPARE(Column(*page.LogSet(), page.LogSet()->ActionFld()), QStringLiteral("查看,查看"));
        clients.DataSet()->Locate(QStringLiteral("Id"), 1);
        QCOMPARE(page.LogSet()->DataSet()->RecordCount(), 1);
    }

    // The statistics window has the contact page only for sa and right 31; it
    // counts per operator and day and marks the days above the limit.
    void statisticsPage() {
        LogIn(QStringLiteral("li"), QStringLiteral(",29,"));
        {
            TStatisticianFrm window;
            QVERIFY(!window.ContactPage());
            QCOMPARE(window.Pages()->count(), 3);
        }
        LogIn(QStringLiteral("li"), QStringLiteral(",29,31,"));
        QList<int> ids;
        for (int id = 1; id <= 3; ++id)
            ids << id;
        TContactLog::Record(TContactOwner::House, TContactAction::Export, ids);
        LogIn(QStringLiteral("wang"));
        TContactLog::Record(TContactOwner::House, TContactAction::View, {1});
        TContactTallySet::SetDailyLimit(2);
        LogIn(QStringLiteral("li"), QStringLiteral(",29,31,"));
        TStatisticianFrm window;
        QVERIFY(window.ContactPage());
        window.Pages()->setCurrentIndex(TStatisticianFrm::kContactPage);
        TContactTallySet* tally = window.ContactPage()->TallySet();
        QCOMPARE(tally->DataSet()->RecordCount(), 2);
        TzyDBGrid* grid = window.ContactPage()->Grid();
        const int over = FieldColumn(*grid, "Over");
        const int login = FieldColumn(*grid, "LoginId");
        QCOMPARE(grid->Model()->index(0, login).data().toString(), QStringLiteral("li"));
        QCOMPARE(grid->Model()->index(0, over).data().toString(), QStringLiteral("超出上限"));
        QCOMPARE(grid->Model()->index(1, login).data().toString(), QStringLiteral("wang"));
        QCOMPARE(grid->Model()->index(1, over).data().toString(), QString());
        QVERIFY(window.ContactPage()->Caption()->text().contains(QStringLiteral("每日上限 2")));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstContactLogViews)
#include "tst_contactlogviews.moc"

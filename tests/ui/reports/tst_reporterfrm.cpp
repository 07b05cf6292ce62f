/*
 * Tests the report list window and the report preview window against a fresh test database. Each
 * test starts with three report templates and with the preview and design hooks cleared. Two
 * templates are in group 0 and one is in group 2. Clearing the hooks means a hook that one test
 * installs to watch previews or designs cannot leak into the next test. Modal windows are
 * inspected and closed from single-shot timers that fire inside their event loops. The scripted
 * messenger records and answers every message and input the forms show.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/records/HouseSet.h"
#include "core/reports/ProjRep.h"
#include "core/reports/RepHooks.h"
#include "ui/reports/RepPreviewFrm.h"
#include "ui/reports/ReportFlows.h"
#include "ui/reports/ReporterFrm.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Item texts of the report list in display order, for comparing against expected title lists.
QStringList Titles(const TReporterFrm& frm) {
    QStringList titles;
    for (int i = 0; i < frm.lstReports1->count(); ++i)
        titles << frm.lstReports1->item(i)->text();
    return titles;
}

// Closes whatever modal window opens, and remembers its class.
QString CloseNextModal() {
    // Static so the timer's lambda, which runs after this function has returned, still has
    // somewhere to write the class name.
    static QString seen;
    seen.clear();
    // Fires 50 ms later, inside whatever modal event loop is running by then; if no modal window
    // is active, nothing is recorded or closed.
    QTimer::singleShot(50, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = QLatin1String(w->metaObject()->className());
            w->close();
        }
    });
    return seen;
}

// Three rows, one page each, saying "第n页 行n".
TRepDocument ThreePages() {
    TRepTemplate t;
    TRepBand band;
    // One master-data band over data set d0 that starts a new page per row, so three house rows
    // give three pages; the text combines the page number and the row's Code.
    band.kind = TRepBandKind::MasterData;
    band.dataSet = QStringLiteral("d0");
    band.startNewPage = true;
    TRepObject o;
    o.rect = QRectF(0, 0, 80, 8);
    o.text = QStringLiteral("第[Page#]页 行[d0.\"Code\"]");
    band.objects << o;
    t.bands << band;
    TRep rep;
    THouseSet houses;
    // Rows come ordered by Id, so page n shows the house with Id n once the caller has inserted
    // those houses.
    houses.Open(QStringLiteral("select * from house order by Id"));
    rep.AddDataSets({houses.DataSet()});
    rep.Template() = t;
    return rep.Prepare();
}

} // namespace

class TestReporterFrm : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        // Reports 1 and 2 belong to group 0 and report 3 to group 2; the group filters in the
        // tests below rely on this split.
        for (const auto& [id, group, title] :
             {std::tuple{1, 0, "房源列表"}, std::tuple{2, 0, "房源单"}, std::tuple{3, 2, "客户单"}})
            DbConnection().Execute(
                QStringLiteral("insert into report(Id, GrpId, Title) values (:Id, :G, :T)"),
                {Param("Id", id), Param("G", group), Param("T", QString::fromUtf8(title))});
        TRepHooks::Preview = nullptr;
        TRepHooks::Design = nullptr;
    }

    void placement_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("expected");
        // The window is centred horizontally on the pointer, with the pointer a quarter of the way
        // down it: 500 − 330/2 = 335, 400 − 300/4 = 325.
        QTest::newRow("near the pointer")
            << QSize(330, 300) << QPoint(500, 400) << QSize(1920, 1080) << QPoint(335, 325);
        // Centring uses the screen size: (1920 − 330)/2 = 795 and (1080 − 300)/2 = 390.
        QTest::newRow("too low: centred")
            << QSize(330, 300) << QPoint(500, 900) << QSize(1920, 1080) << QPoint(795, 390);
        QTest::newRow("too far right: centred")
            << QSize(330, 300) << QPoint(1700, 100) << QSize(1920, 1080) << QPoint(795, 390);
        // 50 − 165 and 20 − 75 are both negative, so both coordinates are held at 10.
        QTest::newRow("top-left corner: 10")
            << QSize(330, 300) << QPoint(50, 20) << QSize(1920, 1080) << QPoint(10, 10);
        // Held at 10, the window would end at 340, past the 335-wide screen, so it is pushed back
        // to 335 − 330 = 5.
        QTest::newRow("narrow screen: right edge")
            << QSize(330, 300) << QPoint(0, 0) << QSize(335, 1000) << QPoint(5, 10);
    }
    void placement() {
        QFETCH(QSize, window);
        QFETCH(QPoint, pointer);
        QFETCH(QSize, screen);
        QFETCH(QPoint, expected);
        QCOMPARE(TReporterFrm::Placement(window, pointer, screen), expected);
    }

    // Without right 10002 the refusal is all that is shown.
    void printingNeedsItsRight() {
        // The rights string holds 10003 but not 10002.
        LogIn(QStringLiteral("li"), QStringLiteral(",10003,"));
        TScriptedMessenger messenger;
        int previews = 0;
        TRepHooks::Preview = [&](TRep&, const TRepDocument&) { ++previews; };
        const QString seen = CloseNextModal();
        // Both entry points show the refusal and then throw EAbort.
        QVERIFY_THROWS_EXCEPTION(EAbort, ShowReportList({}, 0));
        QVERIFY_THROWS_EXCEPTION(EAbort, RunReport({}, 1));
        // Lets the 50 ms timer fire before the checks below.
        QTest::qWait(80);
        QCOMPARE(messenger.shown, QStringList({Denied(10002), Denied(10002)}));
        QCOMPARE(previews, 0);
        QVERIFY(seen.isEmpty());
    }

    void templateCommandsNeedTheDesignRight_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("designer");
        QTest::addColumn<bool>("commands");
        QTest::addColumn<bool>("design");
        // The columns say whether the designer hook is installed, whether New, Delete and Rename
        // are enabled, and whether Design is enabled; Design needs both the 10003 right and an
        // installed hook.
        QTest::newRow("print only") << ",10002," << true << false << false;
        QTest::newRow("design right") << ",10002,10003," << true << true << true;
        QTest::newRow("no designer installed") << ",10002,10003," << false << true << false;
    }
    void templateCommandsNeedTheDesignRight() {
        QFETCH(QString, rights);
        QFETCH(bool, designer);
        QFETCH(bool, commands);
        QFETCH(bool, design);
        LogIn(QStringLiteral("li"), rights);
        if (designer)
            TRepHooks::Design = [](TRep&) {};
        bool checked = false;
        // ShowReportList runs the form modally, so the checks must run from a timer inside its
        // event loop; if no TReporterFrm is the active modal widget, checked stays false and the
        // test fails.
        QTimer::singleShot(50, [&] {
            auto* frm = qobject_cast<TReporterFrm*>(QApplication::activeModalWidget());
            if (!frm)
                return;
            // Group 0 lists only reports 1 and 2, and Preview stays enabled in every row.
            checked = frm->windowTitle() == QStringLiteral("打印") &&
                      Titles(*frm) == QStringList({"房源列表", "房源单"}) &&
                      frm->btnNew1->isEnabled() == commands &&
                      frm->btnDelete1->isEnabled() == commands &&
                      frm->btnRename1->isEnabled() == commands &&
                      frm->btnDesign1->isEnabled() == design && frm->btnPreview1->isEnabled();
            frm->close();
        });
        ShowReportList({}, 0);
        QVERIFY(checked);
    }

    void commandsOnTemplates() {
        LogIn(QStringLiteral("sa"));
        TScriptedMessenger messenger;
        TProjRep rep;
        TReporterFrm frm;
        frm.SetReper(&rep);
        // Group 2 holds only report 3.
        frm.SetGroupId(2);
        QCOMPARE(Titles(frm), QStringList({"客户单"}));
        messenger.AnswerInput(QStringLiteral("客户列表"));
        // New asks for a title through the messenger and inserts it as report 4 in the current
        // group, 2.
        frm.NewClick();
        QCOMPARE(Titles(frm), QStringList({"客户列表", "客户单"}));
        QCOMPARE(Count("report", "Id=4 and GrpId=2"), 1);
        frm.lstReports1->setCurrentRow(1);
        messenger.AnswerInput(QStringLiteral("客户资料"));
        frm.RenameClick();
        QCOMPARE(Titles(frm), QStringList({"客户列表", "客户资料"}));
        frm.lstReports1->setCurrentRow(0);
        // The first delete is cancelled, so the three seeded reports and the new one all remain.
        messenger.Answer(TMsgResult::Cancel);
        frm.DeleteClick();
        QCOMPARE(Count("report"), 4);
        messenger.Answer(TMsgResult::Ok);
        frm.DeleteClick();
        QCOMPARE(Titles(frm), QStringList({"客户资料"}));
        // Both delete attempts ask the same question, naming the selected title.
        QCOMPARE(messenger.shown.mid(messenger.shown.size() - 2),
                 QStringList({"确定要删除客户列表吗?", "确定要删除客户列表吗?"}));
        // Cancelled input changes nothing.
        messenger.AnswerInput(QString(), false);
        // An input answered with false adds no report.
        frm.NewClick();
        QCOMPARE(Count("report"), 3);

        frm.lstReports1->clearSelection();
        messenger.Clear();
        frm.RenameClick();
        frm.DeleteClick();
        frm.DesignClick();
        frm.PreviewClick();
        // With nothing selected, each of the four commands shows one message and does nothing
        // else.
        QCOMPARE(messenger.shown.size(), 4);
        QCOMPARE(messenger.shown.first(),
                 Info(QStringLiteral("请先从左框列表中选中您要操作的项目.")));

        int previewed = 0;
        // Records which template the preview was asked for.
        TRepHooks::Preview = [&](TRep& r, const TRepDocument&) { previewed = r.CurrentTemplate(); };
        frm.lstReports1->setCurrentRow(0);
        frm.PreviewClick();
        // Row 0 is now 客户资料, which is the renamed report 3.
        QCOMPARE(previewed, 3);
        // After the preview, the list dialog's result is Accepted.
        QCOMPARE(frm.result(), int(QDialog::Accepted));
    }

    void previewNavigatesFindsAndExports() {
        // The houses must exist before ThreePages reads them.
        for (int i = 1; i <= 3; ++i)
            DbConnection().Execute(
                QStringLiteral("insert into house(Id, IsRecycle, Code) values (:Id, 0, :C)"),
                {Param("Id", i), Param("C", QStringLiteral("A%1").arg(i))});
        TScriptedMessenger messenger;
        TRepPreviewFrm preview(ThreePages());
        preview.show();
        QCOMPARE(preview.lstPages1->count(), 3);
        QCOMPARE(preview.lblPages1->text(), QStringLiteral(" / 3 "));
        // A page number past the end is held at the last page; Page() counts from 0 while the spin
        // box shows numbers from 1.
        preview.SetPage(5);
        QCOMPARE(preview.Page(), 2);
        QCOMPARE(preview.edtPage1->value(), 3);
        preview.SetPage(0);
        // A match on another page moves both the current page and the page list to it.
        QVERIFY(preview.FindNext(QStringLiteral("行A2")));
        QCOMPARE(preview.Page(), 1);
        QCOMPARE(preview.lstPages1->currentRow(), 1);
        QVERIFY(preview.FindNext(QStringLiteral("行A")));
        QVERIFY(preview.FindNext(QStringLiteral("行A")));
        QCOMPARE(preview.Page(), 2);
        // A failed search returns false and reports the text it could not find.
        QVERIFY(!preview.FindNext(QStringLiteral("不存在")));
        QCOMPARE(messenger.Last(), Info(QStringLiteral("没有找到 \"不存在\".")));
        preview.SetZoom(2);
        QCOMPARE(preview.Zoom(), 2.0);
        // Fitting the whole page brings the zoom below 2.
        preview.Fit(TRepPreviewFrm::TFit::Page);
        QVERIFY(preview.Zoom() < 2.0);
        QTemporaryDir dir;
        preview.Export(TRepPreviewFrm::TExport::Pdf, dir.filePath(QStringLiteral("a.pdf")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a.pdf"))).size() > 0);
    }
};

ORBEL_DB_UI_TEST_MAIN(TestReporterFrm)
#include "tst_reporterfrm.moc"

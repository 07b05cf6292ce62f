#include "../../core/reports/RepTestData.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/reports/Rep.h"
#include "core/reports/RepHooks.h"
#include "core/reports/StarterReports.h"
#include "ui/reports/DesignerBandItem.h"
#include "ui/reports/DesignerDataTree.h"
#include "ui/reports/DesignerFrm.h"
#include "ui/reports/DesignerObjectItem.h"
#include "ui/reports/DesignerUnits.h"
#include "ui/reports/DesignerView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <memory>

using namespace DesignerUnits;

namespace {

std::unique_ptr<TDataSet> Houses() {
    return MakeDataSet({{TFieldKind::Integer, "Id", "Id"},
                        {TFieldKind::WideString, "Code", "编号"},
                        {TFieldKind::WideString, "District", "区域"}},
                       {{1, QStringLiteral("F0001"), QStringLiteral("东区")},
                        {2, QStringLiteral("F0002"), QStringLiteral("西区")}});
}

TRepBand Band(TRepBandKind kind, double height, const QString& dataSet = QString()) {
    TRepBand b;
    b.kind = kind;
    b.height = height;
    b.dataSet = dataSet;
    return b;
}

// Stores a design under a new template and returns its Id.
int StoreNew(const QString& title, const TRepTemplate& design, int group = 0) {
    TRep rep;
    rep.NewTemplate(title, group);
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select max(Id) from report"));
    const int id = scratch.DataSet()->Field(0)->AsInteger();
    rep.LoadTemplate(id);
    rep.Template() = design;
    rep.StoreTemplate();
    return id;
}

QByteArray StoredDesign(int id) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select Fr3File from report where Id=:Id"), {Param("Id", id)});
    return scratch.DataSet()->Field(0)->AsBytes();
}

// The centre of an object in the view's coordinates.
QPoint Centre(TDesignerFrm& frm, int band, int index) {
    TDesignerObjectItem* item = frm.ObjectItem(band, index);
    return frm.View()->mapFromScene(item->mapToScene(item->boundingRect().center()));
}

void Drop(TDesignerFrm& frm, const QString& expression, const QPoint& at) {
    TDesignerDataTree* tree = frm.DataTree();
    QTreeWidgetItem* item = tree->FindExpression(expression);
    QVERIFY2(item, qPrintable(expression));
    tree->setCurrentItem(item);
    std::unique_ptr<QMimeData> data(tree->model()->mimeData({tree->currentIndex()}));
    QVERIFY(data);
    QWidget* viewport = frm.View()->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

// A point inside a band's area, `x` and `y` mm from its top-left corner.
QPoint InBand(TDesignerFrm& frm, int band, double x, double y) {
    return frm.View()->mapFromScene(frm.BandItem(band)->mapToScene(Px(x), Px(kTitleMm + y)));
}

void Drag(QWidget* viewport, const QPoint& from, const QPoint& to,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
}

} // namespace

class TestDesigner : public QObject {
    Q_OBJECT

    std::unique_ptr<TDataSet> m_houses;

  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        m_houses = Houses();
    }

    // A user places fields, moves and aligns them, undoes and redoes every step,
    // saves; the stored template is what was designed and previews with the data.
    void designUndoSaveReopen() {
        TRepTemplate start;
        start.bands << Band(TRepBandKind::PageHeader, 10)
                    << Band(TRepBandKind::MasterData, 10, QStringLiteral("d0"));
        const int id = StoreNew(QStringLiteral("新表"), start);
        TRep rep;
        rep.AddDataSet(QStringLiteral("d0"), m_houses.get());
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.resize(1200, 800);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QVERIFY(!frm.isWindowModified());
        QList<TRepTemplate> states{frm.Design()};

        // A field dropped on the data band: snapped to the grid, selected.
        Drop(frm, QStringLiteral("d0.\"Code\""), InBand(frm, 1, 20.3, 1));
        const TRepBand& data = frm.Design().bands[1];
        QCOMPARE(data.objects.size(), 1);
        QCOMPARE(data.objects[0].text, QStringLiteral("[d0.\"Code\"]"));
        QCOMPARE(data.objects[0].rect.topLeft(), QPointF(20, 0));
        QVERIFY(frm.isWindowModified());
        states << frm.Design();

        // On the page header a field comes with its label.
        Drop(frm, QStringLiteral("d0.\"District\""), InBand(frm, 0, 0, 0));
        QCOMPARE(frm.Design().bands[0].objects.size(), 2);
        QCOMPARE(frm.Design().bands[0].objects[0].text, QStringLiteral("区域"));
        QCOMPARE(frm.Design().bands[0].objects[1].text, QStringLiteral("[d0.\"District\"]"));
        states << frm.Design();

        // Arrows move the selection a fine step, with Shift a grid step.
        frm.Select({{1, 0}});
        frm.View()->setFocus();
        QTest::keyClick(frm.View(), Qt::Key_Right);
        QCOMPARE(frm.Design().bands[1].objects[0].rect.x(), 20.5);
        states << frm.Design();
        QTest::keyClick(frm.View(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(frm.Design().bands[1].objects[0].rect.y(), 2.5);
        states << frm.Design();

        // Two more texts from the tool bar, placed through the property panel.
        for (double x : {50.0, 90.0}) {
            frm.Select({{1, 0}});
            frm.Action(QStringLiteral("actText"))->trigger();
            states << frm.Design();
            frm.findChild<QDoubleSpinBox*>(QStringLiteral("propLeft"))->setValue(x);
            states << frm.Design();
        }
        QCOMPARE(frm.Design().bands[1].objects.size(), 3);
        QCOMPARE(frm.Design().bands[1].objects[2].rect.x(), 90.0);

        // Drag the last one with the mouse 10 mm down-right.
        Drag(frm.View()->viewport(), Centre(frm, 1, 2),
             Centre(frm, 1, 2) + QPoint(qRound(Px(10) * frm.View()->transform().m11()), 0));
        QCOMPARE(frm.Design().bands[1].objects[2].rect.x(), 100.0);
        states << frm.Design();

        // Click one, Ctrl-click two more, align them left.
        QWidget* viewport = frm.View()->viewport();
        const QPoint a = Centre(frm, 1, 0), b = Centre(frm, 1, 1), c = Centre(frm, 1, 2);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, b);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, c);
        QCOMPARE(frm.Selection().size(), 3);
        QCOMPARE(frm.UndoStack()->count(), states.size() - 1); // clicks changed nothing
        frm.Action(QStringLiteral("actAlignLeft"))->trigger();
        for (const TRepObject& o : frm.Design().bands[1].objects)
            QCOMPARE(o.rect.x(), 20.5);
        states << frm.Design();

        // Every step undoes to the state before it, and redoes again.
        QCOMPARE(frm.UndoStack()->count(), states.size() - 1);
        for (int i = states.size() - 2; i >= 0; --i) {
            frm.Action(QStringLiteral("actUndo"))->trigger();
            QVERIFY2(frm.Design() == states[i], qPrintable(QString::number(i)));
        }
        QVERIFY(!frm.isWindowModified());
        for (int i = 1; i < states.size(); ++i) {
            frm.Action(QStringLiteral("actRedo"))->trigger();
            QVERIFY2(frm.Design() == states[i], qPrintable(QString::number(i)));
        }

        frm.Action(QStringLiteral("actSave"))->trigger();
        QVERIFY(!frm.isWindowModified());
        QCOMPARE(StoredDesign(id), states.last().ToJson());

        TRep again;
        again.AddDataSet(QStringLiteral("d0"), m_houses.get());
        again.LoadTemplate(id);
        TDesignerFrm reopened(again);
        QVERIFY(reopened.Design() == states.last());
        QCOMPARE(reopened.Design().ToJson(), states.last().ToJson());
        const TRepDocument document = again.Prepare();
        QStringList texts;
        for (const TRepPage& page : document.pages)
            for (const TRepItem& item : page.items)
                texts << item.text;
        QVERIFY(texts.contains(QStringLiteral("F0001")));
        QVERIFY(texts.contains(QStringLiteral("F0002")));
    }

    // A starter template with one font changed: only its row changes.
    void starterFontChangeTouchesOnlyItsRow() {
        QList<int> ids;
        for (const TStarterReport& s : TStarterReports::All())
            ids << StoreNew(s.title, s.design, s.group);
        QMap<int, QByteArray> before;
        for (int id : ids)
            before[id] = StoredDesign(id);
        const int changed = ids[1];
        TRep rep;
        rep.LoadTemplate(changed);
        TDesignerFrm frm(rep);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.Select({{0, 0}});
        frm.findChild<QDoubleSpinBox*>(QStringLiteral("propFontSize"))->setValue(17);
        frm.Action(QStringLiteral("actSave"))->trigger();

        TRecordSet& scratch = ScratchSet();
        scratch.Open(QStringLiteral("select count(*) from report"));
        QCOMPARE(scratch.DataSet()->Field(0)->AsInteger(), ids.size());
        for (int id : ids)
            if (id != changed)
                QCOMPARE(StoredDesign(id), before[id]);
        const TRepTemplate stored = TRepTemplate::FromJson(StoredDesign(changed));
        TRepTemplate expected = TRepTemplate::FromJson(before[changed]);
        expected.bands[0].objects[0].font.size = 17;
        QVERIFY(stored == expected);
    }

    // "打开" refuses a foreign file and changes nothing; a template file replaces
    // the design as one step and is stored under the opened template; "另存为"
    // writes the design to the chosen file.
    void openAndSaveAs() {
        TRepTemplate mine;
        mine.bands << Band(TRepBandKind::MasterData, 12, QStringLiteral("d0"));
        const int id = StoreNew(QStringLiteral("原表"), mine);
        QTemporaryDir dir;
        const QString foreign = dir.filePath(QStringLiteral("other.fr3"));
        QFile f(foreign);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><TfrxReport/>");
        f.close();
        TRepTemplate fromFile = TStarterReports::ClientList();
        const QString good = dir.filePath(QStringLiteral("good.fr3"));
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(fromFile.ToJson());
        g.close();

        TScriptedMessenger messenger;
        QString next;
        TRepHooks::OpenFileName = [&](const QString& filter) {
            [&] { QCOMPARE(filter, QStringLiteral("Fr3文件|*.Fr3|所有文件|*.*")); }();
            return next;
        };
        const QString saved = dir.filePath(QStringLiteral("saved.fr3"));
        TRepHooks::SaveFileName = [&](const QString&, const QString& suffix) {
            [&] { QCOMPARE(suffix, QStringLiteral("fr3")); }();
            return saved;
        };
        TRep rep;
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);

        next = foreign;
        frm.Action(QStringLiteral("actOpen"))->trigger();
        QCOMPARE(messenger.Last(), QStringLiteral("该文件不是本系统的报表模板"));
        QVERIFY(frm.Design() == mine);
        QVERIFY(!frm.isWindowModified());

        next = good;
        frm.Action(QStringLiteral("actOpen"))->trigger();
        QVERIFY(frm.Design() == fromFile);
        QVERIFY(frm.isWindowModified());
        frm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(frm.Design() == mine);
        frm.Action(QStringLiteral("actRedo"))->trigger();
        frm.Action(QStringLiteral("actSave"))->trigger();
        QVERIFY(TRepTemplate::FromJson(StoredDesign(id)) == fromFile);
        TRecordSet& scratch = ScratchSet();
        scratch.Open(QStringLiteral("select count(*) from report"));
        QCOMPARE(scratch.DataSet()->Field(0)->AsInteger(), 1);

        frm.Action(QStringLiteral("actSaveAs"))->trigger();
        QFile out(saved);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(TRepTemplate::FromJson(out.readAll()) == fromFile);
        TRepHooks::OpenFileName = nullptr;
        TRepHooks::SaveFileName = nullptr;
    }

    // The text is checked as it is typed; a bad expression names its reason and
    // a good one clears it.
    void expressionCheckedWhileTyping() {
        TRepTemplate start;
        TRepBand band = Band(TRepBandKind::MasterData, 10, QStringLiteral("d0"));
        band.objects << TRepObject{};
        start.bands << band;
        const int id = StoreNew(QStringLiteral("表"), start);
        TRep rep;
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.show();
        frm.Select({{0, 0}});
        auto* text = frm.findChild<QLineEdit*>(QStringLiteral("propText"));
        auto* check = frm.findChild<QLabel*>(QStringLiteral("propCheck"));
        text->setText(QStringLiteral("售价 "));
        text->setFocus();
        text->end(false);
        QTest::keyClicks(text, QStringLiteral("[FormatFloat('0.00', d0.\"Fund\"]"));
        QVERIFY2(check->text().startsWith(QStringLiteral("#错误:")), qPrintable(check->text()));
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClicks(text, QStringLiteral(")]"));
        QCOMPARE(check->text(), QString());
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(frm.Design().bands[0].objects[0].text,
                 QStringLiteral("售价 [FormatFloat('0.00', d0.\"Fund\")]"));
    }

    // Page setup: A5 landscape with new margins, one undoable step.
    void pageSetup() {
        TRepTemplate start;
        start.bands << Band(TRepBandKind::ReportTitle, 20);
        const int id = StoreNew(QStringLiteral("表"), start);
        TRep rep;
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QTimer::singleShot(0, [] {
            QWidget* dlg = QApplication::activeModalWidget();
            QVERIFY(dlg && dlg->objectName() == QLatin1String("DesignerPageSetup"));
            auto* paper = dlg->findChild<QComboBox*>(QStringLiteral("cbPaper"));
            paper->setCurrentIndex(1);
            emit paper->activated(1);
            dlg->findChild<QRadioButton*>(QStringLiteral("rbLandscape"))->setChecked(true);
            dlg->findChild<QDoubleSpinBox*>(QStringLiteral("edLeft"))->setValue(20);
            static_cast<QDialog*>(dlg)->accept();
        });
        frm.Action(QStringLiteral("actPageSetup"))->trigger();
        QCOMPARE(frm.Design().pageSize, QSizeF(148, 210));
        QVERIFY(frm.Design().landscape);
        QCOMPARE(frm.Design().marginLeft, 20.0);
        QCOMPARE(frm.Design().PaperSize(), QSizeF(210, 148));
        QCOMPARE(frm.UndoStack()->count(), 1);
        frm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(frm.Design() == start);
    }

    // Closing with changes asks: Cancel keeps the window, No closes without
    // storing, Yes stores.
    void closeAsksToSave_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("cancel") << int(TMsgResult::Cancel) << false << false;
        QTest::newRow("no") << int(TMsgResult::No) << true << false;
        QTest::newRow("yes") << int(TMsgResult::Yes) << true << true;
    }
    void closeAsksToSave() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, stored);
        TRepTemplate start;
        start.bands << Band(TRepBandKind::ReportTitle, 20);
        const int id = StoreNew(QStringLiteral("表"), start);
        const QByteArray original = StoredDesign(id);
        TScriptedMessenger messenger;
        TRep rep;
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.Action(QStringLiteral("actRect"))->trigger();
        messenger.Answer(TMsgResult(answer));
        frm.close();
        QCOMPARE(messenger.shown.size(), 1);
        QCOMPARE(frm.isVisible(), !closed);
        QCOMPARE(StoredDesign(id) != original, stored);
    }
};

ORBEL_DB_UI_TEST_MAIN(TestDesigner)
#include "tst_designer.moc"

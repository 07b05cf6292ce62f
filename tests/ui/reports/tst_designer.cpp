/*
 * Drives the report designer window end to end with Qt Test. Each test stores a template in a
 * fresh database, loads it into a TRep and opens a TDesignerFrm on it. It then acts as a user
 * would, through mouse and key events, actions, property widgets and scripted dialogs, and checks
 * the design, the undo stack, the stored Fr3File bytes and what Prepare prints. The
 * anonymous-namespace helpers build data sets and bands, store and read back templates, turn band
 * millimetres into viewport points, and simulate drops, drags, double clicks and combo choices.
 * Modal dialogs are driven by zero-time timers armed before the action that opens them. Message
 * boxes and file choosers are replaced through TScriptedMessenger and the TRepHooks slots, which
 * the tests that set them reset to nullptr.
 */
#include "../../core/reports/RepTestData.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/reports/Rep.h"
#include "core/reports/RepExpression.h"
#include "core/reports/RepHooks.h"
#include "core/reports/StarterReports.h"
#include "ui/reports/DesignerBandItem.h"
#include "ui/reports/DesignerDataTree.h"
#include "ui/reports/DesignerExprEditor.h"
#include "ui/reports/DesignerFrm.h"
#include "ui/reports/DesignerObjectItem.h"
#include "ui/reports/DesignerRuler.h"
#include "ui/reports/DesignerUnits.h"
#include "ui/reports/DesignerView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace DesignerUnits;

namespace {

// Two rows of a three-field data set. Each field has a name and a display label (its third value),
// and the tests find fields by either one, in the data tree and in the link-field combos.
std::unique_ptr<TDataSet> Houses() {
    return MakeDataSet({{TFieldKind::Integer, "Id", "Id"},
                        {TFieldKind::WideString, "Code", "编号"},
                        {TFieldKind::WideString, "District", "区域"}},
                       {{1, QStringLiteral("F0001"), QStringLiteral("东区")},
                        {2, QStringLiteral("F0002"), QStringLiteral("西区")}});
}

// Only kind, height and data set are set; every other member keeps TRepBand's default, so
// templates compared later differ only in what a test changes.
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
    // NewTemplate gives no Id back here, so the new row is found as the largest Id in report. This
    // expects each new template to get a higher Id than the rows before it.
    scratch.Open(QStringLiteral("select max(Id) from report"));
    const int id = scratch.DataSet()->Field(0)->AsInteger();
    rep.LoadTemplate(id);
    // The whole design replaces the new template's own before it is written back to the same row.
    rep.Template() = design;
    rep.StoreTemplate();
    return id;
}

// Reads the raw Fr3File column of one row, so tests can compare stored bytes exactly or parse them
// with TRepTemplate::FromJson.
QByteArray StoredDesign(int id) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select Fr3File from report where Id=:Id"), {Param("Id", id)});
    return scratch.DataSet()->Field(0)->AsBytes();
}

// The centre of an object in the view's coordinates.
QPoint Centre(TDesignerFrm& frm, int band, int index) {
    TDesignerObjectItem* item = frm.ObjectItem(band, index);
    // Item to scene to view: the point can be used directly for mouse events on the viewport,
    // whatever the zoom and scroll.
    return frm.View()->mapFromScene(item->mapToScene(item->boundingRect().center()));
}

// Simulates dropping a data-tree entry on the view. The payload comes from the tree model's own
// mimeData for the current item, so the view gets what a drag from the tree would carry.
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
    // A real drag delivers the drop only after an accepted enter event, so this check holds the
    // simulation to that order.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

// A point inside a band's area, `x` and `y` mm from its top-left corner.
QPoint InBand(TDesignerFrm& frm, int band, double x, double y) {
    // Px takes millimetres. kTitleMm is added to y so that y = 0 is the first millimetre under the
    // band's title bar; a negative y lands inside the title bar, as ClickBand uses.
    return frm.View()->mapFromScene(frm.BandItem(band)->mapToScene(Px(x), Px(kTitleMm + y)));
}

// Press, one move, then release. The move event is built with the left button in its buttons state
// so the view treats it as dragging what was pressed. The modifiers go on all three events.
void Drag(QWidget* viewport, const QPoint& from, const QPoint& to,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
}

// Runs `steps` on the expression editor once it is open, then closes it if the
// steps did not, so a failed step cannot leave the test waiting.
void DriveEditor(const std::function<void(TDesignerExprEditor*)>& steps) {
    // The timer has zero delay, so it fires only once control reaches an event loop, here the one
    // the modal editor's exec runs. That is why this must be called before the click that opens
    // the editor.
    QTimer::singleShot(0, [steps] {
        // The editor is found as the active modal widget; if another dialog is on top, the cast
        // gives null and the check fails.
        auto* editor = dynamic_cast<TDesignerExprEditor*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        steps(editor);
        // Rejecting an editor the steps left open ends its modal exec, so the click that opened it
        // can return.
        if (editor->isVisible())
            editor->reject();
    });
}

// Scrolling first keeps the item's rectangle inside the viewport. The single click before the
// double click makes the item current, as the press and release before a real double click would.
void DoubleClick(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Chooses an entry of a combo box as a user does: it becomes current and is
// activated.
void Choose(QComboBox* combo, const QString& text) {
    // findText matches the whole visible text by default, so callers pass the combo's full entry,
    // such as a label with the field name in brackets.
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    combo->setCurrentIndex(at);
    // setCurrentIndex alone emits currentIndexChanged but not activated, so activated is emitted
    // by hand for code that reacts only to a user's choice.
    emit combo->activated(at);
}

// A click on a band's title bar makes it the current band.
void ClickBand(TDesignerFrm& frm, int band) {
    // The point is 30 mm from the band's left edge and half a title bar above its area, which puts
    // it midway down the title bar.
    QTest::mouseClick(frm.View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      InBand(frm, band, 30, -kTitleMm / 2));
}

// Band kinds in template order, so a band layout can be checked with one QCOMPARE on a list.
QList<TRepBandKind> Kinds(const TRepTemplate& t) {
    QList<TRepBandKind> kinds;
    for (const TRepBand& b : t.bands)
        kinds << b.kind;
    return kinds;
}

} // namespace

// Qt Test runs each private slot as a test and calls init before each one; a data-driven test
// takes its rows from the slot of the same name ending in _data.
class TestDesigner : public QObject {
    Q_OBJECT

    std::unique_ptr<TDataSet> m_houses;

  private slots:
    // Every test starts on a newly made database with its tables, so stored templates and Ids from
    // one test never reach the next. m_houses keeps the data set alive while reps use the raw
    // pointer handed to AddDataSet.
    void init() {
        FreshDatabase(TTestContent::Tables);
        m_houses = Houses();
    }

    // A user places fields, moves and aligns them, undoes and redoes every step,
    // saves; the stored template is what was designed and previews with the data.
    void designUndoSaveReopen() {
        // Band 0 is a page header and band 1 a master data band over d0, which the rep below maps
        // to the houses data.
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
        // The freshly loaded design counts as unmodified, and states[0] is this starting point for
        // the undo checks at the end.
        QVERIFY(!frm.isWindowModified());
        QList<TRepTemplate> states{frm.Design()};

        // A field dropped on the data band: snapped to the grid, selected.
        Drop(frm, QStringLiteral("d0.\"Code\""), InBand(frm, 1, 20.3, 1));
        // Dropped 20.3 mm in and 1 mm down, the field lands at (20, 0): it snaps to the grid,
        // whose 2.5 mm step the Shift move below shows.
        const TRepBand& data = frm.Design().bands[1];
        QCOMPARE(data.objects.size(), 1);
        QCOMPARE(data.objects[0].text, QStringLiteral("[d0.\"Code\"]"));
        QCOMPARE(data.objects[0].rect.topLeft(), QPointF(20, 0));
        // Each change marks the window modified and is appended to states, so states[k] is the
        // design after k undoable steps.
        QVERIFY(frm.isWindowModified());
        states << frm.Design();

        // On the page header a field comes with its label.
        Drop(frm, QStringLiteral("d0.\"District\""), InBand(frm, 0, 0, 0));
        // On a page header, one drop makes two objects: first the field's display label from
        // Houses as plain text, then the bracketed field.
        QCOMPARE(frm.Design().bands[0].objects.size(), 2);
        QCOMPARE(frm.Design().bands[0].objects[0].text, QStringLiteral("区域"));
        QCOMPARE(frm.Design().bands[0].objects[1].text, QStringLiteral("[d0.\"District\"]"));
        states << frm.Design();

        // Arrows move the selection a fine step, with Shift a grid step.
        frm.Select({{1, 0}});
        frm.View()->setFocus();
        QTest::keyClick(frm.View(), Qt::Key_Right);
        // One Right arrow moves 0.5 mm, so 20 becomes 20.5. One Shift+Down moves a grid step, so y
        // goes from 0 to 2.5.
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
        // The mouse moved Px(10) scene units times the view's horizontal scale, which is 10 mm at
        // the current zoom, so x goes from 90 to 100.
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
        // Align left puts all three selected objects at 20.5. That is the x of object 0, which was
        // clicked first and is also the leftmost (20.5 < 50 < 100).
        frm.Action(QStringLiteral("actAlignLeft"))->trigger();
        for (const TRepObject& o : frm.Design().bands[1].objects)
            QCOMPARE(o.rect.x(), 20.5);
        states << frm.Design();

        // Every step undoes to the state before it, and redoes again.
        QCOMPARE(frm.UndoStack()->count(), states.size() - 1);
        // There are 11 recorded states: the start, two drops, two key moves, four steps from the
        // loop, the drag and the align. The stack therefore holds 10 commands, and undoing walks i
        // from 9 down to 0, where each undo must give back states[i] exactly.
        for (int i = states.size() - 2; i >= 0; --i) {
            frm.Action(QStringLiteral("actUndo"))->trigger();
            QVERIFY2(frm.Design() == states[i], qPrintable(QString::number(i)));
        }
        // Undoing back to the loaded design clears the modified mark again; redo then replays
        // states 1 to 10.
        QVERIFY(!frm.isWindowModified());
        for (int i = 1; i < states.size(); ++i) {
            frm.Action(QStringLiteral("actRedo"))->trigger();
            QVERIFY2(frm.Design() == states[i], qPrintable(QString::number(i)));
        }

        // Saving writes the design's JSON into the template's row and clears the modified mark;
        // the stored bytes must equal the last state's ToJson.
        frm.Action(QStringLiteral("actSave"))->trigger();
        QVERIFY(!frm.isWindowModified());
        QCOMPARE(StoredDesign(id), states.last().ToJson());

        // A second rep and designer read the row back. The reopened design must equal the last
        // state both as a value and as JSON, and Prepare with the houses data must print both
        // house codes.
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
        // Every starter template gets its own row, and the stored bytes of each are kept for
        // comparison after the change.
        QList<int> ids;
        for (const TStarterReport& s : TStarterReports::All())
            ids << StoreNew(s.title, s.design, s.group);
        QMap<int, QByteArray> before;
        for (int id : ids)
            before[id] = StoredDesign(id);
        // ids[1] is the second starter, so the test needs at least two. The font size of its band
        // 0, object 0 is changed the way a user edit would change it.
        const int changed = ids[1];
        TRep rep;
        rep.LoadTemplate(changed);
        TDesignerFrm frm(rep);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.Select({{0, 0}});
        frm.findChild<QDoubleSpinBox*>(QStringLiteral("propFontSize"))->setValue(17);
        frm.Action(QStringLiteral("actSave"))->trigger();

        // The row count must still equal the number of starters stored, so saving added no row,
        // and every other row keeps its bytes exactly.
        TRecordSet& scratch = ScratchSet();
        scratch.Open(QStringLiteral("select count(*) from report"));
        QCOMPARE(scratch.DataSet()->Field(0)->AsInteger(), ids.size());
        for (int id : ids)
            if (id != changed)
                QCOMPARE(StoredDesign(id), before[id]);
        // The changed row is compared as parsed templates. The expected one is the old design with
        // only that one font size set to 17, so any other difference fails.
        const TRepTemplate stored = TRepTemplate::FromJson(StoredDesign(changed));
        TRepTemplate expected = TRepTemplate::FromJson(before[changed]);
        expected.bands[0].objects[0].font.size = 17;
        QVERIFY(stored == expected);
    }

    // "打开" refuses a foreign file and changes nothing; a template file replaces
    // the design as one step and is stored under the opened template; "另存为"
    // writes the design to the chosen file.
    void openAndSaveAs() {
        // mine is the stored starting design. The foreign file holds a small XML document, and the
        // good file holds ClientList's JSON.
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
        // The open hook stands in for the file chooser and returns whatever next holds when it is
        // called, so each actOpen below picks its file by setting next first.
        TRepHooks::OpenFileName = [&](const QString& filter) {
            // On failure QCOMPARE returns from the function it is in, and a bare return does not
            // fit a lambda that returns QString. Wrapping it in a void lambda that is called at
            // once records the failure and still lets the hook return a name.
            [&] { QCOMPARE(filter, QStringLiteral("Fr3文件|*.Fr3|所有文件|*.*")); }();
            return next;
        };
        const QString saved = dir.filePath(QStringLiteral("saved.fr3"));
        // Save As always gets the fixed path saved, and the suffix it asks for must be fr3.
        TRepHooks::SaveFileName = [&](const QString&, const QString& suffix) {
            [&] { QCOMPARE(suffix, QStringLiteral("fr3")); }();
            return saved;
        };
        TRep rep;
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);

        // Opening the foreign file shows one message and leaves both the design and the modified
        // mark as loaded.
        next = foreign;
        frm.Action(QStringLiteral("actOpen"))->trigger();
        QCOMPARE(messenger.Last(), QStringLiteral("该文件不是本系统的报表模板"));
        QVERIFY(frm.Design() == mine);
        QVERIFY(!frm.isWindowModified());

        // The good file replaces the whole design as one command: one undo gives mine back, and
        // one redo brings fromFile again.
        next = good;
        frm.Action(QStringLiteral("actOpen"))->trigger();
        QVERIFY(frm.Design() == fromFile);
        QVERIFY(frm.isWindowModified());
        frm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(frm.Design() == mine);
        frm.Action(QStringLiteral("actRedo"))->trigger();
        // Saving after the redo stores fromFile under the opened template's Id, and the table
        // still holds a single row.
        frm.Action(QStringLiteral("actSave"))->trigger();
        QVERIFY(TRepTemplate::FromJson(StoredDesign(id)) == fromFile);
        TRecordSet& scratch = ScratchSet();
        scratch.Open(QStringLiteral("select count(*) from report"));
        QCOMPARE(scratch.DataSet()->Field(0)->AsInteger(), 1);

        // Save As writes the current design to the path the hook gave; the file read back and
        // parsed must equal fromFile.
        frm.Action(QStringLiteral("actSaveAs"))->trigger();
        QFile out(saved);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(TRepTemplate::FromJson(out.readAll()) == fromFile);
        // The hooks are static, so they are cleared here and later tests see the default behaviour
        // again.
        TRepHooks::OpenFileName = nullptr;
        TRepHooks::SaveFileName = nullptr;
    }

    // The text is checked as it is typed; a bad expression names its reason and
    // a good one clears it.
    void expressionCheckedWhileTyping() {
        // One master data band holds one default-constructed object, which is selected so the
        // property panel edits it.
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
        // The text starts with plain words, and the cursor is put at its end before typing, so the
        // keys append.
        text->setText(QStringLiteral("售价 "));
        text->setFocus();
        text->end(false);
        // The typed bracket lacks FormatFloat's closing parenthesis, so the check label already
        // shows the error prefix once the keys are in.
        QTest::keyClicks(text, QStringLiteral("[FormatFloat('0.00', d0.\"Fund\"]"));
        QVERIFY2(check->text().startsWith(QStringLiteral("#错误:")), qPrintable(check->text()));
        // Backspace removes the final ]; typing )] then closes both the call and the bracket, and
        // a sound text leaves the check label empty.
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClicks(text, QStringLiteral(")]"));
        QCOMPARE(check->text(), QString());
        // Return commits the line edit's text to the selected object.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(frm.Design().bands[0].objects[0].text,
                 QStringLiteral("售价 [FormatFloat('0.00', d0.\"Fund\")]"));
    }

    // A damaged template in the database opens in the designer through the
    // report's design command with a message and what could be read; closing
    // leaves the row alone, saving stores the repaired design.
    void damagedTemplateOpensWithWhatCouldBeRead_data() {
        // Each row gives the bytes for the Fr3File column, the bands and last-band objects
        // expected after reading, and a word the message must contain.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("objects"); // objects read on the last band
        QTest::addColumn<QString>("problem");
        // The sound design has two bands, with three field texts on band 1 at x = 0, 40 and 80 mm.
        TRepTemplate design;
        design.bands << Band(TRepBandKind::PageHeader, 10)
                     << Band(TRepBandKind::MasterData, 10, QStringLiteral("d0"));
        for (double x : {0.0, 40.0, 80.0}) {
            TRepObject o;
            o.rect = QRectF(x, 1, 30, 6);
            o.text = QStringLiteral("[d0.\"Code\"]");
            design.bands[1].objects << o;
        }
        const QByteArray json = design.ToJson();
        // Cutting before the last masterData kind leaves only the page header readable: 1 band,
        // whose object count is 0.
        QTest::newRow("truncated") << json.left(json.lastIndexOf("\"kind\": \"masterData\"")) << 1
                                   << 0 << QStringLiteral("中断");
        // Cutting at the last rect key ends the data in the third object: 2 bands, with 2 objects
        // on the last one.
        QTest::newRow("cut in the last object")
            << json.left(json.lastIndexOf("\"rect\"")) << 2 << 2 << QStringLiteral("中断");
        // These replacements depend on the exact spelling ToJson writes; a replacement that finds
        // nothing leaves the bytes sound. One row turns wordWrap into a string, the other pushes
        // the 80 mm x to 8000 mm.
        QByteArray wrongType = json;
        wrongType.replace("\"wordWrap\": true", "\"wordWrap\": \"是\"");
        QTest::newRow("wrong types") << wrongType << 2 << 3 << QStringLiteral("自动换行类型不对");
        QByteArray outside = json;
        outside.replace("80,", "8000,");
        QTest::newRow("outside the page") << outside << 2 << 3 << QStringLiteral("在页面之外");
    }
    void damagedTemplateOpensWithWhatCouldBeRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, bands);
        QFETCH(int, objects);
        QFETCH(QString, problem);
        // An empty template gets a row, then its Fr3File is overwritten with the damaged bytes by
        // plain SQL, so no template code sees them on the way in.
        const int id = StoreNew(QStringLiteral("坏表"), TRepTemplate());
        DbConnection().Execute(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"),
                               {Param(QStringLiteral("Id"), id)},
                               {{QStringLiteral("Fr3File"), bytes}});
        QCOMPARE(StoredDesign(id), bytes);
        TScriptedMessenger messenger;
        TRep rep;
        rep.AddDataSet(QStringLiteral("d0"), m_houses.get());
        QString shownTitle;
        TRepTemplate opened;
        // The test relies on rep.Design(id) calling this hook with the rep it has read. The
        // designer is checked and closed inside the hook, so opened is filled before Design
        // returns.
        TRepHooks::Design = [&](TRep& r) {
            TDesignerFrm frm(r);
            frm.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frm));
            // QTRY_COMPARE processes events until exactly one message has been shown or its
            // timeout passes, in case the message comes after the window appears.
            QTRY_COMPARE(messenger.shown.size(), 1);
            opened = frm.Design();
            QVERIFY(!frm.isWindowModified());
            // Every object read is on the view.
            for (int b = 0; b < opened.bands.size(); ++b)
                for (int i = 0; i < opened.bands[b].objects.size(); ++i)
                    QVERIFY(frm.View()->sceneRect().contains(
                        frm.ObjectItem(b, i)->sceneBoundingRect()));
            frm.close(); // nothing changed: no question, nothing stored
            QCOMPARE(messenger.shown.size(), 1);
        };
        // Afterwards the message must contain both the damaged-template wording and the row's
        // problem word. The design read must have the expected counts, and the row must still hold
        // the damaged bytes.
        rep.Design(id);
        TRepHooks::Design = nullptr;
        QVERIFY2(messenger.shown.value(0).contains(QStringLiteral("已损坏")),
                 qPrintable(messenger.Last()));
        QVERIFY2(messenger.shown.value(0).contains(problem), qPrintable(messenger.Last()));
        QCOMPARE(opened.bands.size(), bands);
        QCOMPARE(opened.bands.last().objects.size(), objects);
        QCOMPARE(StoredDesign(id), bytes);
        // Saved, the design as read is a sound template.
        rep.Template() = opened;
        rep.StoreTemplate();
        QVERIFY(TRepTemplate::FromJson(StoredDesign(id)) == opened);
    }

    // The rulers mark the paper's millimetres where the view shows them, at
    // every zoom and scroll position.
    void rulersFollowZoomAndScroll() {
        // One 250 mm master band gives the view a tall page to scroll once zoomed.
        TRepTemplate start;
        start.bands << Band(TRepBandKind::MasterData, 250, QStringLiteral("d0"));
        const int id = StoreNew(QStringLiteral("表"), start);
        TRep rep;
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.resize(1000, 700);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        TDesignerView* view = frm.View();
        QWidget* top = view->findChild<QWidget*>(QStringLiteral("rulerTop"));
        QWidget* left = view->findChild<QWidget*>(QStringLiteral("rulerLeft"));
        QVERIFY(top && left);
        // The rulers sit along the viewport's top and left edges, not over it.
        QCOMPARE(top->geometry().bottom() + 1, view->viewport()->geometry().top());
        QCOMPARE(left->geometry().right() + 1, view->viewport()->geometry().left());
        QCOMPARE(top->width(), view->viewport()->width());

        // Only the 10 mm marks reach this far from the ruler's inner edge.
        const int deep = TDesignerRuler::kThickness - int(TDesignerRuler::kThickness * 0.45) - 1;
        // dark looks at the 3×3 pixels around a point, skipping any outside the image, so a tick
        // one pixel off the rounded position still counts.
        const auto dark = [](const QImage& image, int x, int y) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (image.rect().contains(x + dx, y + dy) &&
                        qGray(image.pixel(x + dx, y + dy)) < 128)
                        return true;
            return false;
        };
        // check first processes pending events so both rulers have repainted, then grabs them as
        // images.
        const auto check = [&](const char* when) {
            QApplication::processEvents();
            const QImage h = top->grab().toImage();
            const QImage v = left->grab().toImage();
            // Whole centimetres near the middle of the view, where the view shows them.
            const QPointF middle = view->mapToScene(view->viewport()->rect().center());
            // Takes the whole centimetre nearest the view's middle; for example, a middle at 104.7
            // mm gives 100. The marks at 90 and 100 mm must be dark at depth deep, and the points
            // 5 mm past them, where only shorter marks fall, must not be.
            const double cmX = std::round(Mm(middle.x()) / 10) * 10;
            const double cmY = std::round(Mm(middle.y()) / 10) * 10;
            // m11 is the view's horizontal scale, so fiveMm is 5 mm in viewport pixels at the
            // current zoom; the same value is used for the vertical ruler.
            const double fiveMm = Px(5) * view->transform().m11();
            for (double mm : {cmX - 10, cmX}) {
                // Each mark's expected position is its scene point mapped into the viewport, whose
                // width and left edge the top ruler shares, as checked above.
                const int x = view->mapFromScene(QPointF(Px(mm), 0)).x();
                QVERIFY2(dark(h, x, deep), qPrintable(QStringLiteral("%1 %2").arg(when).arg(mm)));
                QVERIFY2(!dark(h, qRound(x + fiveMm), deep), when);
            }
            for (double mm : {cmY - 10, cmY}) {
                const int y = view->mapFromScene(QPointF(0, Px(mm))).y();
                QVERIFY2(dark(v, deep, y), qPrintable(QStringLiteral("%1 %2").arg(when).arg(mm)));
                QVERIFY2(!dark(v, deep, qRound(y + fiveMm)), when);
            }
        };
        // The check runs at 100%, after SetZoom(2), after scrolling 90 and 120 pixels, and after
        // one zoom-out step, which the label calls 160%.
        check("100%");
        frm.SetZoom(2);
        check("200%");
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 90);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 120);
        check("200% scrolled");
        frm.Action(QStringLiteral("actZoomOut"))->trigger();
        check("160% scrolled");
    }

    // The expression editor, opened from the property panel, lists the data and
    // the engine's functions; a double click inserts at the cursor (in brackets
    // in a text, bare in a bar code); the text is checked as typed and only a
    // sound one is taken, as one undoable step.
    void expressionEditor() {
        // Band 0 holds a text as object 0 and a bar code as object 1. The rep gets the houses data
        // and six variables, so the editor's tree has fields and variables to list.
        TRepTemplate start;
        TRepBand band = Band(TRepBandKind::MasterData, 10, QStringLiteral("d0"));
        TRepObject text;
        text.rect = QRectF(0, 0, 80, 6);
        text.text = QStringLiteral("编号:");
        TRepObject code;
        code.kind = TRepObjectKind::Barcode;
        code.rect = QRectF(90, 0, 20, 20);
        band.objects << text << code;
        start.bands << band;
        const int id = StoreNew(QStringLiteral("表"), start);
        TRep rep;
        rep.AddDataSet(QStringLiteral("d0"), m_houses.get());
        for (const char* name : {"u_Company", "u_Tel", "u_Fax", "u_Address", "u_Zip", "u_Operator"})
            rep.AddVariable(QLatin1String(name), QStringLiteral("值"));
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        // propEditText is the property-panel button that opens the expression editor modally for
        // the selected object.
        auto* open = frm.findChild<QPushButton*>(QStringLiteral("propEditText"));
        QVERIFY(open);

        frm.Select({{0, 0}});
        QStringList seen; // the check's words at each step
        bool badAccepted = true;
        // These steps are armed before the click on propEditText below, which blocks inside the
        // editor until they end it.
        DriveEditor([&](TDesignerExprEditor* editor) {
            auto* line = editor->findChild<QLineEdit*>(QStringLiteral("exprText"));
            auto* tree = editor->findChild<TDesignerDataTree*>(QStringLiteral("exprData"));
            auto* functions = editor->findChild<QListWidget*>(QStringLiteral("exprFunctions"));
            auto* check = editor->findChild<QLabel*>(QStringLiteral("exprCheck"));
            auto* ok = editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QCOMPARE(line->text(), QStringLiteral("编号:"));
            // Fields by their Chinese label, the variables and the page values.
            QVERIFY(tree->FindExpression(QStringLiteral("d0.\"Code\""))
                        ->text(0)
                        .startsWith(QStringLiteral("编号")));
            for (const char* e : {"u_Company", "u_Operator", "Date", "Page#", "TotalPages#"})
                QVERIFY2(tree->FindExpression(QLatin1String(e)), e);
            // Every function the engine lists must appear exactly once in the editor's function
            // list.
            for (const TRepFunction& f : RepFunctions())
                QCOMPARE(functions->findItems(f.name, Qt::MatchExactly).size(), 1);

            line->setFocus();
            line->end(false);
            // With the cursor at the end, a double click on a field appends it in brackets,
            // because the object is a text.
            DoubleClick(tree,
                        tree->indexFromItem(tree->FindExpression(QStringLiteral("d0.\"Code\""))));
            QCOMPARE(line->text(), QStringLiteral("编号:[d0.\"Code\"]"));
            line->insert(QStringLiteral(" 序号:")); // Chinese comes through the input method
            // A double click on FormatFloat inserts a bracketed call with a format and leaves the
            // cursor where its argument goes, so the next field lands bare inside it.
            DoubleClick(functions, functions->indexFromItem(functions->findItems(
                                       QStringLiteral("FormatFloat"), Qt::MatchExactly)[0]));
            // The cursor waits for the argument, inside the brackets: a field goes in bare.
            DoubleClick(tree,
                        tree->indexFromItem(tree->FindExpression(QStringLiteral("d0.\"Id\""))));
            QCOMPARE(line->text(), QStringLiteral("编号:[d0.\"Code\"] 序号:"
                                                  "[FormatFloat('0.00', d0.\"Id\")]"));
            // seen[0] is the check after the inserts. Then " [1 +" is typed, an unclosed bracket
            // that still passes because it prints as written. Closing it with ] makes an
            // incomplete expression, which fails and disables OK.
            seen << check->text();
            line->end(false);
            QTest::keyClicks(line, QStringLiteral(" [1 +"));
            seen << check->text(); // an open bracket prints as it is
            QTest::keyClicks(line, QStringLiteral("]"));
            seen << check->text();
            badAccepted = ok->isEnabled();
            // Six backspaces remove exactly the six characters " [1 +]", leaving the sound text,
            // which OK then takes.
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(line, Qt::Key_Backspace);
            seen << check->text();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(open, Qt::LeftButton);
        // Four snapshots were taken. badAccepted holds OK's enabled state while the text was
        // wrong, and it must be false.
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen[0], QStringLiteral("表达式正确"));
        QCOMPARE(seen[1], QStringLiteral("表达式正确"));
        QCOMPARE(seen[2], QStringLiteral("#错误:语法错误: 表达式不完整"));
        QCOMPARE(seen[3], QStringLiteral("表达式正确"));
        QVERIFY(!badAccepted);
        const QString expected =
            QStringLiteral("编号:[d0.\"Code\"] 序号:[FormatFloat('0.00', d0.\"Id\")]");
        // The accepted text reaches both the design and the panel's line edit, as one command on
        // the undo stack.
        QCOMPARE(frm.Design().bands[0].objects[0].text, expected);
        QCOMPARE(frm.findChild<QLineEdit*>(QStringLiteral("propText"))->text(), expected);
        QCOMPARE(frm.UndoStack()->count(), 1);
        // What was accepted prints.
        const TRepDocument document = rep.Prepare();
        QVERIFY(!document.pages.isEmpty());
        QStringList printed;
        for (const TRepItem& item : document.pages[0].items)
            printed << item.text;
        QVERIFY2(printed.contains(QStringLiteral("编号:F0001 序号:1.00")),
                 qPrintable(printed.join(QLatin1Char('|'))));

        // A bar code holds one bare expression; Cancel changes nothing.
        frm.Select({{0, 1}});
        // For the bar code, the field goes in without brackets, and OK takes it as a second undo
        // command.
        DriveEditor([&](TDesignerExprEditor* editor) {
            auto* tree = editor->findChild<TDesignerDataTree*>(QStringLiteral("exprData"));
            DoubleClick(tree,
                        tree->indexFromItem(tree->FindExpression(QStringLiteral("d0.\"Code\""))));
            QTest::mouseClick(editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(frm.Design().bands[0].objects[1].text, QStringLiteral("d0.\"Code\""));
        // Cancel after typing x must leave the text and the stack as they were, still two
        // commands.
        DriveEditor([](TDesignerExprEditor* editor) {
            editor->findChild<QLineEdit*>(QStringLiteral("exprText"))->setText(QStringLiteral("x"));
            QTest::mouseClick(
                editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                Qt::LeftButton);
        });
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(frm.Design().bands[0].objects[1].text, QStringLiteral("d0.\"Code\""));
        QCOMPARE(frm.UndoStack()->count(), 2);
    }

    // Every kind of band the engine prints is added from the band menu and goes
    // where the engine prints it, whatever the order of adding; a band chosen
    // by a click on its title is removed; each step undoes.
    void addAndRemoveEveryBandKind() {
        // The template starts with no bands, so each band below comes from the add-band menu.
        const int id = StoreNew(QStringLiteral("空表"), TRepTemplate());
        TRep rep;
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.resize(1200, 800);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        // The add-band tool button is found by its visible text; if several matched, the last one
        // would be used.
        QToolButton* add = nullptr;
        for (QToolButton* b : frm.findChildren<QToolButton*>())
            if (b->text() == QStringLiteral("添加栏目"))
                add = b;
        QVERIFY(add && add->menu());
        const QList<TRepBandKind> order{TRepBandKind::ReportTitle, TRepBandKind::PageHeader,
                                        TRepBandKind::GroupHeader, TRepBandKind::MasterData,
                                        TRepBandKind::DetailData,  TRepBandKind::GroupFooter,
                                        TRepBandKind::PageFooter,  TRepBandKind::Summary};
        // Kinds are added in reverse print order, yet the design must end up in print order, so
        // placement cannot depend on the order of adding.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const QString name = TDesignerBandItem::KindName(*it);
            QAction* item = nullptr;
            // Entries with a submenu are the data bands; their second action binds the band to d1,
            // as the checks on bands 3 and 4 show.
            for (QAction* a : add->menu()->actions())
                if (a->text() == name)
                    item = a->menu() ? a->menu()->actions().value(1) : a; // data: d1
            QVERIFY2(item, qPrintable(name));
            item->trigger();
        }
        QCOMPARE(Kinds(frm.Design()), order);
        QCOMPARE(frm.Design().bands[3].dataSet, QStringLiteral("d1"));
        QCOMPARE(frm.Design().bands[4].dataSet, QStringLiteral("d1"));
        // One command per added band, eight in all.
        QCOMPARE(frm.UndoStack()->count(), order.size());

        auto* kind = frm.findChild<QLabel*>(QStringLiteral("bandKind"));
        QList<TRepBandKind> left = order;
        // Indices point into the bands that remain. In turn they remove DetailData, ReportTitle,
        // Summary, MasterData, PageHeader, GroupFooter, PageFooter and GroupHeader, which empties
        // the design.
        for (int band : {4, 0, 5, 2, 0, 1, 1, 0}) {
            ClickBand(frm, band);
            // The bandKind label shows the kind of the band just clicked, which proves the click
            // made that band current before actRemoveBand.
            QCOMPARE(kind->text(), TDesignerBandItem::KindName(left[band]));
            frm.Action(QStringLiteral("actRemoveBand"))->trigger();
            left.removeAt(band);
            QCOMPARE(Kinds(frm.Design()), left);
        }
        QVERIFY(frm.Design().bands.isEmpty());
        // Eight undos take back only the eight removals, so the bands return in print order while
        // the eight adds stay.
        for (int i = 0; i < order.size(); ++i)
            frm.Action(QStringLiteral("actUndo"))->trigger();
        QCOMPARE(Kinds(frm.Design()), order);
    }

    // A detail band is bound to its master in the band panel: choosing the
    // master moves it under that band, the link fields are chosen by label, and
    // the preview prints each master row with its own detail rows.
    void detailBandBoundToItsMaster() {
        // follows has one note for house 2 and two for house 1, and clients has one row. The
        // expected print takes d1 rows from follows and d2 rows from clients, the order
        // AddDataSets gets them after houses as d0.
        auto follows = MakeDataSet(
            {{TFieldKind::Integer, "HouseId", "房源号"}, {TFieldKind::WideString, "Note", "内容"}},
            {{2, QStringLiteral("签约")},
             {1, QStringLiteral("看房")},
             {1, QStringLiteral("议价")}});
        auto clients =
            MakeDataSet({{TFieldKind::WideString, "Name", "姓名"}}, {{QStringLiteral("张三")}});
        // Makes a 40×6 mm text object at the band's top-left that holds t.
        const auto text = [](const QString& t) {
            TRepObject o;
            o.rect = QRectF(0, 0, 40, 6);
            o.text = t;
            return o;
        };
        TRepTemplate start;
        // The detail band starts under the d2 master, last in the list.
        start.bands << Band(TRepBandKind::MasterData, 8, QStringLiteral("d0"))
                    << Band(TRepBandKind::MasterData, 8, QStringLiteral("d2"))
                    << Band(TRepBandKind::DetailData, 8, QStringLiteral("d1"));
        start.bands[0].objects << text(QStringLiteral("[d0.\"Code\"]"));
        start.bands[1].objects << text(QStringLiteral("[d2.\"Name\"]"));
        start.bands[2].objects << text(QStringLiteral("[d1.\"Note\"]"));
        const int id = StoreNew(QStringLiteral("带明细"), start);
        TRep rep;
        rep.AddDataSets({m_houses.get(), follows.get(), clients.get()});
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.resize(1200, 800);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));

        // Clicking band 2's title makes the detail band current, so the master and link-field
        // combos apply to it.
        ClickBand(frm, 2);
        auto* master = frm.findChild<QComboBox*>(QStringLiteral("bandMaster"));
        auto* masterField = frm.findChild<QComboBox*>(QStringLiteral("bandMasterField"));
        auto* detailField = frm.findChild<QComboBox*>(QStringLiteral("bandDetailField"));
        QVERIFY(master->isEnabled());
        QCOMPARE(master->currentText(), QStringLiteral("主数据: d2"));
        // Choosing the d0 master moves the detail band directly under band 0: MasterData(d0),
        // DetailData(d1), MasterData(d2).
        Choose(master, QStringLiteral("主数据: d0"));
        QCOMPARE(Kinds(frm.Design()),
                 (QList<TRepBandKind>{TRepBandKind::MasterData, TRepBandKind::DetailData,
                                      TRepBandKind::MasterData}));
        QCOMPARE(frm.Design().bands[1].dataSet, QStringLiteral("d1"));
        // The panel stays on the moved band, now offering the master's fields.
        QCOMPARE(master->currentText(), QStringLiteral("主数据: d0"));
        // Field entries show the label with the name in brackets; Id's label is its own name, so
        // it is listed as plain Id. Choosing Code and then Id makes two commands, and the last
        // choice holds.
        Choose(masterField, QStringLiteral("编号 (Code)"));
        QVERIFY(masterField->findText(QStringLiteral("区域 (District)")) >= 0);
        Choose(masterField, QStringLiteral("Id"));
        Choose(detailField, QStringLiteral("房源号 (HouseId)"));
        QCOMPARE(frm.Design().bands[1].masterField, QStringLiteral("Id"));
        QCOMPARE(frm.Design().bands[1].detailField, QStringLiteral("HouseId"));
        // Four commands: the move, the two master-field choices and the detail field.
        QCOMPARE(frm.UndoStack()->count(), 4);

        // Each master row prints with its own notes in the detail data's order: house 1 (F0001)
        // with two notes, house 2 (F0002) with one, then the clients band.
        QStringList printed;
        for (const TRepPage& page : rep.Prepare().pages)
            for (const TRepItem& item : page.items)
                printed << item.text;
        QCOMPARE(printed, (QStringList{QStringLiteral("F0001"), QStringLiteral("看房"),
                                       QStringLiteral("议价"), QStringLiteral("F0002"),
                                       QStringLiteral("签约"), QStringLiteral("张三")}));

        // Saving stores the current design, and four undos still lead back to the loaded one
        // afterwards.
        frm.Action(QStringLiteral("actSave"))->trigger();
        QVERIFY(TRepTemplate::FromJson(StoredDesign(id)) == frm.Design());
        for (int i = 0; i < 4; ++i)
            frm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(frm.Design() == start);
    }

    // At 1366x768 with a starter template loaded and an object selected, the
    // tool bars show every command and no label, box or button is squeezed
    // below its smallest size. ORBEL_SHOT_DIR, when set, receives the picture.
    void fitsAt1366x768() {
        // The first starter is used. Selecting band 1, object 0 brings up the object property
        // panel, so that object must exist in the starter.
        const TStarterReport starter = TStarterReports::All().first();
        const int id = StoreNew(starter.title, starter.design, starter.group);
        TRep rep;
        rep.AddDataSet(QStringLiteral("d0"), m_houses.get());
        rep.LoadTemplate(id);
        TDesignerFrm frm(rep);
        frm.resize(1366, 768);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.Select({{1, 0}});
        QApplication::processEvents();
        // qt_toolbar_ext_button is the arrow Qt shows when a tool bar's actions do not fit, so any
        // visible one means hidden commands.
        for (QToolBar* bar : frm.findChildren<QToolBar*>())
            for (QWidget* w : bar->findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
                QVERIFY2(!w->isVisible(), "a tool bar hides commands");
        // The property panels fit their width: nothing to scroll sideways to.
        for (QScrollArea* area : frm.findChildren<QScrollArea*>())
            QVERIFY2(!area->horizontalScrollBar()->isVisible(), "panels cut off at the right");
        // Each visible label, button, combo box or line edit must be at least as wide as its
        // minimum size hint; word-wrapping labels are skipped because they can narrow by wrapping.
        for (QWidget* w : frm.findChildren<QWidget*>()) {
            if (!w->isVisible() ||
                !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                  qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)))
                continue;
            if (qobject_cast<QLabel*>(w) && static_cast<QLabel*>(w)->wordWrap())
                continue;
            QVERIFY2(w->width() >= w->minimumSizeHint().width(),
                     qPrintable(w->objectName() + QLatin1Char(' ') + w->metaObject()->className()));
        }
        // The screenshot is written only when the variable is set.
        const QString dir = qEnvironmentVariable("ORBEL_SHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(frm.grab().save(dir + QStringLiteral("/designer_1366x768.png")));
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
        // Armed before actPageSetup, the timer fires in the dialog's modal loop. It chooses the
        // second paper entry, landscape and a 20 mm left margin, then accepts.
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
        // pageSize keeps the portrait 148 × 210 mm, and PaperSize swaps it to 210 × 148 for
        // landscape.
        QCOMPARE(frm.Design().pageSize, QSizeF(148, 210));
        QVERIFY(frm.Design().landscape);
        QCOMPARE(frm.Design().marginLeft, 20.0);
        QCOMPARE(frm.Design().PaperSize(), QSizeF(210, 148));
        // All of the dialog's changes make a single command, and one undo restores start.
        QCOMPARE(frm.UndoStack()->count(), 1);
        frm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(frm.Design() == start);
    }

    // Closing with changes asks: Cancel keeps the window, No closes without
    // storing, Yes stores.
    void closeAsksToSave_data() {
        // The answer is kept as an int in the data table and cast back to TMsgResult when
        // scripted.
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
        // Adding a rectangle makes the design modified, so closing must ask.
        frm.Action(QStringLiteral("actRect"))->trigger();
        // The answer is scripted before close, so the question gets it without a real dialog.
        messenger.Answer(TMsgResult(answer));
        frm.close();
        QCOMPARE(messenger.shown.size(), 1);
        // Cancel keeps the window shown. stored is checked by comparing the row's bytes with those
        // taken before the change.
        QCOMPARE(frm.isVisible(), !closed);
        QCOMPARE(StoredDesign(id) != original, stored);
    }
};

ORBEL_DB_UI_TEST_MAIN(TestDesigner)
#include "tst_designer.moc"

/*
 * Edits the template held by a report object through a graphics scene that is rebuilt from it
 * after every change. Each edit copies the template, runs a function on the copy and, if the copy
 * differs, pushes a TDesignerCommand. That command holds both templates and selections and a
 * callback that rebuilds the scene from either side. Rebuild makes the report's template equal to
 * the given one and recreates one band item per band, stacked down the page, with one child object
 * item per object. It then restores the selection by band and object index. Mouse drags and
 * resizes move items directly and are read back into the template on release; panels, tool bar
 * actions and arrow keys go through Change. While m_rebuilding is set, scene selection signals are
 * kept from the panels, so items being torn down or reselected don't reach them.
 */
#include "ui/reports/DesignerFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/RecordSet.h"
#include "core/reports/Rep.h"
#include "core/reports/RepHooks.h"
#include "core/reports/RepSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/reports/DesignerBandItem.h"
#include "ui/reports/DesignerBandPanel.h"
#include "ui/reports/DesignerDataTree.h"
#include "ui/reports/DesignerExprEditor.h"
#include "ui/reports/DesignerObjectItem.h"
#include "ui/reports/DesignerPageSetup.h"
#include "ui/reports/DesignerPropertyPanel.h"
#include "ui/reports/DesignerUnits.h"
#include "ui/reports/DesignerView.h"

#include <QAction>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

using namespace DesignerUnits;

namespace {

// Where a band of a kind goes: after the last band that prints before it or with it.
int InsertPosition(const TRepTemplate& t, TRepBandKind kind) {
    // Kinds compare by their enum values, and the last band whose value is not greater wins. Take
    // bands with kind values 0, 3, 5 and a new kind of value 3: at ends as 2, so the new band
    // follows the existing one of the same kind. An empty template gives 0.
    int at = 0;
    for (int i = 0; i < t.bands.size(); ++i)
        if (int(t.bands[i].kind) <= int(kind))
            at = i + 1;
    return at;
}

// Starting size in millimetres for each kind. A line has zero height, so it starts horizontal.
// Only text and barcode objects get starting text.
TRepObject NewObject(TRepObjectKind kind) {
    TRepObject o;
    o.kind = kind;
    switch (kind) {
    case TRepObjectKind::Text:
        o.rect = QRectF(0, 0, 40, 6);
        o.text = QStringLiteral("文本");
        break;
    case TRepObjectKind::Line:
        o.rect = QRectF(0, 0, 50, 0);
        break;
    case TRepObjectKind::Rect:
        o.rect = QRectF(0, 0, 40, 20);
        break;
    case TRepObjectKind::Picture:
        o.rect = QRectF(0, 0, 40, 30);
        break;
    case TRepObjectKind::Barcode:
        o.rect = QRectF(0, 0, 25, 25);
        o.barcode = TRepBarcodeType::QrCode;
        o.text = QStringLiteral("d0.\"Code\"");
        break;
    }
    return o;
}

} // namespace

TDesignerFrm::TDesignerFrm(TRep& rep, QWidget* parent)
    : QDialog(parent, Qt::Window), m_rep(rep), m_undo(new QUndoStack(this)),
      m_scene(new QGraphicsScene(this)) {
    setObjectName(QStringLiteral("DesignerFrm"));
    // Load problems are copied now and reported when the window first shows. The name comes from
    // the rep set's title for the current template, else from the template's own title.
    m_loadProblems = rep.LoadProblems();
    m_name = TRepSet::TitleOf(rep.CurrentTemplate());
    if (m_name.isEmpty())
        m_name = rep.Template().title;
    m_view = new TDesignerView(m_scene, this);
    m_view->setObjectName(QStringLiteral("designerView"));
    m_tree = new TDesignerDataTree(rep, this);
    m_tree->setObjectName(QStringLiteral("designerData"));
    m_panel = new TDesignerPropertyPanel(this);
    m_panel->setObjectName(QStringLiteral("designerProperties"));
    m_bandPanel = new TDesignerBandPanel(rep.Sources(), this);
    m_bandPanel->setObjectName(QStringLiteral("designerBand"));
    m_status = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    BuildToolBars(layout);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_tree);
    split->addWidget(m_view);
    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // The band panel and the object panel each sit in a titled group box, stacked in one scrolling
    // side column.
    for (const auto& [title, panel] :
         {std::pair<QString, QWidget*>{QStringLiteral("栏目"), m_bandPanel},
          std::pair<QString, QWidget*>{QStringLiteral("对象"), m_panel}}) {
        auto* box = new QGroupBox(title, side);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(2, 2, 2, 2);
        boxLayout->addWidget(panel);
        sideLayout->addWidget(box);
    }
    sideLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    // The panels keep their smallest width; the page view gives way.
    scroll->setMinimumWidth(side->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width() +
                            2 * scroll->frameWidth());
    split->addWidget(scroll);
    // Only the view (splitter index 1) takes extra width when the dialog grows. The sizes are the
    // starting widths of tree, view and side column.
    split->setStretchFactor(1, 1);
    split->setSizes({210, 800, 300});
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    // A drag or resize of items ends here: every item's geometry is written back into the template
    // as one undoable step.
    m_view->released = [this] { ReadBackGeometry(); };
    // Clicking anywhere on a band makes it current, even when no object gets selected.
    m_view->pressed = [this](const QPointF& p) {
        const int band = BandAt(p, nullptr);
        if (band >= 0) {
            m_lastBand = band;
            ShowCurrentBand();
        }
    };
    // Band panel edits record their band first, so that band stays current after the rebuild.
    m_bandPanel->changed = [this](const QString& what,
                                  const std::function<void(TRepTemplate&)>& edit, int band) {
        m_lastBand = band;
        Change(what, edit);
    };
    m_view->keyPressed = [this](QKeyEvent* e) { return KeyPressed(e); };
    m_view->fieldDropped = [this](const QPointF& p, const QString& expression,
                                  const QString& label) { DropField(p, expression, label); };
    // The selection is taken by value before Change, and the same edit is applied to each selected
    // object in the copied template.
    m_panel->changed = [this](const QString& what, const std::function<void(TRepObject&)>& edit) {
        const TDesignerSelection selection = Selection();
        Change(what, [&](TRepTemplate& t) {
            for (const auto& [band, index] : selection)
                edit(t.bands[band].objects[index]);
        });
    };
    // Returns false on cancel and leaves text as it was.
    m_panel->editText = [this](TRepObjectKind kind, QString& text) {
        TDesignerExprEditor editor(m_rep, kind, text, this);
        if (editor.exec() != QDialog::Accepted)
            return false;
        text = editor.Text();
        return true;
    };
    // Selection signals that arrive during a rebuild are ignored, because m_objects may not match
    // the scene's items at that moment.
    ConnectGuarded(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        if (!m_rebuilding)
            SelectionChanged();
    });
    // The title is refreshed on every undo index move and clean-state change, so "[*]" follows
    // unsaved edits.
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
    connect(m_undo, &QUndoStack::indexChanged, this, [this] { UpdateTitle(); });
    resize(1280, 720);
    // Rebuild gets the report's own template, so it skips the copy and only builds the scene.
    Rebuild(rep.Template(), {});
    SetZoom(1);
}

TDesignerFrm::~TDesignerFrm() {
    // Items refer to nothing outside the scene; clear it before the undo stack goes.
    m_rebuilding = true;
    // m_rebuilding is set first, so clearing the selected items does not run SelectionChanged
    // against half-deleted items.
    m_scene->clear();
}

const TRepTemplate& TDesignerFrm::Design() const {
    return m_rep.Template();
}

// Finds a tool bar action by the object name given in BuildToolBars, such as "actSave".
QAction* TDesignerFrm::Action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void TDesignerFrm::BuildToolBars(QVBoxLayout* layout) {
    auto* file = new QToolBar(this);
    auto* edit = new QToolBar(this);
    file->setToolButtonStyle(Qt::ToolButtonTextOnly);
    edit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action gets an object name for Action, a shortcut that works anywhere in the window and
    // a tooltip that shows that shortcut. Its slot is connected through ConnectGuarded.
    const auto add = [this](QToolBar* bar, const char* name, const QString& text,
                            const QKeySequence& key, std::function<void()> run) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WindowShortcut);
            action->setToolTip(
                QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        }
        ConnectGuarded(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    add(file, "actOpen", QStringLiteral("打开"), QKeySequence::Open, [this] { OpenFile(); });
    add(file, "actSave", QStringLiteral("保存"), QKeySequence::Save, [this] { Save(); });
    add(file, "actSaveAs", QStringLiteral("另存为"), {}, [this] { SaveAs(); });
    add(file, "actPageSetup", QStringLiteral("页面设置"), {}, [this] { PageSetup(); });
    add(file, "actPreview", QStringLiteral("预览"), {}, [this] { ShowPreview(); });
    file->addSeparator();
    // The stack's own undo and redo actions enable and relabel themselves. They are added without
    // the add helper, so they get no tooltip.
    QAction* undo = m_undo->createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo->createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setShortcut(QKeySequence::Redo);
    file->addAction(undo);
    file->addAction(redo);
    file->addSeparator();
    // Copy does not touch the undo stack, so cutting is a single undoable delete.
    add(file, "actCut", QStringLiteral("剪切"), QKeySequence::Cut, [this] {
        Copy();
        DeleteSelected();
    });
    add(file, "actCopy", QStringLiteral("复制"), QKeySequence::Copy, [this] { Copy(); });
    add(file, "actPaste", QStringLiteral("粘贴"), QKeySequence::Paste, [this] { Paste(); });
    add(file, "actDelete", QStringLiteral("删除"), QKeySequence::Delete,
        [this] { DeleteSelected(); });
    file->addSeparator();
    auto* bands = new QToolButton(this);
    bands->setText(QStringLiteral("添加栏目"));
    bands->setPopupMode(QToolButton::InstantPopup);
    auto* bandMenu = new QMenu(bands);
    BuildBandMenu(bandMenu);
    bands->setMenu(bandMenu);
    file->addWidget(bands);
    add(file, "actRemoveBand", QStringLiteral("删除栏目"), {}, [this] { RemoveBand(); });
    file->addSeparator();
    // Zoom steps by a factor of 1.25 and is clamped to 25%–400%; for example 1 → 1.25 → 1.5625.
    add(file, "actZoomIn", QStringLiteral("放大"), QKeySequence::ZoomIn,
        [this] { SetZoom(std::min(4.0, m_zoom * 1.25)); });
    add(file, "actZoomOut", QStringLiteral("缩小"), QKeySequence::ZoomOut,
        [this] { SetZoom(std::max(0.25, m_zoom / 1.25)); });
    add(file, "actZoom100", QStringLiteral("100%"), {}, [this] { SetZoom(1); });
    // Nothing is done on trigger; the toggled signal does the work. Items take the grid size when
    // they are built, so a full rebuild applies the new snapping.
    QAction* snap = add(file, "actSnap", QStringLiteral("对齐网格"), {}, [] {});
    snap->setCheckable(true);
    snap->setChecked(true);
    ConnectGuarded(snap, &QAction::toggled, this, [this](bool on) {
        m_snap = on;
        Rebuild(Design(), Selection());
    });

    add(edit, "actText", QStringLiteral("文本"), {}, [this] { Insert(TRepObjectKind::Text); });
    add(edit, "actLine", QStringLiteral("直线"), {}, [this] { Insert(TRepObjectKind::Line); });
    add(edit, "actRect", QStringLiteral("矩形"), {}, [this] { Insert(TRepObjectKind::Rect); });
    add(edit, "actPicture", QStringLiteral("图片"), {},
        [this] { Insert(TRepObjectKind::Picture); });
    add(edit, "actBarcode", QStringLiteral("条码"), {},
        [this] { Insert(TRepObjectKind::Barcode); });
    edit->addSeparator();
    // Align codes: 0 left, 1 right, 2 top, 3 bottom, 4 same width, 5 same height.
    add(edit, "actAlignLeft", QStringLiteral("左对齐"), {}, [this] { Align(0); });
    add(edit, "actAlignRight", QStringLiteral("右对齐"), {}, [this] { Align(1); });
    add(edit, "actAlignTop", QStringLiteral("顶对齐"), {}, [this] { Align(2); });
    add(edit, "actAlignBottom", QStringLiteral("底对齐"), {}, [this] { Align(3); });
    add(edit, "actSameWidth", QStringLiteral("同宽"), {}, [this] { Align(4); });
    add(edit, "actSameHeight", QStringLiteral("同高"), {}, [this] { Align(5); });
    edit->addSeparator();
    add(edit, "actFront", QStringLiteral("移到最前"), {}, [this] { Reorder(true); });
    add(edit, "actBack", QStringLiteral("移到最后"), {}, [this] { Reorder(false); });
    layout->addWidget(file);
    layout->addWidget(edit);
}

// Menu entries follow the band kinds' print order. Master and detail data bands get a submenu that
// picks the data set name.
void TDesignerFrm::BuildBandMenu(QMenu* menu) {
    const auto kindItem = [this, menu](TRepBandKind kind) {
        menu->addAction(TDesignerBandItem::KindName(kind), this,
                        Guarded([this, kind] { AddBand(kind, {}); }));
    };
    kindItem(TRepBandKind::ReportTitle);
    kindItem(TRepBandKind::PageHeader);
    kindItem(TRepBandKind::GroupHeader);
    for (TRepBandKind kind : {TRepBandKind::MasterData, TRepBandKind::DetailData}) {
        QMenu* sub = menu->addMenu(TDesignerBandItem::KindName(kind));
        // Offers the data set names d0 to d4.
        for (int i = 0; i < 5; ++i) {
            const QString set = QStringLiteral("d%1").arg(i);
            sub->addAction(set, this, Guarded([this, kind, set] { AddBand(kind, set); }));
        }
    }
    kindItem(TRepBandKind::GroupFooter);
    kindItem(TRepBandKind::PageFooter);
    kindItem(TRepBandKind::Summary);
}

void TDesignerFrm::SetZoom(double zoom) {
    m_zoom = zoom;
    // At 100% a millimetre of the page is a millimetre of the screen.
    const double screen = m_view->logicalDpiX() / 96.0;
    m_view->setTransform(QTransform::fromScale(zoom * screen, zoom * screen));
    m_status->setText(QStringLiteral("缩放 %1%").arg(qRound(zoom * 100)));
}

// design may be the report's own template, as when the constructor or the snap toggle calls this.
// The copy is skipped then, and otherwise the report's template is replaced.
void TDesignerFrm::Rebuild(const TRepTemplate& design, const TDesignerSelection& selection) {
    m_rebuilding = true;
    if (&design != &m_rep.Template())
        m_rep.Template() = design;
    const TRepTemplate& t = m_rep.Template();
    // Clearing the scene deletes every item, so the item lists are emptied with it.
    m_scene->clear();
    m_bands.clear();
    m_objects.clear();
    const QSizeF paper = t.PaperSize();
    const double width = t.PrintArea().width();
    // y runs down the page in millimetres from the top margin. Each band takes its title bar
    // (kTitleMm) plus its own height.
    double y = t.marginTop;
    // The page rectangle is added before the bands but sized after them, because its height
    // depends on how far the bands reach.
    auto* page = m_scene->addRect(QRectF(), QPen(Qt::NoPen), Qt::white);
    page->setZValue(-3);
    for (int i = 0; i < t.bands.size(); ++i) {
        auto* band = new TDesignerBandItem(t.bands[i], i, width, GridMm());
        band->setPos(Px(t.marginLeft), Px(y));
        m_scene->addItem(band);
        m_bands << band;
        QList<TDesignerObjectItem*> objects;
        for (int j = 0; j < t.bands[i].objects.size(); ++j)
            objects << new TDesignerObjectItem(t.bands[i].objects[j], i, j, GridMm(), band);
        m_objects << objects;
        y += kTitleMm + t.bands[i].height;
    }
    // The page is at least paper-high and grows when the bands run past it. With paper 297,
    // margins 10 and bands reaching y = 310, the page becomes 320 mm tall.
    const double height = std::max(paper.height(), y + t.marginBottom);
    page->setRect(0, 0, Px(paper.width()), Px(height));
    auto* margins = m_scene->addRect(QRectF(Px(t.marginLeft), Px(t.marginTop), Px(width),
                                            Px(height - t.marginTop - t.marginBottom)),
                                     QPen(QColor(170, 170, 210), 0, Qt::DashLine));
    margins->setZValue(-2);
    m_scene->setSceneRect(page->rect().adjusted(-20, -20, 20, 20));
    m_view->SetPaper(paper, t.marginLeft, t.marginTop, t.marginRight, t.marginBottom);
    // The selection is restored while notifications are off. SelectionChanged then runs once, with
    // items and template in step.
    Select(selection);
    m_rebuilding = false;
    SelectionChanged();
    UpdateTitle();
}

void TDesignerFrm::UpdateTitle() {
    // Qt shows "*" in place of "[*]" while the window is marked modified.
    setWindowTitle(QStringLiteral("报表设计 - %1[*]").arg(m_name));
    setWindowModified(!m_undo->isClean());
}

TDesignerObjectItem* TDesignerFrm::ObjectItem(int band, int index) const {
    // Indices from an older selection may not exist after a rebuild; they give nullptr rather than
    // an out-of-range read.
    if (band < 0 || band >= m_objects.size() || index < 0 || index >= m_objects[band].size())
        return nullptr;
    return m_objects[band][index];
}

TDesignerBandItem* TDesignerFrm::BandItem(int band) const {
    return band >= 0 && band < m_bands.size() ? m_bands[band] : nullptr;
}

TDesignerSelection TDesignerFrm::Selection() const {
    TDesignerSelection selection;
    // Entries come out ordered by band, then by object index, so the first entry is the topmost
    // selected object.
    for (int b = 0; b < m_objects.size(); ++b)
        for (int i = 0; i < m_objects[b].size(); ++i)
            if (m_objects[b][i]->isSelected())
                selection << qMakePair(b, i);
    return selection;
}

void TDesignerFrm::Select(const TDesignerSelection& selection) {
    // The flag is saved and restored, so a call made inside Rebuild leaves notification to
    // Rebuild.
    const bool rebuilding = m_rebuilding;
    m_rebuilding = true;
    m_scene->clearSelection();
    for (const auto& [band, index] : selection)
        if (TDesignerObjectItem* item = ObjectItem(band, index))
            item->setSelected(true);
    m_rebuilding = rebuilding;
    if (!m_rebuilding)
        SelectionChanged();
}

// The property panel shows the template's copies of the selected objects, not the items. The first
// selected object's band becomes the last band used.
void TDesignerFrm::SelectionChanged() {
    QList<TRepObject> objects;
    const TDesignerSelection selection = Selection();
    for (const auto& [band, index] : selection)
        objects << Design().bands[band].objects[index];
    if (!selection.isEmpty())
        m_lastBand = selection.first().first;
    m_panel->Show(objects);
    ShowCurrentBand();
}

void TDesignerFrm::ShowCurrentBand() {
    const int current = CurrentBand();
    for (int b = 0; b < m_bands.size(); ++b)
        m_bands[b]->SetCurrent(b == current);
    m_bandPanel->Show(Design(), current);
}

void TDesignerFrm::Change(const QString& text, const std::function<void(TRepTemplate&)>& edit,
                          TDesignerSelection selection) {
    // before is a copy, because the rebuild that follows the push replaces the report's template.
    const TRepTemplate before = Design();
    TRepTemplate after = before;
    edit(after);
    // An edit that changes nothing, such as a read-back after a click without a move, adds no undo
    // step.
    if (after == before)
        return;
    const TDesignerSelection beforeSelection = Selection();
    // With no selection given, the step keeps the current selection on both sides.
    if (selection.isEmpty())
        selection = beforeSelection;
    m_undo->push(new TDesignerCommand(
        text, before, beforeSelection, after, selection,
        [this](const TRepTemplate& t, const TDesignerSelection& s) { Rebuild(t, s); }));
}

// Reads back every band height and object rectangle, not only the moved ones. Change drops the
// step if nothing differs. Rebuild makes m_bands and m_objects match the template's bands and
// objects, so the indices line up.
void TDesignerFrm::ReadBackGeometry() {
    Change(QStringLiteral("移动"), [this](TRepTemplate& t) {
        for (int b = 0; b < m_bands.size(); ++b) {
            t.bands[b].height = m_bands[b]->HeightMm();
            for (int i = 0; i < m_objects[b].size(); ++i)
                t.bands[b].objects[i].rect = m_objects[b][i]->RectMm();
        }
    });
}

bool TDesignerFrm::KeyPressed(QKeyEvent* event) {
    // Shift moves by the grid step (2.5 mm), otherwise by 0.5 mm. Ctrl resizes instead of moving.
    // Arrow keys return true so the view does not scroll.
    const double step = event->modifiers() & Qt::ShiftModifier ? kGridMm : kFineMm;
    const bool resize = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        Nudge(-step, 0, resize);
        return true;
    case Qt::Key_Right:
        Nudge(step, 0, resize);
        return true;
    case Qt::Key_Up:
        Nudge(0, -step, resize);
        return true;
    case Qt::Key_Down:
        Nudge(0, step, resize);
        return true;
    default:
        return false;
    }
}

void TDesignerFrm::Nudge(double dx, double dy, bool resize) {
    const TDesignerSelection selection = Selection();
    // Each selected object moves, or grows and shrinks, by the step, with the result rounded.
    // Width and height never go below 0; a Ctrl+Left on a 0.3 mm wide object leaves it 0 wide.
    Change(resize ? QStringLiteral("改变大小") : QStringLiteral("移动"), [&](TRepTemplate& t) {
        for (const auto& [band, index] : selection) {
            QRectF& r = t.bands[band].objects[index].rect;
            if (resize)
                r.setSize(QSizeF(std::max(0.0, Round(r.width() + dx)),
                                 std::max(0.0, Round(r.height() + dy))));
            else
                r.moveTopLeft(QPointF(Round(r.x() + dx), Round(r.y() + dy)));
        }
    });
}

int TDesignerFrm::BandAt(const QPointF& scenePos, double* yMm) const {
    for (int b = 0; b < m_bands.size(); ++b) {
        const QPointF local = m_bands[b]->mapFromScene(scenePos);
        if (m_bands[b]->boundingRect().contains(local)) {
            if (yMm)
                *yMm = std::max(0.0, Mm(local.y()) - kTitleMm);
            return b;
        }
    }
    return -1;
}

void TDesignerFrm::DropField(const QPointF& scenePos, const QString& expression,
                             const QString& label) {
    double y = 0;
    const int band = BandAt(scenePos, &y);
    if (band < 0) {
        ShowMessage(QStringLiteral("请把字段拖到一个栏目上."));
        return;
    }
    // With snapping off, positions are kept to 0.01 mm. With the grid on, x = 13.4 gives
    // qRound(5.36) × 2.5 = 12.5.
    const double snap = GridMm() > 0 ? GridMm() : 0.01;
    double x = std::max(0.0, Mm(m_bands[band]->mapFromScene(scenePos).x()));
    x = qRound(x / snap) * snap;
    y = qRound(y / snap) * snap;
    // On a page header, the field is preceded by a bold label 25 mm wide, and the field is shifted
    // right by those 25 mm.
    const bool header = Design().bands[band].kind == TRepBandKind::PageHeader;
    TDesignerSelection selection;
    Change(QStringLiteral("放置字段"),
           [&](TRepTemplate& t) {
               QList<TRepObject>& objects = t.bands[band].objects;
               TRepObject field = NewObject(TRepObjectKind::Text);
               field.text = QStringLiteral("[%1]").arg(expression);
               field.rect.moveTopLeft(QPointF(Round(x), Round(y)));
               if (header) {
                   // On a page header a field comes with its label before it.
                   TRepObject title = field;
                   title.text = label;
                   title.rect.setWidth(25);
                   title.font.bold = true;
                   objects << title;
                   field.rect.moveLeft(Round(x + 25));
               }
               objects << field;
               // The index of the last appended object, which is the field and not its label.
               selection << qMakePair(band, int(objects.size()) - 1);
           },
           {});
    // selection was filled while the edit ran, so this selects the new field once the step is in
    // place.
    Select(selection);
}

// Order: the band of the first selected object, then the last band used if it still exists, then
// the first master data band, then band 0. Returns -1 when there are no bands.
int TDesignerFrm::CurrentBand() const {
    const TDesignerSelection selection = Selection();
    if (!selection.isEmpty())
        return selection.first().first;
    if (m_lastBand >= 0 && m_lastBand < Design().bands.size())
        return m_lastBand;
    for (int b = 0; b < Design().bands.size(); ++b)
        if (Design().bands[b].kind == TRepBandKind::MasterData)
            return b;
    return Design().bands.isEmpty() ? -1 : 0;
}

void TDesignerFrm::Insert(TRepObjectKind kind) {
    int band = CurrentBand();
    if (band < 0) {
        // A new design has no band yet: the objects go on the report title.
        AddBand(TRepBandKind::ReportTitle, {});
        band = 0;
    }
    TRepObject object = NewObject(kind);
    // A new object is no taller than its band; a 40 × 20 rectangle inserted into an 8 mm band
    // becomes 8 mm high.
    object.rect.setHeight(
        std::min(object.rect.height(), std::max(0.0, Design().bands[band].height)));
    // The object is appended, so its index is the current count, and that index is selected after
    // the step.
    const int index = int(Design().bands[band].objects.size());
    Change(QStringLiteral("插入"), [&](TRepTemplate& t) { t.bands[band].objects << object; },
           {qMakePair(band, index)});
}

void TDesignerFrm::AddBand(TRepBandKind kind, const QString& dataSet) {
    // m_lastBand points at the new band, so it becomes current whenever nothing is selected. Data
    // bands start 8 mm high, other bands 15 mm.
    const int at = InsertPosition(Design(), kind);
    m_lastBand = at;
    Change(QStringLiteral("添加栏目"), [&](TRepTemplate& t) {
        TRepBand band;
        band.kind = kind;
        band.dataSet = dataSet;
        band.height = kind == TRepBandKind::MasterData || kind == TRepBandKind::DetailData ? 8 : 15;
        t.bands.insert(at, band);
    });
}

void TDesignerFrm::RemoveBand() {
    const int band = CurrentBand();
    if (band < 0)
        return;
    // Removing the current band takes its objects with it. m_lastBand is reset because later bands
    // shift down by one.
    m_lastBand = -1;
    Change(QStringLiteral("删除栏目"), [band](TRepTemplate& t) { t.bands.removeAt(band); });
}

void TDesignerFrm::DeleteSelected() {
    TDesignerSelection selection = Selection();
    // Sorted, then removed from the back, so earlier indices stay valid; (0,1),(0,3) removes 3
    // first, then 1. An empty selection adds no step.
    std::sort(selection.begin(), selection.end());
    Change(QStringLiteral("删除"), [&](TRepTemplate& t) {
        for (auto it = selection.rbegin(); it != selection.rend(); ++it)
            t.bands[it->first].objects.removeAt(it->second);
    });
}

void TDesignerFrm::Copy() {
    // The clipboard is this dialog's own list of object copies, so the system clipboard is
    // untouched.
    m_clipboard.clear();
    for (const auto& [band, index] : Selection())
        m_clipboard << Design().bands[band].objects[index];
}

void TDesignerFrm::Paste() {
    const int band = CurrentBand();
    if (band < 0 || m_clipboard.isEmpty())
        return;
    TDesignerSelection selection;
    // Pasted objects go after the existing ones in the current band and become the new selection.
    int next = int(Design().bands[band].objects.size());
    for (int i = 0; i < m_clipboard.size(); ++i)
        selection << qMakePair(band, next + i);
    const QList<TRepObject> pasted = m_clipboard;
    Change(
        QStringLiteral("粘贴"),
        [&](TRepTemplate& t) {
            for (TRepObject o : pasted) {
                o.rect.translate(kGridMm, kGridMm); // beside the original, not on it
                t.bands[band].objects << o;
            }
        },
        selection);
}

void TDesignerFrm::Align(int how) {
    const TDesignerSelection selection = Selection();
    // Alignment needs at least two objects. Edges come from the extremes of all selected
    // rectangles; width and height come from the first one.
    if (selection.size() < 2)
        return;
    // The first selected object (top band first) is the one the others follow.
    const QRectF first =
        Design().bands[selection.first().first].objects[selection.first().second].rect;
    double left = first.left(), right = first.right(), top = first.top(), bottom = first.bottom();
    for (const auto& [band, index] : selection) {
        const QRectF r = Design().bands[band].objects[index].rect;
        // For example, rectangles at x 10 and 20 both end at left 10 with code 0.
        left = std::min(left, r.left());
        right = std::max(right, r.right());
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
    }
    Change(QStringLiteral("对齐"), [&](TRepTemplate& t) {
        for (const auto& [band, index] : selection) {
            QRectF& r = t.bands[band].objects[index].rect;
            switch (how) {
            case 0:
                r.moveLeft(left);
                break;
            case 1:
                r.moveRight(right);
                break;
            case 2:
                r.moveTop(top);
                break;
            case 3:
                r.moveBottom(bottom);
                break;
            case 4:
                r.setWidth(first.width());
                break;
            default:
                r.setHeight(first.height());
                break;
            }
            // Each coordinate is rounded again after the move or resize.
            r = QRectF(Round(r.x()), Round(r.y()), Round(r.width()), Round(r.height()));
        }
    });
}

void TDesignerFrm::Reorder(bool front) {
    TDesignerSelection selection = Selection();
    if (selection.isEmpty())
        return;
    std::sort(selection.begin(), selection.end());
    TDesignerSelection after;
    Change(front ? QStringLiteral("移到最前") : QStringLiteral("移到最后"), [&](TRepTemplate& t) {
        // Objects print in their order: the last one is drawn on top.
        QMap<int, QList<TRepObject>> moved;
        // Objects are taken out from the highest index down, so earlier indices stay valid.
        // Prepending keeps their original order within each band.
        for (auto it = selection.rbegin(); it != selection.rend(); ++it)
            moved[it->first].prepend(t.bands[it->first].objects.takeAt(it->second));
        for (auto it = moved.begin(); it != moved.end(); ++it) {
            QList<TRepObject>& objects = t.bands[it.key()].objects;
            for (int i = 0; i < it->size(); ++i) {
                // For objects A B C D with B and D selected, front gives A C B D and back gives B
                // D A C. after records the new indices.
                if (front) {
                    objects << it->at(i);
                    after << qMakePair(it.key(), int(objects.size()) - 1);
                } else {
                    objects.insert(i, it->at(i));
                    after << qMakePair(it.key(), i);
                }
            }
        }
    });
    // Reselects the moved objects by their new indices; the step itself kept the old selection.
    Select(after);
}

bool TDesignerFrm::Save() {
    try {
        m_rep.StoreTemplate();
    } catch (const EOrbelError& e) {
        ShowMessage(e.Message());
        return false;
    }
    // The stack is marked clean only after a successful store, which clears "*" from the title.
    m_undo->setClean();
    return true;
}

void TDesignerFrm::SaveAs() {
    try {
        // Writing to a file leaves the clean state alone, so the design still counts as unsaved.
        m_rep.SaveTemplate(true);
    } catch (const EOrbelError& e) {
        ShowMessage(e.Message());
    }
}

void TDesignerFrm::OpenFile() {
    const TRepTemplate before = Design();
    try {
        // A false return ends here with no change. On an error the template loaded before the call
        // is put back.
        if (!m_rep.LoadTemplateFile())
            return;
    } catch (const EOrbelError& e) {
        m_rep.Template() = before;
        ShowMessage(e.Message());
        return;
    }
    // The file's design replaces the current one as one undoable step; the
    // template stays the one opened, so saving stores the file's design there.
    const TRepTemplate loaded = Design();
    // The old design is restored before Change, so the step records it as the before state and the
    // file's design as the after state.
    m_rep.Template() = before;
    Change(QStringLiteral("打开"), [&](TRepTemplate& t) { t = loaded; });
}

void TDesignerFrm::PageSetup() {
    TDesignerPageSetup setup(Design(), this);
    if (setup.exec() == QDialog::Accepted)
        Change(QStringLiteral("页面设置"), [&](TRepTemplate& t) { setup.Apply(t); });
}

void TDesignerFrm::ShowPreview() {
    // Nothing happens when no preview hook is set. Preparation errors are shown as a message.
    if (!TRepHooks::Preview)
        return;
    try {
        TRepHooks::Preview(m_rep, m_rep.PreparePrint());
    } catch (const EOrbelError& e) {
        ShowMessage(e.Message());
    }
}

bool TDesignerFrm::AskToSave() {
    // A clean stack needs no question. Yes returns whether the save succeeded, No closes without
    // saving, and anything else keeps the window open.
    if (m_undo->isClean())
        return true;
    switch (Messenger().Message(TMsgKind::Question, QStringLiteral("报表样式已修改, 是否保存?"),
                                TMsgButtons::YesNoCancel)) {
    case TMsgResult::Yes:
        return Save();
    case TMsgResult::No:
        return true;
    default:
        return false;
    }
}

void TDesignerFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loadProblems.isEmpty())
        QTimer::singleShot(0, this, [this] { ShowLoadProblems(); });
}

void TDesignerFrm::ShowLoadProblems() {
    if (m_loadProblems.isEmpty())
        return;
    // A long list is cut short: the first repairs say enough about the damage.
    constexpr int kShown = 12;
    QStringList lines = m_loadProblems.mid(0, kShown);
    if (m_loadProblems.size() > kShown)
        lines << QStringLiteral("……另有 %1 处").arg(m_loadProblems.size() - kShown);
    // Cleared, so the warning is shown only once. With 15 problems, 12 lines are shown plus a note
    // of 3 more.
    m_loadProblems.clear();
    Messenger().Message(TMsgKind::Warning,
                        QStringLiteral("报表样式\"%1\"已损坏, 设计器中是能读出的部分.\n"
                                       "数据库中的样式只在您保存时才会改变.\n\n%2")
                            .arg(m_name, lines.join(QLatin1Char('\n'))),
                        TMsgButtons::Ok);
}

void TDesignerFrm::reject() {
    if (AskToSave())
        QDialog::done(Rejected);
}

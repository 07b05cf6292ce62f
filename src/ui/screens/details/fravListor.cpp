/*
 * Hosts a list screen: a search panel on top, the data grid in the middle, and below it a tree of
 * detail captions beside a host for one detail page at a time. Picking a node frees the current
 * page before that node's factory builds the next. This keeps the rule that the page created last
 * holds the manager's row-change slot. Each command added goes into both the widget's shortcuts
 * and the grid's popup menu, and runs guarded. Build lays the panels out and fills the tree.
 */
#include "ui/screens/details/fravListor.h"

#include "core/app/Error.h"
#include "core/data/KeyValue.h"
#include "core/operators/Operator.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Event filter that refills a combo box from a list function each time the box gains focus. The
// filter is parented to the combo box and goes with it.
class TFocusReloader : public QObject {
  public:
    TFocusReloader(QComboBox* combo, std::function<QStringList()> items)
        : QObject(combo), m_items(std::move(items)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only focus gained for reasons other than the box's own popup triggers a refill.
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            Reload(static_cast<QComboBox*>(watched));
        // Returning false lets the focus event reach the combo box as usual.
        return false;
    }

  private:
    // Refills the list when it changed, keeping the text shown. The focus coming
    // back from the combo box's own drop-down is left alone: the item clicked
    // there is applied after the focus returns, and a refill at that moment
    // would drop it.
    void Reload(QComboBox* combo) {
        const QStringList items = m_items();
        QStringList current;
        for (int i = 0; i < combo->count(); ++i)
            current << combo->itemText(i);
        // An unchanged list is left alone, so the shown text and selection are untouched.
        if (items == current)
            return;
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(items);
        // After addItems the first item becomes current and would replace the typed text. The
        // index is cleared and the old text put back, which works for an editable box.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }

    std::function<QStringList()> m_items;
};

} // namespace

// Empty unless set elsewhere; ExportWith then does nothing.
std::function<bool(QWidget*, TDataSet*, QString&)> TfravListor::ExportDialog;

TfravListor::TfravListor(QWidget* parent)
    : QWidget(parent), m_grid(new TzyDBGrid(this)), m_topPanel(new QFrame(this)),
      m_btmPanel(new QFrame(this)), m_popup(new QMenu(this)), m_tree(new QTreeWidget(this)),
      m_pageHost(new QWidget(this)) {
    m_grid->SetPopupMenu(m_popup);
    m_topPanel->setObjectName(QStringLiteral("TopPanel1"));
    m_btmPanel->setObjectName(QStringLiteral("BtmPanel1"));
    m_btmPanel->setFrameShape(QFrame::Box);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(100);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A cleared selection passes a null item and is ignored.
    ConnectGuarded(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            SelectDetailNode(m_tree->indexOfTopLevelItem(item));
    });
}

// The page goes first: it unhooks itself from the manager it follows.
TfravListor::~TfravListor() {
    FreePage();
}

void TfravListor::Build(QWidget* searchPanel, const QList<TDetailNode>& nodes) {
    auto* top = new QVBoxLayout(m_topPanel);
    top->setContentsMargins(4, 4, 4, 4);
    top->addWidget(searchPanel);

    auto* bottom = new QHBoxLayout(m_btmPanel);
    bottom->setContentsMargins(1, 1, 1, 1);
    bottom->setSpacing(2);
    bottom->addWidget(m_tree);
    bottom->addWidget(m_pageHost, 1);
    // The layout is created with the host as parent, so it becomes the host's layout.
    new QVBoxLayout(m_pageHost);
    m_pageHost->layout()->setContentsMargins(0, 0, 0, 0);
    m_btmPanel->setMinimumHeight(220);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_topPanel);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_btmPanel);

    // A node's index in m_nodes is its tree row, which SelectDetailNode relies on.
    m_nodes = nodes;
    for (const TDetailNode& node : nodes)
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{node.Caption}));
}

void TfravListor::SelectDetailNode(int index) {
    if (index < 0 || index >= m_nodes.size())
        return;
    // The old page is deleted before the new one is created, so its follower empties the manager's
    // slot first and cannot clear the new page's handler afterwards.
    FreePage();
    m_page = m_nodes[index].Create(m_pageHost);
    if (m_page)
        m_pageHost->layout()->addWidget(m_page);
    // A call from code moves the tree to the node. The blocker stops currentItemChanged from
    // calling back in and building the page a second time.
    if (m_tree->currentItem() != m_tree->topLevelItem(index)) {
        const QSignalBlocker block(m_tree);
        m_tree->setCurrentItem(m_tree->topLevelItem(index));
    }
}

void TfravListor::FreePage() {
    // Deleting a null page does nothing, so this is safe to call when no page is shown.
    delete m_page;
    m_page = nullptr;
}

// Clears the search panel: combos lose their selection, plain edits are emptied and check boxes
// are unchecked.
void TfravListor::ResetFinder() {
    for (QComboBox* combo : m_topPanel->findChildren<QComboBox*>())
        combo->setCurrentIndex(-1);
    for (QLineEdit* edit : m_topPanel->findChildren<QLineEdit*>()) {
        // The inner edits of combo and spin boxes are skipped: the combos were already reset by
        // index, and spin boxes keep their values.
        QWidget* owner = edit->parentWidget();
        if (!qobject_cast<QComboBox*>(owner) && !qobject_cast<QAbstractSpinBox*>(owner))
            edit->clear();
    }
    for (QCheckBox* box : m_topPanel->findChildren<QCheckBox*>())
        box->setChecked(false);
}

QAction* TfravListor::AddCommand(const QString& caption, std::function<void()> command,
                                 const QKeySequence& key) {
    auto* action = new QAction(caption, this);
    action->setShortcut(key);
    // The shortcut fires only while focus is inside this screen, so screens with the same keys do
    // not clash.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    ConnectGuarded(action, &QAction::triggered, this, std::move(command));
    m_popup->addAction(action);
    return action;
}

void TfravListor::AddSeparator() {
    m_popup->addSeparator();
}

void TfravListor::AddGridCommands() {
    // The enabled state is copied once from the grid's own action when the command is added.
    AddCommand(QStringLiteral("排序"), [this] {
        m_grid->SortClick();
    })->setEnabled(m_grid->ActionSort()->isEnabled());
    // Wraps a command so it runs only after CurrentOperator().RequireSa() has returned.
    auto saOnly = [](std::function<void()> command) {
        return [command = std::move(command)] {
            CurrentOperator().RequireSa();
            command();
        };
    };
    AddCommand(QStringLiteral("选择列栏目"), saOnly([this] { m_grid->PickColumnsClick(); }))
        ->setEnabled(m_grid->ActionColVisible()->isEnabled());
    AddCommand(QStringLiteral("保存当前表格样式"), saOnly([this] { m_grid->SaveLayoutClick(); }));
}

void TfravListor::ReloadOnFocus(QComboBox* combo, std::function<QStringList()> items) {
    // The combo box becomes the reloader's parent and owns it.
    combo->installEventFilter(new TFocusReloader(combo, std::move(items)));
}

void TfravListor::ExportWith(int key) {
    if (!ExportDialog)
        return;
    // The stored text for the key is handed to the dialog to edit in place. It is written back
    // only when the dialog returns true.
    const TKeyValue values;
    QString fields = values.GetText(key);
    if (ExportDialog(this, m_grid->DataSet(), fields))
        values.SetValue(key, fields);
}

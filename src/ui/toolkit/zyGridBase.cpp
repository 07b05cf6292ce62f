/*
 * A table view over a TDataSet, reached through a TDataSetModel. It keeps the data set's current
 * row and the view's current row in step both ways, and writes header resizes and drags back into
 * the model's columns. Its commands are actions backed by TzyGridHooks functions, and a footer row
 * sits between the rows and the scroll bar. Two flags stop feedback loops: m_following while the
 * view follows the data set, and m_syncing while the header is changed from the model. Subclasses
 * supply column building, layouts, and the batch update's rows and checks; a TCopyCell filter
 * handles Ctrl+C.
 */
#include "ui/toolkit/zyGridBase.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/DataSet.h"
#include "core/operators/Operator.h"
#include "core/records/ContactTrail.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/GridFooter.h"
#include "ui/toolkit/GridLayout.h"
#include "ui/toolkit/zyGridHooks.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

namespace {

// Ctrl+C in a grid: the text of the current cell, as the grid shows it, goes to
// the clipboard; a house's or client's contact copied is logged.
class TCopyCell : public QObject {
  public:
    // Parented to the grid, so it is deleted together with the grid.
    explicit TCopyCell(TzyGridBase* grid) : QObject(grid), m_grid(grid) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_grid || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event) != QKeySequence::Copy)
            return false;
        // Returning true keeps the key from the view's own handling, so only this copy runs.
        RunGuarded([this] { Copy(); });
        return true;
    }

  private:
    void Copy() const {
        const QModelIndex index = m_grid->currentIndex();
        if (!index.isValid())
            return;
        // The display text is copied even when the column has no field; only the logging needs a
        // field and a data set.
        QGuiApplication::clipboard()->setText(index.data(Qt::DisplayRole).toString());
        const TField* field = m_grid->FieldOf(index.column());
        if (!field || !m_grid->DataSet())
            return;
        TContactTrail copied;
        // The model row is passed on as the data set row.
        copied.Note(*m_grid->DataSet(), index.row(), field->Index());
        copied.Record(TContactAction::Copy);
    }

    TzyGridBase* m_grid;
};

} // namespace

TzyGridBase::TzyGridBase(QWidget* parent)
    : QTableView(parent), m_model(new TDataSetModel(this)), m_footer(new TGridFooter(this)),
      m_ownMenu(new QMenu(this)), m_popup(m_ownMenu) {
    setModel(m_model);
    // With no edit triggers, cells are never edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsClickable(false);
    // Titles can be dragged; SectionMoved turns each drag into a move of the model's column.
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // The footer stays hidden until SetColumns finds a summed column.
    m_footer->hide();
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    connect(m_model, &TDataSetModel::CurrentRowChanged, this, &TzyGridBase::FollowDataSetRow);
    // A reset may bring new columns and a new current row, so both the header and the current cell
    // are redone.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        SyncHeader();
        FollowDataSetRow(m_model->CurrentRow());
    });
    connect(m_model, &QAbstractItemModel::columnsMoved, this, &TzyGridBase::SyncHeader);
    // Changed values make the footer's sums stale.
    connect(m_model, &TDataSetModel::ValuesChanged, m_footer, &TGridFooter::Invalidate);
    ConnectGuarded(horizontalHeader(), &QHeaderView::sectionResized, this,
                   &TzyGridBase::SectionResized);
    ConnectGuarded(horizontalHeader(), &QHeaderView::sectionMoved, this,
                   &TzyGridBase::SectionMoved);
    // The footer repaints as the columns scroll sideways.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
    CreateCommands();
    installEventFilter(new TCopyCell(this));
}

TzyGridBase::~TzyGridBase() = default;

void TzyGridBase::CreateCommands() {
    // Wraps a member command in a lambda so that one ConnectGuarded call serves every action.
    auto make = [this](const QString& caption, void (TzyGridBase::*command)()) {
        auto* action = new QAction(caption, this);
        ConnectGuarded(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    // Export, filter and batch update are created but not put on the grid's own menu.
    m_actExport = make(QStringLiteral("导出"), &TzyGridBase::ExportClick);
    m_actExcel = make(QStringLiteral("导出到Excel文档"), &TzyGridBase::SaveToExcelClick);
    m_actHtml = make(QStringLiteral("导出到Html网页文件"), &TzyGridBase::SaveToHtmlClick);
    m_actColumns = make(QStringLiteral("列选择"), &TzyGridBase::PickColumnsClick);
    m_actSaveLayout = make(QStringLiteral("保存表格样式"), &TzyGridBase::SaveLayoutClick);
    m_actSort = make(QStringLiteral("排序"), &TzyGridBase::SortClick);
    m_actFilter = make(QStringLiteral("过滤"), &TzyGridBase::FilterClick);
    m_actBatchUpdate = make(QStringLiteral("批量更新"), &TzyGridBase::BatchUpdateClick);

    m_ownMenu->addAction(m_actSort);
    m_ownMenu->addSeparator();
    m_ownMenu->addAction(m_actColumns);
    m_ownMenu->addAction(m_actSaveLayout);
    m_ownMenu->addSeparator();
    m_ownMenu->addAction(m_actExcel);
    m_ownMenu->addAction(m_actHtml);
    // Enablement is refreshed each time the menu opens, because hooks can be assigned after the
    // grid is built.
    ConnectGuarded(m_ownMenu, &QMenu::aboutToShow, this, &TzyGridBase::UpdateCommands);
    UpdateCommands();
}

// A command whose dialog or export is not installed is offered disabled.
void TzyGridBase::UpdateCommands() {
    m_actSort->setEnabled(bool(TzyGridHooks::SortDialog));
    m_actColumns->setEnabled(bool(TzyGridHooks::ColumnDialog));
    m_actExcel->setEnabled(bool(TzyGridHooks::SaveToExcel));
    m_actHtml->setEnabled(bool(TzyGridHooks::SaveToHtml));
    m_actExport->setEnabled(bool(TzyGridHooks::ExportWizard));
    m_actFilter->setEnabled(bool(TzyGridHooks::FilterDialog));
    m_actBatchUpdate->setEnabled(bool(TzyGridHooks::BatchUpdateDialog));
}

void TzyGridBase::SetPopupMenu(QMenu* menu) {
    // A null menu brings back the grid's own menu.
    m_popup = menu ? menu : m_ownMenu;
}

void TzyGridBase::contextMenuEvent(QContextMenuEvent* event) {
    if (m_popup)
        m_popup->popup(event->globalPos());
}

void TzyGridBase::PopupButtonClick(QWidget* control) {
    if (control)
        m_ownMenu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

void TzyGridBase::SetDataSet(TDataSet* dataSet) {
    // The old data set's AfterOpen link is removed first, so reopening that data set no longer
    // touches this grid.
    if (DataSet())
        disconnect(DataSet(), &TDataSet::AfterOpen, this, nullptr);
    m_model->SetDataSet(dataSet);
    if (dataSet)
        connect(dataSet, &TDataSet::AfterOpen, this, &TzyGridBase::FieldsMayHaveChanged);
    // Columns are rebuilt on every call, including a call with a null data set.
    RebuildColumns();
}

// Needs a data set, which FieldsMayHaveChanged checks before calling. With no columns, only a data
// set of zero fields matches. Otherwise every column must resolve to a field, and fields without a
// column do not count. A column whose field is gone after a reopen gives false and so a rebuild.
bool TzyGridBase::ColumnsMatchFields() const {
    const TDataSet* ds = DataSet();
    if (Columns().isEmpty())
        return ds->FieldCount() == 0;
    for (int c = 0; c < Columns().size(); ++c) {
        if (!FieldOf(c))
            return false;
    }
    return true;
}

// Record sets without defined fields take them from each result; columns follow.
void TzyGridBase::FieldsMayHaveChanged() {
    if (DataSet() && !ColumnsMatchFields())
        RebuildColumns();
}

void TzyGridBase::SetColumns(const QList<TGridColumn>& columns) {
    m_model->SetColumns(columns);
    m_footer->Invalidate();
    // The footer shows only while at least one column sums.
    ShowFooter(std::any_of(columns.begin(), columns.end(),
                           [](const TGridColumn& c) { return c.SumFooter; }));
}

void TzyGridBase::SyncHeader() {
    // m_syncing stops SectionResized and SectionMoved from writing the header's own changes back
    // into the model.
    m_syncing = true;
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < Columns().size(); ++c) {
        const TGridColumn& column = Columns()[c];
        // Keep logical and visual order the same: the model holds the order.
        if (header->visualIndex(c) != c)
            header->moveSection(header->visualIndex(c), c);
        // Hidden columns keep their stored width; only shown columns take it.
        setColumnHidden(c, !column.Visible);
        if (column.Visible)
            setColumnWidth(c, column.Width);
    }
    m_syncing = false;
    m_footer->update();
}

void TzyGridBase::SectionResized(int column, int, int newSize) {
    // A size of 0 comes from hiding a column. Sizes for columns the model does not have are
    // ignored.
    if (m_syncing || newSize <= 0 || column >= Columns().size())
        return;
    const int minimum = Columns()[column].MinWidth;
    // Example: with MinWidth 40 and a drag to 25, the header is set back to 40 under m_syncing, so
    // this method is not re-entered, and the model stores 40.
    if (newSize < minimum) {
        m_syncing = true;
        setColumnWidth(column, minimum);
        m_syncing = false;
        newSize = minimum;
    }
    m_model->SetColumnWidth(column, newSize);
    m_footer->update();
}

// A title dragged to another place moves the column itself, so that the column
// order (and with it the stored layout) follows what the user sees.
void TzyGridBase::SectionMoved(int, int oldVisual, int newVisual) {
    if (m_syncing)
        return;
    m_syncing = true;
    // Undoing the header move keeps visual order equal to logical order, so only the model's
    // column order changes. For example, a drag from visual 3 to 1 is reverted in the header, then
    // column 3 moves to 1 in the model.
    horizontalHeader()->moveSection(newVisual, oldVisual);
    m_syncing = false;
    m_model->MoveColumn(oldVisual, newVisual);
}

void TzyGridBase::SetRowHeight(int pixels) {
    // Lowering the minimum lets heights below the header's default minimum take effect.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(pixels);
}

// The footer row sits under the rows, above the horizontal scroll bar: the
// view's bottom margin leaves room for it, and the vertical scroll range and row
// header are fitted to the smaller viewport.
void TzyGridBase::ShowFooter(bool on) {
    m_footer->setVisible(on);
    updateGeometries();
}

int TzyGridBase::FooterHeight() const {
    // isVisibleTo rather than isVisible, so the height counts even before the grid itself is
    // shown.
    return m_footer->isVisibleTo(this) ? m_footer->sizeHint().height() : 0;
}

void TzyGridBase::updateGeometries() {
    // The base layout runs first, and this pass then corrects it for the footer.
    QTableView::updateGeometries();
    const int height = FooterHeight();
    if (height <= 0 || m_inGeometry)
        return;
    // setViewportMargins calls updateGeometries again; m_inGeometry ends that inner call after the
    // base layout.
    m_inGeometry = true;
    const QMargins margins = viewportMargins();
    setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect vp = viewport()->geometry();
    // The row header is fitted to the shortened viewport.
    verticalHeader()->setGeometry(vp.left() - margins.left(), vp.top(), margins.left(),
                                  vp.height());
    QScrollBar* bar = verticalScrollBar();
    // The range is the rows' total height minus the viewport height. Fifty rows of 20 pixels in a
    // 300-pixel viewport give a range of 0 to 700 with a page step of 300.
    bar->setRange(0, qMax(0, verticalHeader()->length() - vp.height()));
    bar->setPageStep(vp.height());
    // The footer starts one pixel below the viewport and spans the row header plus the viewport.
    m_footer->setGeometry(vp.left() - margins.left(), vp.bottom() + 1, vp.width() + margins.left(),
                          height);
    m_inGeometry = false;
}

void TzyGridBase::FollowDataSetRow(int row) {
    // Rows outside the model's range, and the row already current, are ignored.
    if (row < 0 || row >= m_model->rowCount() || currentIndex().row() == row)
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    // The current column is kept. When there is none or it is hidden, the first visible column is
    // used, or 0 when no column is visible.
    if (column < 0 || isColumnHidden(column)) {
        const QList<int> visible = VisibleColumns();
        column = visible.isEmpty() ? 0 : visible.first();
    }
    if (column >= m_model->columnCount())
        return;
    // m_following stops currentChanged from writing the row back to the data set.
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

// The current row may have been set before the grid had its size.
void TzyGridBase::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // After the scroll bars have settled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (currentIndex().isValid())
                scrollTo(currentIndex());
        },
        Qt::QueuedConnection);
}

void TzyGridBase::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!m_following && current.isValid())
        m_model->SetCurrentRow(current.row());
    // RowFocused gets -1 when the current index is cleared, and it also fires when the view
    // follows the data set.
    if (current.row() != previous.row())
        RowFocused(current.row());
}

QString TzyGridBase::LayoutText() const {
    return TGridLayout::Format(Columns());
}

bool TzyGridBase::StoreLayout(int number) {
    return TGridLayout::Store(number, LayoutText());
}

void TzyGridBase::LoadLayout(int number) {
    ApplyLayout(TGridLayout::Load(number));
}

bool TzyGridBase::CheckDataSet() const {
    const TDataSet* ds = DataSet();
    if (!ds) {
        ShowInfo(NoDataSetMessage());
        return false;
    }
    if (!ds->Active()) {
        ShowInfo(QStringLiteral("系统提示: 请先打开数据再操作!"));
        return false;
    }
    return true;
}

void TzyGridBase::SortClick() {
    if (!CheckDataSet() || !TzyGridHooks::SortDialog)
        return;
    TDataSet* ds = DataSet();
    // The dialog edits a copy of the sort text. It is applied, and AfterSort called, only when the
    // dialog returns true.
    QString sort = ds->Sort();
    if (TzyGridHooks::SortDialog(this, ds, sort)) {
        ds->SetSort(sort);
        AfterSort();
    }
}

void TzyGridBase::FilterClick() {
    if (CheckDataSet() && TzyGridHooks::FilterDialog)
        TzyGridHooks::FilterDialog(this, DataSet());
}

void TzyGridBase::BatchUpdateClick() {
    if (!CheckBatchUpdate() || !TzyGridHooks::BatchUpdateDialog)
        return;
    const QList<TBatchItem> items = BatchItems();
    int index = -1;
    QString value;
    // An index outside the offered items is treated like a cancel.
    if (!TzyGridHooks::BatchUpdateDialog(this, items, index, value) || index < 0 ||
        index >= items.size())
        return;
    // The field is looked up in the data set by the chosen item's field name.
    WriteRows(BatchRows(), DataSet()->FieldByName(items[index].FieldName), value);
}

// Every column whose field is shown and stored, by the field's label.
QList<TBatchItem> TzyGridBase::BatchItems() const {
    QList<TBatchItem> items;
    for (int c = 0; c < Columns().size(); ++c) {
        const TField* field = FieldOf(c);
        // Columns without a field, hidden fields and calculated fields are not offered.
        if (field && field->Visible() && !field->Calculated())
            items << TBatchItem{field->DisplayLabel(), field->FieldName()};
    }
    return items;
}

// A value the field cannot take stops the walk with its error; the rows
// written before stay written. The view redraws once at the end.
void TzyGridBase::WriteRows(const QList<int>& rows, TField* field, const QString& value) {
    TDataSet* ds = DataSet();
    const int current = ds->CurrentRow();
    // Controls stay disabled for the whole walk, so views do not redraw for each row.
    ds->DisableControls();
    // Runs both on a normal end and when a write throws. Cancel drops an edit left open by a
    // failing SetAsString or Post; then the original current row returns and controls are enabled
    // again.
    const auto restore = qScopeGuard([ds, current] {
        ds->Cancel();
        ds->SetCurrentRow(current);
        ds->EnableControls();
    });
    for (int row : rows) {
        ds->SetCurrentRow(row);
        ds->Edit();
        field->SetAsString(value);
        ds->Post();
        // BatchProc must be set; CheckBatchUpdate is where a subclass refuses to start without it.
        BatchRowWritten(field);
        BatchProc();
    }
}

void TzyGridBase::PickColumnsClick() {
    // The right is checked first, even when no dialog is installed.
    CurrentOperator().RequireRight(10008);
    if (!TzyGridHooks::ColumnDialog)
        return;
    QList<TColumnItem> items;
    for (int c = 0; c < Columns().size(); ++c)
        items << TColumnItem{c, Columns()[c].Caption, Columns()[c].Visible};
    if (!TzyGridHooks::ColumnDialog(this, items))
        return;
    for (const TColumnItem& item : items) {
        if (item.Index >= 0 && item.Index < Columns().size())
            m_model->SetColumnVisible(item.Index, item.Visible);
    }
    // SyncHeader hides, shows and sizes the columns to match.
    SyncHeader();
}

void TzyGridBase::SaveToExcelClick() {
    CurrentOperator().RequireRight(10004);
    if (TzyGridHooks::SaveToExcel)
        TzyGridHooks::SaveToExcel(this);
}

void TzyGridBase::SaveToHtmlClick() {
    CurrentOperator().RequireRight(10004);
    if (TzyGridHooks::SaveToHtml)
        TzyGridHooks::SaveToHtml(this);
}

void TzyGridBase::ExportClick() {
    CurrentOperator().RequireRight(10004);
    // Unlike sort and filter, a missing or closed data set returns here without a message.
    if (DataSet() && DataSet()->Active() && TzyGridHooks::ExportWizard)
        TzyGridHooks::ExportWizard(this, DataSet());
}

QList<int> TzyGridBase::VisibleColumns() const {
    QList<int> visible;
    for (int c = 0; c < Columns().size(); ++c) {
        // Uses model order, which SectionMoved keeps equal to the order on screen.
        if (Columns()[c].Visible)
            visible << c;
    }
    return visible;
}

QStringList TzyGridBase::VisibleTitles() const {
    QStringList titles;
    for (int c : VisibleColumns())
        titles << Columns()[c].Caption;
    return titles;
}

QStringList TzyGridBase::VisibleTexts(int row) const {
    QStringList texts;
    // Uses the same columns and order as VisibleTitles, so the title list and each row's texts
    // line up.
    for (int c : VisibleColumns())
        texts << m_model->data(m_model->index(row, c), Qt::DisplayRole).toString();
    return texts;
}

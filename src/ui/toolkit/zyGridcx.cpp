/*
 * A concrete grid with numbered, alternately coloured rows and single whole-row selection. It
 * builds columns from a layout text or one at a time, and runs the batch update over the selected
 * rows when BatchProc is set. Clicks, double-clicks and Ctrl+Enter are reported as signals that
 * carry the cell's field. Its event filter draws the corner button above the row numbers.
 */
#include "ui/toolkit/zyGridcx.h"

#include "core/app/Messenger.h"
#include "core/data/DataSet.h"
#include "core/operators/Operator.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/GridLayout.h"
#include "ui/toolkit/zyGridHooks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>

TzyGridcx::TzyGridcx(QWidget* parent) : TzyGridBase(parent) {
    Model()->SetRowHeader(TDataSetModel::TRowHeader::Numbers);
    Model()->SetAlternateColor(QColor(255, 251, 240));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    // Rows are six pixels taller than the font.
    SetRowHeight(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(30);
    // The corner above the row numbers carries the column's title.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(this);
    ConnectGuarded(this, &QAbstractItemView::clicked, this,
                   [this](const QModelIndex& index) { emit CellClick(FieldOf(index.column())); });
}

void TzyGridcx::SetLayout(const QString& text) {
    // The text is kept; DefaultColumns builds fresh columns, which the layout text then adjusts.
    m_layout = text;
    QList<TGridColumn> columns =
        Model()->DefaultColumns(horizontalHeader()->fontMetrics(), text.isEmpty());
    TGridLayout::Apply(text, columns);
    SetColumns(columns);
}

void TzyGridcx::AddColumn(const QString& fieldName, int width) {
    TGridColumn column;
    column.FieldName = fieldName;
    const TField* field = DataSet() ? DataSet()->FindField(fieldName) : nullptr;
    column.Caption = field ? field->DisplayLabel() : fieldName;
    // Calculated fields get no title button. With no data set, or a name the data set lacks, the
    // caption is the name itself.
    column.TitleButton = !(field && field->Calculated());
    column.Width = width;
    // The width doubles as the minimum, so SectionResized keeps the user from narrowing the column
    // below its starting width.
    column.MinWidth = width;
    QList<TGridColumn> columns = Columns();
    columns << column;
    // Appends to a copy of the columns, and SetColumns then replaces them all.
    SetColumns(columns);
}

int TzyGridcx::SelectedCount() const {
    // selectedRows counts only rows selected in full, which whole-row selection gives.
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

QString TzyGridcx::NoDataSetMessage() const {
    return QStringLiteral("系统错误: 没有为TzyGridcx.DataSource指定DataSet对象,请与作者联系!");
}

bool TzyGridcx::CheckBatchUpdate() const {
    if (!CheckDataSet())
        return false;
    // Required because WriteRows calls BatchProc after every row.
    if (!BatchProc) {
        ShowInfo(QStringLiteral("没有指定BatchUpdate更新过程, 操作被取消."));
        return false;
    }
    return true;
}

QList<int> TzyGridcx::BatchRows() const {
    QList<int> rows;
    if (selectionModel()) {
        // Rows come in selection order; with the constructor's single selection there is at most
        // one.
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows << index.row();
    }
    return rows;
}

void TzyGridcx::AfterSort() {
    viewport()->update();
}

// Detail grids must not overwrite the layouts of the house and client lists,
// which live under the numbers a detail grid has when its screen gave it none.
void TzyGridcx::SaveLayoutClick() {
    CurrentOperator().RequireRight(10006);
    // Layout numbers of the lists are skipped without a message.
    if (TGridLayout::IsListLayout(Tag()))
        return;
    // Success is shown only when StoreLayout reports exactly one row written.
    if (StoreLayout(Tag()))
        ShowInfo(QStringLiteral("列样式保存成功."));
}

void TzyGridcx::RowFocused(int row) {
    // Passes false when the current index was cleared and the row is -1.
    emit SelectChanged(this, row >= 0);
}

void TzyGridcx::mouseDoubleClickEvent(QMouseEvent* event) {
    TzyGridBase::mouseDoubleClickEvent(event);
    emit DblClick(this);
    emit CellDblClick(FieldOf(currentIndex().column()));
}

void TzyGridcx::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Enter on a current cell is handled here and not passed on to the view.
    if (enter && event->modifiers().testFlag(Qt::ControlModifier) && currentIndex().isValid()) {
        emit EditButtonClick(this, FieldOf(currentIndex().column()));
        return;
    }
    TzyGridBase::keyPressEvent(event);
}

bool TzyGridcx::eventFilter(QObject* watched, QEvent* event) {
    // The corner button is the only object this file installs the filter on; returning true
    // replaces its own painting.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->parent() == this) {
        PaintCorner(static_cast<QWidget*>(watched));
        return true;
    }
    return TzyGridBase::eventFilter(watched, event);
}

void TzyGridcx::PaintCorner(QWidget* corner) {
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(this); // the corner button itself is disabled
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = RowNumberTitle();
    option.textAlignment = Qt::AlignCenter;
    // State_Enabled keeps the title from drawing greyed out.
    option.state |= QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

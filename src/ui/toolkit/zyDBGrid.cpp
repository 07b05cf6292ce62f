/*
 * Data grid built on TzyGridBase. Columns come from the model's defaults, with sum flags restored
 * by field name, and any stored layout text is laid over them. m_marked lists marked fields in
 * marking order. TitleClick updates a column's marker and that list, then sets the data set's sort
 * text from them. AfterSort rebuilds markers and the list from the data set's sort text.
 * Left/Right skip hidden columns and Up/Down move the data set's current record.
 */
#include "ui/toolkit/zyDBGrid.h"

#include "core/app/Messenger.h"
#include "core/data/DataSet.h"
#include "core/operators/Operator.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/GridFooter.h"
#include "ui/toolkit/GridLayout.h"
#include "ui/toolkit/zyGridHooks.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace {

struct TSortItem {
    QString field;
    bool descending = false;
};

// "Code DESC , Room" or "Code ASC,Room DESC" into its fields and directions.
QList<TSortItem> ParseSort(const QString& sortText) {
    QList<TSortItem> items;
    for (const QString& part : sortText.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const bool desc =
            words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        items << TSortItem{words[0], desc};
    }
    return items;
}

TSortMarker NextMarker(TSortMarker marker) {
    switch (marker) {
    case TSortMarker::None:
        return TSortMarker::Ascending;
    case TSortMarker::Ascending:
        return TSortMarker::Descending;
    // Descending, and any other marker, wrap back to None.
    default:
        return TSortMarker::None;
    }
}

} // namespace

TzyDBGrid::TzyDBGrid(QWidget* parent) : TzyGridBase(parent) {
    Model()->SetRowHeader(TDataSetModel::TRowHeader::Indicator);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setCornerButtonEnabled(false);
    // Whole records are selected by their row header, rectangles of cells in the rows.
    verticalHeader()->setSectionsClickable(true);
    // A title click sorts; it never selects the whole column.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, &QTableView::selectColumn);
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
    ConnectGuarded(horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int column) { TitleClick(column); });
    // For a font height of 13, the header is max(20, 19) = 20 px and rows are max(16, 15) = 16 px.
    const int text = fontMetrics().height();
    horizontalHeader()->setFixedHeight(qMax(20, text + 6));
    SetRowHeight(qMax(16, text + 2));
    verticalHeader()->setFixedWidth(qMax(12, fontMetrics().horizontalAdvance(u'▶') + 6));
}

void TzyDBGrid::SetLayoutId(int layoutId) {
    m_layoutId = layoutId;
    LoadLayout(layoutId);
}

QList<TGridColumn> TzyDBGrid::BuildDefaultColumns() const {
    QList<TGridColumn> columns = Model()->DefaultColumns(horizontalHeader()->fontMetrics());
    for (TGridColumn& c : columns)
        c.SumFooter = m_sumFields.contains(c.FieldName, Qt::CaseInsensitive);
    return columns;
}

void TzyDBGrid::DefaultColumns() {
    // Clearing the text makes a later RebuildColumns give plain defaults.
    m_layoutText.clear();
    SetColumns(BuildDefaultColumns());
    AfterSort();
}

void TzyDBGrid::ApplyLayout(const QString& text) {
    // The text is kept so RebuildColumns can lay it over fresh default columns.
    m_layoutText = text;
    QList<TGridColumn> columns = BuildDefaultColumns();
    TGridLayout::Apply(text, columns);
    SetColumns(columns);
    AfterSort();
}

void TzyDBGrid::RebuildColumns() {
    ApplyLayout(m_layoutText);
}

QString TzyDBGrid::NoDataSetMessage() const {
    return QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!");
}

bool TzyDBGrid::CheckBatchUpdate() const {
    if (!DataSet() || !DataSet()->Active()) {
        ShowInfo(QStringLiteral("没有指定数据集DataSet, 操作被取消."));
        return false;
    }
    if (!BatchProc) {
        ShowInfo(QStringLiteral("没有指定更新过程BatchProc, 操作被取消."));
        return false;
    }
    return true;
}

QList<int> TzyDBGrid::BatchRows() const {
    QList<int> rows;
    for (int row = 0; row < Model()->rowCount(); ++row) {
        // A row counts only when all its cells are selected; the rows come out in ascending order.
        if (selectionModel()->isRowSelected(row, QModelIndex()))
            rows << row;
    }
    return rows;
}

void TzyDBGrid::SaveLayoutClick() {
    CurrentOperator().RequireRight(10006);
    // A positive layout id wins; otherwise the tag is the layout number.
    StoreLayout(m_layoutId > 0 ? m_layoutId : Tag());
    ShowInfo(QStringLiteral("列样式保存成功."));
}

void TzyDBGrid::SumFooter(const QString& fieldName) {
    const int column = Model()->ColumnOfField(fieldName);
    // A field with no column is ignored.
    if (column < 0)
        return;
    // Each name is recorded once, compared without case, so rebuilt columns keep the sum.
    if (!m_sumFields.contains(fieldName, Qt::CaseInsensitive))
        m_sumFields << fieldName;
    Model()->SetSumFooter(column, true);
    // The footer's cached texts are dropped, so the new sum is computed on the next read.
    findChild<TGridFooter*>()->Invalidate();
    ShowFooter(true);
}

QString TzyDBGrid::FooterText(const QString& fieldName) const {
    const int column = Model()->ColumnOfField(fieldName);
    return column < 0 ? QString() : findChild<TGridFooter*>()->Text(column);
}

const TGridColumn* TzyDBGrid::ColumnOf(const QString& fieldName) const {
    const int column = Model()->ColumnOfField(fieldName);
    // The pointer points into the current column list.
    return column < 0 ? nullptr : &Columns()[column];
}

// The markers follow the data set's sort order, whoever set it.
void TzyDBGrid::AfterSort() {
    // The list is rebuilt from scratch, because the data set's sort may have been set elsewhere.
    m_marked.clear();
    const QList<TSortItem> items = DataSet() ? ParseSort(DataSet()->Sort()) : QList<TSortItem>();
    for (int c = 0; c < Columns().size(); ++c)
        Model()->SetMarker(c, TSortMarker::None);
    for (const TSortItem& item : items) {
        const int column = Model()->ColumnOfField(item.field);
        // Fields with no column, and columns that already carry a marker, are skipped.
        if (column < 0 || Columns()[column].Marker != TSortMarker::None)
            continue;
        Model()->SetMarker(column,
                           item.descending ? TSortMarker::Descending : TSortMarker::Ascending);
        m_marked << Columns()[column].FieldName;
    }
}

void TzyDBGrid::TitleClick(int column) {
    TDataSet* ds = DataSet();
    // The click is ignored without an open data set, for a column out of range, or for a column
    // whose TitleButton is off.
    if (!ds || !ds->Active() || column < 0 || column >= Columns().size() ||
        !Columns()[column].TitleButton)
        return;
    const QString field = Columns()[column].FieldName;
    // For example, the first click on Code marks it ascending and appends it. The second makes it
    // descending in the same place. The third clears it and removes it from the list.
    const TSortMarker marker = NextMarker(Columns()[column].Marker);
    Model()->SetMarker(column, marker);
    if (marker == TSortMarker::None)
        m_marked.removeAll(field);
    else if (!m_marked.contains(field))
        m_marked << field;
    ds->SetSort(MarkedSortText());
}

// Each marked field followed by " DESC , " or ", ", without the last two
// characters: "Code DESC , Room" after marking Code descending, then Room.
QString TzyDBGrid::MarkedSortText() const {
    QString text;
    for (const QString& field : m_marked) {
        const int column = Model()->ColumnOfField(field);
        // Listed fields that have lost their column or their marker are left out.
        if (column < 0 || Columns()[column].Marker == TSortMarker::None)
            continue;
        const bool desc = Columns()[column].Marker == TSortMarker::Descending;
        text += field + (desc ? QStringLiteral(" DESC , ") : QStringLiteral(", "));
    }
    // Chopping 2 characters removes the ", " of the last entry. With nothing marked, the text
    // stays empty.
    text.chop(2);
    return text;
}

void TzyDBGrid::MoveToVisibleColumn(int step) {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // The walk stops at the first column that is not hidden. With columns 1 and 2 hidden, Right
    // from 0 lands on 3. If no visible column remains, the current cell stays.
    for (int c = current.column() + step; c >= 0 && c < Model()->columnCount(); c += step) {
        if (!isColumnHidden(c)) {
            setCurrentIndex(Model()->index(current.row(), c));
            return;
        }
    }
}

void TzyDBGrid::keyPressEvent(QKeyEvent* event) {
    TDataSet* ds = DataSet();
    const bool open = ds && ds->Active();
    switch (event->key()) {
    case Qt::Key_Left:
        MoveToVisibleColumn(-1);
        break;
    case Qt::Key_Right:
        MoveToVisibleColumn(1);
        break;
    case Qt::Key_Up:
        // Up and Down move the data set's record rather than the view's row, and only while a data
        // set is open.
        if (open)
            RunGuarded([ds] { ds->Prior(); });
        break;
    case Qt::Key_Down:
        if (open)
            RunGuarded([ds] { ds->Next(); });
        break;
    default:
        TzyGridBase::keyPressEvent(event);
    }
    // KeyDown is emitted for every key, including those handled above.
    emit KeyDown(event);
}

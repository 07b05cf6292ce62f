/*
 * Adapts a data set to Qt's table model for the grids. SetDataSet connects the data set's signals
 * to Reset, RowChanged, RowInserted, RowRemoved, Scrolled and ValuesChanged, and each handler
 * turns them into Qt's begin/end notifications. m_columns and the parallel m_fieldIndex bind each
 * view column to a field index; both SetColumns and Reset rebuild the binding, and data, FieldOf
 * and ColumnSum read it. m_rows is the row count last announced to the view, and while an insert
 * or removal is being announced, DataSetRowOf shifts view rows onto data set rows. Scrolled tracks
 * the current row for the vertical header and for CurrentRowChanged.
 */
#include "ui/toolkit/DataSetModel.h"

#include "core/app/Error.h"
#include "core/data/DataSet.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// Any alignment other than Right or Center falls back to left; every case is vertically centred.
Qt::Alignment AlignmentOf(const TField* field) {
    switch (field->Alignment()) {
    case TFieldAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TFieldAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Appends a triangle for an ascending or descending sort marker; any other marker leaves the
// caption unchanged.
QString MarkedCaption(const TGridColumn& column) {
    switch (column.Marker) {
    case TSortMarker::Ascending:
        return column.Caption + QStringLiteral(" ▲");
    case TSortMarker::Descending:
        return column.Caption + QStringLiteral(" ▼");
    default:
        return column.Caption;
    }
}

} // namespace

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDataSetModel::SetDataSet(TDataSet* dataSet) {
    // The same data set again needs no rewiring and no reset.
    if (m_dataSet == dataSet)
        return;
    // Drops every connection from the old data set to this model, so its notifications stop
    // arriving here.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::LayoutReset, this, &TDataSetModel::Reset);
        connect(dataSet, &TDataSet::RowChanged, this, &TDataSetModel::RowChanged);
        connect(dataSet, &TDataSet::RowInserted, this, &TDataSetModel::RowInserted);
        connect(dataSet, &TDataSet::RowRemoved, this, &TDataSetModel::RowRemoved);
        connect(dataSet, &TDataSet::AfterScroll, this, &TDataSetModel::Scrolled);
        connect(dataSet, &TDataSet::DataChanged, this, &TDataSetModel::ValuesChanged);
        // Rebuilds the model when the data set is destroyed, so the view drops its rows.
        connect(dataSet, &QObject::destroyed, this, [this] { Reset(); });
    }
    // Reset rereads the row count and the field bindings; Scrolled then publishes the new current
    // row.
    Reset();
    Scrolled();
}

QList<TGridColumn> TDataSetModel::DefaultColumns(const QFontMetrics& metrics, bool visible) const {
    QList<TGridColumn> columns;
    if (!m_dataSet)
        return columns;
    // The width of the digit zero is the unit that turns a field's display width in characters
    // into pixels.
    const int charWidth = metrics.horizontalAdvance(u'0');
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        const TField* f = m_dataSet->Field(i);
        if (!f->Visible())
            continue;
        TGridColumn c;
        c.FieldName = f->FieldName();
        c.Caption = f->DisplayLabel();
        // Example: a display width of 10 with a 7-pixel zero gives 70; a caption 50 pixels wide
        // loses to it, so the width is 70 + 8 = 78.
        c.Width = qMax(f->DisplayWidth() * charWidth, metrics.horizontalAdvance(c.Caption)) + 8;
        c.Visible = visible;
        // Calculated fields get no title button.
        c.TitleButton = !f->Calculated();
        columns << c;
    }
    return columns;
}

void TDataSetModel::SetColumns(const QList<TGridColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    // Each column is bound again by field name; a name the data set lacks binds to -1.
    m_fieldIndex.clear();
    for (const TGridColumn& c : m_columns) {
        const TField* f = m_dataSet ? m_dataSet->FindField(c.FieldName) : nullptr;
        m_fieldIndex << (f ? f->Index() : -1);
    }
    endResetModel();
}

// The column index is not checked and must be valid. An unchanged marker emits nothing; otherwise
// only that column's header is repainted.
void TDataSetModel::SetMarker(int column, TSortMarker marker) {
    if (m_columns[column].Marker == marker)
        return;
    m_columns[column].Marker = marker;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Out-of-range or equal indexes are ignored. Example: moving column 1 to 3 asks Qt for destination
// 4, and after QList::move the column sits at index 3.
void TDataSetModel::MoveColumn(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= m_columns.size() || to >= m_columns.size())
        return;
    // Qt counts the destination before the move takes the column out.
    if (!beginMoveColumns(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return;
    m_columns.move(from, to);
    // m_fieldIndex moves together with m_columns, so each column keeps its field binding.
    m_fieldIndex.move(from, to);
    endMoveColumns();
}

// The name comparison ignores case, and the first match wins.
int TDataSetModel::ColumnOfField(const QString& fieldName) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TDataSetModel::FieldIndexOf(int column) const {
    if (!m_dataSet || column < 0 || column >= m_fieldIndex.size())
        return -1;
    const int index = m_fieldIndex[column];
    // A binding made before the data set lost fields is rejected here rather than read out of
    // range.
    return index < m_dataSet->FieldCount() ? index : -1;
}

TField* TDataSetModel::FieldOf(int column) const {
    const int index = FieldIndexOf(column);
    return index < 0 ? nullptr : m_dataSet->Field(index);
}

// A missing or inactive data set counts as zero rows.
int TDataSetModel::DataSetRows() const {
    return m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
}

int TDataSetModel::CurrentRow() const {
    // An empty data set has no current row either.
    return m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty() ? m_dataSet->CurrentRow() : -1;
}

void TDataSetModel::SetCurrentRow(int row) {
    // Rows out of range and the row that is already current are ignored, so a view echoing the
    // data set's own move does not set the row again.
    if (row < 0 || row >= DataSetRows() || row == CurrentRow())
        return;
    m_dataSet->SetCurrentRow(row);
}

double TDataSetModel::ColumnSum(int column) const {
    const int field = FieldIndexOf(column);
    double sum = 0;
    if (field < 0)
        return sum;
    // Counts rows from the data set, not from m_rows; a value that does not convert to a number
    // adds 0.
    const int rows = DataSetRows();
    for (int r = 0; r < rows; ++r) // a hidden value must not show through a total
        if (!m_dataSet->IsHidden(r, field))
            sum += m_dataSet->ValueAt(r, field).toDouble();
    return sum;
}

// Rebinds the columns, rereads the row count and current row, and only after endResetModel emits
// ValuesChanged, so totals shown elsewhere are recomputed against the new rows.
void TDataSetModel::Reset() {
    beginResetModel();
    m_fieldIndex.clear();
    for (const TGridColumn& c : m_columns) {
        const TField* f = m_dataSet ? m_dataSet->FindField(c.FieldName) : nullptr;
        m_fieldIndex << (f ? f->Index() : -1);
    }
    m_rows = DataSetRows();
    m_current = CurrentRow();
    endResetModel();
    emit ValuesChanged();
}

void TDataSetModel::RowChanged(int row) {
    // Rows outside the announced count, or a model with no columns, are ignored; otherwise the
    // whole row is repainted.
    if (row < 0 || row >= m_rows || m_columns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void TDataSetModel::RowInserted(int row) {
    // An index past the announced count means the model is out of step with the data set, so a
    // full reset rebuilds it.
    if (row < 0 || row > m_rows) {
        Reset();
        return;
    }
    // The data set already holds the new row; until the view has been told, rows
    // are read as they were before it came.
    m_pending = {row, +1};
    // The view may read cells inside beginInsertRows. Example: inserting at row 2, view row 2
    // still shows the old row, now data set row 3.
    beginInsertRows(QModelIndex(), row, row);
    m_pending = {};
    // The count changes only between begin and end, as Qt requires.
    ++m_rows;
    endInsertRows();
}

void TDataSetModel::RowRemoved(int row) {
    if (row < 0 || row >= m_rows) {
        Reset();
        return;
    }
    // During the removal, the removed view row reads as -1 (an empty cell), and later rows shift
    // down: removing row 2, view row 3 reads data set row 2.
    m_pending = {row, -1};
    beginRemoveRows(QModelIndex(), row, row);
    m_pending = {};
    --m_rows;
    endRemoveRows();
}

void TDataSetModel::Scrolled() {
    // The old and the new current row both repaint their headers; CurrentRowChanged is emitted on
    // every call, even when the row did not change.
    const int current = CurrentRow();
    if (current != m_current) {
        const int previous = m_current;
        m_current = current;
        RowHeaderChanged(previous);
        RowHeaderChanged(current);
    }
    emit CurrentRowChanged(current);
}

void TDataSetModel::RowHeaderChanged(int row) {
    // Header repaints happen only for rows the view knows about, and only when a row header is
    // shown.
    if (row >= 0 && row < m_rows && m_rowHeader != TRowHeader::None)
        emit headerDataChanged(Qt::Vertical, row, row);
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

int TDataSetModel::DataSetRowOf(int row) const {
    // With nothing pending, or for rows before the pending one, view and data set rows coincide.
    if (m_pending.delta == 0 || row < m_pending.row)
        return row;
    if (m_pending.delta > 0)
        return row + 1;
    return row == m_pending.row ? -1 : row - 1;
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    // Rows past the announced count are never read from the data set.
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    const int field = FieldIndexOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (field < 0 || DataSetRowOf(index.row()) < 0)
            return QVariant();
        try {
            return m_dataSet->DisplayTextAt(DataSetRowOf(index.row()), field);
        } catch (const EOrbelError&) {
            return QVariant(); // a failing calculation shows an empty cell
        }
    case Qt::TextAlignmentRole:
        return field < 0 ? QVariant() : QVariant(AlignmentOf(m_dataSet->Field(field)));
    case Qt::BackgroundRole:
        // row % 2 == 0 colours view rows 0, 2, 4.
        if (m_alternate.isValid() && index.row() % 2 == 0)
            return m_alternate;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return MarkedCaption(m_columns[section]);
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        return QVariant();
    }
    // Compares against m_current, the current row last announced, not the data set's live value.
    const bool current = section == m_current;
    switch (role) {
    case Qt::DisplayRole:
        // Row numbers count from 1: section 0 shows 1.
        if (m_rowHeader == TRowHeader::Numbers)
            return section + 1;
        if (m_rowHeader == TRowHeader::Indicator && current)
            return QStringLiteral("▶");
        return QString();
    case Qt::FontRole:
        if (m_rowHeader == TRowHeader::Numbers && current) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    // Every valid cell is enabled and selectable; none is editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

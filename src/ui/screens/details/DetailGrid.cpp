/*
 * Binds a read-only grid to one kind of record set with a fixed list of fields and stated widths.
 * Bind stores the list and the stretch flag before setting the data set, because the rebuild this
 * triggers runs the overridden RebuildColumns. That override turns each stated width into a
 * font-fitted one kept in m_widths. Stretching grids share the viewport width in those proportions
 * on every bind and resize. The other grids widen their date, number and calculated columns after
 * every model reset.
 */
#include "ui/screens/details/DetailGrid.h"

#include "core/data/DataSet.h"
#include "core/data/RecordSet.h"
#include "core/operations/ClientVisitHintSet.h"
#include "core/operations/HouseDealHintSet.h"
#include "core/operations/HouseVisitHintSet.h"
#include "core/operations/StaleSet.h"
#include "core/operators/OperatorSet.h"
#include "core/records/ClientChangeSet.h"
#include "core/records/ClientSet.h"
#include "core/records/ClientVisitSet.h"
#include "core/records/ContactLogSet.h"
#include "core/records/HouseChangeSet.h"
#include "core/records/HouseDealSet.h"
#include "core/records/HouseSet.h"
#include "core/records/HouseVisitSet.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace {
// Every field name passed here is plain ASCII, which Latin-1 reads unchanged.
QString S(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

TDetailGrid::TDetailGrid(QWidget* parent) : TzyGridcx(parent) {
    // After the base class has applied the columns' widths to the header.
    connect(Model(), &QAbstractItemModel::modelReset, this, [this] {
        if (!m_stretch)
            WidenToValues();
    });
}

void TDetailGrid::Bind(TRecordSet* set, const TColumns& columns, bool stretch) {
    // Both are set before SetDataSet, since the rebuild it starts reads m_bound and FittedWidth
    // reads m_stretch.
    m_bound = columns;
    m_stretch = stretch;
    SetDataSet(set ? set->DataSet() : nullptr); // rebuilds the columns from m_bound
    if (m_stretch)
        FitColumnsToWidth();
}

// A bound grid keeps its own choice of columns whenever the columns are rebuilt.
void TDetailGrid::RebuildColumns() {
    // With no binding, the base grid builds its columns its own way.
    if (m_bound.isEmpty()) {
        TzyGridcx::RebuildColumns();
        return;
    }
    SetColumns({});
    // m_widths is rebuilt in step with the columns, one entry per bound field. FitColumnsToWidth
    // relies on that count matching Columns().
    m_widths.clear();
    for (const auto& [field, width] : m_bound) {
        m_widths << FittedWidth(field, width);
        AddColumn(field, m_widths.last());
    }
}

// The stated width, widened where the program's font would cut the title, a
// date or a short code.
int TDetailGrid::FittedWidth(const QString& fieldName, int width) const {
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    const TField* field = DataSet() ? DataSet()->FindField(fieldName) : nullptr;
    // The least width is the caption plus 16 pixels. The caption is the field's display label when
    // the data set has the field, otherwise the raw field name.
    int least = metrics.horizontalAdvance(field ? field->DisplayLabel() : fieldName) + 16;
    // The reminder grids show dates with their time of day in full.
    const QString date =
        m_stretch ? QStringLiteral("0000-00-00 00:00:00") : QStringLiteral("0000-00-00");
    // Worked: if "0000-00-00" measures 66 pixels, a date column needs at least 78, so a stated 70
    // becomes 78.
    if (field && field->Kind() == TFieldKind::DateTime)
        least = std::max(least, metrics.horizontalAdvance(date) + 12);
    else if (field &&
             (field->Kind() == TFieldKind::WideString || field->Kind() == TFieldKind::String))
        least = std::max(
            least,
            std::min(field->DisplayWidth(), 8) * metrics.horizontalAdvance(QLatin1Char('0')) + 12);
    // The result is never narrower than the stated width.
    return std::max(width, least);
}

// Widens, never narrows, a column whose values the stated or stored width would
// cut where a cut value says nothing: dates, numbers and the calculated ranges
// ("3400000 - 4000000"). Up to twice the width, from the rows the grid holds
// (the first few hundred of a long list).
void TDetailGrid::WidenToValues() {
    const TDataSet* ds = DataSet();
    if (!ds)
        return;
    constexpr int kRowsMeasured = 300;
    const int rows = std::min(Model()->rowCount(), kRowsMeasured);
    const QFontMetrics metrics = fontMetrics();
    // Each side gets the style's focus-frame margin plus one pixel, and 4 more pixels are added
    // overall.
    const int margins =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    const QList<TGridColumn> columns = Columns();
    for (int c = 0; c < columns.size(); ++c) {
        const TField* field = ds->FindField(columns[c].FieldName);
        const bool cutSaysNothing =
            field && (field->Calculated() || field->Kind() == TFieldKind::DateTime ||
                      field->Kind() == TFieldKind::Integer || field->Kind() == TFieldKind::Float);
        // Plain text columns and hidden columns keep their widths.
        if (!cutSaysNothing || isColumnHidden(c))
            continue;
        const int width = columnWidth(c);
        int needed = 0;
        for (int r = 0; r < rows; ++r)
            needed = std::max(needed, metrics.horizontalAdvance(
                                          Model()->index(r, c).data(Qt::DisplayRole).toString()));
        needed += margins;
        // Worked: a 60-pixel column whose widest value needs 150 grows only to 120, while one
        // needing 90 grows to 90.
        if (needed > width)
            setColumnWidth(c, std::min(needed, 2 * width));
    }
}

void TDetailGrid::SetVisits(THouseVisitSet* set) {
    Bind(set, {{S("VizDate"), 70},
               {S("Details"), 330},
               {S("VizType"), 80},
               {S("Handman"), 60},
               {S("Billman"), 60}});
}

void TDetailGrid::SetClientVisits(TClientVisitSet* set) {
    Bind(set, {{S("VizDate"), 70},
               {S("Details"), 300},
               {S("VizType"), 80},
               {S("Handman"), 60},
               {S("Billman"), 60}});
}

namespace {
// Built once and shared by the house and client change grids.
const QList<QPair<QString, int>>& ChangeColumns() {
    static const QList<QPair<QString, int>> columns{
        {S("ChangeTime"), 120}, {S("ChangeDetails"), 400}, {S("Changer"), 70}, {S("Notes"), 150}};
    return columns;
}

// The house and client reminder grids differ only in their code field.
QList<QPair<QString, int>> VisitHintColumns(const QString& codeField) {
    return {{codeField, 50},     {S("VizDate"), 60}, {S("Details"), 250},
            {S("VizType"), 100}, {S("Handman"), 60}, {S("Billman"), 60}};
}
} // namespace

void TDetailGrid::SetHouseChanges(THouseChangeSet* set) {
    Bind(set, ChangeColumns());
}

void TDetailGrid::SetClientChanges(TClientChangeSet* set) {
    Bind(set, ChangeColumns());
}

void TDetailGrid::SetDeals(THouseDealSet* set) {
    Bind(set, {{S("DealType"), 50},
               {S("SignDate"), 70},
               {S("ClientName"), 100},
               {S("ClientTel"), 120},
               {S("Content"), 150},
               {S("Handman"), 70},
               {S("HintDate"), 70},
               {S("ClientNote"), 150}});
}

void TDetailGrid::SetHouseVisitHints(THouseVisitHintSet* set) {
    // true makes the grid stretch its columns to its width.
    Bind(set, VisitHintColumns(S("HouseCode")), true);
}

void TDetailGrid::SetClientVisitHintSet(TClientVisitHintSet* set) {
    Bind(set, VisitHintColumns(S("ClientCode")), true);
}

void TDetailGrid::SetDealHints(THouseDealHintSet* set) {
    Bind(set,
         {{S("HouseCode"), 50},
          {S("DealType"), 30},
          {S("SignDate"), 60},
          {S("ClientName"), 90},
          {S("ClientTel"), 100},
          {S("Content"), 180},
          {S("Handman"), 60},
          {S("HintDate"), 60}},
         true);
}

void TDetailGrid::SetOperatorSet(TOperatorSet* set) {
    Bind(set, {{S("LoginId"), 70}, {S("Name"), 80}, {S("Contact"), 100}, {S("Note"), 150}});
}

void TDetailGrid::SetHouseSet(THouseSet* set) {
    Bind(set, {{S("Code"), 50},
               {S("HouseName"), 90},
               {S("RoomTypeCalc"), 95},
               {S("AreaCalc"), 60},
               {S("DealType"), 35},
               {S("Fund"), 50},
               {S("RentFund"), 60},
               {S("FloorStr"), 50},
               {S("Address"), 120},
               {S("Billman"), 60},
               {S("Broker"), 60}});
}

void TDetailGrid::SetClientSet(TClientSet* set) {
    Bind(set, {{S("Code"), 50},
               {S("DealType"), 50},
               {S("RoomCalc"), 60},
               {S("AreaCalc"), 80},
               {S("PriceCalc"), 80},
               {S("Place"), 100},
               {S("State"), 60},
               {S("ComeFrom"), 65},
               {S("BillTime"), 70},
               {S("Broker"), 65},
               {S("Billman"), 65}});
}

void TDetailGrid::SetStaleSet(TStaleSet* set) {
    Bind(set,
         {{S("KindName"), 40},
          {S("Code"), 60},
          {S("DealType"), 50},
          {S("District"), 60},
          {S("HouseName"), 100},
          {S("Broker"), 60},
          {S("LastVisit"), 70},
          {S("Days"), 60}},
         true);
}

void TDetailGrid::SetContactLog(TContactLogSet* set) {
    Bind(set, {{S("SeenTime"), 140}, {S("LoginId"), 80}, {S("Name"), 90}, {S("Action"), 60}});
}

void TDetailGrid::resizeEvent(QResizeEvent* event) {
    // The base handles the resize first, then the stretched columns are fitted again so their
    // proportions follow the new width.
    TzyGridcx::resizeEvent(event);
    if (m_stretch)
        FitColumnsToWidth();
}

// Shares the visible width among the columns in the proportions of their widths;
// a grid narrower than the columns keeps their widths and scrolls, so that no
// date is cut.
void TDetailGrid::FitColumnsToWidth() {
    int total = 0;
    for (int width : m_widths)
        total += width;
    const int available = viewport()->width();
    // Nothing changes while no widths are bound, before the viewport has a width, or when the
    // column count no longer matches the bound list.
    if (total <= 0 || available <= 0 || m_widths.size() != Columns().size())
        return;
    if (available <= total) {
        for (int c = 0; c < m_widths.size(); ++c)
            setColumnWidth(c, m_widths[c]);
        return;
    }
    int used = 0;
    for (int c = 0; c < m_widths.size(); ++c) {
        const bool last = c == m_widths.size() - 1;
        // Worked: widths 50, 60 and 250 (360 in all) in a 720-pixel viewport give 100 and 120, and
        // the last column takes the remaining 500. Any remainder lost to integer division lands on
        // the last column, so the columns fill the viewport exactly.
        const int width = last ? available - used : m_widths[c] * available / total;
        setColumnWidth(c, std::max(width, 20));
        // used adds the width before the 20-pixel floor, so the last column still gets exactly
        // what is left.
        used += width;
    }
}

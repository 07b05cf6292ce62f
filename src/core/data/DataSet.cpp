/*
 * Keeps a data set's rows in m_rows and shows them through m_view, a list of m_rows indexes
 * rebuilt by filtering and sorting, so a visible row number is a position in m_view, not in
 * m_rows. Editing works on one buffer row: Edit copies the current row into it, Append starts an
 * empty one, Post moves it back or adds it at the end, and Cancel drops it. Calculated fields are
 * filled lazily by a handler that reads and writes through m_calcRow, which EnsureCalculated and
 * PlainTextAt point at the row in question and restore even when an exception passes. LayoutReset,
 * AfterScroll and the row signals are held back while controls are disabled; StateChanged and
 * DataChanged still go out.
 */
#include "core/data/DataSet.h"

#include "core/app/Error.h"
#include "core/data/DataSetFilter.h"
#include "core/data/FieldMask.h"

#include <QCollator>

#include <algorithm>

TDataSet::TDataSet(QObject* parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

// The field's index is its position at creation: with two fields defined, the third gets index 2.
// A negative size keeps the field's default size.
TField* TDataSet::AddField(TFieldKind kind, const QString& name, int size, bool visible,
                           const QString& label) {
    auto field = std::make_unique<TField>(this, kind, name, int(m_fields.size()));
    if (size >= 0)
        field->SetSize(size);
    field->SetVisible(visible);
    field->SetDisplayLabel(label);
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

// Closes first, since rows hold one value per field by index and would no longer line up with a
// new field list.
void TDataSet::ClearFields() {
    Close();
    m_fields.clear();
}

// Linear search in definition order; with duplicate names the first defined field wins.
TField* TDataSet::FindField(const QString& name) const {
    for (const auto& f : m_fields) {
        // Names equal in any letter case are of the same length.
        const QString& fieldName = f->FieldName();
        if (fieldName.size() == name.size() && fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f)
        throw EOrbelError(QStringLiteral("没有找到字段 %1.").arg(name));
    return f;
}

QList<TField*> TDataSet::Fields() const {
    QList<TField*> list;
    list.reserve(qsizetype(m_fields.size()));
    for (const auto& f : m_fields)
        list << f.get();
    return list;
}

// Rows shorter than the field list are padded with nulls so every field index can be read; longer
// rows keep their extra values. The state becomes Browse before the view is built and signals
// fire, so handlers already see the set as active; an edit in progress is dropped without being
// posted.
void TDataSet::Load(std::vector<TRow>&& rows) {
    m_rows = std::move(rows);
    const qsizetype width = qsizetype(m_fields.size());
    for (TRow& r : m_rows) {
        if (r.values.size() < width)
            r.values.resize(width);
    }
    m_state = TState::Browse;
    // Not keeping a position makes the first visible row current, or -1 when no row passes the
    // filter.
    RebuildView(false);
    Reset();
    emit StateChanged();
    emit AfterOpen();
    Scrolled();
}

void TDataSet::Close() {
    // Already closed: nothing happens and no signals fire twice. Fields stay defined; only rows,
    // view and position go.
    if (m_state == TState::Inactive)
        return;
    m_state = TState::Inactive;
    m_rows.clear();
    m_view.clear();
    m_current = -1;
    m_eof = m_bof = true;
    Reset();
    emit StateChanged();
    emit AfterClose();
}

void TDataSet::RequireActive() const {
    if (m_state == TState::Inactive)
        throw EOrbelError(QStringLiteral("数据集没有打开,无法执行此操作."));
}

// Navigation and Locate post a pending edit first, so moving away keeps the typed values.
void TDataSet::RequireBrowse() {
    RequireActive();
    if (Editing())
        Post();
}

int TDataSet::RecordCount() const {
    RequireActive();
    return int(m_view.size());
}

// Out-of-range rows are clamped: with 5 visible rows, 9 becomes 4 and -3 becomes 0. On an empty
// view it returns before posting; otherwise a pending edit is posted even when the row does not
// change, and AfterScroll fires only when it does.
void TDataSet::SetCurrentRow(int row) {
    if (m_view.empty())
        return;
    row = std::clamp(row, 0, int(m_view.size()) - 1);
    if (Editing())
        Post();
    m_eof = m_bof = false;
    if (row == m_current)
        return;
    m_current = row;
    Scrolled();
}

void TDataSet::First() {
    RequireBrowse();
    if (m_view.empty())
        return;
    SetCurrentRow(0);
    // SetCurrentRow cleared both flags, so Bof is set again here; reaching row 0 by Prior leaves
    // Bof false until one more Prior.
    m_bof = true;
    m_eof = false;
}

void TDataSet::Last() {
    RequireBrowse();
    if (m_view.empty())
        return;
    SetCurrentRow(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = false;
}

// At the last row Next stays put and sets Eof, so First then a loop of read-and-Next while not Eof
// reads rows 0, 1 and 2 of three and stops on the call after row 2.
void TDataSet::Next() {
    RequireBrowse();
    if (m_view.empty() || m_current >= int(m_view.size()) - 1) {
        m_eof = true;
        return;
    }
    SetCurrentRow(m_current + 1);
}

void TDataSet::Prior() {
    RequireBrowse();
    if (m_view.empty() || m_current <= 0) {
        m_bof = true;
        return;
    }
    SetCurrentRow(m_current - 1);
}

void TDataSet::Edit() {
    RequireActive();
    if (Editing())
        return;
    // With no row to copy, Edit turns into Append.
    if (m_view.empty()) {
        Append();
        return;
    }
    // The stored row stays as it was until Post writes the buffer back, which is why Cancel needs
    // no restore.
    m_buffer = m_rows[size_t(m_view[size_t(m_current)])];
    m_state = TState::Edit;
    emit StateChanged();
}

void TDataSet::Append() {
    RequireActive();
    // Only one buffer exists, so a pending edit is posted before it is replaced. The current row
    // is unchanged until Post.
    if (Editing())
        Post();
    m_buffer = TRow();
    m_buffer.values.resize(qsizetype(m_fields.size()));
    m_state = TState::Insert;
    emit StateChanged();
}

void TDataSet::Post() {
    if (!Editing())
        return;
    // Cleared so calculated fields are recomputed from the posted values at their next read.
    m_buffer.calcDone = false;
    if (m_state == TState::Insert) {
        // The new row goes to the end of m_rows and of the view whatever the sort or filter, and
        // stays there until the view is next rebuilt.
        m_rows.push_back(std::move(m_buffer));
        m_view.push_back(int(m_rows.size()) - 1);
        m_state = TState::Browse;
        m_current = int(m_view.size()) - 1;
        m_eof = m_bof = false;
        if (!ControlsDisabled())
            emit RowInserted(m_current);
    } else {
        m_rows[size_t(m_view[size_t(m_current)])] = std::move(m_buffer);
        m_state = TState::Browse;
        if (!ControlsDisabled())
            emit RowChanged(m_current);
    }
    // Reassigned because the buffer was moved from.
    m_buffer = TRow();
    emit StateChanged();
    emit DataChanged();
    Scrolled();
}

void TDataSet::Cancel() {
    if (!Editing())
        return;
    m_buffer = TRow();
    m_state = TState::Browse;
    emit StateChanged();
    // Views repaint the current row so values shown from the buffer give way to the stored ones;
    // after a cancelled Append this is the row current before it.
    if (!ControlsDisabled() && m_current >= 0)
        emit RowChanged(m_current);
}

void TDataSet::Delete() {
    RequireActive();
    // In Insert state the row exists only in the buffer, so deleting it just drops the buffer.
    // Otherwise a pending Edit is cancelled, not posted, before the current row is removed.
    if (m_state == TState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (m_view.empty())
        return;
    const int removed = m_current;
    const int rowIndex = m_view[size_t(removed)];
    m_rows.erase(m_rows.begin() + rowIndex);
    m_view.erase(m_view.begin() + removed);
    // Indexes above the erased row move down to close the gap: deleting m_rows[2] from view
    // {4,2,0} leaves {3,0}.
    for (int& i : m_view) {
        if (i > rowIndex)
            --i;
    }
    if (!ControlsDisabled())
        emit RowRemoved(removed);
    // The row that moves into the removed position becomes current; removing the last of five
    // visible rows makes row 3 current.
    m_current = m_view.empty() ? -1 : std::min(removed, int(m_view.size()) - 1);
    m_eof = m_bof = m_view.empty();
    emit DataChanged();
    Scrolled();
}

void TDataSet::DeleteAllRows() {
    RequireActive();
    Cancel();
    if (m_view.empty())
        return;
    // Rows hidden by the filter stay, as deleting row by row would leave them.
    std::vector<bool> gone(m_rows.size(), false);
    // Marks by m_rows index; the rows kept stay in their stored order.
    for (int i : m_view)
        gone[size_t(i)] = true;
    std::vector<TRow> kept;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!gone[i])
            kept.push_back(std::move(m_rows[i]));
    }
    m_rows = std::move(kept);
    RebuildView(false);
    Reset();
    emit DataChanged();
    Scrolled();
}

bool TDataSet::Locate(const QString& fieldNames, const QVariantList& values, int options) {
    RequireBrowse();
    // Names split on ';' must match the number of values, and an unknown name raises through
    // FieldByName.
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EOrbelError(QStringLiteral("定位的字段数与值的个数不一致."));
    QList<TField*> fields;
    for (const QString& n : names)
        fields << FieldByName(n.trimmed());
    const Qt::CaseSensitivity cs =
        (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Searches visible rows in view order, so the first match follows the current sort and filter.
    for (int r = 0; r < int(m_view.size()); ++r) {
        bool all = true;
        for (qsizetype k = 0; k < fields.size() && all; ++k) {
            const QVariant v = ValueAt(r, fields[k]->Index());
            const QVariant& want = values[k];
            // A null or invalid wanted value matches only a null stored value, and a null stored
            // value never matches a non-null wanted one.
            if (want.isNull() || !want.isValid()) {
                all = v.isNull();
                continue;
            }
            if (v.isNull()) {
                all = false;
                continue;
            }
            switch (fields[k]->Kind()) {
            case TFieldKind::Integer:
            case TFieldKind::Float:
            case TFieldKind::Boolean:
                // Integers, floats and booleans compare as doubles, so 2 matches 2.0 and true
                // matches 1.
                all = v.toDouble() == want.toDouble();
                break;
            case TFieldKind::DateTime:
                all = TField::ToDateTime(v) == TField::ToDateTime(want);
                break;
            default: {
                const QString text = v.toString();
                // PartialKey compares as a prefix: "东" finds "东区".
                all = (options & PartialKey) ? text.startsWith(want.toString(), cs)
                                             : text.compare(want.toString(), cs) == 0;
            }
            }
        }
        if (all) {
            SetCurrentRow(r);
            return true;
        }
    }
    return false;
}

void TDataSet::SetSort(const QString& sortText) {
    // Validate before changing anything.
    const QStringList parts = sortText.split(u',', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Each comma-separated part is a field name with an optional ASC or DESC in any letter
        // case; "Code DESC X" or "Code UP" raises. A blank part such as the one in "Code, ,Room"
        // splits to one empty word and is skipped.
        const QStringList words = part.simplified().split(u' ');
        if (words.isEmpty() || words[0].isEmpty())
            continue;
        FieldByName(words[0]);
        if (words.size() > 2 || (words.size() == 2 &&
                                 words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0 &&
                                 words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) != 0))
            throw EOrbelError(QStringLiteral("排序条件错误: %1").arg(sortText));
    }
    // Stored while closed too; the next Load sorts by it.
    m_sort = sortText;
    if (Active()) {
        RebuildView(true);
        Reset();
        Scrolled();
    }
}

void TDataSet::SetFilter(const QString& filterText) {
    std::unique_ptr<TDataSetFilter> parsed;
    // Parsing comes first, so a bad filter raises before m_filter or the text change. A blank text
    // clears the filter.
    if (!filterText.trimmed().isEmpty())
        parsed = TDataSetFilter::Parse(filterText, *this);
    m_filter = std::move(parsed);
    m_filterText = filterText;
    // While Filtered is off the new filter is only kept; the view is rebuilt when filtering is
    // switched on.
    if (Active() && m_filtered) {
        RebuildView(true);
        Reset();
        Scrolled();
    }
}

void TDataSet::SetFiltered(bool filtered) {
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (Active()) {
        // The rebuild keeps the current record if it is still visible.
        RebuildView(true);
        Reset();
        Scrolled();
    }
}

void TDataSet::EnableControls() {
    // Disable and Enable nest as a counter; only the call that brings it back to zero resets and
    // rescrolls views, and extra calls at zero are ignored.
    if (m_disabled > 0 && --m_disabled == 0) {
        emit LayoutReset();
        emit AfterScroll();
    }
}

// Order of choice: the row being calculated, then the edit buffer, then the current stored row;
// nullptr when none is current. The members are mutable, so a const call yields a writable row.
TRow* TDataSet::ActiveRow() const {
    if (m_calcRow)
        return m_calcRow;
    if (m_state == TState::Edit || m_state == TState::Insert)
        return &m_buffer;
    if (m_current < 0 || m_current >= int(m_view.size()))
        return nullptr;
    return &m_rows[size_t(m_view[size_t(m_current)])];
}

void TDataSet::EnsureCalculated(TRow& row) const {
    if (row.calcDone || !m_calc)
        return;
    // Set before the handler runs, so reading a calculated field of the same row inside it does
    // not start the calculation again.
    row.calcDone = true;
    // Saved and restored so a calculation nested inside another leaves the outer row active again,
    // also when the handler throws.
    TRow* saved = m_calcRow;
    m_calcRow = &row;
    try {
        m_calc();
    } catch (...) {
        m_calcRow = saved;
        throw;
    }
    m_calcRow = saved;
}

QVariant TDataSet::RawValue(int fieldIndex) const {
    TRow* row = ActiveRow();
    // No active row or an index outside the row gives a null QVariant.
    if (!row || fieldIndex < 0 || fieldIndex >= row->values.size())
        return QVariant();
    // The row being calculated is not calculated again; the handler reads its fields as they
    // stand.
    if (m_fields[size_t(fieldIndex)]->Calculated() && row != m_calcRow)
        EnsureCalculated(*row);
    return row->values[fieldIndex];
}

void TDataSet::SetRawValue(int fieldIndex, const QVariant& value) {
    // Writes go only to the edit buffer or, inside the calculation handler, to the row being
    // calculated.
    if (!m_calcRow && !Editing())
        throw EOrbelError(QStringLiteral("数据集不在编辑或插入状态."));
    TRow* row = ActiveRow();
    if (row->values.size() < qsizetype(m_fields.size()))
        row->values.resize(qsizetype(m_fields.size()));
    row->values[fieldIndex] = value;
    // A changed ordinary field marks the row for recalculation; writes of calculated fields and
    // writes from the handler leave the mark.
    if (!m_calcRow && !m_fields[size_t(fieldIndex)]->Calculated())
        row->calcDone = false;
}

QVariant TDataSet::ValueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= int(m_view.size()))
        return QVariant();
    // The current row while editing is read from the buffer; m_calcRow is cleared for the call so
    // ActiveRow picks the buffer rather than a row under calculation.
    if (Editing() && row == m_current) {
        TRow* saved = m_calcRow;
        m_calcRow = nullptr;
        const QVariant v = RawValue(fieldIndex);
        m_calcRow = saved;
        return v;
    }
    TRow& r = m_rows[size_t(m_view[size_t(row)])];
    if (m_fields[size_t(fieldIndex)]->Calculated())
        EnsureCalculated(r);
    // QList::value gives null for an index past the end of a short row.
    return r.values.value(fieldIndex);
}

bool TDataSet::IsHidden(int row, int fieldIndex) const {
    // No mask, a row or field out of range, or a field the mask does not name: not hidden.
    if (!m_mask || row < 0 || row >= int(m_view.size()) || fieldIndex < 0 ||
        fieldIndex >= FieldCount())
        return false;
    const QString& name = m_fields[size_t(fieldIndex)]->FieldName();
    if (!m_mask->Names(name))
        return false;
    // An empty value has nothing to hide and shows empty, as in the editors.
    if (ValueAt(row, fieldIndex).toString().trimmed().isEmpty())
        return false;
    return m_mask->Hides(*this, row, name);
}

QVariant TDataSet::ShownValueAt(int row, int fieldIndex) const {
    if (IsHidden(row, fieldIndex))
        return kMaskText;
    return ValueAt(row, fieldIndex);
}

QString TDataSet::DisplayTextAt(int row, int fieldIndex) const {
    if (row < 0 || row >= int(m_view.size()))
        return QString();
    if (IsHidden(row, fieldIndex))
        return kMaskText;
    return PlainTextAt(row, fieldIndex);
}

// The field's DisplayText reads through RawValue from the active row, so m_calcRow is pointed at
// the target row to make any visible row active for the call. The calculation runs before that,
// because RawValue does not calculate the row m_calcRow points at.
QString TDataSet::PlainTextAt(int row, int fieldIndex) const {
    if (row < 0 || row >= int(m_view.size()))
        return QString();
    TRow* saved = m_calcRow;
    TRow* target =
        (Editing() && row == m_current) ? &m_buffer : &m_rows[size_t(m_view[size_t(row)])];
    if (m_fields[size_t(fieldIndex)]->Calculated())
        EnsureCalculated(*target);
    m_calcRow = target;
    QString text;
    try {
        text = m_fields[size_t(fieldIndex)]->DisplayText();
    } catch (...) {
        m_calcRow = saved;
        throw;
    }
    m_calcRow = saved;
    return text;
}

bool TDataSet::Matches(const TRow& row) const {
    // With filtering off or no filter set, every row passes.
    if (!m_filtered || !m_filter)
        return true;
    TRow& r = const_cast<TRow&>(row);
    // Calculated fields are filled only when the filter reads one; the const_cast lets that fill
    // the row's values and calcDone.
    return m_filter->Matches([this, &r](int i) {
        if (m_fields[size_t(i)]->Calculated())
            EnsureCalculated(r);
        return r.values.value(i);
    });
}

void TDataSet::RebuildView(bool keepCurrent) {
    // Remembers the m_rows index, not the view position, so the same record stays current after a
    // new sort or filter.
    const int currentRow = (keepCurrent && m_current >= 0 && m_current < int(m_view.size()))
                               ? m_view[size_t(m_current)]
                               : -1;
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (Matches(m_rows[size_t(i)]))
            m_view.push_back(i);
    }
    struct Key {
        int field;
        bool desc;
        TFieldKind kind;
    };
    QList<Key> keys;
    for (const QString& part : m_sort.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        if (words.isEmpty() || words[0].isEmpty())
            continue;
        TField* f = FindField(words[0]);
        // Sort fields that no longer exist are skipped rather than raising.
        if (!f)
            continue;
        const bool desc =
            words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys << Key{f->Index(), desc, f->Kind()};
    }
    if (!keys.isEmpty()) {
        for (const Key& k : keys) {
            // The comparison reads values directly, so calculated sort fields are filled for every
            // visible row beforehand.
            if (m_fields[size_t(k.field)]->Calculated()) {
                for (int i : m_view)
                    EnsureCalculated(m_rows[size_t(i)]);
            }
        }
        // Text is ordered by the Chinese collation of that locale rather than by character code.
        QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        auto compare = [&](int a, int b) {
            for (const Key& k : keys) {
                const QVariant& va = m_rows[size_t(a)].values[k.field];
                const QVariant& vb = m_rows[size_t(b)].values[k.field];
                int c = 0;
                // Null sorts before any value ascending and after it descending: ascending {3,
                // null, 1} gives null, 1, 3.
                if (va.isNull() || vb.isNull()) {
                    c = va.isNull() == vb.isNull() ? 0 : (va.isNull() ? -1 : 1);
                } else {
                    switch (k.kind) {
                    case TFieldKind::Integer:
                    case TFieldKind::Float:
                    case TFieldKind::Boolean: {
                        const double x = va.toDouble(), y = vb.toDouble();
                        c = x < y ? -1 : (x > y ? 1 : 0);
                        break;
                    }
                    case TFieldKind::DateTime: {
                        const QDateTime x = TField::ToDateTime(va), y = TField::ToDateTime(vb);
                        c = x < y ? -1 : (x > y ? 1 : 0);
                        break;
                    }
                    default:
                        c = collator.compare(va.toString(), vb.toString());
                    }
                }
                // The first key that differs decides; DESC reverses it. When all keys are equal
                // the result is false, so stable_sort keeps the order read.
                if (c != 0)
                    return k.desc ? c > 0 : c < 0;
            }
            return false;
        };
        std::stable_sort(m_view.begin(), m_view.end(), compare);
    }
    // A remembered row that is filtered out, or none, leaves the first visible row current, or -1
    // when the view is empty.
    m_current = -1;
    if (currentRow >= 0)
        m_current = ViewIndexOf(currentRow);
    if (m_current < 0 && !m_view.empty())
        m_current = 0;
    // Both flags are true only for an empty view and false otherwise.
    m_eof = m_bof = m_view.empty();
}

int TDataSet::ViewIndexOf(int rowIndex) const {
    const auto it = std::find(m_view.begin(), m_view.end(), rowIndex);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

void TDataSet::Scrolled() {
    if (!ControlsDisabled())
        emit AfterScroll();
}

// DataChanged goes out even while controls are disabled.
void TDataSet::Reset() {
    if (!ControlsDisabled())
        emit LayoutReset();
    emit DataChanged();
}

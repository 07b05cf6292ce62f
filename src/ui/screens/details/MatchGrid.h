#pragma once

#include "core/data/KeyValue.h"
#include "core/records/MatchMargins.h"
#include "ui/screens/details/FollowingGrid.h"
#include "ui/screens/lists/OpenByIdEvent.h"

#include <memory>

// A detail grid of the records of the other list that match the current row of
// a manager, read into a record set of the grid's own. Double-clicking a row
// opens that record through the open event, when one is set. Switched to loose
// matching it also lists the near misses within the margins of the options,
// after the exact matches, with a column 差异 saying what differs.
template <class TSet> class TMatchGrid : public TFollowingGrid {
  public:
    // The grid lets go of the manager and of the rows before its record set goes.
    ~TMatchGrid() override {
        StopFollowing();
        SetDataSet(nullptr);
    }

    TSet* Matches() const { return m_set.get(); }

    // Loose matching on or off; switching it on reads the margins from the options.
    void SetLoose(bool on) {
        if (on)
            m_margins = TMatchMargins::Load(KeyValues());
        m_loose = on;
        ShowNoteColumn(on);
        Reload();
    }
    bool Loose() const { return m_loose; }
    const TMatchMargins& Margins() const { return m_margins; }

  protected:
    TMatchGrid(int layoutNumber, TOpenByIdEvent open, QWidget* parent)
        : TFollowingGrid(layoutNumber, parent), m_set(std::make_unique<TSet>()),
          m_open(std::move(open)) {
        OnDoubleClick([this] {
            if (m_open)
                m_open(m_set->IdFld()->AsInteger());
        });
    }

    void SetOpenEvent(TOpenByIdEvent open) { m_open = std::move(open); }

    // Matches every current row of the manager, exactly or loosely; without one
    // the grid shows nothing.
    template <class TMgr> void FollowMatches(TMgr& mgr) {
        Follow(mgr, [this, &mgr] {
            if (mgr.HasCurrent())
                m_set->MatchFor(mgr, m_loose ? &m_margins : nullptr);
            else
                m_set->Close();
        });
    }

    void RebuildColumns() override {
        TFollowingGrid::RebuildColumns();
        if (m_loose)
            ShowNoteColumn(true);
    }

  private:
    // The column 差异 second, right after the code, or gone.
    void ShowNoteColumn(bool on) {
        const QString name = m_set->MatchNoteFld()->FieldName();
        QList<TGridColumn> columns = Columns();
        columns.removeIf([&name](const TGridColumn& c) { return c.FieldName == name; });
        if (on) {
            TGridColumn note;
            note.FieldName = name;
            note.Caption = m_set->MatchNoteFld()->DisplayLabel();
            note.Width = note.MinWidth = kNoteWidth;
            note.TitleButton = false;
            columns.insert(std::min(qsizetype(1), columns.size()), note);
        }
        SetColumns(columns);
    }

    static constexpr int kNoteWidth = 190;

    std::unique_ptr<TSet> m_set;
    TOpenByIdEvent m_open;
    bool m_loose = false;
    TMatchMargins m_margins;
};

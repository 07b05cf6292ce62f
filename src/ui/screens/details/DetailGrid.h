#pragma once

#include "ui/toolkit/zyGridcx.h"

#include <QList>
#include <QPair>

class TRecordSet;
class THouseVisitSet;
class TClientVisitSet;
class THouseChangeSet;
class TClientChangeSet;
class THouseDealSet;
class THouseVisitHintSet;
class TClientVisitHintSet;
class THouseDealHintSet;
class TOperatorSet;
class THouseSet;
class TClientSet;
class TStaleSet;
class TContactLogSet;

// A read-only grid bound to one kind of record set with a fixed choice of
// columns. Each binding replaces the columns, shows the set's rows and adds the
// columns of that kind (field, width in pixels) captioned with the fields'
// display labels. The reminder bindings stretch their columns to the grid's
// width, keeping their proportions, and never narrower than a full date and time.
class TDetailGrid : public TzyGridcx {
    Q_OBJECT
  public:
    explicit TDetailGrid(QWidget* parent = nullptr);

    void SetVisits(THouseVisitSet* set);
    void SetClientVisits(TClientVisitSet* set);
    void SetHouseChanges(THouseChangeSet* set);
    void SetClientChanges(TClientChangeSet* set);
    void SetDeals(THouseDealSet* set);
    void SetHouseVisitHints(THouseVisitHintSet* set);
    void SetClientVisitHintSet(TClientVisitHintSet* set);
    void SetDealHints(THouseDealHintSet* set);
    void SetOperatorSet(TOperatorSet* set);
    void SetHouseSet(THouseSet* set);
    void SetClientSet(TClientSet* set);
    void SetStaleSet(TStaleSet* set);
    void SetContactLog(TContactLogSet* set);

    bool StretchColumns() const { return m_stretch; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void RebuildColumns() override;

  private:
    using TColumns = QList<QPair<QString, int>>;
    void Bind(TRecordSet* set, const TColumns& columns, bool stretch = false);
    void FitColumnsToWidth();
    int FittedWidth(const QString& fieldName, int width) const;
    void WidenToValues();

    TColumns m_bound;
    QList<int> m_widths; // the bound widths as fitted to the font
    bool m_stretch = false;
};

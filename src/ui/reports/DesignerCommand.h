#pragma once

#include "core/reports/RepTemplate.h"

#include <QList>
#include <QPair>
#include <QUndoCommand>

#include <functional>

// The designer's selection: (band, object) positions in the template.
using TDesignerSelection = QList<QPair<int, int>>;

// One change of the design, kept as the template before and after it, so that
// every change undoes the same way, whatever it touched.
class TDesignerCommand : public QUndoCommand {
  public:
    using TApply = std::function<void(const TRepTemplate&, const TDesignerSelection&)>;

    TDesignerCommand(const QString& text, TRepTemplate before, TDesignerSelection beforeSelection,
                     TRepTemplate after, TDesignerSelection afterSelection, TApply apply);

    void undo() override;
    void redo() override;

  private:
    TRepTemplate m_before, m_after;
    TDesignerSelection m_beforeSelection, m_afterSelection;
    TApply m_apply;
};

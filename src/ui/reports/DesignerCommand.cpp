/*
 * Keeps one design change as whole templates and selections, before and after it. undo and redo
 * only hand the matching pair to the apply callback that the creator supplies.
 */
#include "ui/reports/DesignerCommand.h"

TDesignerCommand::TDesignerCommand(const QString& text, TRepTemplate before,
                                   TDesignerSelection beforeSelection, TRepTemplate after,
                                   TDesignerSelection afterSelection, TApply apply)
    : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)),
      m_beforeSelection(std::move(beforeSelection)), m_afterSelection(std::move(afterSelection)),
      m_apply(std::move(apply)) {}

void TDesignerCommand::undo() {
    m_apply(m_before, m_beforeSelection);
}

void TDesignerCommand::redo() {
    m_apply(m_after, m_afterSelection);
}

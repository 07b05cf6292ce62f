#pragma once

#include "core/operations/NotesEditor.h"
#include "ui/screens/editors/PropertyDialog.h"

class QPlainTextEdit;

// The notes editor ("备注"): one memo holding Notes.
class TNotesEditorFrm : public TPropertyDialog<TNotesEditor> {
    Q_OBJECT
  public:
    explicit TNotesEditorFrm(QWidget* parent = nullptr);

  private:
    QPlainTextEdit* m_notes;
};

#pragma once

#include "ui/forms/ADlgFrm.h"

class QLineEdit;
class QPlainTextEdit;
class TDoc;

// The document dialog: title (required) and description of one document. OK
// stores the document, inserting it when it is new.
class TDocPropertiesFrm : public TADlgFrm {
    Q_OBJECT
  public:
    TDocPropertiesFrm(TDoc& doc, QWidget* parent = nullptr);

    QLineEdit* TitleBox() const { return edtTitle; }
    QPlainTextEdit* NoteBox() const { return memNote; }

  protected:
    bool CloseQuery() override;

  private:
    TDoc& m_doc;
    QLineEdit* edtTitle;
    QPlainTextEdit* memNote;
};

// The message of a failed check: the heading and each line after a line break,
// then ".". Shared by the document and tool dialogs.
QString IncompleteEntriesMessage(const QStringList& lines);
// The line for a required box left empty: the name in double quotes.
QString EmptyBoxLine(const QString& name);

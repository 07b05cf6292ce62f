#pragma once

#include "core/reports/RepTemplate.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TDesignerDataTree;
class TRep;

// The expression editor of an object's text: the data tree and the functions of
// the report engine, each inserted at the cursor by a double click, and the text
// checked with the engine's parser as it is typed. In a text object what is
// inserted goes in square brackets unless the cursor is already inside some; a
// bar code or picture holds one bare expression. A text that does not parse
// shows its reason and cannot be accepted.
class TDesignerExprEditor : public QDialog {
  public:
    TDesignerExprEditor(TRep& rep, TRepObjectKind kind, const QString& text,
                        QWidget* parent = nullptr);

    QString Text() const;
    // Inserts an expression at the cursor; `call` places the cursor before the
    // closing parenthesis so the argument can be typed.
    void InsertExpression(const QString& expression, bool call = false);

  private:
    void BuildFunctions();
    bool CursorInsideBrackets() const;
    void Check();

    TRepObjectKind m_kind;
    QLineEdit* m_text;
    TDesignerDataTree* m_tree;
    QListWidget* m_functions;
    QLabel* m_check;
    QDialogButtonBox* m_buttons;
};

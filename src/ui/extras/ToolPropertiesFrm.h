#pragma once

#include "ui/forms/ADlgFrm.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TLink;

// The tool dialog: title (required), description, and either a web address or a
// document or program with its parameters. OK checks the entries, lists every
// failed check in one message, and stores the link.
class TToolPropertiesFrm : public TADlgFrm {
    Q_OBJECT
  public:
    TToolPropertiesFrm(TLink& link, QWidget* parent = nullptr);

    // The file dialog of "浏览(&D)..."; replaceable for tests.
    static std::function<QString(QWidget*)> ChooseFile;

    QLineEdit* TitleBox() const { return edtTitle; }
    QPlainTextEdit* NoteBox() const { return memNote; }
    QRadioButton* WebChoice() const { return rbWeb; }
    QRadioButton* FileChoice() const { return rbFile; }
    QLineEdit* AddressBox() const { return edtAddress; }
    QLineEdit* FileBox() const { return edtFile; }
    QLineEdit* ParametersBox() const { return edtParameters; }
    QPushButton* BrowseButton() const { return btnBrowse; }

    // The message lines of the failed checks, in order; none when all pass.
    QStringList FailedChecks() const;

  protected:
    bool CloseQuery() override;

  private:
    void KindChanged();

    TLink& m_link;
    QLineEdit* edtTitle;
    QPlainTextEdit* memNote;
    QRadioButton* rbWeb;
    QRadioButton* rbFile;
    QLineEdit* edtAddress;
    QLineEdit* edtFile;
    QLineEdit* edtParameters;
    QPushButton* btnBrowse;
};

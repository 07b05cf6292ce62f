#pragma once

#include "ui/forms/ADlgFrm.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The feedback form: the agency's contact details (filled from the company
// record), a note, and the switch that offers the form at exit (stored at once).
// "提交(&S)" sends the text to the report service and closes the form.
class TFeedbackFrm : public TADlgFrm {
    Q_OBJECT
  public:
    explicit TFeedbackFrm(QWidget* parent = nullptr);

    QLineEdit* CompanyBox() const { return edtCompany; }
    QLineEdit* AddressBox() const { return edtAddress; }
    QLineEdit* ZipBox() const { return edtZip; }
    QLineEdit* LinkmanBox() const { return edtLinkman; }
    QLineEdit* TelBox() const { return edtTel; }
    QLineEdit* EmailBox() const { return edtEmail; }
    QPlainTextEdit* NoteBox() const { return memNote; }
    QCheckBox* PromptBox() const { return chkPrompt; }
    QString ReportText() const;

  protected:
    bool CloseQuery() override;

  private:
    QLineEdit* edtCompany;
    QLineEdit* edtAddress;
    QLineEdit* edtZip;
    QLineEdit* edtLinkman;
    QLineEdit* edtTel;
    QLineEdit* edtEmail;
    QPlainTextEdit* memNote;
    QCheckBox* chkPrompt;
};

// The problem report: an editable text about an unexpected error; OK sends it to
// the report service.
class TProblemReportFrm : public TADlgFrm {
    Q_OBJECT
  public:
    TProblemReportFrm(const QString& message, const QString& errorClass, QWidget* parent = nullptr);

    QPlainTextEdit* ReportBox() const { return memReport; }

  protected:
    bool CloseQuery() override;

  private:
    QPlainTextEdit* memReport;
};

#pragma once

#include "ui/forms/aFrm.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The daily tip window: one tip at random, the buttons for another, and the
// switch that shows the window at start-up (stored at once).
class TDailyTipFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TDailyTipFrm(QWidget* parent = nullptr);

    QPlainTextEdit* TipBox() const { return memTip; }
    QCheckBox* PromptBox() const { return chkPrompt; }
    QPushButton* PreviousButton() const { return btnPrevious; }
    QPushButton* NextButton() const { return btnNext; }
    QPushButton* CloseButton() const { return btnClose; }
    // The tip shown, without the leading line breaks.
    QString Tip() const;

  private:
    void ShowRandomTip();

    QPlainTextEdit* memTip;
    QCheckBox* chkPrompt;
    QPushButton* btnPrevious;
    QPushButton* btnNext;
    QPushButton* btnClose;
    QPushButton* btnHelp;
};

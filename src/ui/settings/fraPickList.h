#pragma once

#include "core/settings/PickListCopies.h"
#include "ui/settings/OptionsPage.h"

class QListWidget;
class QPlainTextEdit;
class TOptions;

// "下拉选项": the 25 pick lists of the editors and search panels, one item per
// line. Edits stay in working copies until the window is closed with OK.
class TfraPickList : public TOptionsPage {
    Q_OBJECT
  public:
    explicit TfraPickList(TOptions& options, QWidget* parent = nullptr);

    QListWidget* Names() const { return m_names; }
    QPlainTextEdit* Items() const { return m_items; }
    const TPickListCopies& Copies() const { return m_copies; }

    // Takes the text box into the working copy of the chosen list.
    void TakeText();
    void Save() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowList(int row);

    TOptions& m_options;
    TPickListCopies m_copies;
    QListWidget* m_names;
    QPlainTextEdit* m_items;
    int m_shown = -1;
};

#pragma once

#include "ui/forms/AInfoDlgFrm.h"

class QListWidget;
class QPushButton;

// The tool list window: the links' titles in Id order and the commands to create,
// change and delete a link.
class TToolsSetupFrm : public TAInfoDlgFrm {
    Q_OBJECT
  public:
    explicit TToolsSetupFrm(QWidget* parent = nullptr);

    QListWidget* List() const { return lstLinks; }
    QPushButton* NewButton() const { return btnNew; }
    QPushButton* PropertiesButton() const { return btnProperties; }
    QPushButton* DeleteButton() const { return btnDelete; }

    void NewClick();
    void PropertiesClick();
    void DeleteClick();

  private:
    void FillList();
    // The selected item's Id; -1 (with the message) when none is selected.
    int SelectedId() const;

    QListWidget* lstLinks;
    QPushButton* btnNew;
    QPushButton* btnProperties;
    QPushButton* btnDelete;
};

#pragma once

#include "ui/forms/AInfoDlgFrm.h"

#include <functional>

class QListWidget;
class QPushButton;

// The document window: the stored documents' titles in Id order and the commands
// to add, change, delete, open and save out a document.
class TDocsFrm : public TAInfoDlgFrm {
    Q_OBJECT
  public:
    explicit TDocsFrm(QWidget* parent = nullptr);

    // The file dialogs of "添加..." and "另存为..."; replaceable for tests. An
    // empty path means cancelled.
    static std::function<QString(QWidget*)> ChooseOpenFile;
    static std::function<QString(QWidget*, const QString& name)> ChooseSaveFile;

    QListWidget* List() const { return lstDocs; }
    QPushButton* AddButton() const { return btnAdd; }
    QPushButton* ChangeButton() const { return btnChange; }
    QPushButton* DeleteButton() const { return btnDelete; }
    QPushButton* OpenButton() const { return btnOpen; }
    QPushButton* SaveAsButton() const { return btnSaveAs; }

    void AddClick();
    void ChangeClick();
    void DeleteClick();
    void OpenClick();
    void SaveAsClick();

  private:
    void FillList();
    // The selected item's Id; -1 (with the message) when none is selected.
    int SelectedId() const;

    QListWidget* lstDocs;
    QPushButton* btnAdd;
    QPushButton* btnChange;
    QPushButton* btnDelete;
    QPushButton* btnOpen;
    QPushButton* btnSaveAs;
};

#pragma once

#include "ui/forms/ADlgFrm.h"

#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TDatabase;

// "备份设置与恢复": the automatic backup's plan and folder, how many automatic
// backups to keep, the backups found in the folder, and backing up and restoring
// by hand. OK stores plan, folder and count; backups and restores done here are
// not undone by Cancel.
class TBackupSetFrm : public TADlgFrm {
    Q_OBJECT
  public:
    explicit TBackupSetFrm(TDatabase& db, QWidget* parent = nullptr);

    // Fills the controls from the stored settings and lists the folder's backups.
    void Load();
    // Stores the settings shown; raises on failure.
    void Save();
    // Backs up to / restores from a file; shows the outcome. True on success.
    bool BackupTo(const QString& file);
    bool RestoreFrom(const QString& file);
    // Refills the list of backups in the folder of the box.
    void ListBackups();

    // The file dialogs; tests answer them. An empty answer means cancelled.
    std::function<QString(QWidget* parent, const QString& folder)> ChooseSaveFile;
    std::function<QString(QWidget* parent, const QString& folder)> ChooseOpenFile;
    // Called after a restore so that the lists on screen show the restored rows.
    std::function<void()> AfterRestore;

    QButtonGroup* Plans() const { return m_plans; }
    QLineEdit* FolderBox() const { return edtDir1; }
    QSpinBox* KeepBox() const { return m_keep; }
    QTreeWidget* BackupList() const { return m_list; }

  private:
    void PickFolder();
    void BackupClicked();
    void RestoreClicked();
    void RestoreSelected();
    // Runs long work with a busy cursor and the progress in the status line.
    void ShowProgress(const QString& table, qint64 done, qint64 total);

    TDatabase& m_db;
    QButtonGroup* m_plans;
    QLineEdit* edtDir1;
    QSpinBox* m_keep;
    QTreeWidget* m_list;
    QPushButton* m_restoreSelected;
    class QLabel* m_status;
};

#pragma once

#include "ui/forms/ADlgFrm.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// "选择目录": a list of the drives (mounted volumes), a folder tree and a label
// that always shows the full path of the selected folder.
class TBackupDirFrm : public TADlgFrm {
    Q_OBJECT
  public:
    explicit TBackupDirFrm(const QString& initial, QWidget* parent = nullptr);

    // The chosen folder on OK; the initial path on Cancel.
    static QString Pick(QWidget* parent, const QString& initial);

    QString Path() const;
    void SelectFolder(const QString& path);

  private:
    void ShowDrive(int index);

    QComboBox* m_drives;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
    QLabel* m_path;
};

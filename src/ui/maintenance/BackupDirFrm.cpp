/*
 * Lets the user pick a backup folder from three controls: a combo box of mounted volume roots, a
 * folder-only file system tree, and a label that holds the chosen path. Choosing a drive or moving
 * in the tree updates the label. Path reads the label back, so the label's text is the dialog's
 * result. Pick builds the dialog on the stack, runs it modally, and returns the label on OK or the
 * initial path otherwise. SelectFolder keeps the combo box on the volume that contains the path it
 * selects.
 */
#include "ui/maintenance/BackupDirFrm.h"

#include "ui/forms/GuardedCommand.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

TBackupDirFrm::TBackupDirFrm(const QString& initial, QWidget* parent)
    : TADlgFrm(parent), m_drives(new QComboBox), m_tree(new QTreeView),
      m_model(new QFileSystemModel(this)), m_path(new QLabel) {
    setObjectName(QStringLiteral("BackupDirFrm"));
    setWindowTitle(QStringLiteral("选择目录"));
    // Only directories are listed, without "." and "..", so the tree never shows files.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    m_tree->setModel(m_model);
    // The tree keeps only the name column. QFileSystemModel's other columns (size, type, date) are
    // hidden.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_tree->header()->hide();
    m_path->setWordWrap(true);
    m_path->setFrameShape(QFrame::StyledPanel);

    QStringList roots;
    // Each valid, ready volume root is listed once and the list is sorted, so findText in
    // SelectFolder can look a root up by its exact text.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    roots.sort();
    m_drives->addItems(roots);

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 10, 12, 8);
    layout->addWidget(new QLabel(QStringLiteral("请选择备份目录")));
    layout->addWidget(m_drives);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_path);
    resize(420, 420);

    // activated fires only on a user's choice, not on setCurrentIndex, so SelectFolder's own
    // update of the combo box does not call ShowDrive again.
    ConnectGuarded(m_drives, &QComboBox::activated, this, &TBackupDirFrm::ShowDrive);
    ConnectGuarded(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex& index) {
                       m_path->setText(QDir::toNativeSeparators(m_model->filePath(index)));
                   });
    // An empty path, or one that is not an existing folder, falls back to the home folder.
    const QFileInfo start(QDir::fromNativeSeparators(initial));
    SelectFolder(start.isDir() ? start.absoluteFilePath() : QDir::homePath());
}

void TBackupDirFrm::ShowDrive(int index) {
    SelectFolder(m_drives->itemText(index));
}

void TBackupDirFrm::SelectFolder(const QString& path) {
    // A path the model cannot index leaves the tree, the combo box and the label as they were.
    const QModelIndex index = m_model->index(path);
    if (!index.isValid())
        return;
    const QString root = QStorageInfo(path).rootPath();
    // findText gives -1 when the path's volume root is not listed, and qMax then selects the first
    // drive instead of leaving the combo box blank.
    m_drives->setCurrentIndex(qMax(0, m_drives->findText(root)));
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_tree->expand(index);
    // This overwrites the text that currentChanged set from the model, so the label shows the path
    // exactly as it was asked for.
    m_path->setText(QDir::toNativeSeparators(path));
}

QString TBackupDirFrm::Path() const {
    return m_path->text();
}

QString TBackupDirFrm::Pick(QWidget* parent, const QString& initial) {
    TBackupDirFrm picker(initial, parent);
    // The result is read while the stack object still exists. Any close other than OK hands back
    // the initial path unchanged.
    return picker.exec() == QDialog::Accepted ? picker.Path() : initial;
}

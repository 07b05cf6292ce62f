/*
 * Edits the automatic backup settings and runs manual backups and restores against the database
 * passed in. Load fills the plan radios, folder box and keep count from TBackupPlan and lists the
 * folder; Save reads the controls back and stores them. The backup and restore buttons get a file
 * path from the replaceable ChooseSaveFile and ChooseOpenFile functions. BackupTo and RestoreFrom
 * then run the writer or restorer with a wait cursor and progress in the status label, and report
 * the outcome in a message box. The backup list is refilled after a backup, a folder pick or an
 * edit of the folder box, and each row keeps its file's full path for restoring.
 */
#include "ui/maintenance/BackupSetFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/maintenance/BackupPlan.h"
#include "core/maintenance/BackupWriter.h"
#include "core/maintenance/Restorer.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/maintenance/BackupDirFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// "备份文件(*.bak)|*.bak|所有文件(*.*)|*.*" in the form of Qt's file dialogs.
QString DialogFilter() {
    // Qt file dialogs separate entries with ";;" and use "*" for every file.
    return QStringLiteral("备份文件(*.bak);;所有文件(*)");
}

void Inform(const QString& text) {
    Messenger().Message(TMsgKind::Information, text, TMsgButtons::Ok);
}

QString SizeText(qint64 bytes) {
    // Sizes use 1024-based units with one decimal, so 1536 bytes shows as 1.5 in the kilobyte
    // unit.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

TBackupSetFrm::TBackupSetFrm(TDatabase& db, QWidget* parent)
    : TADlgFrm(parent), m_db(db), m_plans(new QButtonGroup(this)), edtDir1(new QLineEdit),
      m_keep(new QSpinBox), m_list(new QTreeWidget),
      m_restoreSelected(new QPushButton(QStringLiteral("恢复所选备份"))), m_status(new QLabel) {
    setObjectName(QStringLiteral("BackupSetFrm"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));
    edtDir1->setObjectName(QStringLiteral("edtDir1"));

    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* planBox = new QGroupBox(QStringLiteral("备份计划"));
    auto* planGrid = new QGridLayout(planBox);
    const QStringList captions = {QStringLiteral("不备份"), QStringLiteral("每次系统退出时备份"),
                                  QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i]);
        // Each button's id is its position in captions, 0 for no backup up to 3 for monthly. Load
        // and Save use these ids as the stored plan type, so the order of captions must stay as it
        // is.
        m_plans->addButton(radio, i);
        // Two radios per row: id i goes to row i / 2 and column i % 2, so id 3 lands at row 1,
        // column 1.
        planGrid->addWidget(radio, i / 2, i % 2);
    }

    auto* dirBox = new QGroupBox(QStringLiteral("备份目录"));
    auto* dirGrid = new QGridLayout(dirBox);
    auto* note = new QLabel(
        QStringLiteral("注意：这里指的是运行本程序的这台电脑上的目录, 备份文件由本程序写入."));
    note->setWordWrap(true);
    auto* pick = new QPushButton(QStringLiteral("..."));
    pick->setFixedWidth(32);
    m_keep->setRange(0, 9999);
    // A count of 0 is shown as "全部" instead of the number.
    m_keep->setSpecialValueText(QStringLiteral("全部"));
    m_keep->setObjectName(QStringLiteral("seKeep1"));
    dirGrid->addWidget(note, 0, 0, 1, 3);
    dirGrid->addWidget(edtDir1, 1, 0, 1, 2);
    dirGrid->addWidget(pick, 1, 2);
    dirGrid->addWidget(new QLabel(QStringLiteral("自动备份保留最近的文件数:")), 2, 0);
    dirGrid->addWidget(m_keep, 2, 1, 1, 2, Qt::AlignLeft);

    auto* backup = new QPushButton(QStringLiteral("备份"));
    auto* restore = new QPushButton(QStringLiteral("恢复"));
    backup->setObjectName(QStringLiteral("btnBackup1"));
    restore->setObjectName(QStringLiteral("btnRestore1"));
    auto* actions = new QVBoxLayout;
    actions->addWidget(backup);
    actions->addWidget(restore);
    actions->addStretch(1);

    m_list->setHeaderLabels({QStringLiteral("备份文件"), QStringLiteral("备份时间"),
                             QStringLiteral("大小"), QStringLiteral("房源"), QStringLiteral("客户"),
                             QStringLiteral("来源")});
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->header()->setStretchLastSection(false);
    // The file name column takes the spare width; the other columns fit their contents.
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 6; ++c)
        m_list->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    auto* listBox = new QGroupBox(QStringLiteral("备份目录中的备份文件"));
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(m_list, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_status, 1);
    listButtons->addWidget(m_restoreSelected);
    listLayout->addLayout(listButtons);

    auto* top = new QGridLayout;
    top->addWidget(picture, 0, 0, 2, 1);
    top->addWidget(planBox, 0, 1);
    top->addWidget(dirBox, 1, 1);
    top->addLayout(actions, 0, 2, 2, 1);
    top->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 8);
    layout->addLayout(top);
    layout->addWidget(listBox, 1);
    resize(640, 520);

    // setDefaultSuffix appends .bak when the typed name has no suffix. Cancel, or a dialog that
    // returns no file, gives an empty string.
    ChooseSaveFile = [](QWidget* p, const QString& folder) {
        QFileDialog dialog(p, QStringLiteral("备份到"), folder, DialogFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("bak"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    ChooseOpenFile = [](QWidget* p, const QString& folder) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("从备份文件恢复"), folder,
                                            DialogFilter());
    };
    ConnectGuarded(pick, &QPushButton::clicked, this, &TBackupSetFrm::PickFolder);
    ConnectGuarded(backup, &QPushButton::clicked, this, &TBackupSetFrm::BackupClicked);
    ConnectGuarded(restore, &QPushButton::clicked, this, &TBackupSetFrm::RestoreClicked);
    ConnectGuarded(m_restoreSelected, &QPushButton::clicked, this, &TBackupSetFrm::RestoreSelected);
    ConnectGuarded(m_list, &QTreeWidget::itemDoubleClicked, this, &TBackupSetFrm::RestoreSelected);
    // editingFinished fires on Return or when the box loses focus, so a typed folder is listed
    // without pressing a button.
    ConnectGuarded(edtDir1, &QLineEdit::editingFinished, this, &TBackupSetFrm::ListBackups);
}

void TBackupSetFrm::Load() {
    const TBackupSettings settings = TBackupPlan::Load(m_db);
    // button() returns null for an id with no radio, so a stored plan outside 0–3 leaves the
    // radios unchanged.
    if (QAbstractButton* plan = m_plans->button(settings.typeId))
        plan->setChecked(true);
    edtDir1->setText(QDir::toNativeSeparators(settings.backDir));
    m_keep->setValue(settings.keep);
    ListBackups();
}

void TBackupSetFrm::Save() {
    TBackupSettings settings;
    // checkedId is -1 when no radio is checked; qMax stores that as plan 0.
    settings.typeId = qMax(0, m_plans->checkedId());
    // The folder is stored trimmed and with forward slashes; Load converts it back to native
    // separators for display.
    settings.backDir = QDir::fromNativeSeparators(edtDir1->text().trimmed());
    settings.keep = m_keep->value();
    // The check runs before anything is written, so a refused save leaves the stored settings as
    // they were.
    if (settings.typeId != 0 && settings.backDir.isEmpty())
        throw EOrbelError(QStringLiteral("请选择备份目录."));
    TBackupPlan::Save(m_db, settings);
}

void TBackupSetFrm::PickFolder() {
    // On Cancel, Pick returns the box's own text, so the box keeps its value; the list is
    // refreshed either way.
    edtDir1->setText(TBackupDirFrm::Pick(this, edtDir1->text()));
    ListBackups();
}

void TBackupSetFrm::ShowProgress(const QString& table, qint64 done, qint64 total) {
    // When the total is unknown (0 or less) only the count is shown, e.g. "house  120" instead of
    // "house  120/500".
    m_status->setText(total > 0 ? QStringLiteral("%1  %2/%3").arg(table).arg(done).arg(total)
                                : QStringLiteral("%1  %2").arg(table).arg(done));
    // The work runs on this thread, so events are pumped to repaint the label. User input is
    // excluded so clicks cannot reach the dialog mid-operation.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TBackupSetFrm::BackupTo(const QString& file) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    QString message;
    // An EOrbelError is turned into the message, so the cursor restore and the report below still
    // run on that path.
    try {
        TBackupWriter writer(m_db);
        writer.SetProgress([this](const QString& t, qint64 d, qint64 n) { ShowProgress(t, d, n); });
        writer.Write(file);
        ok = true;
    } catch (const EOrbelError& e) {
        message = e.Message();
    }
    QApplication::restoreOverrideCursor();
    m_status->clear();
    // The list is refreshed even after a failure, so it shows what the folder now holds.
    ListBackups();
    Inform(ok ? QStringLiteral("\r\n备份操作执行成功!") : QStringLiteral("\r\n") + message);
    return ok;
}

bool TBackupSetFrm::RestoreFrom(const QString& file) {
    // Nothing is touched until the user confirms; any answer other than OK returns false.
    if (Messenger().Message(TMsgKind::Warning, QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t"),
                            TMsgButtons::OkCancel) != TMsgResult::Ok)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    QString message;
    try {
        TRestorer restorer(m_db);
        restorer.SetProgress(
            [this](const QString& t, qint64 d, qint64 n) { ShowProgress(t, d, n); });
        restorer.Restore(file);
        ok = true;
    } catch (const EOrbelError& e) {
        message = e.Message();
    }
    QApplication::restoreOverrideCursor();
    m_status->clear();
    // AfterRestore is optional and runs only after a successful restore, before the success
    // message.
    if (ok && AfterRestore)
        AfterRestore();
    Inform(ok ? QStringLiteral("\r\n恢复操作执行成功!") : QStringLiteral("\r\n") + message);
    return ok;
}

void TBackupSetFrm::BackupClicked() {
    // The dialog opens in the folder from the box, converted to forward slashes.
    const QString file = ChooseSaveFile(this, QDir::fromNativeSeparators(edtDir1->text()));
    if (!file.isEmpty())
        BackupTo(file);
}

void TBackupSetFrm::RestoreClicked() {
    const QString file = ChooseOpenFile(this, QDir::fromNativeSeparators(edtDir1->text()));
    if (!file.isEmpty())
        RestoreFrom(file);
}

void TBackupSetFrm::RestoreSelected() {
    // The button and a double-click both act on the current item; a double-click also makes its
    // row current.
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) {
        ShowInfo(QStringLiteral("请先在列表中选择一个备份文件."));
        return;
    }
    // Column 0 shows only the file name, so the full path is read from the UserRole data that
    // ListBackups stored.
    RestoreFrom(item->data(0, Qt::UserRole).toString());
}

void TBackupSetFrm::ListBackups() {
    // The list is cleared first, so a folder with no backups ends up with an empty list.
    m_list->clear();
    const QString dir = QDir::fromNativeSeparators(edtDir1->text().trimmed());
    for (const TBackupListing& b : TBackupPlan::List(dir)) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QFileInfo(b.path).fileName());
        item->setData(0, Qt::UserRole, b.path);
        item->setText(1, b.manifest.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        item->setText(2, SizeText(b.size));
        // Row counts and engine are shown only for readable files. An unreadable file gets a red
        // note in the source column and blank count columns.
        if (b.readable) {
            item->setText(3, QString::number(b.manifest.Rows(QStringLiteral("house"))));
            item->setText(4, QString::number(b.manifest.Rows(QStringLiteral("client"))));
            item->setText(5, b.manifest.engine);
        } else {
            item->setText(5, QStringLiteral("不是备份文件或已损坏"));
            item->setForeground(5, Qt::red);
        }
        // Columns 2 to 4 (size, houses, clients) are right-aligned.
        for (int c = 2; c < 5; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Restoring the selection is possible only when at least one file is listed.
    m_restoreSelected->setEnabled(m_list->topLevelItemCount() > 0);
}

/*
 * Lists the stored documents by title, with each item keeping its document Id under Qt::UserRole,
 * and runs add, change, delete, open and save-as on the selected one. Each command loads a fresh
 * TDoc by that Id instead of keeping documents in memory. Add and change edit through
 * TDocPropertiesFrm, and the file dialogs are called through static function objects that can be
 * replaced.
 */
#include "ui/extras/DocsFrm.h"

#include "core/app/Messenger.h"
#include "core/extras/Doc.h"
#include "core/extras/DocSet.h"
#include "ui/extras/DocPropertiesFrm.h"
#include "ui/forms/GuardedCommand.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The default uses the Qt open dialog, which returns an empty path when cancelled.
std::function<QString(QWidget*)> TDocsFrm::ChooseOpenFile = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("添加文档"));
};

std::function<QString(QWidget*, const QString&)> TDocsFrm::ChooseSaveFile =
    [](QWidget* parent, const QString& name) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("另存为"), name);
    };

TDocsFrm::TDocsFrm(QWidget* parent)
    : TAInfoDlgFrm(parent), lstDocs(new QListWidget),
      btnAdd(new QPushButton(QStringLiteral("添加..."))),
      btnChange(new QPushButton(QStringLiteral("更改..."))),
      btnDelete(new QPushButton(QStringLiteral("删除(&D)"))),
      btnOpen(new QPushButton(QStringLiteral("打开(&O)"))),
      btnSaveAs(new QPushButton(QStringLiteral("另存为..."))) {
    setObjectName(QStringLiteral("DocsFrm"));
    setWindowTitle(QStringLiteral("文档管理器"));
    resize(469, 340);
    lstDocs->setObjectName(QStringLiteral("lstDocs"));
    lstDocs->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {btnAdd, btnChange, btnDelete, btnOpen, btnSaveAs}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 4);
    layout->addWidget(lstDocs, 1);
    layout->addLayout(buttons);

    ConnectGuarded(btnAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    ConnectGuarded(btnChange, &QPushButton::clicked, this, [this] { ChangeClick(); });
    ConnectGuarded(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    ConnectGuarded(btnOpen, &QPushButton::clicked, this, [this] { OpenClick(); });
    ConnectGuarded(lstDocs, &QListWidget::itemDoubleClicked, this, [this] { OpenClick(); });
    ConnectGuarded(btnSaveAs, &QPushButton::clicked, this, [this] { SaveAsClick(); });
    FillList();
}

void TDocsFrm::FillList() {
    lstDocs->clear();
    TDocSet docs;
    // Walks the TDocSet dataset until Eof. Each item shows TitleFld and keeps IdFld under
    // Qt::UserRole, which is where SelectedId reads it.
    for (TDataSet* data = docs.DataSet(); !data->Eof(); data->Next()) {
        auto* item = new QListWidgetItem(docs.TitleFld()->AsString(), lstDocs);
        item->setData(Qt::UserRole, docs.IdFld()->AsInteger());
    }
}

int TDocsFrm::SelectedId() const {
    QListWidgetItem* item = lstDocs->currentItem();
    // A current item can exist without being selected, so both conditions are checked. Every
    // command treats -1 as "stop", and the message has already been shown.
    if (!item || !item->isSelected()) {
        ShowInfo(QStringLiteral("请先从列表中选中一项."));
        return -1;
    }
    return item->data(Qt::UserRole).toInt();
}

void TDocsFrm::AddClick() {
    const QString path = ChooseOpenFile(this);
    if (path.isEmpty())
        return;
    TDoc doc;
    // If the file cannot be loaded, the add stops without opening the dialog.
    if (!doc.LoadFile(path))
        return;
    TDocPropertiesFrm dialog(doc, this);
    // The list is rebuilt from the stored set instead of one item being added, so the new entry
    // carries the Id the stored set holds.
    if (dialog.exec() == Accepted)
        FillList();
}

void TDocsFrm::ChangeClick() {
    const int id = SelectedId();
    if (id < 0)
        return;
    TDoc doc;
    doc.LoadDoc(id);
    TDocPropertiesFrm dialog(doc, this);
    if (dialog.exec() == Accepted)
        lstDocs->currentItem()->setText(doc.Title);
}

void TDocsFrm::DeleteClick() {
    const int id = SelectedId();
    // Short-circuit order: no confirmation is asked when nothing is selected, and the confirmation
    // names the item's title.
    if (id < 0 || !ConfirmDelete(lstDocs->currentItem()->text()))
        return;
    TDoc doc;
    doc.LoadDoc(id);
    doc.DeleteDoc();
    // The item is removed from the list directly, without a refill.
    delete lstDocs->currentItem();
}

void TDocsFrm::OpenClick() {
    const int id = SelectedId();
    if (id < 0)
        return;
    TDoc doc;
    doc.LoadDoc(id);
    doc.OpenDoc();
}

void TDocsFrm::SaveAsClick() {
    const int id = SelectedId();
    if (id < 0)
        return;
    TDoc doc;
    doc.LoadDoc(id);
    // The document's own FileName() is offered as the default name, and an empty result means
    // cancelled.
    const QString path = ChooseSaveFile(this, doc.FileName());
    if (!path.isEmpty())
        doc.SaveDocAs(path);
}

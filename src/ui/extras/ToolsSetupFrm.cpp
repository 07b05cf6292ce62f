/*
 * Lists the stored links by title and lets the user create, change and delete them through
 * TToolPropertiesFrm. Each list item keeps its link's Id under Qt::UserRole. Every command runs
 * under the guard, takes the Id from SelectedId, and loads the link again by that Id before it
 * opens the dialog or deletes.
 */
#include "ui/extras/ToolsSetupFrm.h"

#include "core/app/Messenger.h"
#include "core/extras/Link.h"
#include "core/extras/LinkSet.h"
#include "ui/extras/ToolPropertiesFrm.h"
#include "ui/forms/GuardedCommand.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TToolsSetupFrm::TToolsSetupFrm(QWidget* parent)
    : TAInfoDlgFrm(parent), lstLinks(new QListWidget),
      btnNew(new QPushButton(QStringLiteral("创建新链接..."))),
      btnProperties(new QPushButton(QStringLiteral("属性..."))),
      btnDelete(new QPushButton(QStringLiteral("删除(&D)"))) {
    setObjectName(QStringLiteral("ToolsSetupFrm"));
    setWindowTitle(QStringLiteral("工具菜单设置"));
    resize(469, 340);
    lstLinks->setObjectName(QStringLiteral("lstLinks"));
    lstLinks->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QVBoxLayout;
    btnNew->setFixedSize(100, 25);
    for (QPushButton* button : {btnNew, btnProperties, btnDelete}) {
        button->setMinimumWidth(100);
        button->setFixedHeight(25);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 4);
    layout->addWidget(lstLinks, 1);
    layout->addLayout(buttons);

    // Each command runs under ConnectGuarded, so an error raised while loading, saving or deleting
    // a link is shown and the window stays open.
    ConnectGuarded(btnNew, &QPushButton::clicked, this, [this] { NewClick(); });
    ConnectGuarded(btnProperties, &QPushButton::clicked, this, [this] { PropertiesClick(); });
    ConnectGuarded(lstLinks, &QListWidget::itemDoubleClicked, this, [this] { PropertiesClick(); });
    ConnectGuarded(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    FillList();
}

void TToolsSetupFrm::FillList() {
    lstLinks->clear();
    TLinkSet links;
    // TitleFld and IdFld read the record the data set is on, so each item's text and its Id come
    // from the same row; the loop stops at Eof.
    for (TDataSet* data = links.DataSet(); !data->Eof(); data->Next()) {
        auto* item = new QListWidgetItem(links.TitleFld()->AsString(), lstLinks);
        item->setData(Qt::UserRole, links.IdFld()->AsInteger());
    }
}

int TToolsSetupFrm::SelectedId() const {
    QListWidgetItem* item = lstLinks->currentItem();
    // A list can keep a current item after its selection is cleared, so both checks are needed
    // before the Id is trusted.
    if (!item || !item->isSelected()) {
        ShowInfo(QStringLiteral("请先从列表中选中一个项目再操作."));
        return -1;
    }
    return item->data(Qt::UserRole).toInt();
}

void TToolsSetupFrm::NewClick() {
    TLink link;
    TToolPropertiesFrm dialog(link, this);
    // The whole list is read again only on OK, so a new link appears with the Id it was stored
    // under.
    if (dialog.exec() == Accepted)
        FillList();
}

void TToolsSetupFrm::PropertiesClick() {
    const int id = SelectedId();
    if (id < 0)
        return;
    TLink link;
    // When no link loads for the Id, no dialog opens.
    if (!link.LoadLink(id))
        return;
    TToolPropertiesFrm dialog(link, this);
    if (dialog.exec() == Accepted)
        lstLinks->currentItem()->setText(link.Title);
}

void TToolsSetupFrm::DeleteClick() {
    const int id = SelectedId();
    if (id < 0 || !ConfirmDelete(lstLinks->currentItem()->text()))
        return;
    TLink link;
    if (link.LoadLink(id))
        link.DeleteLink();
    // The item is removed whether or not the link loaded.
    delete lstLinks->currentItem();
}

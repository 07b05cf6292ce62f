/*
 * Adds actions to a QMenu and clears them; the actions it creates are owned by the menu.
 */
#include "ui/toolkit/zyPopupMenu.h"

#include "ui/forms/GuardedCommand.h"

QAction* TzyPopupMenu::AddItem(QMenu* menu, const QString& caption, bool atTop,
                               const std::function<void()>& handler) {
    auto* item = new QAction(caption, menu);
    if (handler)
        ConnectGuarded(item, &QAction::triggered, menu, [handler] { handler(); });
    const QList<QAction*> items = menu->actions();
    // With atTop on an empty menu, the item is simply appended.
    if (atTop && !items.isEmpty())
        menu->insertAction(items.first(), item);
    else
        menu->addAction(item);
    return item;
}

void TzyPopupMenu::ClearItems(QMenu* menu) {
    const QList<QAction*> items = menu->actions();
    for (QAction* item : items) {
        menu->removeAction(item);
        // Only actions the menu owns are deleted; actions owned elsewhere are just removed.
        if (item->parent() == menu)
            delete item;
    }
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete sub;
}

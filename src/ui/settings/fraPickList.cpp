/*
 * Builds the pick-list page: a list of list names beside a text box holding the chosen list's
 * items, backed by TPickListCopies loaded from TOptions. ShowList puts one copy into the text box,
 * and TakeText stores the text box back into the copy of the shown row. Save takes the last edit
 * before writing every copy to TOptions.
 */
#include "ui/settings/fraPickList.h"

#include "core/data/Options.h"
#include "ui/forms/GuardedCommand.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>

TfraPickList::TfraPickList(TOptions& options, QWidget* parent)
    : TOptionsPage(parent), m_options(options), m_names(new QListWidget(this)),
      m_items(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("fraPickList"));
    m_names->setObjectName(QStringLiteral("ListBox1"));
    m_items->setObjectName(QStringLiteral("Memo1"));
    m_names->setFixedWidth(110);
    m_items->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_names);
    layout->addWidget(m_items, 1);

    m_copies.Load(options);
    for (const TPickListCopies::TEntry& e : TPickListCopies::Entries())
        m_names->addItem(e.Name);
    // ShowList replaces the text without taking it first. Edits therefore reach the shown copy
    // through this focus-out filter or through Save.
    m_items->installEventFilter(this);
    ConnectGuarded(m_names, &QListWidget::currentRowChanged, this, &TfraPickList::ShowList);
    // The row is set after the connection so that the change reaches ShowList.
    m_names->setCurrentRow(0);
}

void TfraPickList::ShowList(int row) {
    m_shown = row;
    m_items->setPlainText(m_copies.Text(row));
}

void TfraPickList::TakeText() {
    if (m_shown >= 0)
        m_copies.SetText(m_shown, m_items->toPlainText());
}

bool TfraPickList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_items && event->type() == QEvent::FocusOut)
        TakeText();
    return TOptionsPage::eventFilter(watched, event);
}

void TfraPickList::Save() {
    TakeText();
    m_copies.SaveTo(m_options);
}

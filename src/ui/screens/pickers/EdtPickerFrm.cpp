/*
 * Builds the modal edit and delete picker and routes its buttons: choosing a kind in the left list
 * binds the grid through that kind's binder, the action button runs that kind's command, and the
 * record button runs the record command, then closes with OK. Subclasses add their entries and
 * record command in their constructors and call ShowFirstEntry last.
 */
#include "ui/screens/pickers/EdtPickerFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "ui/forms/DlgButtonBar.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/DetailGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TEdtPickerFrm::TEdtPickerFrm(const QString& word, QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_prompt(new QLabel(QStringLiteral("请选择您要操作的数据:"), this)),
      m_entries(new QListWidget(this)), m_grid(new TDetailGrid(this)),
      m_record(new QPushButton(this)) {
    setWindowTitle(word);
    SetEscCancels(true);
    m_entries->setObjectName(QStringLiteral("lbKinds1"));
    m_entries->setFixedWidth(100);
    m_grid->setObjectName(QStringLiteral("grdDetails1"));
    m_record->setObjectName(QStringLiteral("btnRecord1"));

    auto* bar = new TDlgButtonBar(this);
    m_action = bar->AddButton(word);
    m_action->setObjectName(QStringLiteral("btnAction1"));
    m_close = bar->AddButton(QStringLiteral("关闭"));
    m_close->setObjectName(QStringLiteral("btnClose1"));
    // Each row change rebinds the grid; a row of -1 also resets m_current, which makes the action
    // button do nothing.
    ConnectGuarded(m_entries, &QListWidget::currentRowChanged, this, &TEdtPickerFrm::EntryChosen);
    ConnectGuarded(m_record, &QPushButton::clicked, this, &TEdtPickerFrm::RunRecordCommand);
    ConnectGuarded(m_action, &QPushButton::clicked, this, &TEdtPickerFrm::RunAction);
    ConnectGuarded(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* body = new QGridLayout;
    body->setContentsMargins(10, 10, 10, 6);
    body->addWidget(m_prompt, 0, 0, 1, 2);
    body->addWidget(m_record, 0, 2, Qt::AlignRight);
    body->addWidget(m_entries, 1, 0);
    body->addWidget(m_grid, 1, 1, 1, 2);
    body->setColumnStretch(1, 1);
    body->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(bar);
    resize(780, 360);
}

void TEdtPickerFrm::SetRecordCommand(const QString& caption, TCommand command) {
    m_record->setText(caption);
    m_recordCommand = std::move(command);
}

void TEdtPickerFrm::AddEntry(const QString& caption, TBinder bind, TCommand action) {
    // m_kinds and the list's rows stay parallel, so a list row indexes m_kinds directly.
    m_kinds << TEntry{std::move(bind), std::move(action)};
    m_entries->addItem(caption);
}

void TEdtPickerFrm::ShowFirstEntry() {
    // With no entries nothing is selected, m_current stays -1 and the action button does nothing.
    if (m_entries->count() > 0)
        m_entries->setCurrentRow(0);
}

void TEdtPickerFrm::EntryChosen(int row) {
    m_current = row;
    if (row >= 0 && row < m_kinds.size())
        m_kinds[row].bind(*m_grid);
}

void TEdtPickerFrm::RunAction() {
    // Unlike the record command, an action leaves the picker open, so several rows can be handled
    // in turn.
    if (m_current >= 0 && m_current < m_kinds.size())
        RunGuarded(m_kinds[m_current].action);
}

// An error of the record command is shown and the picker stays open.
void TEdtPickerFrm::RunRecordCommand() {
    // An unset record command makes the button do nothing; the picker closes with OK only when
    // RunGuarded reports success.
    if (m_recordCommand && RunGuarded(m_recordCommand))
        accept();
}

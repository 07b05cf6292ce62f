/*
 * Builds the base of the information windows: Body() above a TDlgButtonBar holding Close and Help,
 * in a 560 by 380 window. Close rejects the dialog, so exec() returns Rejected when the window
 * closes through it.
 */
#include "ui/forms/AInfoDlgFrm.h"

#include "ui/forms/DlgButtonBar.h"
#include "ui/forms/GuardedCommand.h"

#include <QPushButton>
#include <QVBoxLayout>

TAInfoDlgFrm::TAInfoDlgFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_body(new QWidget(this)), m_bar(new TDlgButtonBar(this)) {
    // Esc also closes the window.
    SetEscCancels(true);
    m_close = m_bar->AddButton(QStringLiteral("关闭"));
    m_help = m_bar->AddButton(QStringLiteral("帮助"));
    ConnectGuarded(m_close, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_bar);
    resize(560, 380);
}

/*
 * Builds the base of the OK/Cancel/Help dialogs: the body widget above a TDlgButtonBar. OK is
 * routed through done(), which runs CloseQuery under the guard before the dialog may close.
 * ExecAndSave hands exec to ShowAndRetry, so a failed save shows the same dialog again.
 */
#include "ui/forms/ADlgFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/app/ShowAndRetry.h"
#include "ui/forms/DlgButtonBar.h"
#include "ui/forms/GuardedCommand.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TADlgFrm::TADlgFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_body(new QWidget(this)), m_bar(new TDlgButtonBar(this)) {
    SetEscCancels(true);
    m_ok = m_bar->AddButton(QStringLiteral("确定(&O)"));
    m_cancel = m_bar->AddButton(QStringLiteral("取消"));
    m_help = m_bar->AddButton(QStringLiteral("帮助"));
    // As the default button, OK is pressed by Enter in a field.
    m_ok->setDefault(true);
    ConnectGuarded(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_bar);
    resize(469, 270);
}

void TADlgFrm::done(int result) {
    // Only Accepted goes through the close query; Cancel, Esc and the window's close button reach
    // TaFrm::done directly.
    if (result == Accepted && !RunCloseQuery())
        return;
    TaFrm::done(result);
}

bool TADlgFrm::RunCloseQuery() {
    // closes stays false when CloseQuery raises, so an error keeps the dialog open as a false
    // answer does.
    bool closes = false;
    RunGuarded([this, &closes] { closes = CloseQuery(); });
    return closes;
}

bool TADlgFrm::Refuse(QWidget* field, const QString& message) {
    ShowInfo(message);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        // A non-editable combo box has no line edit and only gets the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            spin->selectAll();
    }
    // Always false, so a check can end with return Refuse(field, message).
    return false;
}

bool TADlgFrm::ExecAndSave(const std::function<void()>& save) {
    return ShowAndRetry([this] { return exec() == Accepted; }, save);
}

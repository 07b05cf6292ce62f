/*
 * Builds the password change dialog and runs it for the logged-in operator. The constructor lays
 * the four fields out on the base dialog's body. The first field is disabled, and only SetUserId
 * fills it. CloseQuery, the base dialog's check on closing, compares only the two new entries. The
 * current password reaches the operator only through ChangePassword, in the save callback that
 * ChangeMyPassword hands to ExecAndSave.
 */
#include "ui/operators/PasswordChangerFrm.h"

#include "core/app/Messenger.h"
#include "core/operators/Operator.h"
#include "ui/operators/PasswordBox.h"

#include <QFormLayout>
#include <QLineEdit>

TPasswordChangerFrm::TPasswordChangerFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    edtUserId1 = new QLineEdit;
    edtUserId1->setObjectName(QStringLiteral("edtUserId1"));
    edtUserId1->setEnabled(false);
    edtPrePasswd1 = NewPasswordBox(QStringLiteral("edtPrePasswd1"));
    edtNewPasswd1 = NewPasswordBox(QStringLiteral("edtNewPasswd1"));
    edtNewPasswd2 = NewPasswordBox(QStringLiteral("edtNewPasswd2"));

    auto* form = new QFormLayout(Body());
    form->setContentsMargins(60, 24, 80, 8);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("当前用户"), edtUserId1);
    form->addRow(QStringLiteral("当前密码"), edtPrePasswd1);
    form->addRow(QStringLiteral("新密码"), edtNewPasswd1);
    form->addRow(QStringLiteral("新密码验证"), edtNewPasswd2);
    // The disabled user field takes no focus, so tabbing runs over the three password boxes in
    // form order.
    setTabOrder(edtPrePasswd1, edtNewPasswd1);
    setTabOrder(edtNewPasswd1, edtNewPasswd2);
}

QString TPasswordChangerFrm::UserId() const {
    return edtUserId1->text();
}

void TPasswordChangerFrm::SetUserId(const QString& loginId) {
    edtUserId1->setText(loginId);
}

QString TPasswordChangerFrm::PrePasswd() const {
    return edtPrePasswd1->text();
}

QString TPasswordChangerFrm::NewPasswd() const {
    return edtNewPasswd1->text();
}

bool TPasswordChangerFrm::CloseQuery() {
    if (edtNewPasswd1->text() == edtNewPasswd2->text())
        return true;
    ShowMessage(TOperator::kPasswordsDifferMsg);
    // Both entries are cleared so that the pair is typed again from the first box, and returning
    // false keeps the dialog open.
    edtNewPasswd1->clear();
    edtNewPasswd2->clear();
    edtNewPasswd1->setFocus(Qt::OtherFocusReason);
    return false;
}

void ChangeMyPassword(QWidget* parent) {
    TOperator& me = CurrentOperator();
    TPasswordChangerFrm dialog(parent);
    dialog.SetUserId(me.LoginId);
    // The callback reads both passwords when it is invoked, not at this line.
    dialog.ExecAndSave([&] { me.ChangePassword(dialog.PrePasswd(), dialog.NewPasswd()); });
}

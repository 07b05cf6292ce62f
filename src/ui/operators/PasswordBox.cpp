/*
 * Builds a named line edit that hides what is typed, with its mask character set through a style
 * sheet.
 */
#include "ui/operators/PasswordBox.h"

#include <QLineEdit>

QLineEdit* NewPasswordBox(const QString& objectName) {
    auto* box = new QLineEdit;
    box->setObjectName(objectName);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    return box;
}

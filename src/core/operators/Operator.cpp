/*
 * Holds one operator's row and the checks made against it. LogIn loads a candidate into a separate
 * TOperator, tests the password through TPasswordHash, and only then reloads this object, hashing
 * a plain-text password on the way. Right tests go through RightsGrant, and sa passes every one.
 * One process-wide TOperator and a login time back the free functions at the end.
 */
#include "core/operators/Operator.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/operators/PasswordHash.h"
#include "core/operators/Rights.h"

const QString TOperator::kDeniedMsg =
    QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).");
const QString TOperator::kSaOnlyMsg = QStringLiteral("只有系统用户(sa)才能执行此操作.");
const QString TOperator::kPasswordsDifferMsg =
    QStringLiteral("两次输入的新密码不一样,请确认并重新输入.");
const QString TOperator::kWrongPasswordMsg = QStringLiteral("当前密码验证失败,请确认并重新输入.");
const QString TOperator::kPasswordChangedMsg =
    QStringLiteral("密码更改成功! 下次登陆时请使用新密码.");

void TOperator::LoadOperator(const QString& loginId) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select LoginId,Password,Name,Contact,[Note],Rights from operator "
                                "where LoginId=:LoginId"),
                 {Param(QStringLiteral("LoginId"), loginId)});
    TDataSet* ds = scratch.DataSet();
    // Zero rows (an unknown name) or several rows leave every member unchanged. A fresh object
    // then keeps an empty LoginId, which CheckPassword treats as no operator.
    if (ds->RecordCount() == 1) {
        ds->First();
        LoginId = ds->Field(0)->AsString();
        Password = ds->Field(1)->AsString();
        Name = ds->Field(2)->AsString();
        Contact = ds->Field(3)->AsString();
        Note = ds->Field(4)->AsString();
        Rights = ds->Field(5)->AsString();
    }
    // The values are copied out before the scratch set is closed.
    scratch.Close();
}

bool TOperator::CheckPassword(const QString& password) const {
    // Every answer costs one hash, whether the name exists, and whether its
    // password is still kept as plain text or not.
    if (LoginId.isEmpty() || !TPasswordHash::IsHash(Password)) {
        // An empty LoginId never matches, not even an empty password against an empty stored one.
        const bool plainMatch = !LoginId.isEmpty() && Password == password;
        TPasswordHash::MatchesNothing(password);
        return plainMatch;
    }
    return TPasswordHash::Matches(Password, password);
}

bool TOperator::LogIn(const QString& loginId, const QString& password) {
    // A separate object, so a failed attempt leaves this one untouched.
    TOperator attempt;
    attempt.LoadOperator(loginId);
    if (!attempt.CheckPassword(password))
        return false;
    if (!TPasswordHash::IsHash(attempt.Password)) {
        // A password still kept as plain text is hashed now. When the database
        // refuses the write, the login goes on and the next one tries again.
        try {
            attempt.StorePassword(TPasswordHash::Make(password));
        } catch (const EOrbelError&) {
        }
    }
    // Reads the row again, so this object gets the hash when the upgrade was stored and the plain
    // text when it was not.
    LoadOperator(attempt.LoginId);
    return true;
}

bool TOperator::IsSa() const {
    return LoginId == QLatin1String("sa");
}

bool TOperator::HasRight(int number) const {
    return IsSa() || RightsGrant(Rights, number);
}

bool TOperator::RequireRight(int number, bool abort) const {
    if (HasRight(number))
        return true;
    // The message names the number, e.g. 20 for the recycle box right.
    ShowInfo(kDeniedMsg.arg(number));
    if (abort)
        throw EAbort();
    return false;
}

void TOperator::RequireSa() const {
    if (IsSa())
        return;
    ShowInfo(kSaOnlyMsg);
    throw EAbort();
}

void TOperator::ChangePassword(const QString& currentPassword, const QString& newPassword) {
    if (!CheckPassword(currentPassword))
        throw EOrbelError(kWrongPasswordMsg);
    // Reached only when the current password matched.
    StorePassword(TPasswordHash::Make(newPassword));
    ShowInfo(kPasswordChangedMsg);
}

void TOperator::StorePassword(const QString& stored) {
    // If the statement throws, Password in memory keeps its old value, because it is assigned only
    // afterwards.
    DbConnection().Execute(
        QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId"),
        {Param(QStringLiteral("Password"), stored), Param(QStringLiteral("LoginId"), LoginId)});
    Password = stored;
}

TOperator& CurrentOperator() {
    // Created on first use and kept for the life of the program.
    static TOperator current;
    return current;
}

QString CurrentLoginId() {
    return CurrentOperator().LoginId;
}

void SetCurrentLoginId(const QString& loginId) {
    CurrentOperator().LoginId = loginId;
}

namespace {
// Default-constructed, so LoginTime is invalid until SetLoginTime runs.
QDateTime g_loginTime;
}

QDateTime LoginTime() {
    return g_loginTime;
}

void SetLoginTime(const QDateTime& time) {
    g_loginTime = time;
}

/*
 * Keeps the operator table and the opened list of its rows in step. Add, Update and Delete each
 * run their statement on the database first and then repeat the change in the list, so a statement
 * that throws leaves the list as it was. Params turns the editor's values into named parameters
 * whose names match both the statement placeholders and the field names. SetValues relies on that
 * to copy them into the list row by name.
 */
#include "core/operators/OperatorSet.h"

#include "core/data/Database.h"
#include "core/operators/PasswordHash.h"

TOperatorSet::TOperatorSet(QObject* parent) {
    setParent(parent);
    m_userId = AddField(TFieldKind::WideString, QStringLiteral("LoginId"), -1, true,
                        QStringLiteral("登陆名"));
    m_passwd = AddField(TFieldKind::WideString, QStringLiteral("Password"), -1, true,
                        QStringLiteral("密码"));
    m_name =
        AddField(TFieldKind::WideString, QStringLiteral("Name"), -1, true, QStringLiteral("姓名"));
    m_contact = AddField(TFieldKind::WideString, QStringLiteral("Contact"), -1, true,
                         QStringLiteral("联系方式"));
    m_note =
        AddField(TFieldKind::WideString, QStringLiteral("Note"), -1, true, QStringLiteral("备注"));
    m_rights =
        AddField(TFieldKind::Memo, QStringLiteral("Rights"), -1, true, QStringLiteral("权限"));
    // sa is never in this list. Update and Delete of sa still reach the database but find no local
    // row.
    Open(QStringLiteral("select * from operator where LoginId<>'sa'"));
}

TDBParameters TOperatorSet::Params(const QString& loginId, const QString& password,
                                   const QString& rights, const QString& note,
                                   const QString& contact, const QString& name) {
    // A value already in hash form is kept, so saving a row whose password field holds the stored
    // hash does not hash it again. Anything else, an empty password included, gets a fresh salt.
    const QString stored =
        TPasswordHash::IsHash(password) ? password : TPasswordHash::Make(password);
    return {Param(QStringLiteral("LoginId"), loginId), Param(QStringLiteral("Password"), stored),
            Param(QStringLiteral("Name"), name),       Param(QStringLiteral("Contact"), contact),
            Param(QStringLiteral("Note"), note),       Param(QStringLiteral("Rights"), rights)};
}

void TOperatorSet::SetValues(const TDBParameters& params) {
    // Each parameter name must be a field. The six that Params builds match the six fields the
    // constructor added.
    for (const TDBParameter& p : params)
        DataSet()->FieldByName(p.Name)->SetValue(p.Value);
}

void TOperatorSet::Add(const QString& loginId, const QString& password, const QString& rights,
                       const QString& note, const QString& contact, const QString& name) {
    const TDBParameters params = Params(loginId, password, rights, note, contact, name);
    Database().Execute(QStringLiteral("insert into operator(LoginId,[Password],Name,Contact,[Note],"
                                      "Rights)values(:LoginId,:Password,:Name,:Contact,:Note,"
                                      ":Rights)"),
                       params);
    // The local row gets the stored hash, not the typed password.
    DataSet()->Append();
    SetValues(params);
    DataSet()->Post();
}

void TOperatorSet::Update(const QString& loginId, const QString& password, const QString& rights,
                          const QString& note, const QString& contact, const QString& name) {
    const TDBParameters params = Params(loginId, password, rights, note, contact, name);
    Database().Execute(QStringLiteral("update operator set [Password]=:Password,Name=:Name,"
                                      "Contact=:Contact,[Note]=:Note,Rights=:Rights "
                                      "where LoginId=:LoginId"),
                       params);
    // A login name missing from the list, such as sa, changes only the database.
    if (!DataSet()->Locate(QStringLiteral("LoginId"), loginId))
        return;
    DataSet()->Edit();
    SetValues(params);
    DataSet()->Post();
}

void TOperatorSet::Delete(const QString& loginId) {
    Database().Execute(QStringLiteral("delete from operator where LoginId=:LoginId"),
                       {Param(QStringLiteral("LoginId"), loginId)});
    // The local row is removed only when the list holds it. The database delete has already run
    // either way.
    if (DataSet()->Locate(QStringLiteral("LoginId"), loginId))
        DataSet()->Delete();
}

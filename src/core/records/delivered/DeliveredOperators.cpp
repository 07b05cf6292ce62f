/*
 * Writes the delivered operators into a database and turns plain-text passwords into hashes.
 * Install adds sa when no row has that login, and adds the demo manager and broker only when no
 * other login exists. Every delivered row gets the same cached hash of the empty password. Rights
 * are stored as text that RightsText builds from right numbers.
 */
#include "core/records/delivered/DeliveredOperators.h"

#include "core/data/Database.h"
#include "core/operators/PasswordHash.h"
#include "core/records/delivered/DeliveredRows.h"

#include <QSqlQuery>

namespace {

// One demo operator: its UTF-8 texts are converted at insert time, and its right numbers are
// turned into the rights string.
struct TOperatorRow {
    const char* loginId;
    const char* name;
    const char* contact;
    const char* note;
    QList<int> rights;
};

// The manager runs the shop's business but not its operators; the broker
// registers, follows up and prints, and sees contacts of unassigned records.
const TOperatorRow kDemoOperators[] = {
    {"zhangmin",
     "张敏",
     "13800000001",
     "店长(演示账号,密码为空,请修改或删除)",
     {0,  23, 1,     24,    25,    26,    20,    4,     29,    6,
      12, 30, 10000, 10002, 10003, 10004, 10008, 10006, 10005, 10007}},
    {"liqiang",
     "李强",
     "13800000002",
     "经纪人(演示账号,密码为空,请修改或删除)",
     {0, 24, 26, 29, 30, 10002, 10004, 10008}},
};

// The empty password of a delivered operator. One hash serves every delivered
// row a program writes: deriving one costs a tenth of a second.
const QString& EmptyPasswordHash() {
    // A function-local static: the hash is derived on the first call only and is shared by every
    // later insert.
    static const QString hash = TPasswordHash::Make(QString());
    return hash;
}

void InsertOperator(TDatabase& db, const QString& loginId, const QString& name,
                    const QString& contact, const QString& note, const QString& rights) {
    TDeliveredRows::Insert(
        db, QStringLiteral("operator"),
        {Param(QStringLiteral("LoginId"), loginId),
         Param(QStringLiteral("Password"), EmptyPasswordHash()),
         Param(QStringLiteral("Name"), name), Param(QStringLiteral("Contact"), contact),
         Param(QStringLiteral("Note"), note), Param(QStringLiteral("Rights"), rights)});
}

} // namespace

QList<int> TDeliveredOperators::AllRights() {
    return {0,  23,    1,      24,    25,    26,    20,    4,     29,    6,    12,
            30, 10000, 100001, 10002, 10003, 10004, 10008, 10006, 10005, 10007};
}

QString TDeliveredOperators::RightsText(const QList<int>& rights) {
    QString text;
    // Each number is wrapped in its own pair of commas, so {0, 23} becomes ",0,,23,".
    for (int right : rights)
        text += QStringLiteral(",%1,").arg(right);
    return text;
}

void TDeliveredOperators::Install(TDatabase& db) {
    // This is checked before sa is inserted, so the sa row added below never counts. A database
    // with only sa, or with no operator at all, gets the demo rows; one with any other login gets
    // none, which also stops a second run from duplicating them.
    const bool onlySa =
        !TDeliveredRows::Exists(db, QStringLiteral("select 1 from operator where LoginId<>'sa'"));
    if (!TDeliveredRows::Exists(db, QStringLiteral("select 1 from operator where LoginId='sa'")))
        InsertOperator(db, QStringLiteral("sa"), QStringLiteral("系统管理员"), QStringLiteral(""),
                       QStringLiteral("系统用户,拥有全部权限"), RightsText(AllRights()));
    if (!onlySa)
        return;
    for (const TOperatorRow& op : kDemoOperators)
        InsertOperator(db, QString::fromUtf8(op.loginId), QString::fromUtf8(op.name),
                       QString::fromUtf8(op.contact), QString::fromUtf8(op.note),
                       RightsText(op.rights));
}

void TDeliveredOperators::HashPlainPasswords(TDatabase& db) {
    QList<QPair<QString, QString>> plain; // login name, password
    {
        QSqlQuery query(db.EnsureOpen());
        db.Exec(query, QStringLiteral("select LoginId, [Password] from operator"), {});
        while (query.next()) {
            const QString stored = query.value(1).toString();
            // Stored hashes are skipped, so a repeated run hashes nothing twice.
            if (!TPasswordHash::IsHash(stored))
                plain << qMakePair(query.value(0).toString(), stored);
        }
    }
    // std::as_const keeps the range loop from detaching the list.
    for (const auto& [loginId, password] : std::as_const(plain))
        db.Execute(
            QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId"),
            {Param(QStringLiteral("Password"), TPasswordHash::Make(password)),
             Param(QStringLiteral("LoginId"), loginId)});
}

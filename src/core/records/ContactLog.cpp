/*
 * Writes entries of the contact log and maps program values onto it: an action becomes its stored
 * word, and a data set's confidential mask tells whether its rows are houses or clients, each with
 * its own contact field list. Record splits the Ids into statements of at most kBatch rows, each
 * built by InsertBatch from the shared operator, owner and action parameters. When more than one
 * statement is needed and no transaction is running, it wraps them in a transaction of its own.
 * CreateTable makes the table from the schema, then its indexes.
 */
#include "core/records/ContactLog.h"

#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/operators/Operator.h"
#include "core/records/Confidential.h"
#include "core/records/Schema.h"

#include <memory>

namespace {

// One insert of several entries: the operator, owner and way are shared, each
// entry binds its own Id.
void InsertBatch(TDatabase& db, const TDBParameters& shared, const QList<int>& ids, qsizetype first,
                 qsizetype count) {
    // Each entry binds its Id under its own name (Id0, Id1, ...), so one statement of `count`
    // tuples carries `count` Ids plus the three shared values. For count 3 the statement ends
    // values(:LoginId,:RecordType,:Id0,:Action),(...:Id1...),(...:Id2...).
    QStringList tuples;
    TDBParameters params = shared;
    for (qsizetype i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Id%1").arg(i);
        tuples << QStringLiteral("(:LoginId,:RecordType,:%1,:Action)").arg(name);
        params << Param(name, ids[first + i]);
    }
    db.Execute(QStringLiteral("insert into contactlog(LoginId,RecordType,RecordId,Action)values") +
                   tuples.join(u','),
               params);
}

} // namespace

QString TContactLog::ActionText(TContactAction action) {
    switch (action) {
    case TContactAction::View:
        return QStringLiteral("查看");
    case TContactAction::Print:
        return QStringLiteral("打印");
    case TContactAction::Export:
        return QStringLiteral("导出");
    case TContactAction::Copy:
        return QStringLiteral("复制");
    }
    // Reached only for a value outside the four enumerators; an empty action text is then stored.
    return QString();
}

bool TContactLog::OwnerOf(const TDataSet& data, TContactOwner* owner) {
    const auto& mask = data.Mask();
    if (!mask)
        return false;
    // The shared pointers are compared, so only the same mask object that HouseFieldMask or
    // ClientFieldMask returns counts, not an equal copy.
    if (mask == HouseFieldMask())
        *owner = TContactOwner::House;
    else if (mask == ClientFieldMask())
        *owner = TContactOwner::Client;
    else
        return false;
    return true;
}

const QStringList& TContactLog::ContactFields(TContactOwner owner) {
    return owner == TContactOwner::House ? HouseContactFields() : ClientContactFields();
}

void TContactLog::Record(TContactOwner owner, TContactAction action, const QList<int>& ids,
                         TDatabase* db) {
    if (ids.isEmpty())
        return;
    TDatabase& database = db ? *db : DbConnection();
    const TDBParameters shared{Param(QStringLiteral("LoginId"), CurrentOperator().LoginId),
                               Param(QStringLiteral("RecordType"), int(owner)),
                               Param(QStringLiteral("Action"), ActionText(action))};
    // One statement is written whole or not at all; more get a transaction of
    // their own unless the caller's takes them in.
    std::unique_ptr<TTransaction> transaction;
    // Example: 450 Ids with kBatch 200 give three statements (200, 200, 50) inside one
    // transaction; exactly 200 Ids give one statement and no transaction.
    if (ids.size() > kBatch && !database.InTransaction())
        transaction = std::make_unique<TTransaction>(database);
    for (qsizetype first = 0; first < ids.size(); first += kBatch)
        InsertBatch(database, shared, ids, first, qMin<qsizetype>(kBatch, ids.size() - first));
    if (transaction)
        transaction->Commit();
}

void TContactLog::CreateTable(TDatabase& db) {
    // The table comes first because the index statements refer to it.
    db.Execute(TSchema::CreateTableStatement(db.Dialect(), QStringLiteral("contactlog")));
    for (const QString& sql : IndexStatements())
        db.Execute(sql);
}

QStringList TContactLog::IndexStatements() {
    return {QStringLiteral("create index if not exists ix_contactlog_record on "
                           "contactlog(RecordType, RecordId)"),
            QStringLiteral("create index if not exists ix_contactlog_time on "
                           "contactlog(SeenTime, LoginId)")};
}

/*
 * Decides which confidential columns the logged-in operator may see and builds the field masks
 * that enforce it. Each mask pairs groups of column names with a row rule; the house and client
 * rules read the row's Broker value and ask MaySeeConfidential with the right of that group, while
 * the deal mask asks with no broker. Each mask is built once, on its first request, in a
 * function-local static and handed out as a shared const pointer.
 */
#include "core/records/Confidential.h"

#include "core/data/DataSet.h"
#include "core/data/FieldMask.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"

namespace {

QString BrokerOf(const TDataSet& data, int row) {
    const TField* broker = data.FindField(QStringLiteral("Broker"));
    // A data set without a Broker column yields an empty broker, so its rows are judged as
    // belonging to no broker.
    return broker ? data.ValueAt(row, broker->Index()).toString() : QString();
}

TFieldMask::TRowRule BrokerRule(int right) {
    return [right](const TDataSet& data, int row) {
        return MaySeeConfidential(BrokerOf(data, row), right);
    };
}

} // namespace

// The checks run in order: sa, or the broker's own rows, see everything; a row of another broker
// stays hidden whatever the rights, so broker "li" viewed by login "wang" gives false; rows
// without a broker are shown with rtOthersRecords or the given right.
bool MaySeeConfidential(const QString& broker, int right) {
    const TOperator& op = CurrentOperator();
    if (op.IsSa() || (!broker.isEmpty() && broker == op.LoginId))
        return true;
    if (!broker.isEmpty())
        return false;
    return op.HasRight(rtOthersRecords) || op.HasRight(right);
}

const QStringList& HouseContactFields() {
    static const QStringList fields = {QStringLiteral("Linkman"), QStringLiteral("LinkTel"),
                                       QStringLiteral("LinkNote")};
    return fields;
}

const QStringList& ClientContactFields() {
    static const QStringList fields = {QStringLiteral("Linkman"), QStringLiteral("LinkTel"),
                                       QStringLiteral("Address"), QStringLiteral("IdCode"),
                                       QStringLiteral("LinkNote")};
    return fields;
}

std::shared_ptr<const TFieldMask> HouseFieldMask() {
    static const std::shared_ptr<const TFieldMask> mask = [] {
        auto m = std::make_shared<TFieldMask>();
        m->AddGroup({QStringLiteral("DoorNo"), QStringLiteral("PropNo"),
                     QStringLiteral("BasePrice"), QStringLiteral("RentBasePrice")},
                    BrokerRule(rtSecretAddress));
        m->AddGroup(HouseContactFields(), BrokerRule(rtHouseContact));
        return m;
    }();
    return mask;
}

std::shared_ptr<const TFieldMask> ClientFieldMask() {
    static const std::shared_ptr<const TFieldMask> mask = [] {
        auto m = std::make_shared<TFieldMask>();
        m->AddGroup(ClientContactFields(), BrokerRule(rtClientContact));
        return m;
    }();
    return mask;
}

std::shared_ptr<const TFieldMask> DealFieldMask() {
    static const std::shared_ptr<const TFieldMask> mask = [] {
        auto m = std::make_shared<TFieldMask>();
        // Deal rows are judged as having no broker, so ClientName and ClientTel show only to sa or
        // to holders of rtOthersRecords or rtClientContact.
        m->AddGroup(
            {QStringLiteral("ClientName"), QStringLiteral("ClientTel")},
            [](const TDataSet&, int) { return MaySeeConfidential(QString(), rtClientContact); });
        return m;
    }();
    return mask;
}

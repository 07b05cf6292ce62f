#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TFieldMask;

// Who may see the confidential values of a house or client: sa always; the
// record's broker; for a record without broker, an operator holding right 4 or
// `right`. Nobody else, whatever his rights, sees a record another broker keeps.
bool MaySeeConfidential(const QString& broker, int right);

// The masks every house, client and deal list carries (see data/FieldMask.h).
// Houses: 保密地址, 产权证号, 出售底价 and 出租底价 by right 25; 联系人, 联系电话 and
// 联系人备注 by right 24. Clients: 客户姓名, 联系电话, 地址, 身份证号 and 联系备注 by
// right 26. Both with the broker rule above, reading the row's Broker field.
// Deals: the buyer's name and telephone by right 26 (a deal has no broker).
std::shared_ptr<const TFieldMask> HouseFieldMask();
std::shared_ptr<const TFieldMask> ClientFieldMask();
std::shared_ptr<const TFieldMask> DealFieldMask();

// The owner's contact of a house (联系人, 联系电话, 联系备注) and a client's contact
// details (客户姓名, 联系电话, 地址, 身份证号, 联系备注): the fields hidden by rights 24
// and 26, and the ones whose showing, printing, export and copy are logged.
const QStringList& HouseContactFields();
const QStringList& ClientContactFields();

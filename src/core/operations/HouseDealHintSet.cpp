/*
 * Lists the deal reminders due today, with the code of each deal's house, by joining deals to
 * house on HouseId. LoadDue binds :DueDay to today's midnight and :NextDay to the next midnight.
 * For a deal with HintDate on day D and HintDays 3, on day D-3 HintDate is at least D-3 and D-3 is
 * before D-2, so the deal shows. On day D-4, D-3 is not before D-3, so it does not. HouseCode is
 * declared here as its own field because it comes from the join alias, not from deals.
 */
#include "core/operations/HouseDealHintSet.h"

#include "core/records/Confidential.h"

THouseDealHintSet::THouseDealHintSet(QObject* parent)
    : THintSet(QStringLiteral("SELECT deals.*, house.Code as HouseCode from deals, house where "
                              "deals.HouseId=house.Id and hintdate>=:DueDay and "
                              "hintdate-hintdays<:NextDay"),
               parent) {
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("HouseId"), -1, false, QStringLiteral("HouseId"));
    AddField(TFieldKind::WideString, QStringLiteral("HouseCode"), 20, true,
             QStringLiteral("房源编号"));
    AddField(TFieldKind::WideString, QStringLiteral("DealType"), 10, true, QStringLiteral("类别"));
    AddField(TFieldKind::WideString, QStringLiteral("ClientName"), 50, true,
             QStringLiteral("客户名称"));
    AddField(TFieldKind::WideString, QStringLiteral("ClientTel"), 50, true,
             QStringLiteral("联系电话"));
    AddField(TFieldKind::DateTime, QStringLiteral("SignDate"), -1, true,
             QStringLiteral("签约日期"));
    AddField(TFieldKind::Memo, QStringLiteral("Content"), -1, true, QStringLiteral("备注"));
    AddField(TFieldKind::DateTime, QStringLiteral("HintDate"), -1, true, QStringLiteral("提醒"));
    AddField(TFieldKind::WideString, QStringLiteral("Handman"), -1, true, QStringLiteral("经办人"));
    AddField(TFieldKind::WideString, QStringLiteral("Billman"), -1, true, QStringLiteral("录入人"));
    // The deal mask from the confidential-records module applies to these rows as it does to the
    // house's own deal list.
    DataSet()->SetMask(DealFieldMask());
}

/*
 * Seeds an empty report table with four titled rows with fixed Ids 1 to 4, two in group 0 and two
 * in group 2; any existing row skips all four.
 */
#include "core/records/delivered/DeliveredReports.h"

#include "core/data/Database.h"
#include "core/records/delivered/DeliveredRows.h"

namespace {

struct TReportRow {
    int id;
    int grpId;
    const char* title;
};

const TReportRow kReports[] = {
    {1, 0, "房源信息单"},
    {2, 0, "房源列表"},
    {3, 2, "客户信息单"},
    {4, 2, "客户列表"},
};

} // namespace

void TDeliveredReports::Install(TDatabase& db) {
    if (!TDeliveredRows::IsEmpty(db, QStringLiteral("report")))
        return;
    // The rows go in without Fr3File, which DeliveredReportDesigns treats as not yet designed.
    for (const TReportRow& r : kReports)
        TDeliveredRows::Insert(db, QStringLiteral("report"),
                               {Param(QStringLiteral("Id"), r.id),
                                Param(QStringLiteral("GrpId"), r.grpId),
                                Param(QStringLiteral("Title"), QString::fromUtf8(r.title))});
}

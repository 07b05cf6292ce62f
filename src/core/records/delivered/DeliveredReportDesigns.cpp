/*
 * Gives each starter report template its stored design by matching, by title, the report rows of
 * the template's group. ReportsOf loads those rows and notes whether each already holds a design.
 * Find picks one by current or old title. Install then fills an undesigned row, renames and fills
 * an undesigned row under the old title, or inserts a new row with a new Id.
 */
#include "core/records/delivered/DeliveredReportDesigns.h"

#include "core/data/Database.h"
#include "core/reports/StarterReports.h"

#include <QSqlQuery>

namespace {

struct TStoredReport {
    int id = 0;
    QString title;
    bool designed = false;
};

QList<TStoredReport> ReportsOf(TDatabase& db, int group) {
    QSqlQuery query(db.EnsureOpen());
    db.Exec(query,
            QStringLiteral("select Id, Title, Fr3File from report where GrpId=:GrpId order by Id"),
            {Param(QStringLiteral("GrpId"), group)});
    QList<TStoredReport> reports;
    while (query.next())
        reports << TStoredReport{query.value(0).toInt(), query.value(1).toString(),
                                 !query.value(2).toByteArray().isEmpty()};
    return reports;
}

const TStoredReport* Find(const QList<TStoredReport>& reports, const QString& title) {
    for (const TStoredReport& r : reports)
        if (!title.isEmpty() && r.title == title)
            return &r;
    return nullptr;
}

} // namespace

void TDeliveredReportDesigns::Install(TDatabase& db) {
    for (const TStarterReport& starter : TStarterReports::All()) {
        const QList<TStoredReport> stored = ReportsOf(db, starter.group);
        const TxDBParameters design{{QStringLiteral("Fr3File"), starter.design.ToJson()}};
        const TStoredReport* same = Find(stored, starter.title);
        const TStoredReport* older = Find(stored, starter.oldTitle);
        // A matching row that already has a design is left alone. If the new title is absent and
        // the row under the old title has a design, the last branch runs and a new row is inserted
        // beside it.
        if (same) {
            if (!same->designed)
                db.Execute(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"),
                           {Param(QStringLiteral("Id"), same->id)}, design);
        } else if (older && !older->designed) {
            db.Execute(
                QStringLiteral("update report set Title=:Title, Fr3File=:Fr3File where Id=:Id"),
                {Param(QStringLiteral("Title"), starter.title),
                 Param(QStringLiteral("Id"), older->id)},
                design);
        } else {
            db.InsertWithNewId(QStringLiteral("report"),
                               QStringLiteral("insert into report(Id, GrpId, Title, Fr3File)"
                                              "values(:Id, :GrpId, :Title, :Fr3File)"),
                               {Param(QStringLiteral("GrpId"), starter.group),
                                Param(QStringLiteral("Title"), starter.title)},
                               design);
        }
    }
}

#pragma once

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/maintenance/WorkbookReader.h"

#include <QStringList>

// A sheet from rows of texts: the first row the titles; an empty text an empty cell.
inline TWorkbookSheet SheetOf(const QList<QStringList>& rows) {
    TWorkbookSheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    for (const QStringList& texts : rows) {
        TWorkbookRow row;
        for (const QString& t : texts)
            row.push_back(t.isEmpty() ? TWorkbookCell() : TWorkbookCell::Text(t));
        sheet.rows.push_back(row);
    }
    return sheet;
}

inline int RowsIn(const QString& table) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select count(*) from ") + table);
    const int n = scratch.DataSet()->Field(0)->AsInteger();
    scratch.Close();
    return n;
}

// Makes the database refuse a house whose code is "BAD": on the server engine
// through the column's length (a 21-character code), on the embedded engine
// through a trigger. Returns the code to use.
inline QString RejectedHouseCode(bool server) {
    if (server)
        return QStringLiteral("BAD-CODE-TOO-LONG-FOR");
    DbConnection().Execute(
        QStringLiteral("create trigger refuse_bad before insert on house when new.Code = 'BAD' "
                       "begin select raise(abort, 'refused'); end"));
    return QStringLiteral("BAD");
}

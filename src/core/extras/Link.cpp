/*
 * Reads, writes and runs one entry of the link table. LoadLink fills the fields from the row with
 * the given Id. InsertLink, UpdateLink and DeleteLink write them back through the shared
 * connection. RunLink hands the entry to the desktop, either as an address or as a program with
 * arguments.
 */
#include "core/extras/Link.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/extras/ShellOpen.h"

#include <QUrl>

bool TLink::LoadLink(int id) {
    TRecordSet& rows = ScratchSet();
    rows.Open(QStringLiteral("select * from link where Id=:Id"), {Param(QStringLiteral("Id"), id)});
    TDataSet* data = rows.DataSet();
    if (data->RecordCount() != 1)
        return false;
    // The select uses *, so columns are taken by name and their order in the table does not
    // matter.
    Id = data->FieldByName(QStringLiteral("Id"))->AsInteger();
    GroupId = data->FieldByName(QStringLiteral("GroupId"))->AsInteger();
    Title = data->FieldByName(QStringLiteral("Title"))->AsString();
    lpFile = data->FieldByName(QStringLiteral("lpFile"))->AsString();
    lpParameters = data->FieldByName(QStringLiteral("lpParameters"))->AsString();
    Note = data->FieldByName(QStringLiteral("Note"))->AsString();
    return true;
}

void TLink::InsertLink() {
    // Id is not written, and this object keeps the Id it had before the insert.
    DbConnection().Execute(
        QStringLiteral("insert into link(GroupId,Title,lpFile,lpParameters,[Note])values(:GroupId,"
                       ":Title,:lpFile,:lpParameters,:Note)"),
        {Param(QStringLiteral("GroupId"), GroupId), Param(QStringLiteral("Title"), Title),
         Param(QStringLiteral("lpFile"), lpFile),
         Param(QStringLiteral("lpParameters"), lpParameters), Param(QStringLiteral("Note"), Note)});
}

void TLink::UpdateLink() {
    DbConnection().Execute(
        QStringLiteral("update link set GroupId=:GroupId,Title=:Title,lpFile=:lpFile,lpParameters="
                       ":lpParameters,[Note]=:Note where Id=:Id"),
        {Param(QStringLiteral("GroupId"), GroupId), Param(QStringLiteral("Title"), Title),
         Param(QStringLiteral("lpFile"), lpFile),
         Param(QStringLiteral("lpParameters"), lpParameters), Param(QStringLiteral("Note"), Note),
         Param(QStringLiteral("Id"), Id)});
}

void TLink::DeleteLink() {
    DbConnection().Execute(QStringLiteral("delete from link where Id=:Id"),
                           {Param(QStringLiteral("Id"), Id)});
}

bool TLink::RunLink() const {
    if (IsWebLink())
        return TShellOpen::OpenUrl(QUrl::fromUserInput(lpParameters.trimmed()));
    return TShellOpen::Run(lpFile, lpParameters);
}

/*
 * Holds the company record of the Company table. Load copies the current row of the query into the
 * fields, and Save writes them back by Id, inserting a row when none has that Id. Edit runs the
 * editor dialog over the record. CurrentCompany gives the one shared instance.
 */
#include "core/data/Company.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/app/ShowAndRetry.h"
#include "core/data/CompanyEditor.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"

#include <QStringEncoder>

void TCompany::Load() {
    TRecordSet rows;
    rows.Open(QStringLiteral("select * from Company"));
    TDataSet* ds = rows.DataSet();
    // An empty table leaves every text empty, Id at 0 and Updated false.
    const bool empty = ds->IsEmpty();
    auto text = [&](const char* name) {
        return empty ? QString() : ds->FieldByName(QLatin1String(name))->AsString();
    };
    Id = empty ? 0 : ds->FieldByName(QStringLiteral("Id"))->AsInteger();
    CompanyName = text("CompanyName");
    Manager = text("Manager");
    Tel = text("Tel");
    Fax = text("Fax");
    Address = text("Address");
    Zip = text("Zip");
    Profile = text("Profile");
    Updated = !empty && ds->FieldByName(QStringLiteral("Updated"))->AsBoolean();
}

bool TCompany::Filled() const {
    // GBK takes two bytes per Chinese character and one per ASCII character. Eight bytes therefore
    // means at least four Chinese characters or eight ASCII ones.
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(CompanyName);
    return bytes.size() >= 8;
}

void TCompany::Save() const {
    // Existence is checked first, so the same parameter list can serve either the update or the
    // insert.
    const bool exists = !DbConnection()
                             .QueryValue(QStringLiteral("select 1 from Company where Id=:Id"),
                                         {Param(QStringLiteral("Id"), Id)})
                             .isNull();
    const TDBParameters params{Param(QStringLiteral("CompanyName"), CompanyName),
                               Param(QStringLiteral("Manager"), Manager),
                               Param(QStringLiteral("Tel"), Tel),
                               Param(QStringLiteral("Fax"), Fax),
                               Param(QStringLiteral("Address"), Address),
                               Param(QStringLiteral("Zip"), Zip),
                               Param(QStringLiteral("Profile"), Profile),
                               Param(QStringLiteral("Updated"), Updated),
                               Param(QStringLiteral("Id"), Id)};
    if (exists)
        DbConnection().Execute(
            QStringLiteral("update Company set CompanyName=:CompanyName,Manager=:Manager,Tel=:Tel,"
                           "Fax=:Fax,Address=:Address,Zip=:Zip,Profile=:Profile,Updated=:Updated "
                           "where Id=:Id"),
            params);
    else
        DbConnection().Execute(
            QStringLiteral("insert into Company(Id,CompanyName,Manager,Tel,Fax,Address,Zip,Profile,"
                           "Updated)values(:Id,:CompanyName,:Manager,:Tel,:Fax,:Address,:Zip,"
                           ":Profile,:Updated)"),
            params);
}

bool TCompany::Edit(TCompanyEditor& editor, bool readOnly) {
    // The read-only flag is set before the record is shown in the editor.
    editor.SetReadOnly(readOnly);
    editor.ShowCompany(*this);
    // The three callables handed to ShowAndRetry run the dialog, store the edited values, and
    // reload the record from the database.
    return ShowAndRetry([&editor] { return editor.Execute(); },
                        [this, &editor] {
                            // TakeCompany comes before Save, so the values saved are the edited
                            // ones.
                            editor.TakeCompany(*this);
                            Save();
                        },
                        [this] { Load(); });
}

TCompany& CurrentCompany() {
    // Created on the first call and shared by every caller after that.
    static TCompany company;
    return company;
}

/*
 * Registers two report-designer screens. Each opens the designer on the stored report template
 * with a given title, over all live houses in Id order.
 */
#include "DesignerScreens.h"

#include "core/data/RecordSet.h"
#include "core/operations/HouseMgr.h"
#include "core/reports/ProjRep.h"
#include "ui/reports/DesignerFrm.h"

namespace {

int TemplateId(const QString& title) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select Id from report where Title=:Title"),
                 {Param(QStringLiteral("Title"), title)});
    // Returns 0 when no report has this title, and LoadTemplate is then given 0.
    return scratch.DataSet()->IsEmpty() ? 0 : scratch.DataSet()->Field(0)->AsInteger();
}

TScreen Designer(const QString& title) {
    auto* houses = new THouseMgr;
    // abs(IsRecycle)=0 keeps only live houses.
    houses->Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
    auto* rep = new TProjRep;
    rep->AddDataSets({houses->DataSet()});
    rep->LoadTemplate(TemplateId(title));
    auto frm = std::make_unique<TDesignerFrm>(*rep);
    // The house manager is parented to the form and the report is deleted when the form is
    // destroyed. Both therefore last as long as the designer that uses them.
    houses->setParent(frm.get());
    QObject::connect(frm.get(), &QObject::destroyed, [rep] { delete rep; });
    frm->resize(1366, 768);
    return TScreen{std::move(frm), {}};
}

} // namespace

void RegisterDesignerScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("reports_designer_housesheet"),
                 [] { return Designer(QStringLiteral("房源资料单")); });
    registry.Add(QStringLiteral("reports_designer_houselist"),
                 [] { return Designer(QStringLiteral("房源列表")); });
}

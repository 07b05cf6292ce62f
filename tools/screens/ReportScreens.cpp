/*
 * Fills the report windows and the starter report templates with the demonstration houses and
 * clients. One TLists, built on first use, opens both lists with their details as sa and hands out
 * their data sets by group: five for houses and three for clients. Starter prepares a document
 * from one starter template over its group's data sets. The preview window and the first-page
 * images show that document.
 */
#include "ReportScreens.h"

#include "core/data/Company.h"
#include "core/operations/ClientMgr.h"
#include "core/operations/HouseMgr.h"
#include "core/operators/Operator.h"
#include "core/reports/ProjRep.h"
#include "core/reports/RepPainter.h"
#include "core/reports/StarterReports.h"
#include "ui/reports/RepPreviewFrm.h"
#include "ui/reports/ReporterFrm.h"

#include <QLabel>
#include <QPixmap>

namespace {

// The lists the reports print, as the main window holds them, read as sa.
struct TLists {
    THouseMgr houses;
    TClientMgr clients;
    TLists() {
        // Only the login id is set, with no full operator load, before the company and the lists
        // are read.
        CurrentOperator().LoginId = QStringLiteral("sa");
        CurrentCompany().Load();
        houses.Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
        houses.RefreshDetails();
        clients.Open(QStringLiteral("select * from client where abs(IsRecycle)=0 order by Id"));
        clients.RefreshDetails();
    }
    // Group 0 gives the houses and four of their detail sets. Any other number gives the three
    // client sets.
    QList<TDataSet*> DataSets(int group) {
        if (group == 0)
            return {houses.DataSet(), houses.Images()->DataSet(), houses.Visits()->DataSet(),
                    houses.Deals()->DataSet(), houses.Changes()->DataSet()};
        return {clients.DataSet(), clients.Visits()->DataSet(), clients.Changes()->DataSet()};
    }
};

TLists& Lists() {
    // Built on the first call and kept until the program ends, so the lists are opened once and
    // shared by every report screen.
    static TLists lists;
    return lists;
}

TRepDocument Starter(const TStarterReport& starter) {
    TProjRep rep;
    rep.AddDataSets(Lists().DataSets(starter.group));
    rep.Template() = starter.design;
    return rep.Prepare();
}

TScreen ReporterScreen() {
    // Static because the window only receives a pointer to it, so it has to outlive every window
    // made here.
    static TProjRep rep;
    auto frm = std::make_unique<TReporterFrm>();
    frm->SetReper(&rep);
    frm->SetCanDesign(true);
    frm->SetGroupId(0);
    return TScreen{std::move(frm), {}};
}

TScreen PreviewScreen() {
    // Index 1 of All() is the starter template that the preview shows.
    const TStarterReport list = TStarterReports::All()[1];
    auto preview = std::make_unique<TRepPreviewFrm>(Starter(list));
    preview->resize(1100, 800);
    return TScreen{std::move(preview), {}};
}

// The first page of a starter template at 100 dpi.
TScreen StarterScreen(int index) {
    const TRepDocument doc = Starter(TStarterReports::All()[index]);
    auto label = std::make_unique<QLabel>();
    // Page 0 is rendered at 100 dpi, and the label is fixed to the pixmap's size so the whole page
    // shows.
    label->setPixmap(QPixmap::fromImage(TRepPainter::PageImage(doc, 0, 100)));
    label->setFixedSize(label->pixmap().size());
    return TScreen{std::move(label), {}};
}

} // namespace

void RegisterReportScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("reports_ReporterFrm"), ReporterScreen);
    registry.Add(QStringLiteral("reports_RepPreviewFrm"), PreviewScreen);
    const char* names[] = {"reports_starter_house_sheet", "reports_starter_house_list",
                           "reports_starter_house_recommendation", "reports_starter_client_sheet",
                           "reports_starter_client_list"};
    // The bound 5 must match names[]. i serves both as the name index and as the index into
    // TStarterReports::All().
    for (int i = 0; i < 5; ++i)
        registry.Add(QLatin1String(names[i]), [i] { return StarterScreen(i); });
}

#include "app/BoxMessenger.h"
#include "app/GridDialogs.h"
#include "app/OrbelApplication.h"
#include "app/Startup.h"
#include "calculators/CalculatorHooks.h"
#include "extras/ExtrasHooks.h"
#include "maintenance/ImportWizards.h"
#include "maintenance/MaintenanceInstall.h"
#include "reports/RepDesign.h"
#include "reports/ReportFlows.h"
#include "screens/UiEditorFactory.h"
#include "statistics/StatisticsHook.h"

int main(int argc, char** argv) {
    TOrbelApplication app(argc, argv);
    TBoxMessenger messenger;
    SetMessenger(&messenger);
    InstallReportDesigner();
    TUiEditorFactory editors;
    SetEditorFactory(&editors);
    InstallCalculatorAndOptions();
    InstallStatistics();
    InstallReports();
    InstallMaintenance();
    InstallImportWizards();
    InstallExtras();
    InstallGridDialogs();
    TStartup startup;
    return startup.Run();
}

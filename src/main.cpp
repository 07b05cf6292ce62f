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
    // "--connect-only": connect (creating the default database on a first start)
    // and leave; exit code 0 when the database was reached. For install checks:
    // messages go to standard error and no dialog waits for an answer.
    const bool connectOnly = app.arguments().contains(QStringLiteral("--connect-only"));
    startup.SetCheckOnly(connectOnly);
    if (connectOnly)
        SetMessenger(nullptr);
    const int code = startup.Run();
    return connectOnly && !startup.Connected() ? 2 : code;
}

#include "ui/app/GridDialogs.h"
#include "ui/app/OrbelApplication.h"
#include "ui/app/Startup.h"
#include "ui/app/hooks/CalculatorHooks.h"
#include "ui/app/hooks/ExtrasHooks.h"
#include "ui/app/hooks/ImportWizards.h"
#include "ui/app/hooks/MaintenanceInstall.h"
#include "ui/app/hooks/StatisticsHook.h"
#include "ui/forms/BoxMessenger.h"
#include "ui/reports/RepDesign.h"
#include "ui/reports/ReportFlows.h"
#include "ui/screens/editors/UiEditorFactory.h"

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

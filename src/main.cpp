#include "app/BoxMessenger.h"
#include "app/OrbelApplication.h"
#include "app/Startup.h"
#include "reports/RepDesign.h"
#include "reports/ReportFlows.h"
#include "screens/UiEditorFactory.h"

int main(int argc, char** argv) {
    TOrbelApplication app(argc, argv);
    TBoxMessenger messenger;
    SetMessenger(&messenger);
    InstallReportDesigner();
    TUiEditorFactory editors;
    SetEditorFactory(&editors);
    InstallReports();
    TStartup startup;
    return startup.Run();
}

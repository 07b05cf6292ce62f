#include "app/BoxMessenger.h"
#include "app/OrbelApplication.h"
#include "app/Startup.h"
#include "calculators/CalculatorHooks.h"
#include "extras/ExtrasHooks.h"
#include "screens/UiEditorFactory.h"

int main(int argc, char** argv) {
    TOrbelApplication app(argc, argv);
    TBoxMessenger messenger;
    SetMessenger(&messenger);
    TUiEditorFactory editors;
    SetEditorFactory(&editors);
    InstallCalculatorAndOptions();
    InstallExtras();
    TStartup startup;
    return startup.Run();
}

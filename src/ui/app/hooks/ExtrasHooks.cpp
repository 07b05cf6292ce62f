#include "ui/app/hooks/ExtrasHooks.h"

#include "core/extras/Doc.h"
#include "ui/app/CustomMainFrm.h"
#include "ui/app/MainHooks.h"
#include "ui/app/hooks/HelpExtrasHooks.h"
#include "ui/extras/DocsFrm.h"
#include "ui/extras/ToolsSetupFrm.h"

#include <QCoreApplication>

// Fills the documents and tools setup hooks with modal windows, then installs the help extras.
void InstallExtras() {
    TMainHooks::Documents = [](QWidget* parent) {
        TDocsFrm window(parent);
        window.exec();
    };
    TMainHooks::ToolsSetup = [](QWidget* parent) {
        TToolsSetupFrm window(parent);
        window.exec();
    };
    InstallHelpExtras();
    // Each call adds one more aboutToQuit connection; the temporary copies are removed as the
    // event loop ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TDoc::RemoveTempCopies(); });
}

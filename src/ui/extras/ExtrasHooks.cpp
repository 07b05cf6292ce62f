/*
 * Puts the documents and tools-setup windows into TMainHooks, each opened modally on the given
 * parent, and installs the help extras. It also removes TDoc's temporary copies when the
 * application is about to quit.
 */
#include "extras/ExtrasHooks.h"

#include "app/CustomMainFrm.h"
#include "app/MainHooks.h"
#include "extras/Doc.h"
#include "extras/DocsFrm.h"
#include "extras/HelpExtrasHooks.h"
#include "extras/ToolsSetupFrm.h"

#include <QCoreApplication>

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
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TDoc::RemoveTempCopies(); });
}

#include "HelpScreens.h"

#include "ScreenRegistry.h"

#include "core/app/ProgramFolder.h"
#include "ui/forms/HelpFrm.h"

namespace {

// The help window is one for the whole program; the picture owns it while it lasts.
TScreen Help(const QString& topic) {
    THelpFrm* help = topic.endsWith(QStringLiteral(".txt")) ? THelpFrm::OpenText(ProgramFile(topic))
                                                            : THelpFrm::Open(topic);
    help->resize(820, 620);
    return TScreen{std::unique_ptr<QWidget>(help), {}};
}

} // namespace

void RegisterHelpScreens(TScreenRegistry& registry) {
    for (const char* topic : {"main", "HouseEditor", "Recyclebox", "readme.txt"}) {
        const QString name = QString::fromLatin1(topic);
        registry.Add(QStringLiteral("help_") + QString(name).replace(u'.', u'_'),
                     [name] { return Help(name); });
    }
}

#pragma once

#include <functional>

#include <QString>

class TRep;
class TRepDocument;

// What the report objects need from the screens, installed at start-up by the UI
// (the preview window, the file dialogs) and by the designer when it is part of
// the program. An empty hook means the feature is not installed.
struct TRepHooks {
    // Shows a laid-out report in the preview window, modally.
    static std::function<void(TRep& rep, const TRepDocument& document)> Preview;
    // Opens the designer on the template loaded into `rep`, modally.
    static std::function<void(TRep& rep)> Design;
    // File dialogs: a file name, or empty text when the operator cancels. The
    // filter is written "Fr3文件|*.Fr3|所有文件|*.*".
    static std::function<QString(const QString& filter)> OpenFileName;
    static std::function<QString(const QString& filter, const QString& defaultSuffix)> SaveFileName;
};

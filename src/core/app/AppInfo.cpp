/*
 * Returns fixed product strings, plus a build label kept in a function-local static that
 * LoadBuildLabel rewrites. BuildLabel returns whatever the last load set, or the bare build before
 * any load.
 */
#include "core/app/AppInfo.h"

#include "core/data/Configer.h"

#include <QFile>

namespace {

const QString kBuild = QStringLiteral("Build120709");

QString& CurrentBuildLabel() {
    static QString label = kBuild;
    return label;
}

} // namespace

QString TAppInfo::Title() {
    return QStringLiteral("朔禾房地产中介管理系统");
}

QString TAppInfo::Edition() {
    return QStringLiteral("个人版 2.53.120709");
}

QString TAppInfo::ProductCode() {
    return QStringLiteral("ORBEL");
}

QString TAppInfo::BuildLabel() {
    return CurrentBuildLabel();
}

void TAppInfo::LoadBuildLabel() {
    if (!QFile::exists(TConfiger::FileName())) {
        CurrentBuildLabel() = kBuild;
        return;
    }
    // When a config file exists, the label is wrapped in parentheses with TConfiger's publish
    // suffix appended after the build.
    CurrentBuildLabel() = QStringLiteral("(%1%2)").arg(kBuild, TConfiger::PublishSuffix());
}

/*
 * Installs the hook the report core calls to design a report: stay-on-top windows are lowered, a
 * maximised modal designer runs on the report, and the lowered windows are raised again once the
 * designer has been destroyed at the end of its block.
 */
#include "ui/reports/RepDesign.h"

#include "core/reports/RepHooks.h"
#include "ui/reports/DesignerFrm.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// Windows that stay on top would cover the designer: they are lowered while it
// is open and put back afterwards.
QList<QPointer<QWidget>> LowerStayOnTopWindows() {
    QList<QPointer<QWidget>> lowered;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !(w->windowFlags() & Qt::WindowStaysOnTopHint))
            continue;
        // Changing window flags hides a visible window in Qt, so each window is shown again at
        // once; QPointer lets the restore skip any window closed in the meantime.
        w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        w->show();
        lowered << w;
    }
    return lowered;
}

void RestoreStayOnTop(const QList<QPointer<QWidget>>& lowered) {
    for (const QPointer<QWidget>& w : lowered) {
        if (!w)
            continue;
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->show();
    }
}

} // namespace

void InstallReportDesigner() {
    TRepHooks::Design = [](TRep& rep) {
        const QList<QPointer<QWidget>> lowered = LowerStayOnTopWindows();
        {
            TDesignerFrm designer(rep, QApplication::activeWindow());
            designer.setWindowState(designer.windowState() | Qt::WindowMaximized);
            designer.exec();
        }
        RestoreStayOnTop(lowered);
    };
}

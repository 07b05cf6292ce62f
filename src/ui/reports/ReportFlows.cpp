/*
 * Connects the report core to the user interface: print-right checks around the template list and
 * the direct preview, plus the hooks for the preview window and for template file dialogs. Each
 * flow builds a report object on the stack, fills it with the caller's data sets and runs a modal
 * window over the active window.
 */
#include "ui/reports/ReportFlows.h"

#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "core/reports/ProjRep.h"
#include "core/reports/RepHooks.h"
#include "ui/reports/RepPreviewFrm.h"
#include "ui/reports/ReporterFrm.h"
#include "ui/reports/UiReportPrinter.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// "Fr3文件|*.Fr3|所有文件|*.*" as a file dialog filter.
QString DialogFilter(const QString& filter) {
    // Parts are read as caption and pattern pairs: "A|*.x|B|*.*" becomes "A (*.x);;B (*.*)", and
    // an unpaired last part is dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters.join(QStringLiteral(";;"));
}

QWidget* ActiveWindow() {
    return QApplication::activeWindow();
}

} // namespace

void ShowReportList(const QList<TDataSet*>& dataSets, int group) {
    CurrentOperator().RequireRight(rtPrint);
    // Declared before the list window, so the report outlives the pointer that SetReper hands
    // over.
    TProjRep rep;
    TReporterFrm list(ActiveWindow());
    list.SetCanDesign(CurrentOperator().HasRight(rtPrintDesign));
    rep.AddDataSets(dataSets);
    list.SetGroupId(group);
    list.SetReper(&rep);
    list.exec();
}

void RunReport(const QList<TDataSet*>& dataSets, int reportId) {
    CurrentOperator().RequireRight(rtPrint);
    TProjRep rep;
    rep.AddDataSets(dataSets);
    rep.Preview(reportId);
}

void InstallReports() {
    // Static, so the pointer given to SetReportPrinter stays valid for the whole program.
    static TUiReportPrinter printer;
    SetReportPrinter(&printer);
    TRepHooks::Preview = [](TRep& rep, const TRepDocument& document) {
        TRepPreviewFrm preview(document, ActiveWindow());
        // A file of the report takes the contacts it carries out of the program.
        preview.OnExported([&rep] { rep.RecordContacts(TContactAction::Export); });
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    };
    TRepHooks::OpenFileName = [](const QString& filter) {
        return QFileDialog::getOpenFileName(ActiveWindow(), QStringLiteral("打开"), QString(),
                                            DialogFilter(filter));
    };
    TRepHooks::SaveFileName = [](const QString& filter, const QString& suffix) {
        QFileDialog dialog(ActiveWindow(), QStringLiteral("另存为"), QString(),
                           DialogFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The default suffix is added when the typed name has none; a cancelled dialog gives an
        // empty name.
        dialog.setDefaultSuffix(suffix);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

/*
 * Forwards the managers' report calls to the template-list flow and the direct-preview flow.
 */
#include "ui/reports/UiReportPrinter.h"

#include "ui/reports/ReportFlows.h"

void TUiReportPrinter::DesignReports(int group, const QList<TDataSet*>& dataSets) {
    ShowReportList(dataSets, group);
}

void TUiReportPrinter::PrintReport(int reportId, const QList<TDataSet*>& dataSets) {
    RunReport(dataSets, reportId);
}

#pragma once

#include "core/operations/ReportPrinter.h"

// The report engine the managers call: the template list and direct printing.
class TUiReportPrinter : public TReportPrinter {
  public:
    void DesignReports(int group, const QList<TDataSet*>& dataSets) override;
    void PrintReport(int reportId, const QList<TDataSet*>& dataSets) override;
};

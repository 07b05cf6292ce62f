#pragma once

#include <QString>

class QChart;
class QPagedPaintDevice;
class QWidget;

// Puts a chart on one page, scaled to fit and centred. Drawing goes through the
// chart's scene, so lines and text stay sharp. The PDF and the print dialog
// start from a landscape page.
void PaintChart(QChart* chart, QPagedPaintDevice& device);
// Writes the chart to a PDF file; false with the reason in `error` when the
// file cannot be written.
bool SaveChartPdf(QChart* chart, const QString& file, QString* error = nullptr);
// The print dialog, then the chart on the printer chosen; nothing on Cancel.
void PrintChart(QChart* chart, QWidget* parent);
// Asks for a PDF file and writes the chart into it; a failure is shown.
void ExportChartPdf(QChart* chart, QWidget* parent, const QString& suggestedName);

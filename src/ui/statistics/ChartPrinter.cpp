/*
 * Puts a QChart on paper or into a PDF. PrintChart and SaveChartPdf set up a landscape printer or
 * an A4 PDF writer and hand it to PaintChart, which scales the chart's scene onto the page.
 * ExportChartPdf adds a file dialog and shows the reason for a failed save.
 */
#include "ui/statistics/ChartPrinter.h"

#include "core/app/Messenger.h"

#include <QChart>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

void PaintChart(QChart* chart, QPagedPaintDevice& device) {
    QPainter painter;
    // A device that cannot be painted on gets nothing drawn and no report.
    if (!painter.begin(&device))
        return;
    const QRectF source = chart->sceneBoundingRect();
    const QRect page = painter.viewport();
    // Fit the chart's shape into the page, centred.
    QSizeF size = source.size();
    // Scaling keeps the aspect ratio. For example, an 800 by 600 chart on a 1600 by 1000 page
    // becomes about 1333 by 1000, placed about 133 units from the left.
    size.scale(page.size(), Qt::KeepAspectRatio);
    const QRectF target(page.x() + (page.width() - size.width()) / 2,
                        page.y() + (page.height() - size.height()) / 2, size.width(),
                        size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    chart->scene()->render(&painter, target, source);
    painter.end();
}

bool SaveChartPdf(QChart* chart, const QString& file, QString* error) {
    // A trial open creates or empties the file, and it gives a readable reason when the file
    // cannot be written, before the PDF writer takes it.
    QFile probe(file);
    if (!probe.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1: %2").arg(file, probe.errorString());
        return false;
    }
    probe.close();
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    writer.setTitle(chart->title());
    writer.setCreator(QStringLiteral("orbel"));
    PaintChart(chart, writer);
    return true;
}

void PrintChart(QChart* chart, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(chart->title());
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PaintChart(chart, printer);
}

void ExportChartPdf(QChart* chart, QWidget* parent, const QString& suggestedName) {
    const QString file = QFileDialog::getSaveFileName(
        parent, QStringLiteral("存为PDF"), suggestedName, QStringLiteral("PDF 文件 (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    QString error;
    if (!SaveChartPdf(chart, file, &error))
        ShowInfo(error);
}

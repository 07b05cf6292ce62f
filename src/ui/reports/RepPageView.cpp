/*
 * Draws one report page: Show renders it to an image at the zoom and fixes the widget's size, and
 * paintEvent paints it over grey with a dark shadow 4 pixels down and right.
 */
#include "ui/reports/RepPageView.h"

#include "core/reports/RepPainter.h"

#include <QPainter>

TRepPageView::TRepPageView(const TRepDocument* document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("PageView1"));
    setAutoFillBackground(false);
}

void TRepPageView::Show(int page, double zoom, const QString& highlight) {
    // Renders in device pixels: zoom 1.5 on a 2x screen gives 288 dpi, and the image is then drawn
    // at its logical size.
    const double dpi = 96.0 * zoom * devicePixelRatioF();
    m_image = TRepPainter::PageImage(*m_document, page, dpi, highlight);
    m_image.setDevicePixelRatio(devicePixelRatioF());
    const QSize logical = (QSizeF(m_image.size()) / devicePixelRatioF()).toSize();
    setFixedSize(logical + QSize(2 * kMargin + 4, 2 * kMargin + 4));
    update();
}

void TRepPageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const QSize logical = (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
    p.fillRect(QRect(QPoint(kMargin + 4, kMargin + 4), logical), QColor(0x40, 0x40, 0x40));
    p.drawImage(QPoint(kMargin, kMargin), m_image);
}

/*
 * Draws the items of one laid-out page with a QPainter, turning each item's millimetre rectangle
 * into device pixels by the device's logical resolution. Paint fills each item's background and
 * then hands it to a drawer chosen by object kind, which uses the item's text or image and the
 * object's font, colours and frame. PageImage renders one page into a white image whose resolution
 * makes that scale match the requested dpi.
 */
#include "core/reports/RepPainter.h"

#include "core/reports/RepBarcode.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

struct TScale {
    double px; // device pixels per millimetre
    QRectF operator()(const QRectF& mm) const {
        return QRectF(mm.x() * px, mm.y() * px, mm.width() * px, mm.height() * px);
    }
};

int Flags(const TRepObject& o) {
    int flags = 0;
    switch (o.hAlign) {
    case TRepHAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case TRepHAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case TRepHAlign::Right:
        flags |= Qt::AlignRight;
        break;
    }
    switch (o.vAlign) {
    case TRepVAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case TRepVAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    case TRepVAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    // Word wrap also breaks inside words wider than the box.
    if (o.wordWrap)
        flags |= Qt::TextWrapAnywhere | Qt::TextWordWrap;
    return flags;
}

void DrawFrame(QPainter& p, const TRepItem& item, const QRectF& r, double px) {
    if (!item.frame)
        return;
    // Pens are at least half a pixel wide so thin frames still show at low resolutions; square
    // caps close the corners where lines meet.
    QPen pen(item.object->color, std::max(0.5, item.object->frameWidth * px));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (item.frame & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (item.frame & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (item.frame & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void DrawText(QPainter& p, const TRepItem& item, const QRectF& r, double px) {
    const TRepObject& o = *item.object;
    if (item.text.isEmpty())
        return;
    p.setFont(RepText::Font(o.font));
    p.setPen(o.color);
    // Text is inset by the same padding the layout uses when it cuts texts, scaled to pixels.
    const double pad = RepText::kPaddingMm * px;
    p.drawText(r.adjusted(pad, pad, -pad, -pad), Flags(o), item.text);
}

void DrawPicture(QPainter& p, const TRepItem& item, const QRectF& r) {
    if (item.image.isNull())
        return;
    QRectF target = r;
    // Keeping the aspect fits the image inside the box and centres it; otherwise the image fills
    // the box.
    if (item.object->keepAspect) {
        const QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), size);
        target.moveCenter(r.center());
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, item.image);
}

void DrawBarcode(QPainter& p, const TRepItem& item, const QRectF& r, double px) {
    const TRepBarcodeShape shape = RepEncodeBarcode(item.object->barcode, item.text);
    // An encoding error, or a shape without size, is drawn in red inside the box instead of the
    // code.
    if (!shape.error.isEmpty() || shape.width <= 0 || shape.height <= 0) {
        p.setFont(RepText::Font(TRepFont{QStringLiteral("Noto Sans CJK SC"), 8}));
        p.setPen(Qt::red);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("#错误:") + shape.error);
        return;
    }
    // QR codes keep square modules; linear codes fill their box.
    double sx = r.width() / shape.width, sy = r.height() / shape.height;
    // Bar coordinates are in the shape's own units; linear codes scale x and y separately, while a
    // QR code uses the smaller scale on both axes and is centred in the box.
    QPointF origin = r.topLeft();
    if (item.object->barcode == TRepBarcodeType::QrCode) {
        sx = sy = std::min(sx, sy);
        origin += QPointF((r.width() - shape.width * sx) / 2, (r.height() - shape.height * sy) / 2);
    }
    Q_UNUSED(px);
    p.setPen(Qt::NoPen);
    p.setBrush(item.object->color);
    for (const QRectF& bar : shape.bars)
        p.drawRect(QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy, bar.width() * sx,
                          bar.height() * sy));
    p.setBrush(Qt::NoBrush);
}

} // namespace

void TRepPainter::Paint(QPainter& p, const TRepDocument& document, int page,
                        const QString& highlight) {
    if (page < 0 || page >= document.PageCount())
        return;
    // Logical dpi over 25.4 gives pixels per millimetre, e.g. about 3.78 at 96 dpi.
    const TScale scale{p.device()->logicalDpiX() / 25.4};
    p.save();
    // Shapes are not antialiased so lines and bars stay crisp; text is still smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const TRepItem& item : document.pages[page].items) {
        const TRepObject& o = *item.object;
        const QRectF r = scale(item.rect);
        // A highlight match replaces the object's own fill.
        if (!highlight.isEmpty() && item.text.contains(highlight, Qt::CaseInsensitive))
            p.fillRect(r, QColor(255, 240, 120));
        else if (o.fill.isValid() && o.fill.alpha() > 0)
            p.fillRect(r, o.fill);
        switch (o.kind) {
        case TRepObjectKind::Text:
            DrawText(p, item, r, scale.px);
            DrawFrame(p, item, r, scale.px);
            break;
        case TRepObjectKind::Picture:
            DrawPicture(p, item, r);
            DrawFrame(p, item, r, scale.px);
            break;
        case TRepObjectKind::Line:
            // A line runs from the top-left to the bottom-right corner of its rectangle.
            p.setPen(QPen(o.color, std::max(0.5, o.frameWidth * scale.px)));
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case TRepObjectKind::Rect:
            DrawFrame(p, item, r, scale.px);
            break;
        case TRepObjectKind::Barcode:
            DrawBarcode(p, item, r, scale.px);
            break;
        }
    }
    p.restore();
}

QImage TRepPainter::PageImage(const TRepDocument& document, int page, double dpi,
                              const QString& highlight) {
    const QSizeF paper = document.PaperSize();
    // Example: a page 210 mm wide at 96 dpi is 794 pixels wide.
    QImage image(qRound(paper.width() / 25.4 * dpi), qRound(paper.height() / 25.4 * dpi),
                 QImage::Format_RGB32);
    // Setting the dots per metre makes the image report `dpi` as its logical resolution, so
    // Paint's scale fills the image exactly.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    Paint(p, document, page, highlight);
    return image;
}

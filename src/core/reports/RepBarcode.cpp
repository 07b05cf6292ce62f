/*
 * Turns text into a vector bar code through Zint: a QR code or Code 128 symbol is encoded, and its
 * foreground rectangles are copied into a TRepBarcodeShape in the symbol's own units. Every
 * failure, including empty input, comes back as shape.error rather than an exception, with no
 * bars.
 */
#include "core/reports/RepBarcode.h"

#include <zint.h>

#include <memory>

TRepBarcodeShape RepEncodeBarcode(TRepBarcodeType type, const QString& data) {
    TRepBarcodeShape shape;
    if (data.isEmpty()) {
        shape.error = QStringLiteral("条码内容为空");
        return shape;
    }
    // The custom deleter frees the Zint symbol on every return path, including the error exits.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        shape.error = QStringLiteral("内存不足");
        return shape;
    }
    symbol->symbology = type == TRepBarcodeType::QrCode ? BARCODE_QRCODE : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    // No human-readable text under the bars; only the modules are returned.
    symbol->show_hrt = 0;
    // Quiet zones so that a reader finds the symbol next to other ink.
    symbol->whitespace_width = type == TRepBarcodeType::QrCode ? 2 : 10;
    symbol->whitespace_height = type == TRepBarcodeType::QrCode ? 2 : 0;
    // Code 128 gets a fixed bar height; a QR code takes its height from its own module grid.
    if (type == TRepBarcodeType::Code128)
        symbol->height = 40;
    const QByteArray utf8 = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()),
        0);
    // Zint return codes below ZINT_ERROR are warnings and are accepted; a missing vector is
    // treated as a failure as well.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        shape.error = QStringLiteral("无法生成条码: ") + QString::fromUtf8(symbol->errtxt);
        return shape;
    }
    shape.width = symbol->vector->width;
    shape.height = symbol->vector->height;
    for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        if (r->colour == -1 || r->colour == 7) // foreground or black
            shape.bars << QRectF(r->x, r->y, r->width, r->height);
    }
    return shape;
}

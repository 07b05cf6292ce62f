#pragma once

#include "core/reports/RepTemplate.h"

#include <QList>
#include <QRectF>
#include <QString>

// A bar code as black modules: rectangles in module units, and the symbol's size
// in the same units. Drawn as vector rectangles so that it stays sharp at any
// resolution and scanners read it from a PDF or a print.
struct TRepBarcodeShape {
    QList<QRectF> bars;
    double width = 0;
    double height = 0;
    QString error; // why the data could not be encoded; empty when it could
};

// Encodes `data` (UTF-8) with Zint.
TRepBarcodeShape RepEncodeBarcode(TRepBarcodeType type, const QString& data);

#pragma once

#include "core/reports/RepDocument.h"

class QPainter;

// Draws laid-out pages. The painter's device decides the scale: millimetres
// become device pixels by its logical resolution, and fonts keep their point
// size, so the same page draws at its true size on a printer, in a PDF, on an
// image or at any zoom of the preview (an image whose resolution is the zoom).
class TRepPainter {
  public:
    // Draws one page with its top-left corner at the device's origin; items
    // whose text contains `highlight` (when not empty) get a yellow background.
    static void Paint(QPainter& painter, const TRepDocument& document, int page,
                      const QString& highlight = QString());
    // One page as an image of `dpi` dots per inch on white.
    static QImage PageImage(const TRepDocument& document, int page, double dpi,
                            const QString& highlight = QString());
};

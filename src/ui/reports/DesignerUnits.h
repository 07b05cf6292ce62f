#pragma once

#include <QPointF>
#include <QRectF>

// The designer's scene measures in pixels of a 96 dpi screen, so that the page at
// zoom 100% has its true size on such a screen; the template measures in mm.
namespace DesignerUnits {
constexpr double kPxPerMm = 96 / 25.4;
constexpr double kTitleMm = 5; // the title bar above each band
constexpr double kHandleMm = 1.5;
inline double Px(double mm) {
    return mm * kPxPerMm;
}
inline double Mm(double px) {
    return px / kPxPerMm;
}
// Millimetres kept to hundredths, so that stored positions read cleanly.
inline double Round(double mm) {
    return qRound(mm * 100) / 100.0;
}
} // namespace DesignerUnits

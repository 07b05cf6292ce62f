#include "core/reports/RepDocument.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {

// Text is measured on a fine device; fonts are unhinted so that their advances
// scale with the resolution and the measure holds on the screen and in a PDF.
constexpr double kMeasureDpi = 1200;
constexpr double kPxPerMm = kMeasureDpi / 25.4;

const QImage& MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(int(kMeasureDpi / 0.0254));
        image.setDotsPerMeterY(int(kMeasureDpi / 0.0254));
        return image;
    }();
    return device;
}

} // namespace

QFont RepText::Font(const TRepFont& f) {
    QFont font(f.family);
    font.setPointSizeF(f.size > 0 ? f.size : 10);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without shaping Latin text keeps the glyphs of the font's character map,
    // so that the text of a PDF can be searched and copied (shaped digits after
    // letters have no character behind them there).
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return font;
}

QStringList RepText::Lines(const QString& text, const TRepFont& f, double widthMm, bool wrap,
                           double* lineHeightMm) {
    const QFont font = Font(f);
    const QFontMetricsF metrics(font, &MeasureDevice());
    if (lineHeightMm)
        *lineHeightMm = metrics.lineSpacing() / kPxPerMm;
    const double width = std::max(1.0, (widthMm - 2 * kPaddingMm) * kPxPerMm);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (!wrap || paragraph.isEmpty() || metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font, &MeasureDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

double RepText::Height(const QString& text, const TRepFont& font, double widthMm, bool wrap) {
    double lineHeight = 0;
    const QStringList lines = Lines(text, font, widthMm, wrap, &lineHeight);
    return lines.size() * lineHeight + 2 * kPaddingMm;
}

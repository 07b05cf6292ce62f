#pragma once

#include "core/reports/RepTemplate.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

// A laid-out report: pages as display lists in millimetres from the paper's
// top-left corner. The preview, printing and every export draw these pages; the
// data sets are not needed any more. Items point at their template object for
// the style (font, colours, frame), so a page holds only what differs per item.
struct TRepItem {
    const TRepObject* object = nullptr; // style; also the kind
    QRectF rect;                        // mm on the paper
    QString text;                       // text objects; bar-code data
    QImage image;                       // pictures (shared, not copied per page)
    int frame = FrameNone;              // the sides drawn (a split text loses inner sides)
};

struct TRepPage {
    QList<TRepItem> items;
};

class TRepDocument {
  public:
    TRepDocument() = default;
    explicit TRepDocument(std::shared_ptr<const TRepTemplate> tmpl) : m_template(std::move(tmpl)) {}

    const TRepTemplate& Template() const { return *m_template; }
    QSizeF PaperSize() const { return m_template ? m_template->PaperSize() : QSizeF(210, 297); }
    int PageCount() const { return int(pages.size()); }

    QList<TRepPage> pages;

  private:
    std::shared_ptr<const TRepTemplate> m_template;
};

// The fonts and text measures the layout and the painters share, so that text
// measured while laying out fits when it is drawn.
namespace RepText {
// The font of a text object as it is drawn; its point size holds on any device.
QFont Font(const TRepFont& font);
// The lines of `text` wrapped (when `wrap`) to `widthMm`, and the height of each
// line in mm.
QStringList Lines(const QString& text, const TRepFont& font, double widthMm, bool wrap,
                  double* lineHeightMm);
// The height the text needs, with the object's inner padding.
double Height(const QString& text, const TRepFont& font, double widthMm, bool wrap);
// The padding between an object's frame and its text.
constexpr double kPaddingMm = 0.8;
} // namespace RepText

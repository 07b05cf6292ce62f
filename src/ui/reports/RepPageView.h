#pragma once

#include "core/reports/RepDocument.h"

#include <QImage>
#include <QWidget>

// One page of a report drawn at a zoom on white paper with a shadow.
class TRepPageView : public QWidget {
    Q_OBJECT
  public:
    explicit TRepPageView(const TRepDocument* document, QWidget* parent = nullptr);

    // The page, the zoom (1 is the true size on a 96 dpi screen) and the text to
    // highlight; the widget takes the page's size.
    void Show(int page, double zoom, const QString& highlight);

    static constexpr int kMargin = 12;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TRepDocument* m_document;
    QImage m_image;
};

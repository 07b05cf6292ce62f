#pragma once

#include "core/reports/RepDocument.h"
#include "ui/forms/aFrm.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QToolBar;
class TRepPageView;

// The preview of a laid-out report: page thumbnails on the left, the page at a
// zoom (or fitted to the width or to the whole page), page navigation, finding
// a text, printing through the print dialog and exporting to PDF, JPEG, .xlsx
// and RTF.
class TRepPreviewFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TRepPreviewFrm(const TRepDocument& document, QWidget* parent = nullptr);
    ~TRepPreviewFrm() override;

    enum class TExport { Pdf, Jpeg, Xlsx, Rtf };
    enum class TFit { None, Width, Page };

    int Page() const { return m_page; }
    void SetPage(int page);
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void Fit(TFit fit);
    // Finds the next text containing `text` after the last match, from the
    // current page on, wrapping once; false (after telling) when there is none.
    bool FindNext(const QString& text);
    // Writes the report; a failure is shown. After a file was written the
    // handler given to OnExported runs.
    void Export(TExport kind, const QString& path);
    void OnExported(std::function<void()> handler) { m_exported = std::move(handler); }
    void PrintClick();
    void ExportClick(TExport kind);

    const TRepDocument& Document() const { return m_document; }

    QListWidget* lstPages1;
    QComboBox* cbZoom1;
    QSpinBox* edtPage1;
    QLabel* lblPages1;
    QLineEdit* edtFind1;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateToolBar();
    void FillThumbnails();
    void RenderVisibleThumbnails();
    void ShowPage();

    TRepDocument m_document;
    QToolBar* m_toolBar;
    QScrollArea* m_scroll;
    TRepPageView* m_view;
    int m_page = 0;
    double m_zoom = 1.0;
    TFit m_fit = TFit::Width;
    QString m_found;
    int m_foundItem = -1;
    std::function<void()> m_exported;
};

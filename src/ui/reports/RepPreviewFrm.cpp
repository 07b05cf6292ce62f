/*
 * Runs the print preview of one laid-out report, kept as its own copy. The constructor builds a
 * toolbar, a thumbnail list and a scrolling page view. Paging, zooming, fitting, finding and
 * resizing all end in ShowPage, which recomputes a fitted zoom, redraws the page view and syncs
 * the zoom box, page spin box and list with their signals blocked. Thumbnails are drawn only as
 * they scroll into sight. Printing and export go through the core painter and exporter for the
 * whole document.
 */
#include "ui/reports/RepPreviewFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/reports/RepExport.h"
#include "core/reports/RepPainter.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/reports/RepPageView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Thumbnail resolution: an A4 page of 210 x 297 mm gives icons of 116 x 164 pixels.
constexpr double kThumbDpi = 14;
// Percentages offered in the zoom box; a fitted zoom outside these is shown as free text.
const int kZooms[] = {50, 75, 100, 125, 150, 200, 300};

struct TExportKind {
    TRepPreviewFrm::TExport kind;
    const char* caption;
    const char* filter;
};
// Menu caption and save-dialog filter of each export; ExportClick takes the file suffix from the
// filter text between "*" and ")".
const TExportKind kExports[] = {
    {TRepPreviewFrm::TExport::Pdf, "PDF 文件...", "PDF 文件 (*.pdf)"},
    {TRepPreviewFrm::TExport::Jpeg, "JPEG 图片...", "JPEG 图片 (*.jpg)"},
    {TRepPreviewFrm::TExport::Xlsx, "Excel 工作簿...", "Excel 工作簿 (*.xlsx)"},
    {TRepPreviewFrm::TExport::Rtf, "RTF 文档...", "RTF 文档 (*.rtf)"}};

} // namespace

TRepPreviewFrm::TRepPreviewFrm(const TRepDocument& document, QWidget* parent)
    : TaFrm(parent, Qt::Window), m_document(document) {
    setObjectName(QStringLiteral("RepPreviewFrm"));
    setWindowTitle(QStringLiteral("打印预览"));
    SetPlaceOnShow(false);
    CreateToolBar();

    lstPages1 = new QListWidget;
    lstPages1->setObjectName(QStringLiteral("lstPages1"));
    lstPages1->setViewMode(QListView::IconMode);
    lstPages1->setFlow(QListView::TopToBottom);
    lstPages1->setMovement(QListView::Static);
    lstPages1->setWrapping(false);
    lstPages1->setSpacing(6);
    const QSizeF paper = m_document.PaperSize();
    lstPages1->setIconSize(
        QSize(qRound(paper.width() / 25.4 * kThumbDpi), qRound(paper.height() / 25.4 * kThumbDpi)));
    // With A4 paper the list is 116 + 48 = 164 pixels wide.
    lstPages1->setFixedWidth(lstPages1->iconSize().width() + 48);
    m_view = new TRepPageView(&m_document);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(lstPages1);
    body->addWidget(m_scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_toolBar);
    layout->addLayout(body, 1);
    resize(1000, 720);

    FillThumbnails();
    // A row of -1 means there is no current item and is ignored, so it never jumps to page 0.
    ConnectGuarded(lstPages1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            SetPage(row);
    });
    connect(lstPages1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { RenderVisibleThumbnails(); });
    // Runs only once every widget exists, because ShowPage touches each of them; this first fit
    // uses the viewport's size before layout, and resizeEvent refits when the window gets its real
    // size.
    ShowPage();
}

TRepPreviewFrm::~TRepPreviewFrm() = default;

void TRepPreviewFrm::CreateToolBar() {
    m_toolBar = new QToolBar;
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->addAction(QStringLiteral("打印"), this, Guarded([this] { PrintClick(); }))
        ->setObjectName(QStringLiteral("actPrint1"));
    auto* exportButton = new QToolButton;
    exportButton->setObjectName(QStringLiteral("btnExport1"));
    exportButton->setText(QStringLiteral("导出"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportButton);
    for (const TExportKind& e : kExports) {
        const TExport kind = e.kind;
        exportMenu->addAction(QString::fromUtf8(e.caption), this,
                              Guarded([this, kind] { ExportClick(kind); }));
    }
    exportButton->setMenu(exportMenu);
    m_toolBar->addWidget(exportButton);
    m_toolBar->addSeparator();

    cbZoom1 = new QComboBox;
    cbZoom1->setObjectName(QStringLiteral("cbZoom1"));
    // Editable only to show a fitted zoom that is not in the list.
    cbZoom1->setEditable(true);
    cbZoom1->lineEdit()->setReadOnly(true);
    cbZoom1->setMinimumContentsLength(5);
    for (int z : kZooms)
        cbZoom1->addItem(QStringLiteral("%1%").arg(z), z);
    ConnectGuarded(cbZoom1, &QComboBox::activated, this,
                   [this](int i) { SetZoom(cbZoom1->itemData(i).toInt() / 100.0); });
    m_toolBar->addWidget(cbZoom1);
    m_toolBar->addAction(QStringLiteral("适合宽度"), this, Guarded([this] { Fit(TFit::Width); }));
    m_toolBar->addAction(QStringLiteral("整页"), this, Guarded([this] { Fit(TFit::Page); }));
    m_toolBar->addSeparator();

    m_toolBar->addAction(QStringLiteral("首页"), this, Guarded([this] { SetPage(0); }));
    // Stepping past the first or last page is absorbed by the clamp in SetPage.
    m_toolBar->addAction(QStringLiteral("上一页"), this, Guarded([this] { SetPage(m_page - 1); }));
    edtPage1 = new QSpinBox;
    edtPage1->setObjectName(QStringLiteral("edtPage1"));
    // At least 1..1, so an empty document still gives the spin box a valid range.
    edtPage1->setRange(1, std::max(1, m_document.PageCount()));
    // The spin box counts pages from 1 and SetPage counts them from 0.
    ConnectGuarded(edtPage1, &QSpinBox::valueChanged, this, [this](int v) { SetPage(v - 1); });
    m_toolBar->addWidget(edtPage1);
    lblPages1 = new QLabel(QStringLiteral(" / %1 ").arg(m_document.PageCount()));
    lblPages1->setObjectName(QStringLiteral("lblPages1"));
    m_toolBar->addWidget(lblPages1);
    m_toolBar->addAction(QStringLiteral("下一页"), this, Guarded([this] { SetPage(m_page + 1); }));
    m_toolBar->addAction(QStringLiteral("末页"), this,
                         Guarded([this] { SetPage(m_document.PageCount() - 1); }));
    m_toolBar->addSeparator();

    edtFind1 = new QLineEdit;
    edtFind1->setObjectName(QStringLiteral("edtFind1"));
    edtFind1->setPlaceholderText(QStringLiteral("查找文字"));
    edtFind1->setFixedWidth(120);
    ConnectGuarded(edtFind1, &QLineEdit::returnPressed, this,
                   [this] { FindNext(edtFind1->text()); });
    m_toolBar->addWidget(edtFind1);
    m_toolBar->addAction(QStringLiteral("查找"), this,
                         Guarded([this] { FindNext(edtFind1->text()); }));
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("关闭"), this, Guarded(this, &QDialog::reject));
}

void TRepPreviewFrm::FillThumbnails() {
    // Each page starts as a white placeholder of the icon size, labelled with its 1-based number.
    QPixmap blank(lstPages1->iconSize());
    blank.fill(Qt::white);
    for (int i = 0; i < m_document.PageCount(); ++i) {
        auto* item = new QListWidgetItem(QIcon(blank), QString::number(i + 1), lstPages1);
        item->setData(Qt::UserRole, false); // not drawn yet
    }
}

// Thumbnails are drawn when they come into sight, so a long report opens at once.
void TRepPreviewFrm::RenderVisibleThumbnails() {
    const QRect visible = lstPages1->viewport()->rect();
    for (int i = 0; i < lstPages1->count(); ++i) {
        QListWidgetItem* item = lstPages1->item(i);
        // Pages already drawn or outside the viewport are skipped, so each thumbnail is rendered
        // at most once.
        if (item->data(Qt::UserRole).toBool() ||
            !lstPages1->visualItemRect(item).intersects(visible))
            continue;
        item->setIcon(QIcon(QPixmap::fromImage(TRepPainter::PageImage(m_document, i, kThumbDpi))));
        item->setData(Qt::UserRole, true);
    }
}

void TRepPreviewFrm::SetPage(int page) {
    // With 5 pages, 7 becomes 4 and -1 becomes 0; with no pages, every value becomes 0.
    page = std::clamp(page, 0, std::max(0, m_document.PageCount() - 1));
    // Nothing is redrawn when the page is unchanged and the list already shows it; a list row that
    // disagrees still forces a resync.
    if (page == m_page && lstPages1->currentRow() == page)
        return;
    m_page = page;
    ShowPage();
}

void TRepPreviewFrm::SetZoom(double zoom) {
    // An explicit zoom leaves fit mode, so later resizes keep the zoom as set.
    m_fit = TFit::None;
    m_zoom = std::clamp(zoom, 0.1, 5.0);
    ShowPage();
}

void TRepPreviewFrm::Fit(TFit fit) {
    m_fit = fit;
    ShowPage();
}

void TRepPreviewFrm::ShowPage() {
    const QSizeF paper = m_document.PaperSize();
    const QSize room = m_scroll->viewport()->size() -
                       QSize(2 * TRepPageView::kMargin + 8, 2 * TRepPageView::kMargin + 8);
    // Zoom 1 means 96 pixels per inch. Example: an 832-pixel-wide viewport leaves 800 pixels of
    // room, and A4's 210 mm is 793.7 pixels, so the width zoom is about 1.008.
    const double widthZoom = room.width() / (paper.width() / 25.4 * 96);
    // The whole page fits at the smaller of the width and height zooms.
    const double pageZoom = std::min(widthZoom, room.height() / (paper.height() / 25.4 * 96));
    if (m_fit == TFit::Width)
        m_zoom = std::clamp(widthZoom, 0.1, 5.0);
    else if (m_fit == TFit::Page)
        m_zoom = std::clamp(pageZoom, 0.1, 5.0);
    m_view->Show(m_page, m_zoom, m_found);
    {
        const QSignalBlocker blockZoom(cbZoom1);
        // A fitted zoom such as 101% has no entry, so findData gives -1 and clears the selection
        // while the edit text shows the value; the blocker keeps this from calling SetZoom.
        cbZoom1->setCurrentIndex(cbZoom1->findData(qRound(m_zoom * 100)));
        cbZoom1->setEditText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    }
    // Blocking keeps these updates from calling SetPage back.
    const QSignalBlocker blockSpin(edtPage1);
    edtPage1->setValue(m_page + 1);
    const QSignalBlocker blockList(lstPages1);
    lstPages1->setCurrentRow(m_page);
    RenderVisibleThumbnails();
}

bool TRepPreviewFrm::FindNext(const QString& text) {
    if (text.isEmpty())
        return false;
    // Searching the same text again continues after the last match; a new text starts from the top
    // of the current page.
    const bool again = text == m_found;
    m_found = text;
    const int pages = m_document.PageCount();
    int start = again ? m_foundItem + 1 : 0;
    // n runs one step past the page count, so the starting page is searched again from item 0 and
    // the items before the start are covered; max(1, pages) keeps the modulo valid for an empty
    // document.
    for (int n = 0; n <= pages; ++n) {
        const int page = (m_page + n) % std::max(1, pages);
        // value() gives an empty page for an index outside the list.
        const QList<TRepItem>& items = m_document.pages.value(page).items;
        for (int i = n == 0 ? start : 0; i < items.size(); ++i) {
            if (items[i].text.contains(text, Qt::CaseInsensitive)) {
                m_foundItem = i;
                m_page = page;
                ShowPage();
                const QSizeF paper = m_document.PaperSize();
                // The match's top as a fraction of the paper height, scaled to the page's drawn
                // height without the margins; the scroll keeps its horizontal position and shows
                // that point with 80 pixels to spare.
                const double y = items[i].rect.top() / paper.height() *
                                 (m_view->height() - 2 * TRepPageView::kMargin);
                m_scroll->ensureVisible(m_scroll->horizontalScrollBar()->value(),
                                        int(y) + TRepPageView::kMargin, 0, 80);
                return true;
            }
        }
        start = 0;
    }
    // Resetting the index makes a repeat of the same text start again from item 0.
    m_foundItem = -1;
    ShowPage();
    ShowInfo(QStringLiteral("没有找到 \"%1\".").arg(text));
    return false;
}

void TRepPreviewFrm::Export(TExport kind, const QString& path) {
    switch (kind) {
    case TExport::Pdf:
        RepExport::Pdf(m_document, path);
        break;
    case TExport::Jpeg:
        RepExport::Jpeg(m_document, path);
        break;
    case TExport::Xlsx:
        RepExport::Xlsx(m_document, path);
        break;
    case TExport::Rtf:
        RepExport::Rtf(m_document, path);
        break;
    }
    // The handler runs only after the export call has returned.
    if (m_exported)
        m_exported();
}

void TRepPreviewFrm::ExportClick(TExport kind) {
    for (const TExportKind& e : kExports) {
        if (e.kind != kind)
            continue;
        const QString filter = QString::fromUtf8(e.filter);
        // The report's title is offered as the file name, and cancelling ends the command.
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出"),
                                                    m_document.Template().title, filter);
        if (path.isEmpty())
            return;
        // Example: "PDF 文件 (*.pdf)" gives ".pdf", which is appended when the chosen name does not
        // already end with it in any case.
        const QString suffix = filter.section(QStringLiteral("*"), 1).chopped(1);
        if (!path.endsWith(suffix, Qt::CaseInsensitive))
            path += suffix;
        Export(kind, path);
    }
}

void TRepPreviewFrm::PrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    // With full-page mode and the document's paper set, the painter's coordinates cover the whole
    // sheet.
    printer.setFullPage(true);
    printer.setDocName(m_document.Template().title);
    RepExport::SetPaper(printer, m_document);
    printer.setFromTo(1, m_document.PageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_document.PageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog's choice is read back from the printer: a page range is clamped to the document,
    // the current page comes from the preview's 0-based page, and otherwise all pages print.
    int from = 1, to = m_document.PageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page + 1;
    }
    QPainter painter;
    // A printer that cannot start painting ends the command with an error before any page is
    // printed.
    if (!painter.begin(&printer))
        throw EOrbelError(QStringLiteral("无法打印: 打印机不可用."));
    for (int page = from; page <= to; ++page) {
        // Each page after the first starts a new sheet; pages are counted from 1 here and from 0
        // by the painter.
        if (page > from)
            printer.newPage();
        TRepPainter::Paint(painter, m_document, page - 1);
    }
    painter.end();
}

void TRepPreviewFrm::resizeEvent(QResizeEvent* event) {
    TaFrm::resizeEvent(event);
    // Only a fitted zoom depends on the window's size.
    if (m_fit != TFit::None)
        ShowPage();
}

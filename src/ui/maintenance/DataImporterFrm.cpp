/*
 * Four-page wizard that imports spreadsheet rows into a record set. The pages are prepare (file
 * path and sample workbook), source (sheet choice and raw grid), mapping (target field to source
 * column) and preview (editable result). Only the current tab is visible. Next runs the step for
 * the current page and moves on only if that step raises nothing: EAbort stays silently,
 * EOrbelError shows a warning. The workbook reader and the importer passed to SetImporter are the
 * shared state. OpenWorkbook and ChooseSheet load a sheet into the importer. ShowMapping and
 * TakeMapping move the field choices between importer and grid. PreviewStep fills the importer's
 * target data set, which the preview model displays. StoreRows calls Finish and accepts the
 * dialog.
 */
#include "ui/maintenance/DataImporterFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/app/ProgramFolder.h"
#include "core/maintenance/TableImporter.h"
#include "core/records/BizSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/maintenance/PreviewModel.h"
#include "ui/maintenance/SheetModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Background for target labels whose source column was proposed from a similar title, not chosen
// exactly.
const QColor kProposedColor(255, 244, 200);

} // namespace

TDataImporterFrm::TDataImporterFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DataImporterFrm"));
    setWindowTitle(QStringLiteral("导入"));
    resize(680, 500);
    // Esc rejects the dialog like the Cancel button.
    SetEscCancels(true);
    m_sheetModel = new TSheetModel(this);
    m_previewModel = new TPreviewModel(this);

    // Tabs are added in page-index order, prepare, source, mapping, preview. NextClick moves to
    // page + 1, so the order must match the page constants.
    m_pages = new QTabWidget(this);
    m_pages->addTab(CreatePreparePage(), QStringLiteral("准备"));
    m_pages->addTab(CreateSourcePage(), QStringLiteral("源数据"));
    m_pages->addTab(CreateMappingPage(), QStringLiteral("指定对应关系"));
    m_pages->addTab(CreatePreviewPage(), QStringLiteral("结果预览"));

    m_progress = new QProgressBar(this);
    m_progress->setVisible(false);
    m_prior = new QPushButton(QStringLiteral("上一步(&P)"), this);
    m_next = new QPushButton(QStringLiteral("下一步(&N)"), this);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_help = new QPushButton(QStringLiteral("帮助"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addStretch();
    for (QPushButton* b : {m_prior, m_next, m_cancel, m_help}) {
        b->setFixedSize(75, 25);
        // autoDefault is off, so Return in a text box does not press Next or another button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    ConnectGuarded(m_prior, &QPushButton::clicked, this, &TDataImporterFrm::PriorClick);
    ConnectGuarded(m_next, &QPushButton::clicked, this, &TDataImporterFrm::NextClick);
    ConnectGuarded(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // Starts on the first page, which hides the other tabs and disables Prior.
    ShowPage(kPrepare);
}

TDataImporterFrm::~TDataImporterFrm() = default;

QString TDataImporterFrm::FileFilter() {
    return QStringLiteral("Excel文件(*.xls *.xlsx);;CSV文件(*.csv)");
}

QWidget* TDataImporterFrm::CreatePreparePage() {
    auto* page = new QWidget;
    m_path = new QLineEdit(page);
    auto* browse = new QPushButton(QStringLiteral("..."), page);
    browse->setFixedWidth(30);
    m_sample = new QLineEdit(page);
    // The sample path is filled in by SetSampleName and cannot be edited.
    m_sample->setReadOnly(true);
    auto* open = new QPushButton(QStringLiteral("打开"), page);
    open->setFixedSize(75, 25);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);
    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(m_sample, 1);
    sampleRow->addWidget(open);
    auto* layout = new QVBoxLayout(page);
    auto* welcome = new QLabel(QStringLiteral("欢迎使用数据导入向导。"), page);
    QFont big = welcome->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    welcome->setFont(big);
    layout->addWidget(welcome);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("请选择将要导入的 Excel 文件"), page));
    layout->addLayout(pathRow);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("您可以参照此 Excel 模版来制作源文件"), page));
    layout->addLayout(sampleRow);
    layout->addStretch();
    ConnectGuarded(browse, &QPushButton::clicked, this, &TDataImporterFrm::BrowseClick);
    ConnectGuarded(open, &QPushButton::clicked, this, &TDataImporterFrm::OpenSampleClick);
    return page;
}

QWidget* TDataImporterFrm::CreateSourcePage() {
    auto* page = new QWidget;
    m_sheets = new QComboBox(page);
    m_sheets->setMinimumWidth(200);
    m_sheetGrid = new QTableView(page);
    m_sheetGrid->setModel(m_sheetModel);
    // The raw sheet can only be viewed; values are edited on the preview page.
    m_sheetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheetGrid->verticalHeader()->setDefaultSectionSize(22);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("请选择一个表名："), page));
    row->addWidget(m_sheets);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(m_sheetGrid, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("提示：以上是将要导入的数据，请检查是否有误。"), page));
    // A sheet that fails to read shows its message and the dialog stays on this page. ChooseSheet
    // detached the grid's model first, so the grid is then empty.
    ConnectGuarded(m_sheets, &QComboBox::activated, this, [this](int index) {
        try {
            ChooseSheet(index);
        } catch (const EOrbelError& e) {
            ShowInfo(e.Message());
        }
    });
    return page;
}

QWidget* TDataImporterFrm::CreateMappingPage() {
    auto* page = new QWidget;
    // Starts with no rows; ShowMapping adds one row per target field.
    m_mapping = new QTableWidget(0, 2, page);
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("目标字段"), QStringLiteral("源字段")});
    m_mapping->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_mapping->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_mapping->verticalHeader()->setVisible(false);
    m_mapping->verticalHeader()->setDefaultSectionSize(24);
    m_mapping->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* notes = new QVBoxLayout;
    for (const QString& text : {QStringLiteral("若没有对应的源字段,则将该源字段设为空白即可"),
                                QStringLiteral("“目标字段” 是指本系统中该资料的项目名称(中文)"),
                                QStringLiteral("“源字段” 是指源文件中各列的标题名称"),
                                QStringLiteral("请从源字段列表中选择相应的项目来匹配目标字段"),
                                QStringLiteral("但是有些目标字段是必须的"),
                                QStringLiteral("底色标黄的是按相近标题推荐的对应关系,请核对.")})
        notes->addWidget(Note(text, page));
    notes->addStretch();
    auto* noteBox = new QWidget(page);
    noteBox->setLayout(notes);
    noteBox->setFixedWidth(200);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_mapping, 1);
    layout->addWidget(noteBox);
    return page;
}

QWidget* TDataImporterFrm::CreatePreviewPage() {
    auto* page = new QWidget;
    m_preview = new QTableView(page);
    m_preview->setModel(m_previewModel);
    m_previewModel->SetRowHeader(TDataSetModel::TRowHeader::Numbers);
    m_preview->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_preview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Any key press on a cell starts editing, so typing overwrites a value without a double-click.
    m_preview->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    m_preview->verticalHeader()->setDefaultSectionSize(22);
    m_preview->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(m_preview, &QWidget::customContextMenuRequested, this,
                   &TDataImporterFrm::PreviewMenu);
    auto* box = new QGroupBox(QStringLiteral("说明"), page);
    auto* notes = new QVBoxLayout(box);
    notes->setSpacing(2);
    for (const QString& text :
         {QStringLiteral("您可以在该表格中将各项内容补充完整再导入."),
          QStringLiteral("以上表格数据处于预览状态，未正式导入数据库."),
          QStringLiteral("要批量修改时，请先把鼠标移到表格的最左列(硬列),当鼠标变成箭头时再上下拖拉"
                         "或配合Ctrl及Shift键来选择要修改的行，然后右键单击要修改的某列，"
                         "输入要修改的值即可."),
          QStringLiteral(
              "系统是不允许导入空行的,如果有空行可先将其选中再在表格上按右键菜单将其删除.")})
        notes->addWidget(Note(text, box));
    // Hidden until PreviewStep finds skipped empty rows.
    m_skippedNote = Note(QString(), box);
    m_skippedNote->setStyleSheet(QStringLiteral("color: #a00000;"));
    m_skippedNote->setVisible(false);
    notes->addWidget(m_skippedNote);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_preview, 1);
    layout->addWidget(box);
    return page;
}

void TDataImporterFrm::SetImporter(std::unique_ptr<TTableImporter> importer) {
    m_importer = std::move(importer);
    // The preview model is given the importer's target data set, so the preview grid and Finish
    // work on the same rows. The importer must be set before the preview page is used.
    m_previewModel->SetDataSet(m_importer->Target().DataSet());
}

void TDataImporterFrm::SetSampleName(const QString& baseName) {
    // The workbook written with the program; an older .xls one when only that is there.
    QString path = ProgramFile(baseName + QStringLiteral(".xlsx"));
    // The .xls file is used only when the .xlsx one is missing and the .xls exists. Otherwise the
    // .xlsx path is shown even if missing, and OpenSampleClick then reports it.
    const QString old = ProgramFile(baseName + QStringLiteral(".xls"));
    if (!QFileInfo::exists(path) && QFileInfo::exists(old))
        path = old;
    m_sample->setText(QDir::toNativeSeparators(path));
}

int TDataImporterFrm::PageIndex() const {
    return m_pages->currentIndex();
}

void TDataImporterFrm::ShowPage(int page) {
    // Every tab except the current one is hidden, so the tab bar cannot be used to skip a step.
    for (int i = 0; i < kPageCount; ++i)
        m_pages->setTabVisible(i, i == page);
    m_pages->setCurrentIndex(page);
    m_prior->setEnabled(page != kPrepare);
    // On the last page Next reads "完成", and pressing it runs FinishStep.
    m_next->setText(page == kPreview ? QStringLiteral("完成(&N)") : QStringLiteral("下一步(&N)"));
}

void TDataImporterFrm::NextClick() {
    // The page is read before the step runs; the steps do not change it.
    const int page = PageIndex();
    try {
        switch (page) {
        case kPrepare:
            OpenWorkbook();
            break;
        case kSource:
            MappingStep();
            break;
        case kMapping:
            TakeMapping();
            PreviewStep();
            break;
        // The preview page finishes the import; the early return avoids moving past the last page.
        default:
            FinishStep();
            return;
        }
    } catch (const EAbort&) {
        return;
    } catch (const EOrbelError& e) {
        // A step that fails after showing the progress bar would otherwise leave it visible.
        m_progress->setVisible(false);
        Messenger().Message(TMsgKind::Warning, e.Message(), TMsgButtons::Ok);
        return;
    }
    ShowPage(page + 1);
}

void TDataImporterFrm::PriorClick() {
    if (PageIndex() > kPrepare)
        ShowPage(PageIndex() - 1);
}

void TDataImporterFrm::BrowseClick() {
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("打开"), m_path->text(), FileFilter());
    if (!file.isEmpty())
        m_path->setText(QDir::toNativeSeparators(file));
}

void TDataImporterFrm::OpenSampleClick() {
    // After this, ChooseSheet does nothing until a workbook is opened again by OpenWorkbook.
    m_reader.reset();
    const QString sample = QDir::fromNativeSeparators(m_sample->text());
    if (!QFileInfo::exists(sample)) {
        Messenger().Message(TMsgKind::Warning,
                            QStringLiteral("\r\n源文件%1不存在,请检查.").arg(m_sample->text()),
                            TMsgButtons::Ok);
        return;
    }
    // The sample opens in the program the system associates with it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(sample));
}

void TDataImporterFrm::OpenWorkbook() {
    // Clearing the mapping grid means a mapping from an earlier file is never taken for this one.
    m_mapping->setRowCount(0);
    const QString path = QDir::fromNativeSeparators(m_path->text().trimmed());
    // An empty path or one that is not a regular file shows a warning, focuses the box and raises
    // EAbort. NextClick then stays on this page without a second message.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Messenger().Message(TMsgKind::Warning,
                            QStringLiteral("\r\n源文件%1不存在,请检查.").arg(m_path->text()),
                            TMsgButtons::Ok);
        m_path->setFocus();
        throw EAbort();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The catch restores the cursor and rethrows, so the cursor is restored on both the failing
    // and the normal path.
    try {
        // The grid's model is detached before the reader and the importer's sheet are replaced, so
        // it never refers to a sheet being dropped.
        m_sheetModel->SetSheet(nullptr);
        m_reader.reset();
        // If Open raises, m_reader stays empty, so ChooseSheet does nothing until a later open
        // succeeds.
        m_reader = TWorkbookReader::Open(path);
        m_sheets->clear();
        const QStringList names = m_reader->SheetNames();
        for (int i = 0; i < names.size(); ++i) {
            m_sheets->addItem(names[i]);
            // Hidden sheets are still listed, marked by a tooltip.
            if (m_reader->SheetHidden(i))
                m_sheets->setItemData(i, QStringLiteral("隐藏的工作表"), Qt::ToolTipRole);
        }
        // A workbook with no sheets raises after the empty combo box is filled.
        if (names.isEmpty())
            throw EOrbelError(QStringLiteral("文件%1中没有工作表.").arg(path));
        m_sheets->setCurrentIndex(0);
        ChooseSheet(0);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TDataImporterFrm::ChooseSheet(int index) {
    // Nothing happens until both a workbook and an importer exist.
    if (!m_reader || !m_importer)
        return;
    m_sheetModel->SetSheet(nullptr);
    m_importer->SetSheet(m_reader->ReadSheet(index));
    m_sheetModel->SetSheet(&m_importer->Sheet());
    // This keeps the combo box in step when OpenWorkbook selects the first sheet.
    m_sheets->setCurrentIndex(index);
}

void TDataImporterFrm::ShowMapping() {
    m_importer->BuildMapping();
    const QStringList columns = m_importer->Columns();
    const QList<TImportMapEntry>& entries = m_importer->Mapping();
    // Setting the count to 0 first drops the old items and combo boxes before the grid is sized
    // for the new entries.
    m_mapping->setRowCount(0);
    m_mapping->setRowCount(int(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        const TImportMapEntry& e = entries[i];
        auto* label = new QTableWidgetItem(e.label);
        label->setFlags(Qt::ItemIsEnabled);
        m_mapping->setItem(i, 0, label);
        auto* box = new QComboBox(m_mapping);
        // The blank first entry means no source. Each index is shifted by one, so a source missing
        // from columns (indexOf -1) selects the blank entry, and a source at columns[2] selects
        // item 3.
        box->addItem(QString());
        box->addItems(columns);
        box->setCurrentIndex(int(columns.indexOf(e.source)) + 1);
        if (e.match == TImportMapEntry::TMatch::Proposed) {
            label->setBackground(kProposedColor);
            label->setToolTip(QStringLiteral("按相近的标题“%1”推荐,请核对").arg(e.source));
        }
        m_mapping->setCellWidget(i, 1, box);
    }
}

// The choices of the mapping list into the importer.
void TDataImporterFrm::TakeMapping() {
    if (!m_importer)
        return;
    // Each row is matched to its mapping entry by label, and SetSource is called only when the
    // choice differs from the entry's source. The blank choice passes an empty text.
    for (int i = 0; i < m_mapping->rowCount(); ++i) {
        const auto* box = qobject_cast<QComboBox*>(m_mapping->cellWidget(i, 1));
        const QString label = m_mapping->item(i, 0)->text();
        for (TImportMapEntry& e : m_importer->Mapping()) {
            if (e.label == label && e.source != box->currentText())
                m_importer->SetSource(label, box->currentText());
        }
    }
}

void TDataImporterFrm::ShowProgress(int done, int total) {
    // A maximum of at least 1 keeps a total of 0 from turning the bar into a busy indicator, which
    // QProgressBar shows when minimum and maximum are both 0.
    m_progress->setMaximum(qMax(total, 1));
    m_progress->setValue(done);
    // Events are pumped so the bar repaints during work on this thread; user input is held back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDataImporterFrm::PreviewStep() {
    if (!m_importer)
        return;
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_importer->FillPreview([this](int done, int total) { ShowProgress(done, total); });
    m_progress->setVisible(false);
    QList<TGridColumn> columns;
    const QFontMetrics metrics(m_preview->font());
    for (const TImportMapEntry& e : m_importer->Mapping()) {
        TGridColumn c;
        c.FieldName = e.fieldName;
        c.Caption = e.label;
        // Each column is at least 70 pixels wide, or the caption's width plus 16. A 40-pixel
        // caption gives 70; a 100-pixel caption gives 116.
        c.Width = qMax(70, metrics.horizontalAdvance(e.label) + 16);
        columns << c;
    }
    m_previewModel->SetColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        m_preview->setColumnWidth(i, columns[i].Width);
    const int skipped = m_importer->SkippedEmptyRows();
    m_skippedNote->setText(QStringLiteral("源数据中有%1个空行,已略过.").arg(skipped));
    m_skippedNote->setVisible(skipped > 0);
    // The data set moves to its first row only when the preview has rows.
    if (m_previewModel->rowCount() > 0)
        m_importer->Target().DataSet()->First();
}

void TDataImporterFrm::StoreRows() {
    m_progress->setValue(0);
    m_progress->setVisible(true);
    try {
        // Any exception hides the bar and goes on to NextClick, which reports an EOrbelError. Only
        // success shows the message and closes the dialog with accept.
        m_importer->Finish([this](int done, int total) { ShowProgress(done, total); });
    } catch (...) {
        m_progress->setVisible(false);
        throw;
    }
    m_progress->setVisible(false);
    Messenger().Message(TMsgKind::Information,
                        QStringLiteral("导入非常成功,建议打开该资料表查证一下!\t\t"),
                        TMsgButtons::Ok);
    accept();
}

QList<int> TDataImporterFrm::SelectedRows() const {
    QList<int> rows;
    // selectedIndexes has one entry per selected cell, so rows are de-duplicated and sorted: cells
    // at rows 3, 1 and 3 give [1, 3].
    for (const QModelIndex& i : m_preview->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDataImporterFrm::PreviewMenu(const QPoint& pos) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("批量修改选中行的该栏值"), this,
                   Guarded(this, &TDataImporterFrm::BatchChangeClick));
    menu.addAction(QStringLiteral("删除"), this, Guarded(this, &TDataImporterFrm::DeleteRowsClick));
    // The position arrives in viewport coordinates and is mapped to screen coordinates for the
    // menu.
    menu.exec(m_preview->viewport()->mapToGlobal(pos));
}

void TDataImporterFrm::BatchChangeClick() {
    const QModelIndex current = m_preview->currentIndex();
    // The field comes from the current cell's column. Every selected row gets the value in that
    // column, whatever columns the selection covers.
    TField* field = current.isValid() ? m_previewModel->FieldOf(current.column()) : nullptr;
    const QList<int> rows = SelectedRows();
    if (!field || rows.isEmpty())
        return;
    QString value;
    // Cancelling the input box changes nothing.
    if (!Messenger().InputQuery(QStringLiteral("批量修改"), field->DisplayLabel(), value))
        return;
    TDataSet* ds = field->DataSet();
    // The current row is saved and set back after the writes, including when a write fails.
    const int keep = ds->CurrentRow();
    try {
        for (int row : rows)
            TPreviewModel::WriteText(ds, row, field, value);
    } catch (const EOrbelError& e) {
        ShowInfo(e.Message());
    }
    ds->SetCurrentRow(keep);
}

void TDataImporterFrm::DeleteRowsClick() {
    QList<int> rows = SelectedRows();
    if (rows.isEmpty() || !m_importer)
        return;
    if (Messenger().Message(TMsgKind::Warning, QStringLiteral("确定要删除所选中的行吗?"),
                            TMsgButtons::OkCancel) != TMsgResult::Ok)
        return;
    TDataSet* ds = m_importer->Target().DataSet();
    // Rows are deleted from the highest index down, so rows still waiting keep their indexes. With
    // rows 2 and 5, deleting 2 first would turn the old row 5 into row 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        ds->SetCurrentRow(row);
        ds->Delete();
    }
    // The old selection would now point at different rows, so it is cleared.
    m_preview->clearSelection();
}

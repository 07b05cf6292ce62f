#pragma once

#include "core/maintenance/WorkbookReader.h"
#include "ui/forms/aFrm.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TPreviewModel;
class TSheetModel;
class TTableImporter;

// The import wizard: four pages (the workbook, the sheet, the mapping of its
// columns to fields, the preview of the rows), moved through with "上一步" and
// "下一步"; "完成" on the last page stores the rows. The steps between pages are
// virtual: the house and client wizards bind them to their record sets.
class TDataImporterFrm : public TaFrm {
    Q_OBJECT
  public:
    enum TPage { kPrepare, kSource, kMapping, kPreview, kPageCount };

    explicit TDataImporterFrm(QWidget* parent = nullptr);
    ~TDataImporterFrm() override;

    // The filter of the file dialog.
    static QString FileFilter();

    int PageIndex() const;
    // "下一步": runs the step of the current page and shows the next one; on the
    // last page it stores the rows. A step that fails shows its message and
    // leaves the page as it was.
    void NextClick();
    void PriorClick();
    // The context menu of the preview grid.
    void BatchChangeClick();
    void DeleteRowsClick();
    // Chooses a sheet of the open workbook and shows its rows.
    void ChooseSheet(int index);

    QLineEdit* PathEdit() const { return m_path; }
    QLineEdit* SampleEdit() const { return m_sample; }
    QComboBox* SheetBox() const { return m_sheets; }
    QTableView* SheetGrid() const { return m_sheetGrid; }
    QTableWidget* MappingList() const { return m_mapping; }
    QTableView* PreviewGrid() const { return m_preview; }
    QPushButton* PriorButton() const { return m_prior; }
    QPushButton* NextButton() const { return m_next; }
    QLabel* SkippedNote() const { return m_skippedNote; }
    TTableImporter* Importer() const { return m_importer.get(); }

  protected:
    // The page 1 to 2 step: no body here.
    virtual void MappingStep() {}
    // The page 2 to 3 step: copies the sheet's rows into the target.
    virtual void PreviewStep();
    // The last page's step: no body here.
    virtual void FinishStep() {}

    // For the wizards of one table: the importer and the sample workbook.
    void SetImporter(std::unique_ptr<TTableImporter> importer);
    void SetSampleName(const QString& baseName);
    // The shared bodies of the mapping and finish steps.
    void ShowMapping();
    void StoreRows();

  private:
    QWidget* CreatePreparePage();
    QWidget* CreateSourcePage();
    QWidget* CreateMappingPage();
    QWidget* CreatePreviewPage();
    void ShowPage(int page);
    void BrowseClick();
    void OpenSampleClick();
    void OpenWorkbook();
    void TakeMapping();
    void ShowProgress(int done, int total);
    void PreviewMenu(const QPoint& pos);
    QList<int> SelectedRows() const;

    QTabWidget* m_pages;
    QLineEdit* m_path;
    QLineEdit* m_sample;
    QComboBox* m_sheets;
    QTableView* m_sheetGrid;
    QTableWidget* m_mapping;
    QTableView* m_preview;
    QLabel* m_skippedNote;
    QProgressBar* m_progress;
    QPushButton* m_prior;
    QPushButton* m_next;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TSheetModel* m_sheetModel;
    TPreviewModel* m_previewModel;
    std::unique_ptr<TWorkbookReader> m_reader;
    std::unique_ptr<TTableImporter> m_importer;
};

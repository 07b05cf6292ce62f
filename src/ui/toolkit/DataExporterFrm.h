#pragma once

#include "core/toolkit/ExportFormat.h"
#include "ui/forms/aFrm.h"

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class TDataSet;

// The export wizard "导出...": page 1 chooses the fields and their order, page 2
// the format and the file; OK on page 2 writes every row of the data set. Each
// entry of both lists carries the index of its field.
class TDataExporterFrm : public TaFrm {
    Q_OBJECT
  public:
    // Offers every field of the data set, hidden ones too, in field order.
    explicit TDataExporterFrm(TDataSet* dataSet, QWidget* parent = nullptr);

    // The labels of the chosen fields, each followed by CR LF. Writing chooses
    // the fields of the lines that equal an offered label, in line order.
    QString SelectedFields() const;
    void SetSelectedFields(const QString& lines);

    std::optional<TExportFormat> Format() const;
    void SetFormat(TExportFormat format);
    QString FileName() const;
    void SetFileName(const QString& name);
    // The rows the last export wrote.
    qint64 RowsWritten() const { return m_rows; }

    QListWidget* Available() const { return m_available; }
    QListWidget* Chosen() const { return m_chosen; }
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* GiveBackButton() const { return m_giveBack; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QPushButton* PriorButton() const { return m_prior; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* BrowseButton() const { return m_browse; }
    QLineEdit* FileEdit() const { return m_file; }
    QStackedWidget* Pages() const { return m_pages; }

    void Choose();
    void GiveBack();
    void MoveChosen(int step);
    void GoNext();
    void GoPrior();
    void Browse();

  private:
    QWidget* FieldsPage();
    QWidget* OutputPage();
    static void MoveItem(QListWidget* from, QListWidget* to);
    void FormatChosen(int id);
    void UpdateButtons();
    // The checks and the writing of OK on the last page; true when the file was written.
    bool Accept();
    QList<int> ChosenFields() const;

    TDataSet* m_ds;
    QStackedWidget* m_pages;
    QListWidget* m_available;
    QListWidget* m_chosen;
    QPushButton* m_choose;
    QPushButton* m_giveBack;
    QPushButton* m_up;
    QPushButton* m_down;
    QButtonGroup* m_formats;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QPushButton* m_prior;
    QPushButton* m_next;
    QPushButton* m_cancel;
    QPushButton* m_help;
    QLabel* m_caption;
    qint64 m_rows = 0;
};

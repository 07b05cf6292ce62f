#pragma once

#include "core/settings/RateCopies.h"
#include "ui/settings/OptionsPage.h"

class QComboBox;
class QPushButton;
class QTableWidget;

// "利率设置": the four loan tables, one at a time in an editable grid. Only the
// values of the stored terms can change; "按年利率生成…" fills a whole table from
// annual rates.
class TfraRateCfgor : public TOptionsPage {
    Q_OBJECT
  public:
    explicit TfraRateCfgor(QWidget* parent = nullptr);

    QComboBox* Tables() const { return m_tables; }
    QTableWidget* Grid() const { return m_grid; }
    QPushButton* GenerateButton() const { return m_generate; }
    const TRateCopies& Copies() const { return m_copies; }

    // Reads the grid back into the chosen table's copy; a cell that is no number
    // raises an error and the copy stays as it was.
    void ReadBack();
    // Asks for the annual rates and fills the chosen table from them.
    void Generate();
    void Save() override;

  private:
    void FillGrid();
    void TableChosen(int index);
    void FocusChanged(QWidget* old, QWidget* now);
    bool AskRate(const QString& prompt, TAmount* rate);

    TRateCopies m_copies;
    QComboBox* m_tables;
    QTableWidget* m_grid;
    QPushButton* m_generate;
    int m_shown = -1;
};

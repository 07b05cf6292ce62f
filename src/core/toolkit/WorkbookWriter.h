#pragma once

#include "core/toolkit/TableWriter.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An .xlsx workbook of one sheet: the captions in row 1 (frozen while the rows
// scroll), a row per record below, every cell formatted as text and written as
// text, so a value such as "=1+1" or "007" stays exactly as typed. Rows go to the
// file as they come (the library's constant-memory mode).
class TWorkbookWriter : public TTableWriter {
  public:
    explicit TWorkbookWriter(const QString& path);
    ~TWorkbookWriter() override;

    void Begin(const QStringList& captions, const QList<int>& widths) override;
    void Row(const QStringList& texts) override;
    void Finish() override;

    // The rows of a sheet, the title row included.
    static constexpr int kMaxRows = 1048576;
    // The characters a cell holds.
    static constexpr int kMaxCellText = 32767;

  private:
    void WriteRow(const QStringList& texts);
    [[noreturn]] void Fail(int error) const;

    QString m_path;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_text = nullptr;
    lxw_format* m_title = nullptr;
    int m_row = 0;
};

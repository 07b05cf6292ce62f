#pragma once

#include "core/maintenance/WorkbookRowReader.h"

#include <QByteArray>
#include <QFile>

// The rows of a comma-separated text file, parsed from its bytes (mapped, not
// copied) one row at a time. The encoding is found from the bytes: a byte order
// mark, otherwise UTF-8 when the text is valid UTF-8, otherwise GBK. Quoted
// fields may hold separators, doubled quotes and line breaks. Every value is
// text; every line is a row, empty lines included.
class TCsvRowReader : public TWorkbookRowReader {
  public:
    explicit TCsvRowReader(const QString& path);

    bool Next(int* row, TWorkbookRow& cells) override;
    double Done() const override;

  private:
    void TakeBytes();
    TWorkbookCell FieldCell(bool quoted) const;

    QString m_path;
    QFile m_file;
    QByteArray m_converted; // the text as UTF-8 when the file is UTF-16
    const char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_gbk = false;
    char m_separator = ',';
    int m_row = 0;
    QByteArray m_field;
};

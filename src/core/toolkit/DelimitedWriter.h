#pragma once

#include "core/toolkit/EncodedFile.h"
#include "core/toolkit/TableWriter.h"

// Text with a separator after every value, a line per row after a line of
// captions, CR LF line ends. With a tab (text files) a tab or line break inside
// a value becomes a blank, so every row stays one line of the same columns. With
// a comma (CSV) a value holding a comma, a double quote or a line break is put in
// double quotes with its quotes doubled, as CSV readers expect.
class TDelimitedWriter : public TTableWriter {
  public:
    TDelimitedWriter(const QString& path, QChar separator);

    void Begin(const QStringList& captions, const QList<int>& widths) override;
    void Row(const QStringList& texts) override;
    void Finish() override;

    // One value as it is written, without the separator.
    static QString Field(const QString& text, QChar separator);

  private:
    void WriteLine(const QStringList& texts);

    TEncodedFile m_file;
    QChar m_separator;
    QString m_line;
};

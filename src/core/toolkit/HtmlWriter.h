#pragma once

#include "core/toolkit/EncodedFile.h"
#include "core/toolkit/TableWriter.h"

// A web page with one table: a row of captions, then a row per record, each
// cell "<td nowrap>text&nbsp;</td>" on its own line. Captions and values are
// escaped, so a value such as "<b>" or "&" shows as typed; line breaks inside a
// value show as line breaks. The page declares its encoding for the browser.
class THtmlWriter : public TTableWriter {
  public:
    explicit THtmlWriter(const QString& path);

    void Begin(const QStringList& captions, const QList<int>& widths) override;
    void Row(const QStringList& texts) override;
    void Finish() override;

    // The text with &, <, > and " escaped and line breaks as <br>.
    static QString Escape(const QString& text);

  private:
    void WriteRow(const QStringList& texts);

    TEncodedFile m_file;
};

/*
 * Writes each row as one line, passing every value through Field and following it with the
 * separator, so each line ends with one. The widths given to Begin are ignored.
 */
#include "core/toolkit/DelimitedWriter.h"

TDelimitedWriter::TDelimitedWriter(const QString& path, QChar separator)
    : m_file(path), m_separator(separator) {}

QString TDelimitedWriter::Field(const QString& text, QChar separator) {
    if (separator == u',') {
        bool quote = false;
        for (QChar c : text) {
            if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
                quote = true;
                break;
            }
        }
        if (!quote)
            return text;
        QString quoted = text;
        // A value say "hi" is written as "say ""hi""", with the inner quotes doubled.
        quoted.replace(u'"', QStringLiteral("\"\""));
        return u'"' + quoted + u'"';
    }
    bool plain = true;
    for (QChar c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    QString flat = text;
    // A CR LF pair becomes one blank rather than two; after that, single tabs and line breaks are
    // blanked.
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : flat) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return flat;
}

void TDelimitedWriter::WriteLine(const QStringList& texts) {
    // The line buffer is reused from row to row.
    m_line.clear();
    for (const QString& text : texts) {
        m_line += Field(text, m_separator);
        m_line += m_separator;
    }
    m_file.WriteLine(m_line);
}

void TDelimitedWriter::Begin(const QStringList& captions, const QList<int>&) {
    WriteLine(captions);
}

void TDelimitedWriter::Row(const QStringList& texts) {
    WriteLine(texts);
}

void TDelimitedWriter::Finish() {
    m_file.Close();
}

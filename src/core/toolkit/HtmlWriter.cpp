/*
 * Writes a one-table HTML page through an encoded file: Begin writes the head with the encoding
 * declaration and the caption row, Row adds one row per call, and Finish closes the tags and the
 * file, so calls must come in that order. Column widths are ignored.
 */
#include "core/toolkit/HtmlWriter.h"

THtmlWriter::THtmlWriter(const QString& path) : m_file(path) {}

QString THtmlWriter::Escape(const QString& text) {
    QString out = text.toHtmlEscaped();
    // The order matters: a "\r\n" pair becomes one <br> before lone \r and \n are replaced, so
    // "a\r\nb" gives "a<br>b" and not two breaks.
    if (out.contains(u'\r') || out.contains(u'\n')) {
        out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        out.replace(u'\r', QStringLiteral("<br>"));
        out.replace(u'\n', QStringLiteral("<br>"));
    }
    return out;
}

void THtmlWriter::WriteRow(const QStringList& texts) {
    m_file.WriteLine(u"<tr>");
    for (const QString& text : texts)
        m_file.WriteLine(QStringLiteral("<td nowrap>") + Escape(text) +
                         QStringLiteral("&nbsp;</td>"));
    m_file.WriteLine(u"</tr>");
}

void THtmlWriter::Begin(const QStringList& captions, const QList<int>&) {
    m_file.WriteLine(u"<html>");
    m_file.WriteLine(u"<head>");
    m_file.WriteLine(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                    "charset=%1\">")
                         .arg(QString::fromLatin1(TEncodedFile::Encoding()).toLower()));
    m_file.WriteLine(u"<title></title>");
    m_file.WriteLine(u"</head>");
    m_file.WriteLine(u"<body>");
    m_file.WriteLine(u"<table>");
    WriteRow(captions);
}

void THtmlWriter::Row(const QStringList& texts) {
    WriteRow(texts);
}

void THtmlWriter::Finish() {
    m_file.WriteLine(u"</table>");
    m_file.WriteLine(u"</body>");
    m_file.WriteLine(u"</html>");
    m_file.Close();
}

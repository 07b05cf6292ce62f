/*
 * Opens the workbook with libzip, reads the shared string table, then walks the first sheet's XML
 * once, starting a new string list at each row element. Read is the entry point, and Part,
 * Unescape and ColumnOf are its helpers. A cell's text is looked up in the shared table when its
 * type is "s", then unescaped and placed at the column its reference names, so skipped cells in
 * between read as empty strings.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

// Reads the cells of the first sheet of an .xlsx file straight from its XML parts
// (shared or inline strings), for tests that check what a workbook holds. Also
// reports whether any cell holds a formula and the frozen rows.
struct TXlsxCells {
    // One list per row element, in sheet order; a row ends at its last written cell, so trailing
    // empty cells are absent.
    QList<QStringList> rows;
    // Set when an f element appears anywhere in the sheet.
    bool hasFormula = false;
    QString frozenCell; // the pane's top-left cell, "A2" for a frozen first row
    // The t attribute of each cell, in reading order; it is empty for a cell without one.
    QStringList cellTypes;

    // Returns an empty array when the part is missing or cannot be opened; otherwise it reads the
    // size the archive records.
    static QByteArray Part(zip_t* zip, const char* name) {
        zip_stat_t st;
        if (zip_stat(zip, name, 0, &st) != 0)
            return {};
        zip_file_t* f = zip_fopen(zip, name, 0);
        if (!f)
            return {};
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        return data;
    }

    // Control characters are stored as _xHHHH_ in the sheet's XML.
    static QString Unescape(const QString& text) {
        static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
        QString out = text;
        QRegularExpressionMatch m;
        qsizetype from = 0;
        while ((m = escaped.match(out, from)).hasMatch()) {
            const QChar c(char16_t(m.captured(1).toUShort(nullptr, 16)));
            out.replace(m.capturedStart(), m.capturedLength(), c);
            // Searching resumes just after the inserted character, so that character is not
            // matched again and later escapes are still found: "a_x0009__x0009_" yields "a" and
            // two tabs.
            from = m.capturedStart() + 1;
        }
        return out;
    }

    static int ColumnOf(const QString& ref) {
        int col = 0;
        for (QChar c : ref) {
            if (!c.isLetter())
                break;
            // Base 26 with A=1: "AB3" gives 1*26 + 2 = 28, returned zero-based as 27. Only
            // upper-case letters give right numbers, and the first digit ends the letters.
            col = col * 26 + (c.unicode() - 'A' + 1);
        }
        return col - 1;
    }

    static TXlsxCells Read(const QString& path) {
        TXlsxCells cells;
        int error = 0;
        zip_t* zip = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
        // A file that cannot be opened gives an empty result rather than an error.
        if (!zip)
            return cells;
        QStringList shared;
        QXmlStreamReader sst(Part(zip, "xl/sharedStrings.xml"));
        QString current;
        // A shared string may hold several t runs, and they are joined into one entry.
        while (!sst.atEnd()) {
            sst.readNext();
            if (sst.isStartElement() && sst.name() == QLatin1String("si"))
                current.clear();
            else if (sst.isStartElement() && sst.name() == QLatin1String("t"))
                current += sst.readElementText();
            else if (sst.isEndElement() && sst.name() == QLatin1String("si"))
                shared << current;
        }
        // Only sheet1.xml is read.
        QXmlStreamReader xml(Part(zip, "xl/worksheets/sheet1.xml"));
        QString type, ref, text;
        bool inCell = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const auto name = xml.name();
                if (name == QLatin1String("pane"))
                    cells.frozenCell =
                        xml.attributes().value(QLatin1String("topLeftCell")).toString();
                else if (name == QLatin1String("row"))
                    cells.rows << QStringList();
                else if (name == QLatin1String("c")) {
                    inCell = true;
                    // Type and reference are kept until the cell ends, where the text is resolved.
                    type = xml.attributes().value(QLatin1String("t")).toString();
                    ref = xml.attributes().value(QLatin1String("r")).toString();
                    text.clear();
                } else if (name == QLatin1String("f"))
                    cells.hasFormula = true;
                else if (inCell && (name == QLatin1String("v") || name == QLatin1String("t")))
                    text += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                inCell = false;
                // For shared strings the value is an index into the table; an index out of range
                // gives an empty string.
                if (type == QLatin1String("s"))
                    text = shared.value(text.toInt());
                text = Unescape(text);
                cells.cellTypes << type;
                // Assumes a row element came before this cell.
                QStringList& row = cells.rows.last();
                const int col = ColumnOf(ref);
                // Pads with empty texts up to the cell's column: a cell at C right after one at A
                // adds "" and then C's text.
                while (row.size() < col)
                    row << QString();
                row << text;
            }
        }
        zip_close(zip);
        return cells;
    }
};

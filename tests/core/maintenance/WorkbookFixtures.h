/*
 * Builds raw BIFF spreadsheet record streams and saves one as the only stream of an OLE compound
 * file, so workbook tests can craft exact .xls inputs. TBiffWriter appends each record to one
 * growing buffer, with its static helpers encoding the payload fields. The caller then passes
 * Bytes() to WriteCompoundFile.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <QFile>
#include <QtEndian>

#include <cstring>

// Builds BIFF5/BIFF8 record streams and stores them as .xls compound files, so
// tests can hold exactly the records a case needs.
class TBiffWriter {
  public:
    void Record(quint16 id, const QByteArray& data) {
        // Each record is a little-endian 16-bit id and a 16-bit payload length, then the payload;
        // Record(0x0009, three bytes) appends 09 00 03 00 and the three bytes.
        m_out += U16(id) + U16(quint16(data.size())) + data;
    }
    int Size() const { return int(m_out.size()); }
    QByteArray& Bytes() { return m_out; }

    static QByteArray U16(quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray U32(quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray F64(double v) {
        quint64 bits;
        // The double's bit pattern is copied whole and swapped as one 64-bit integer, giving its
        // 8-byte little-endian form.
        std::memcpy(&bits, &v, 8);
        QByteArray b(8, 0);
        qToLittleEndian(bits, b.data());
        return b;
    }
    // A BIFF8 string with a character count of `lengthBytes`, 16-bit when it
    // holds any character above U+00FF.
    static QByteArray Unicode(const QString& s, int lengthBytes) {
        bool wide = false;
        for (QChar c : s)
            wide |= c.unicode() > 0xFF;
        // Example: "ab" with a two-byte count gives 02 00, flag 00, 61 62; one character above
        // U+00FF sets the flag to 01 and makes every character two bytes.
        QByteArray b = lengthBytes == 1 ? QByteArray(1, char(s.size())) : U16(quint16(s.size()));
        b += char(wide ? 1 : 0);
        b += Chars(s, wide);
        return b;
    }
    static QByteArray Chars(const QString& s, bool wide) {
        QByteArray b;
        for (QChar c : s)
            b += wide ? U16(c.unicode()) : QByteArray(1, char(c.unicode()));
        return b;
    }
    // Six bytes: row, column and format index.
    static QByteArray Cell(int row, int col, int xf) {
        return U16(quint16(row)) + U16(quint16(col)) + U16(quint16(xf));
    }
    static QByteArray Bof(bool biff8, quint16 type) {
        // The BIFF8 payload is 16 bytes and the BIFF5 one 8, zero after version and type.
        QByteArray b = U16(biff8 ? 0x0600 : 0x0500) + U16(type);
        b += biff8 ? QByteArray(12, 0) : QByteArray(4, 0);
        return b;
    }

  private:
    QByteArray m_out;
};

// Writes `stream` as the only stream (named `streamName`) of a compound file.
inline bool WriteCompoundFile(const QString& path, const QByteArray& stream,
                              const char* streamName = "Workbook") {
    gsf_init();
    GError* error = nullptr;
    GsfOutput* out = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    // False only when the target file cannot be opened; the later writes are not checked.
    if (!out)
        return false;
    GsfOutfile* ole = gsf_outfile_msole_new(out);
    GsfOutput* child = gsf_outfile_new_child(ole, streamName, FALSE);
    gsf_output_write(child, size_t(stream.size()),
                     reinterpret_cast<const guint8*>(stream.constData()));
    // The stream is closed before the compound file and that before the stdio output is released,
    // since the compound file is complete only once closed.
    gsf_output_close(child);
    g_object_unref(child);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    g_object_unref(out);
    return true;
}

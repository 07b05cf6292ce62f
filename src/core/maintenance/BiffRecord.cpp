/*
 * Reads the record stream of a BIFF spreadsheet file. TBiffStream::Next takes a 4-byte
 * little-endian header (id, length) and its payload, then appends any CONTINUE records that follow
 * to the same data and notes where each one starts. TBiffCursor reads little-endian values from
 * one joined record, with bounds checks that throw EBiffError. Its string reader uses the noted
 * starts to follow text that is split across CONTINUE records. Free helpers pick a text decoder
 * for a code page number, decode RK numbers and name cell error codes.
 */
#include "core/maintenance/BiffRecord.h"

#include <QtEndian>

#include <cstring>

TBiffStream::TBiffStream(const QByteArray& stream, int offset) : m_stream(stream), m_pos(offset) {}

// Returns false once fewer than 4 bytes remain or the position is negative. It throws when a
// declared length runs past the end, so a cut-off stream is reported rather than read short.
bool TBiffStream::Next(TBiffRecord& record) {
    const int size = int(m_stream.size());
    if (m_pos < 0 || m_pos + 4 > size)
        return false;
    auto header = [&](int pos, quint16* id, int* length) {
        const uchar* p = reinterpret_cast<const uchar*>(m_stream.constData()) + pos;
        *id = qFromLittleEndian<quint16>(p);
        *length = qFromLittleEndian<quint16>(p + 2);
    };
    int length = 0;
    header(m_pos, &record.id, &length);
    if (m_pos + 4 + length > size)
        throw EBiffError("record past the end of the stream");
    record.offset = m_pos;
    record.data = m_stream.mid(m_pos + 4, length);
    record.breaks.clear();
    m_pos += 4 + length;
    while (m_pos + 4 <= size) {
        quint16 id = 0;
        header(m_pos, &id, &length);
        if (id != biff::kContinue)
            break;
        if (m_pos + 4 + length > size)
            throw EBiffError("record past the end of the stream");
        // Breaks are offsets into the joined data. For example, a 10-byte record followed by a
        // 6-byte CONTINUE gives breaks {10} and 16 bytes of data.
        record.breaks.push_back(int(record.data.size()));
        record.data += m_stream.mid(m_pos + 4, length);
        m_pos += 4 + length;
    }
    return true;
}

void TBiffCursor::Seek(int pos) {
    if (pos < 0 || pos > m_r.data.size())
        throw EBiffError("read past the end of a record");
    m_pos = pos;
}

// A negative count is refused as well, so an overflowed length cannot pass the check.
void TBiffCursor::Need(int bytes) const {
    if (bytes < 0 || m_pos + bytes > m_r.data.size())
        throw EBiffError("read past the end of a record");
}

quint8 TBiffCursor::U8() {
    Need(1);
    return quint8(m_r.data[m_pos++]);
}

template <typename T> T TBiffCursor::Little() {
    Need(int(sizeof(T)));
    const auto v =
        qFromLittleEndian<T>(reinterpret_cast<const uchar*>(m_r.data.constData()) + m_pos);
    m_pos += int(sizeof(T));
    return v;
}

quint16 TBiffCursor::U16() {
    return Little<quint16>();
}

quint32 TBiffCursor::U32() {
    return Little<quint32>();
}

double TBiffCursor::F64() {
    const quint64 bits = Little<quint64>();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Returns the first break strictly after pos, or the data size when there is none. Text is
// therefore read one CONTINUE piece at a time.
int TBiffCursor::NextBreakAfter(int pos) const {
    for (int b : m_r.breaks)
        if (b > pos)
            return b;
    return int(m_r.data.size());
}

// Bit 0 of the option byte means two bytes per character. Bit 3 adds a count of 4-byte rich-text
// runs, and bit 2 adds a phonetic block size. Both blocks follow the text and are skipped.
QString TBiffCursor::Unicode(int lengthBytes) {
    const int count = lengthBytes == 1 ? U8() : U16();
    quint8 options = U8();
    int runs = 0;
    quint32 phonetic = 0;
    if (options & 0x08)
        runs = U16();
    if (options & 0x04)
        phonetic = U32();
    QString text;
    text.reserve(count);
    int left = count;
    while (left > 0) {
        const int end = NextBreakAfter(m_pos);
        const bool wide = options & 0x01;
        const int charSize = wide ? 2 : 1;
        // For example, 7 bytes left before a break with wide characters gives 3 characters. The
        // odd byte left over then fails the m_pos != end check.
        int take = (end - m_pos) / charSize;
        if (take > left)
            take = left;
        Need(take * charSize);
        const char* p = m_r.data.constData() + m_pos;
        if (wide) {
            for (int i = 0; i < take; ++i)
                text +=
                    QChar(qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(p) + 2 * i));
        } else {
            text += QString::fromLatin1(p, take);
        }
        m_pos += take * charSize;
        left -= take;
        if (left > 0) {
            // The string goes on in a CONTINUE record that starts with its own
            // option byte; anything else is a damaged record.
            if (m_pos != end || end >= m_r.data.size())
                throw EBiffError("string past the end of a record");
            // Only the width bit is taken from the continuation's own option byte. The run and
            // phonetic flags keep their first values.
            options = (options & ~0x01) | (U8() & 0x01);
        }
    }
    Skip(runs * 4);
    Need(int(phonetic));
    Skip(int(phonetic));
    return text;
}

QString TBiffCursor::Bytes(int lengthBytes, QStringDecoder& codePage) {
    const int count = lengthBytes == 1 ? U8() : U16();
    Need(count);
    const QString text = codePage(QByteArrayView(m_r.data.constData() + m_pos, count));
    m_pos += count;
    return text;
}

// Code pages not listed here map to windows-1252, and so does any name the Qt build cannot decode.
QStringDecoder CodePageDecoder(int codePage) {
    const char* name = "windows-1252";
    switch (codePage) {
    case 367:
        name = "US-ASCII";
        break;
    case 936:
        name = "GBK";
        break;
    case 950:
        name = "Big5";
        break;
    case 932:
        name = "Shift_JIS";
        break;
    case 949:
        name = "EUC-KR";
        break;
    case 1200:
        name = "UTF-16LE";
        break;
    case 1250:
    case 1251:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258: {
        static const char* const names[] = {"windows-1250", "windows-1251", "",
                                            "windows-1253", "windows-1254", "windows-1255",
                                            "windows-1256", "windows-1257", "windows-1258"};
        name = names[codePage - 1250];
        break;
    }
    case 10000:
    case 32768:
        name = "macintosh";
        break;
    default:
        break;
    }
    QStringDecoder decoder(name);
    if (!decoder.isValid())
        return QStringDecoder("windows-1252");
    return decoder;
}

// If bit 1 is set, the upper 30 bits are a signed integer. Otherwise they are the top bits of a
// double whose low 32 bits are zero. Bit 0 divides the result by 100: rk=403 gives 403>>2=100,
// then 1.0.
double DecodeRk(quint32 rk) {
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100.0 : value;
}

// Codes not listed come back as "#ERR" followed by the decimal code.
QString BiffErrorName(int code) {
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return QStringLiteral("#ERR%1").arg(code);
    }
}

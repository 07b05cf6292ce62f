#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <stdexcept>
#include <vector>

// A fault in a record stream: a record or string that runs past its end.
class EBiffError : public std::runtime_error {
  public:
    explicit EBiffError(const char* what) : std::runtime_error(what) {}
};

// Record numbers of the BIFF5 and BIFF8 record streams the reader uses.
namespace biff {
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kString = 0x0207;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kBof = 0x0809;
} // namespace biff

// One record with the CONTINUE records that follow it joined to its data;
// `breaks` holds the offsets in `data` where each CONTINUE began, because a
// string split there starts the continued part with a fresh option byte.
struct TBiffRecord {
    quint16 id = 0;
    int offset = 0; // of the record header in the stream
    QByteArray data;
    std::vector<int> breaks;
};

// Reads the records of a stream one after another; never reads past its end.
class TBiffStream {
  public:
    explicit TBiffStream(const QByteArray& stream, int offset = 0);
    // The next record, false at the end of the stream. A record whose length
    // runs past the end raises EBiffError.
    bool Next(TBiffRecord& record);

  private:
    const QByteArray& m_stream;
    int m_pos;
};

// Reads values from one record, checking every read against its length.
class TBiffCursor {
  public:
    explicit TBiffCursor(const TBiffRecord& record, int pos = 0) : m_r(record), m_pos(pos) {}

    int Pos() const { return m_pos; }
    void Seek(int pos);
    void Skip(int bytes) { Seek(m_pos + bytes); }
    int Remaining() const { return int(m_r.data.size()) - m_pos; }
    quint8 U8();
    quint16 U16();
    quint32 U32();
    double F64();
    // A BIFF8 string: character count of `lengthBytes` (1 or 2), option byte,
    // optional rich-text run count and phonetic size, characters (switching
    // between 8 and 16 bits at a CONTINUE boundary), then skips the runs and
    // phonetic data.
    QString Unicode(int lengthBytes);
    // A BIFF5 string: byte count of `lengthBytes`, then bytes in the code page.
    QString Bytes(int lengthBytes, QStringDecoder& codePage);

  private:
    void Need(int bytes) const;
    // The next little-endian value of type T.
    template <typename T> T Little();
    int NextBreakAfter(int pos) const;

    const TBiffRecord& m_r;
    int m_pos;
};

// The decoder of a workbook's CODEPAGE value; Windows-1252 when unknown.
QStringDecoder CodePageDecoder(int codePage);
// A BIFF RK value: a packed integer or a shortened double, possibly divided by 100.
double DecodeRk(quint32 rk);
// The name of a cell error code ("#DIV/0!" for 0x07, …).
QString BiffErrorName(int code);

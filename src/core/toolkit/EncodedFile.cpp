#include "core/toolkit/EncodedFile.h"

#include "core/app/Error.h"

#include <QDir>

#include <cstring>

namespace {
constexpr qsizetype kBufferSize = 1 << 16;
}

TEncodedFile::TEncodedFile(const QString& path)
    : m_file(path), m_encoder(Encoding(), QStringConverter::Flag::Stateless),
      m_codes(std::make_unique<std::array<TCode, 0x10000>>()) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail();
    m_buffer.reserve(kBufferSize + 4096);
}

TEncodedFile::~TEncodedFile() = default;

const TEncodedFile::TCode& TEncodedFile::CodeOf(char16_t c) {
    TCode& code = (*m_codes)[c];
    if (code.size == 0) {
        const QByteArray bytes = m_encoder(QStringView(&c, 1));
        code.size = quint8(qMin<qsizetype>(bytes.size(), sizeof code.bytes));
        std::memcpy(code.bytes, bytes.constData(), code.size);
    }
    return code;
}

void TEncodedFile::Write(QStringView text) {
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    const qsizetype start = m_buffer.size();
    // At most four bytes a character; surrogate pairs take two characters.
    m_buffer.resize(start + size * 4);
    char* out = m_buffer.data() + start;
    for (qsizetype i = 0; i < size;) {
        const char16_t c = in[i];
        if (c < 0x80) {
            *out++ = char(c);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // Characters beyond the plane and stray halves go through the codec,
            // which writes its substitute for a stray half where it stands.
            qsizetype end = i + 1;
            while (end < size && QChar::isSurrogate(in[end]))
                ++end;
            // The codec settles a stray high half only when it sees what follows.
            if (end < size)
                ++end;
            const QByteArray bytes = m_encoder(text.sliced(i, end - i));
            const qsizetype at = out - m_buffer.data();
            m_buffer.resize(at + bytes.size() + (size - end) * 4);
            out = m_buffer.data() + at;
            std::memcpy(out, bytes.constData(), size_t(bytes.size()));
            out += bytes.size();
            i = end;
        } else {
            const TCode& code = CodeOf(c);
            std::memcpy(out, code.bytes, code.size);
            out += code.size;
            ++i;
        }
    }
    m_buffer.resize(out - m_buffer.data());
    if (m_buffer.size() >= kBufferSize)
        Flush();
}

void TEncodedFile::WriteLine(QStringView text) {
    Write(text);
    m_buffer += "\r\n";
}

void TEncodedFile::Flush() {
    if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
        Fail();
    m_buffer.resize(0); // keeps the buffer's memory for what comes next
}

void TEncodedFile::Close() {
    Flush();
    if (!m_file.flush())
        Fail();
    m_file.close();
}

void TEncodedFile::Fail() const {
    throw EOrbelError(QStringLiteral("无法写入文件 %1:\r\n%2")
                          .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
}

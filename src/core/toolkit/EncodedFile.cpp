#include "core/toolkit/EncodedFile.h"

#include "core/app/Error.h"

#include <QDir>

namespace {
constexpr qsizetype kBufferSize = 1 << 16;
}

TEncodedFile::TEncodedFile(const QString& path) : m_file(path), m_encoder(Encoding()) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail();
    m_buffer.reserve(kBufferSize + 4096);
}

TEncodedFile::~TEncodedFile() = default;

void TEncodedFile::Write(QStringView text) {
    m_buffer += m_encoder(text);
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
    m_buffer.clear();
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

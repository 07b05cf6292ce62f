#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

#include <array>
#include <memory>

// A text file written in the Chinese code page through a buffer. GB18030 is used:
// it writes every GBK character as GBK does and, unlike GBK, also the characters
// outside it (rare names, emoji), so nothing typed is lost as "?". ASCII goes to
// the buffer as it is; the code of any other character is asked of the codec once
// per file and kept, as the code page gives each character the same bytes
// wherever it stands.
class TEncodedFile {
  public:
    // Creates or truncates the file; raises a Chinese message when it cannot.
    explicit TEncodedFile(const QString& path);
    ~TEncodedFile();

    // Appends the text and CR LF.
    void WriteLine(QStringView text);
    void Write(QStringView text);
    // Writes what is buffered and closes; raises a Chinese message on failure.
    void Close();

    static const char* Encoding() { return "GB18030"; }

  private:
    // The bytes of one character of the Basic Multilingual Plane; size 0 until known.
    struct TCode {
        quint8 size = 0;
        char bytes[4] = {};
    };

    const TCode& CodeOf(char16_t c);
    void Flush();
    [[noreturn]] void Fail() const;

    QFile m_file;
    QStringEncoder m_encoder;
    QByteArray m_buffer;
    std::unique_ptr<std::array<TCode, 0x10000>> m_codes;
};

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

// A text file written in the Chinese code page through a buffer. GB18030 is used:
// it writes every GBK character as GBK does and, unlike GBK, also the characters
// outside it (rare names, emoji), so nothing typed is lost as "?".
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
    void Flush();
    [[noreturn]] void Fail() const;

    QFile m_file;
    QStringEncoder m_encoder;
    QByteArray m_buffer;
};

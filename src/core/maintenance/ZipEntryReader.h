#pragma once

#include <QByteArray>
#include <QString>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

// One entry of a zip package, unpacked piece by piece. Every failure raises
// EOrbelError with the damaged-file message naming the package `path`.
class TZipEntryReader {
  public:
    // Opens the entry `name`; Found() is false when the package has none.
    TZipEntryReader(zip_t* zip, const QString& name, const QString& path);
    ~TZipEntryReader();
    TZipEntryReader(const TZipEntryReader&) = delete;
    TZipEntryReader& operator=(const TZipEntryReader&) = delete;

    bool Found() const { return m_file != nullptr; }
    // Unpacked bytes in all and read so far.
    quint64 Size() const { return m_size; }
    quint64 Done() const { return m_done; }
    // Up to `most` more bytes; empty after the last. An entry shorter than it
    // claims or failing its checksum raises.
    QByteArray Read(qsizetype most);
    QByteArray ReadAll();

  private:
    [[noreturn]] void Damaged() const;

    QString m_name;
    QString m_path;
    zip_file_t* m_file = nullptr;
    quint64 m_size = 0;
    quint64 m_done = 0;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// One entry of a zip package, unpacked by a thread of its own a few pieces ahead
// of the reader, so that a large sheet is inflated while the rows before are
// being parsed. The thread opens the package a second time: one libzip archive
// must not be used by two threads at once. Failures of the unpacking (a damaged
// entry, a wrong checksum) reach the reader in order, after the pieces that came
// before them, as the EOrbelError the unpacking raised.
class TZipEntryPipe {
  public:
    // `source` is what the thread opens (the package's file, or a name of the
    // descriptor the caller holds open on it); messages name the file `path`.
    TZipEntryPipe(const QString& source, const QString& name, const QString& path);
    ~TZipEntryPipe();
    TZipEntryPipe(const TZipEntryPipe&) = delete;
    TZipEntryPipe& operator=(const TZipEntryPipe&) = delete;

    // Whether the package has the entry; waits until the thread has opened it.
    bool Found();
    // Unpacked bytes in all (once Found() has answered) and handed out so far.
    quint64 Size() const { return m_size; }
    quint64 Done() const { return m_done; }
    // The next piece; empty after the last.
    QByteArray Read();

  private:
    void Run(const QString& source, const QString& name, const QString& path);
    void Publish(QByteArray piece);
    void Fail(const QString& message);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    bool m_opened = false;
    bool m_found = false;
    bool m_finished = false;
    bool m_stop = false;
    bool m_failed = false;
    QString m_error;
    quint64 m_size = 0;
    quint64 m_done = 0;
    std::thread m_thread;
};

/*
 * Unpacks one zip entry on a worker thread and passes its pieces to the reader through a queue
 * guarded by one mutex and one condition variable. Run reports whether the entry exists, then
 * queues pieces, and Publish blocks while kAhead of them wait; an empty piece marks the end. Read
 * hands pieces out in order and raises a stored failure only once the queue is empty. The
 * destructor sets m_stop and wakes every wait, so Run ends before the join.
 */
#include "core/maintenance/ZipEntryPipe.h"

#include "core/app/Error.h"
#include "core/maintenance/WorkbookReader.h"
#include "core/maintenance/ZipEntryReader.h"

#include <QFile>

#include <zip.h>

namespace {

// Pieces of 256 KiB, at most eight of them waiting: 2 MiB held whatever the
// size of the entry.
constexpr qsizetype kPiece = 1 << 18;
constexpr size_t kAhead = 8;

} // namespace

// m_thread is the last member, so every other member is built before Run starts on the new thread.
TZipEntryPipe::TZipEntryPipe(const QString& source, const QString& name, const QString& path)
    : m_thread([this, source, name, path] { Run(source, name, path); }) {}

TZipEntryPipe::~TZipEntryPipe() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TZipEntryPipe::Run(const QString& source, const QString& name, const QString& path) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(source).constData(), ZIP_RDONLY, &error);
    if (!zip) {
        Fail(TWorkbookReader::DamagedMessage(path, QString()));
        return;
    }
    try {
        TZipEntryReader entry(zip, name, path);
        {
            std::lock_guard lock(m_mutex);
            m_opened = true;
            m_found = entry.Found();
            m_size = entry.Size();
        }
        m_changed.notify_all();
        if (entry.Found()) {
            for (;;) {
                QByteArray piece = entry.Read(kPiece);
                const bool last = piece.isEmpty();
                Publish(std::move(piece));
                std::lock_guard lock(m_mutex);
                if (last || m_stop)
                    break;
            }
        } else {
            Publish(QByteArray()); // a Read finds the end at once
        }
    } catch (const EOrbelError& e) {
        Fail(e.Message());
    }
    zip_discard(zip);
}

void TZipEntryPipe::Publish(QByteArray piece) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stop || m_pieces.size() < kAhead; });
    // Once the destructor has asked to stop, the piece is dropped and Run's loop ends on its next
    // check.
    if (m_stop)
        return;
    if (piece.isEmpty())
        m_finished = true;
    else
        m_pieces.push_back(std::move(piece));
    lock.unlock();
    m_changed.notify_all();
}

void TZipEntryPipe::Fail(const QString& message) {
    {
        std::lock_guard lock(m_mutex);
        m_opened = true;
        m_failed = true;
        m_error = message;
    }
    m_changed.notify_all();
}

bool TZipEntryPipe::Found() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened; });
    // A failure after the entry was found is not raised here; Read raises it.
    if (m_failed && !m_found)
        throw EOrbelError(m_error);
    return m_found;
}

QByteArray TZipEntryPipe::Read() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pieces.empty() || m_finished || m_failed; });
    if (m_pieces.empty()) {
        if (m_failed)
            throw EOrbelError(m_error);
        return QByteArray();
    }
    QByteArray piece = std::move(m_pieces.front());
    m_pieces.pop_front();
    m_done += quint64(piece.size());
    lock.unlock();
    m_changed.notify_all();
    return piece;
}

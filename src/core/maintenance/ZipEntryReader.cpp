/*
 * Reads one zip entry through a libzip file handle. The constructor takes the entry's unpacked
 * size from its stat and opens it. Read returns pieces clipped to what remains, and the first Read
 * after the last byte reads once more, closes the handle and raises if that read returned
 * anything. ReadAll does the same in a single piece.
 */
#include "core/maintenance/ZipEntryReader.h"

#include "core/app/Error.h"
#include "core/maintenance/WorkbookReader.h"

#include <zip.h>

namespace {

// No part of a workbook that is read whole comes near this when unpacked.
constexpr quint64 kMaxWholeSize = quint64(1) << 30;

} // namespace

TZipEntryReader::TZipEntryReader(zip_t* zip, const QString& name, const QString& path)
    : m_name(name), m_path(path) {
    const QByteArray zipName = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry without a stat or a known size leaves m_file null, so Found() is false.
    if (zip_stat(zip, zipName.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return;
    m_size = st.size;
    m_file = zip_fopen(zip, zipName.constData(), 0);
    if (!m_file)
        Damaged();
}

TZipEntryReader::~TZipEntryReader() {
    if (m_file)
        zip_fclose(m_file);
}

void TZipEntryReader::Damaged() const {
    throw EOrbelError(
        TWorkbookReader::DamagedMessage(m_path, QStringLiteral("无法解压 %1.").arg(m_name)));
}

QByteArray TZipEntryReader::Read(qsizetype most) {
    if (!m_file || m_done >= m_size) {
        if (m_file) {
            // One more read shows a checksum error of a damaged entry.
            char extra = 0;
            const bool tail = zip_fread(m_file, &extra, 1) != 0;
            zip_fclose(m_file);
            m_file = nullptr;
            if (tail)
                Damaged();
        }
        return QByteArray();
    }
    // With 600 KiB in all, 512 KiB done and `most` 256 KiB, `want` is 88 KiB.
    const qsizetype want = qsizetype(qMin<quint64>(quint64(most), m_size - m_done));
    QByteArray bytes(want, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < want) {
        const zip_int64_t n = zip_fread(m_file, bytes.data() + got, zip_uint64_t(want - got));
        // Zero or an error before `want` bytes have arrived means the entry is shorter than its
        // stat claims.
        if (n <= 0)
            Damaged();
        got += qsizetype(n);
    }
    m_done += quint64(got);
    return bytes;
}

QByteArray TZipEntryReader::ReadAll() {
    if (!m_file)
        return QByteArray();
    if (m_size > kMaxWholeSize)
        throw EOrbelError(
            TWorkbookReader::DamagedMessage(m_path, QStringLiteral("%1 过大.").arg(m_name)));
    QByteArray bytes = Read(qsizetype(m_size));
    Read(1); // the checksum
    return bytes;
}

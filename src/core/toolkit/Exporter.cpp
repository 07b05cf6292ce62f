/*
 * Exports rows into a part file in the target's folder, then renames it over the target only once
 * every row is written. Any throw, including an abort from the progress callback, leaves the
 * target untouched, and the scope guard removes the part file.
 */
#include "core/toolkit/Exporter.h"

#include "core/app/Error.h"
#include "core/toolkit/ExportSource.h"
#include "core/toolkit/TableWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A free name beside the target for the file while it is being written.
QString PartName(const QString& path) {
    const QFileInfo target(path);
    QTemporaryFile probe(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".XXXXXX.part"));
    // The probe's file stays on disk after the probe goes out of scope, so its unique name is held
    // until the writer takes it over.
    probe.setAutoRemove(false);
    if (!probe.open())
        throw EOrbelError(QStringLiteral("无法写入文件 %1:\r\n%2")
                              .arg(QDir::toNativeSeparators(path), probe.errorString()));
    // The finished file is an ordinary file, readable by others as any file the user saves.
    probe.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    return probe.fileName();
}

void Replace(const QString& part, const QString& path) {
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
        throw EOrbelError(
            QStringLiteral("无法写入文件 %1:\r\n%2")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

qint64 TExporter::Write(TExportSource& source, TExportFormat format, const QString& path,
                        const TProgress& progress) {
    const QString part = PartName(path);
    bool done = false;
    const auto cleanup = qScopeGuard([&] {
        if (!done)
            QFile::remove(part);
    });
    const qint64 total = source.RowCount();
    qint64 rows = 0;
    {
        // The writer lives in this block so it is destroyed before the rename.
        std::unique_ptr<TTableWriter> writer = TTableWriter::Make(format, part);
        writer->Begin(source.Captions(), source.Widths());
        QStringList texts;
        while (source.Next(texts)) {
            writer->Row(texts);
            ++rows;
            // Progress is reported every kProgressStep rows and once more after Finish. The total
            // passed along may be -1 when the source cannot tell.
            if (progress && rows % kProgressStep == 0 && !progress(rows, total))
                throw EAbort();
        }
        writer->Finish();
    }
    if (progress && !progress(rows, total))
        throw EAbort();
    Replace(part, path);
    done = true;
    return rows;
}

/*
 * Builds operator messages for failures to reach the database; an empty result means no fault was
 * found. NotConfigured returns a fixed text. OfDatabaseFile checks an SQLite file step by step and
 * returns the first problem it finds: size, readability, header, declared length, then write
 * access to the file and its folder. OfServer recognises known phrases in the engine's error text.
 */
#include "core/data/ConnectFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <QtEndian>

namespace {

// An SQLite database file begins with a 100-byte header.
constexpr qint64 kHeaderSize = 100;

bool ContainsAny(const QString& text, const QStringList& parts) {
    for (const QString& part : parts) {
        if (text.contains(part, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Reads four bytes at offset `at` as a big-endian number; the caller supplies a full header.
quint32 Big32(const QByteArray& header, int at) {
    return qFromBigEndian<quint32>(header.constData() + at);
}

// The size the header says the file has, or 0 when the header does not say it
// (the stored page count is only valid while it was written with the last change).
qint64 DeclaredSize(const QByteArray& header) {
    // The page size is the two bytes at offset 16, where the value 1 stands for 65536.
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = Big32(header, 28);
    // Offset 24 holds the file change counter, and offset 92 the counter value at which the page
    // count at offset 28 was written. When the two differ, or the count is 0, the size is unknown.
    // For example, 4096-byte pages and 25 pages declare 102,400 bytes.
    if (Big32(header, 24) != Big32(header, 92) || pages == 0)
        return 0;
    return qint64(pageSize) * pages;
}

bool CanWriteInFolder(const QString& path) {
    // Creating a temporary file in the file's folder shows whether new files can be written there;
    // the probe is removed when it goes out of scope.
    QTemporaryFile probe(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".orbel-XXXXXX")));
    return probe.open();
}

} // namespace

QString TConnectFault::NotConfigured() {
    return QStringLiteral("还没有设置数据库连接: 配置文件 cfg.ini 中没有连接设置(文件可能是空的、"
                          "不完整或已损坏). 请重新设置数据库连接.");
}

QString TConnectFault::OfDatabaseFile(const QString& path) {
    QFile file(path);
    // A missing file also reports size 0 and passes here.
    if (file.size() == 0)
        return QString(); // an empty file becomes a new database
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取数据库文件\"%1\", 请检查文件的权限.").arg(path);
    const QByteArray header = file.read(kHeaderSize);
    // The 16-byte signature includes its final NUL, and a file shorter than the header is refused
    // as well.
    if (header.size() < kHeaderSize || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("文件\"%1\"不是本系统的数据库文件(可能选错了文件, 或文件已损坏). "
                              "请选择正确的数据库文件, 或用备份恢复.")
            .arg(path);
    // A checkpoint cut short (the writing program killed after its commit)
    // writes the header before the pages it counts; the write-ahead log beside
    // the file still holds them and the engine finishes the work on opening.
    const qint64 declared = DeclaredSize(header);
    const bool logBeside = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
    // A declared size of 0 never trips this check, and a non-empty -wal file beside the database
    // excuses a shortfall.
    if (declared > file.size() && !logBeside)
        return QStringLiteral("数据库文件\"%1\"不完整: 应有 %2 字节, 现在只有 %3 字节, "
                              "可能在复制或传送时被截断. 请用备份恢复该文件.")
            .arg(path)
            .arg(declared)
            .arg(file.size());
    // Reopening for writing tests the file's own permission before the folder's.
    file.close();
    if (!file.open(QIODevice::ReadWrite))
        return QStringLiteral("数据库文件\"%1\"是只读的(或没有写入权限), 系统无法在其中保存数据. "
                              "请取消文件的只读属性, 或把它复制到可以写入的文件夹.")
            .arg(path);
    // The engine writes its journal or log files beside the database, so the folder must accept
    // new files too.
    if (!CanWriteInFolder(path))
        return QStringLiteral("数据库文件所在的文件夹\"%1\"不能写入, 系统无法在其中记录修改. "
                              "请检查文件夹的权限, 或把数据库文件复制到可以写入的文件夹.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    return QString();
}

QString TConnectFault::OfServer(const QString& host, int port, const QString& user,
                                const QString& engineText) {
    // The port appears in the text only when it is positive.
    const QString where = port > 0 ? QStringLiteral("%1(端口 %2)").arg(host).arg(port) : host;
    QString explained;
    // The phrase lists are tried in order, so authentication comes first. A text such as role "x"
    // does not exist is therefore reported as a rejected login, not as a missing database.
    if (ContainsAny(engineText,
                    {QStringLiteral("password authentication failed"),
                     QStringLiteral("authentication failed"),
                     QStringLiteral("no password supplied"), QStringLiteral("role \"")})) {
        explained = QStringLiteral("数据库服务器 %1 拒绝了用户\"%2\"的登录: 用户名或密码不正确. "
                                   "请更正用户名和密码.")
                        .arg(where, user);
    } else if (ContainsAny(engineText,
                           {QStringLiteral("Connection refused"),
                            QStringLiteral("could not connect"), QStringLiteral("timeout expired"),
                            QStringLiteral("could not translate host name"),
                            QStringLiteral("No route to host"),
                            QStringLiteral("Network is unreachable"),
                            QStringLiteral("server closed the connection")})) {
        explained = QStringLiteral("无法连接到数据库服务器 %1: 服务器没有运行, 或者网络不通. "
                                   "请确认服务器已经启动, 并检查服务器地址和端口.")
                        .arg(where);
    } else if (engineText.contains(QStringLiteral("does not exist"))) {
        explained =
            QStringLiteral("数据库服务器 %1 上没有所指定的数据库. 请检查数据库名.").arg(where);
    }
    // Text that matches no phrase is returned as the engine gave it. Otherwise the explanation
    // comes first, followed by the engine text on a new line in parentheses.
    if (explained.isEmpty())
        return engineText;
    return QStringLiteral("%1\r\n(%2)").arg(explained, engineText);
}

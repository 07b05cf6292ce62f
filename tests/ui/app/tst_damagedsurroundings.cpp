// The program started on damaged surroundings: a broken or unwritable cfg.ini, a
// database file that is no database, cut short or read-only, a server that is down
// or refuses the password. Each start must end in a plain Chinese message and a way
// on (the connection dialog, or going on with what still works), never in a crash.
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/GbkText.h"
#include "core/data/ConfigEditor.h"
#include "core/data/Configer.h"
#include "core/data/Database.h"
#include "core/data/IniFile.h"
#include "core/records/DeliveredDatabase.h"
#include "ui/app/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

bool ReadFully(int fd, void* buffer, size_t size) {
    auto* at = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::recv(fd, at, size, 0);
        if (n <= 0)
            return false;
        at += n;
        size -= size_t(n);
    }
    return true;
}

int LoopbackListener(quint16* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// A port on the loopback where nothing listens: a server that is down.
quint16 ClosedPort() {
    quint16 port = 0;
    ::close(LoopbackListener(&port));
    return port;
}

// A PostgreSQL server on the loopback that asks for a password and refuses any,
// as a server with password authentication does for a wrong one. It answers on its
// own thread, since the client library waits for it on the test's thread.
class TRefusingServer {
  public:
    TRefusingServer() : m_fd(LoopbackListener(&port)) {
        m_thread = std::thread([this] { Serve(); });
    }
    ~TRefusingServer() {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    quint16 port = 0;

  private:
    void Serve() {
        while (!m_stop) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            Refuse(client);
            ::close(client);
        }
    }
    static void Send(int fd, char type, const QByteArray& body) {
        QByteArray message(1, type);
        const quint32 length = htonl(quint32(body.size() + 4));
        message.append(reinterpret_cast<const char*>(&length), 4).append(body);
        ::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
    }
    // Encryption requests are declined; the start-up packet gets a request for a
    // clear-text password, and the password message gets the refusal.
    static void Refuse(int fd) {
        constexpr quint32 kSslRequest = 80877103, kGssRequest = 80877104;
        for (;;) {
            quint32 length = 0;
            if (!ReadFully(fd, &length, 4))
                return;
            QByteArray body(int(ntohl(length)) - 4, '\0');
            if (!ReadFully(fd, body.data(), size_t(body.size())))
                return;
            const quint32 code = ntohl(*reinterpret_cast<const quint32*>(body.constData()));
            if (code != kSslRequest && code != kGssRequest)
                break;
            ::send(fd, "N", 1, MSG_NOSIGNAL);
        }
        Send(fd, 'R', QByteArray("\0\0\0\3", 4));
        char type = 0;
        quint32 length = 0;
        if (!ReadFully(fd, &type, 1) || !ReadFully(fd, &length, 4))
            return;
        QByteArray password(int(ntohl(length)) - 4, '\0');
        ReadFully(fd, password.data(), size_t(password.size()));
        static const char kRefusal[] = "SFATAL\0VFATAL\0C28P01\0Mpassword authentication "
                                       "failed for user \"agent\"\0";
        Send(fd, 'E', QByteArray(kRefusal, sizeof kRefusal));
    }

    int m_fd;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The connection dialog: counts how often it is offered and runs the next planned
// edit; with none left it is cancelled.
class TPlannedEditor : public TConfigEditor {
  public:
    TConfiger& Configer() override { return m_configer; }
    bool Execute() override {
        ++shown;
        if (edits.isEmpty())
            return false;
        edits.takeFirst()();
        m_configer = TConfiger();
        return true;
    }
    int shown = 0;
    QList<std::function<void()>> edits;

  private:
    TConfiger m_configer;
};

enum class TDamage {
    CfgEmpty,
    CfgTruncated,
    CfgUtf8,
    CfgReadOnly,
    DbNotADatabase,
    DbTruncated,
    DbReadOnly,
    ServerDown,
    PasswordRefused
};

QString ServerString(quint16 port) {
    return QStringLiteral("Provider=PostgreSQL;User ID=agent;Password=wrong;Initial Catalog=orbel;"
                          "Data Source=127.0.0.1,%1")
        .arg(port);
}

} // namespace

Q_DECLARE_METATYPE(TDamage)

class TstDamagedSurroundings : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    QStringList m_locked;
    bool m_cannotLock = false;
    int m_reached = 0;

    QString HomeFile(const QString& name) const { return m_home->filePath(name); }

    // A cfg.ini that works on the engine under test: the default database file, or
    // a new database on the test server; with a Chinese login name.
    void WriteWorkingCfg() {
        TIniFile ini(TConfiger::FileName());
        const bool server = CurrentEngine().server;
        ini.WriteInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), server ? 0 : 1);
        ini.WriteBool(QStringLiteral("db"), QStringLiteral("defaultCon"), !server);
        if (server)
            ini.WriteString(QStringLiteral("db"), QStringLiteral("ConnStr"),
                            TConfiger::Scramble(NewDatabaseString()));
        ini.WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"),
                        QStringLiteral("张伟"));
    }

    void WriteServerCfg(quint16 port) {
        TIniFile ini(TConfiger::FileName());
        ini.WriteInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 0);
        ini.WriteString(QStringLiteral("db"), QStringLiteral("ConnStr"),
                        TConfiger::Scramble(ServerString(port)));
    }

    // cfg.ini naming a database file of its own.
    QString WriteFileCfg() {
        const QString file = HomeFile(QStringLiteral("房源.db"));
        TIniFile ini(TConfiger::FileName());
        ini.WriteInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 1);
        ini.WriteBool(QStringLiteral("db"), QStringLiteral("defaultCon"), false);
        ini.WriteString(
            QStringLiteral("db"), QStringLiteral("ConnStr"),
            TConfiger::Scramble(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file)));
        return file;
    }

    // A real database file with the delivered tables and rows.
    static void MakeDatabaseFile(const QString& file) {
        TDatabase db;
        db.SetCreateMissingFile(true);
        QVERIFY(db.Connect(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file)));
        TDeliveredDatabase::InstallAll(db);
        db.Close();
    }

    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Rewrite(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Read-only for everyone, root included (the immutable flag where the file
    // system has it); notes when the file stays writable all the same.
    void MakeUnwritable(const QString& path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0)
            m_locked << path;
        QFile probe(path);
        m_cannotLock = probe.open(QIODevice::ReadWrite);
    }

    // Lays out the damage; returns the planned edits of the connection dialog.
    QList<std::function<void()>> Damage(TDamage damage) {
        switch (damage) {
        case TDamage::CfgEmpty:
            Rewrite(TConfiger::FileName(), QByteArray());
            break;
        case TDamage::CfgTruncated: {
            WriteServerCfg(ClosedPort());
            const QByteArray bytes = ReadAll(TConfiger::FileName());
            Rewrite(TConfiger::FileName(), bytes.left(bytes.indexOf("ConnStr") + 4));
            break;
        }
        case TDamage::CfgUtf8:
            WriteWorkingCfg();
            Rewrite(TConfiger::FileName(),
                    TGbkText::Decode(ReadAll(TConfiger::FileName())).toUtf8());
            break;
        case TDamage::CfgReadOnly:
            WriteWorkingCfg();
            MakeUnwritable(TConfiger::FileName());
            break;
        case TDamage::DbNotADatabase:
            Rewrite(WriteFileCfg(), QStringLiteral("房源登记表\r\n").repeated(20).toUtf8());
            break;
        case TDamage::DbTruncated: {
            const QString file = WriteFileCfg();
            MakeDatabaseFile(file);
            QFile(file).resize(QFile(file).size() / 2);
            break;
        }
        case TDamage::DbReadOnly: {
            const QString file = WriteFileCfg();
            MakeDatabaseFile(file);
            MakeUnwritable(file);
            break;
        }
        case TDamage::ServerDown:
            WriteServerCfg(ClosedPort());
            break;
        case TDamage::PasswordRefused:
            // The operator corrects the connection in the dialog.
            return {[this] {
                QFile::remove(TConfiger::FileName());
                WriteWorkingCfg();
            }};
        }
        return {};
    }

  private slots:
    void init() {
        DbConnection().Close();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ORBEL_HOME", m_home->path().toLocal8Bit());
        m_reached = 0;
        m_cannotLock = false;
        TStartup::FirstRunDialog = [this] { ++m_reached; };
    }
    void cleanup() {
        for (const QString& path : std::as_const(m_locked))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        m_locked.clear();
        TStartup::FirstRunDialog = nullptr;
        DbConnection().Close();
    }

    void startOnDamage_data() {
        QTest::addColumn<TDamage>("damage");
        QTest::addColumn<QString>("message"); // what the operator is told, once
        QTest::addColumn<int>("dialogShown"); // the way on: the connection dialog
        QTest::addColumn<bool>("reached");    // the start got past the connection
        const QString notSet = QStringLiteral("还没有设置数据库连接");
        QTest::newRow("cfg.ini empty") << TDamage::CfgEmpty << notSet << 1 << false;
        QTest::newRow("cfg.ini truncated") << TDamage::CfgTruncated << notSet << 1 << false;
        QTest::newRow("cfg.ini in UTF-8") << TDamage::CfgUtf8 << QString() << 0 << true;
        QTest::newRow("cfg.ini not writable")
            << TDamage::CfgReadOnly << QStringLiteral("不能写入") << 0 << true;
        if (!CurrentEngine().server) {
            QTest::newRow("file is no database")
                << TDamage::DbNotADatabase << QStringLiteral("不是本系统的数据库文件") << 1
                << false;
            QTest::newRow("database truncated")
                << TDamage::DbTruncated << QStringLiteral("不完整") << 1 << false;
            QTest::newRow("database read-only")
                << TDamage::DbReadOnly << QStringLiteral("是只读的") << 1 << false;
        }
        QTest::newRow("server down")
            << TDamage::ServerDown << QStringLiteral("无法连接到数据库服务器") << 1 << false;
        QTest::newRow("password refused")
            << TDamage::PasswordRefused << QStringLiteral("拒绝了用户\"agent\"的登录") << 1 << true;
    }
    void startOnDamage() {
        QFETCH(TDamage, damage);
        QFETCH(QString, message);
        QFETCH(int, dialogShown);
        QFETCH(bool, reached);
        TRefusingServer refusing;
        if (damage == TDamage::PasswordRefused)
            WriteServerCfg(refusing.port);
        const QList<std::function<void()>> edits = Damage(damage);
        // The dialog reads cfg.ini when it is made, after the damage, as at a start.
        auto editor = std::make_shared<TPlannedEditor>();
        editor->edits = edits;
        if (m_cannotLock)
            QSKIP("a read-only file cannot be made here");
        TScriptedMessenger messages;
        TStartup startup([editor] {
            struct TView : TConfigEditor {
                std::shared_ptr<TPlannedEditor> inner;
                TConfiger& Configer() override { return inner->Configer(); }
                bool Execute() override { return inner->Execute(); }
            };
            auto view = std::make_unique<TView>();
            view->inner = editor;
            return view;
        });
        startup.SetStopAfterConnect(true);
        QCOMPARE(startup.Run(), 0);

        const QString shown = messages.shown.join(QStringLiteral("\n---\n"));
        QVERIFY2(messages.shown.size() == (message.isEmpty() ? 0 : 1), qPrintable(shown));
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QCOMPARE(editor->shown, dialogShown);
        QCOMPARE(m_reached > 0, reached);
        if (damage == TDamage::CfgUtf8)
            QCOMPARE(TConfiger::LastLoginId(), QStringLiteral("张伟"));
    }

    // A cfg.ini that an editor saved in UTF-8 is written back in GBK, keeping its values.
    void utf8CfgTurnsBackIntoGbk() {
        Rewrite(TConfiger::FileName(),
                (QChar(0xFEFF) + QStringLiteral("[Login]\r\nLastLoginId=李娜\r\n")).toUtf8());
        TIniFile ini(TConfiger::FileName());
        QVERIFY(ini.WriteString(QStringLiteral("db"), QStringLiteral("mssqlDb"),
                                QStringLiteral("房产")));
        const QByteArray bytes = ReadAll(TConfiger::FileName());
        QVERIFY(bytes.contains(TGbkText::Encode(QStringLiteral("LastLoginId=李娜"))));
        QVERIFY(bytes.contains(TGbkText::Encode(QStringLiteral("mssqlDb=房产"))));
        QCOMPARE(ini.ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId")),
                 QStringLiteral("李娜"));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstDamagedSurroundings)
#include "tst_damagedsurroundings.moc"

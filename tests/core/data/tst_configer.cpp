/*
 * Tests TConfiger, which keeps database settings in a GBK INI file and builds the connection
 * string from them. Each test points ORBEL_HOME at a fresh temporary directory, so no file carries
 * over between cases. The cases cover the self-inverse scrambling of secret values, defaults when
 * the file is missing or damaged, and saving without losing foreign sections or keys. They also
 * cover tolerant reading of hand-edited files, and fetching the connection from a DIP service,
 * served by a small local HTTP server that can also stay silent.
 */
#include "ScriptedMessenger.h"

#include "core/app/GbkText.h"
#include "core/data/Configer.h"
#include "core/data/ConnectionString.h"
#include "core/data/IniFile.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Answers every HTTP request with one fixed status and body, or never answers.
class TTinyHttpServer : public QTcpServer {
  public:
    // Listens on a free localhost port; Address builds a URL using that port.
    TTinyHttpServer(const QByteArray& status, const QByteArray& body, bool answer = true)
        : m_status(status), m_body(body), m_answer(answer) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        });
    }
    QString Address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    QByteArray requestLine;

  private:
    void Serve(QTcpSocket* socket) {
        m_request += socket->readAll();
        // Bytes are gathered until the blank line that ends the headers. With answer false, the
        // request is taken in but never answered, so the client times out.
        if (!m_request.contains("\r\n\r\n") || !m_answer)
            return;
        // The request line is kept so a test can check the path and query that were sent.
        requestLine = m_request.left(m_request.indexOf("\r\n"));
        // Content-Length and Connection: close tell the client where the body ends.
        socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }
    QByteArray m_status;
    QByteArray m_body;
    bool m_answer;
    QByteArray m_request;
};

QByteArray FileBytes() {
    QFile file(TConfiger::FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QByteArray& bytes) {
    QFile file(TConfiger::FileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TstConfiger : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;

  private slots:
    // Runs before each test slot, so every case starts without a configuration file.
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ORBEL_HOME", m_home->path().toLocal8Bit());
    }

    void scrambleKnownValues_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << QString() << QString();
        // Byte 1 uses key character 2, byte 10 character 1, then it repeats.
        QTest::newRow("eleven ascii bytes") << "abcdefghijk"
                                            << "fcglbfamail";
        QTest::newRow("gbk pairs") << "密码"
                                   << "妮沏";
    }
    void scrambleKnownValues() {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        QCOMPARE(TConfiger::Scramble(plain), scrambled);
        // Scramble is its own inverse, so the expected value must also map back to the plain text.
        QCOMPARE(TConfiger::Scramble(scrambled), plain);
    }

    void scrambleTwiceGivesInput_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << "Provider=SQLite;Data Source=/home/a b/orbel.db;";
        QTest::newRow("gbk") << "朔禾房地产中介管理系统 口令123";
        // These scramble to bytes that are no GBK character (0xFF as trail byte).
        QTest::newRow("scrambles to invalid gbk 1") << "a他";
        QTest::newRow("scrambles to invalid gbk 2") << "aaaaaa国而";
        QTest::newRow("quotes and blanks") << " \"x;y=z\" ";
    }
    void scrambleTwiceGivesInput() {
        QFETCH(QString, text);
        QCOMPARE(TConfiger::Scramble(TConfiger::Scramble(text)), text);
        const QByteArray bytes = TGbkText::Encode(text);
        // Scrambling the text must equal scrambling its GBK bytes directly, even where the result
        // is not valid GBK.
        QCOMPARE(TGbkText::Encode(TConfiger::Scramble(text)), TConfiger::ScrambleBytes(bytes));
    }

    void defaultsWithoutCfgIni() {
        TScriptedMessenger messenger;
        TConfiger c;
        QCOMPARE(c.providerIdx, 0);
        QVERIFY(c.defaultCon);
        QCOMPARE(c.mssqlPort, 5432);
        QVERIFY(c.mssqlServer.isEmpty() && c.mssqlDb.isEmpty() && c.mssqlUser.isEmpty());
        QVERIFY(c.mssqlPw.isEmpty() && c.jetfile.isEmpty() && c.jetPw.isEmpty());
        QVERIFY(c.dipUrl.isEmpty() && c.dipUser.isEmpty() && !c.smartConnect);
        QCOMPARE(c.ConnectionString(), QString());
        QCOMPARE(TConfiger::LastLoginId(), QString());
        QVERIFY(!TConfiger::Upgraded());
        QCOMPARE(TConfiger::PublishSuffix(), QString());
        // Reading alone must not create the file.
        QVERIFY(!QFile::exists(TConfiger::FileName())); // reading creates nothing
        QVERIFY(messenger.shown.isEmpty());
    }

    void saveAndReadBack() {
        {
            TConfiger c;
            c.providerIdx = 0;
            c.mssqlServer = QStringLiteral("db.example");
            c.mssqlPort = 5433;
            c.mssqlDb = QStringLiteral("房产");
            c.mssqlUser = QStringLiteral("agent");
            // The password holds a GBK character, a semicolon, quotes and a trailing blank; all
            // must survive storage and the connection string.
            c.mssqlPw = QStringLiteral("a他;\"x\" ");
            c.jetfile = QStringLiteral("/data/中介.db");
            c.jetUser = QStringLiteral("admin");
            c.jetPw = QStringLiteral("secret");
            c.dipUrl = QStringLiteral("http://dip.example/info");
            c.dipUser = QStringLiteral("店一");
            c.defaultCon = false;
            c.SaveConfig();
        }
        // A fresh object reads back what the previous one saved.
        TConfiger c;
        QCOMPARE(c.providerIdx, 0);
        QCOMPARE(c.mssqlServer, QStringLiteral("db.example"));
        QCOMPARE(c.mssqlPort, 5433);
        QCOMPARE(c.mssqlDb, QStringLiteral("房产"));
        QCOMPARE(c.mssqlUser, QStringLiteral("agent"));
        QCOMPARE(c.mssqlPw, QStringLiteral("a他;\"x\" "));
        QCOMPARE(c.jetfile, QStringLiteral("/data/中介.db"));
        QCOMPARE(c.jetUser, QStringLiteral("admin"));
        QCOMPARE(c.jetPw, QStringLiteral("secret"));
        QCOMPARE(c.dipUrl, QStringLiteral("http://dip.example/info"));
        QCOMPARE(c.dipUser, QStringLiteral("店一"));
        QVERIFY(!c.defaultCon);

        // The file is GBK text; secrets are stored scrambled, booleans as 1/0.
        const QByteArray file = FileBytes();
        QVERIFY(file.contains("mssqlDb=" + TGbkText::Encode(QStringLiteral("房产")) + "\r\n"));
        QVERIFY(file.contains("defaultCon=0\r\n"));
        QVERIFY(file.contains("jetfile=" + TConfiger::ScrambleBytes(TGbkText::Encode(c.jetfile))));
        // The password does not appear in plain text, and the path is found only scrambled.
        QVERIFY(!file.contains("secret"));

        // The stored connection string reaches the server, with the password
        // intact although it holds a ';' and quotes.
        const QString conn = c.ConnectionString();
        QVERIFY(conn.startsWith(
            QStringLiteral("Provider=PostgreSQL;Persist Security Info=False;User ID=agent;")));
        const auto pairs = ParseConnectionString(conn);
        // Server and port are joined with a comma.
        QCOMPARE(pairs.value("data source"), QStringLiteral("db.example,5433"));
        QCOMPARE(pairs.value("initial catalog"), QStringLiteral("房产"));
        QCOMPARE(pairs.value("password"), QStringLiteral("a他;\"x\" "));
        QCOMPARE(pairs.value("user id"), QStringLiteral("agent"));
    }

    void smartConnectLeavesThePortOut() {
        TConfiger c;
        c.mssqlServer = QStringLiteral("srv");
        c.mssqlPort = 1433;
        c.smartConnect = true;
        c.SaveConfig();
        // With smartConnect the port is left out; saving again without it brings the port back.
        QCOMPARE(ParseConnectionString(c.ConnectionString()).value("data source"),
                 QStringLiteral("srv"));
        c.smartConnect = false;
        c.SaveConfig();
        QCOMPARE(ParseConnectionString(c.ConnectionString()).value("data source"),
                 QStringLiteral("srv,1433"));
        QCOMPARE(TConfiger::RegisterServerAlias("srv", "1433", false), QStringLiteral("srv,1433"));
        // An empty port gives the server name alone.
        QCOMPARE(TConfiger::RegisterServerAlias("srv", "", false), QStringLiteral("srv"));
    }

    void otherSectionsSurviveWrites() {
        // The file uses LF endings and holds a comment, a foreign section and an unknown key, all
        // of which must survive writes.
        WriteFile("; kept comment\n[publish]\nb=X\n[db]\nmssqlServer=old\nunknown=1\n");
        TConfiger::SetLastLoginId(QStringLiteral("张三"));
        TConfiger::SetUpgraded(true);
        TConfiger c;
        c.mssqlServer = QStringLiteral("new");
        c.SaveConfig();
        QCOMPARE(TConfiger::LastLoginId(), QStringLiteral("张三"));
        QVERIFY(TConfiger::Upgraded());
        QCOMPARE(TConfiger::PublishSuffix(), QStringLiteral("X"));
        QCOMPARE(TConfiger().mssqlServer, QStringLiteral("new"));
        const QByteArray file = FileBytes();
        // Lines are rewritten with CRLF endings, and the comment keeps its place at the top.
        QVERIFY(file.startsWith("; kept comment\r\n"));
        QVERIFY(file.contains("unknown=1"));
        QVERIFY(file.contains("LastLoginId=" + TGbkText::Encode(QStringLiteral("张三"))));
        // Saving replaces the existing key rather than adding a second one.
        QCOMPARE(file.count("mssqlServer="), 1);
        TConfiger::SetUpgraded(false);
        QVERIFY(!TConfiger::Upgraded());
    }

    void damagedFileGivesDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[db\x01=\x02\n\x80\x81", 11);
        QTest::newRow("not integers") << QByteArray(
            "[db]\nproviderIdx=abc\nmssqlPort=54x\ndefaultCon=yes\n[upgrade]\nupgraded=true\n");
        // An out-of-range provider index falls back to 0.
        QTest::newRow("no provider of that index") << QByteArray("[db]\nproviderIdx=7\n");
        QTest::newRow("keys outside the section") << QByteArray(
            "providerIdx=2\nmssqlPort=1\n[other]\ndefaultCon=0\n[db\nproviderIdx=1\n");
    }
    void damagedFileGivesDefaults() {
        QFETCH(QByteArray, content);
        WriteFile(content);
        TConfiger c;
        QCOMPARE(c.providerIdx, 0);
        QCOMPARE(c.mssqlPort, 5432);
        QVERIFY(c.defaultCon);
        // "upgraded=true" does not read as true.
        QVERIFY(!TConfiger::Upgraded());
    }

    void readsWhatEditorsLeave() {
        // Blanks around keys and values, LF endings, other cases, a byte-order mark.
        WriteFile("\xEF\xBB\xBF[DB]\n defaultcon = 0 \nProviderIdx=\t2\n[upgrade]\nupgraded=-1\n");
        QVERIFY(!TConfiger().defaultCon);
        QCOMPARE(TConfiger().providerIdx, 2);
        QVERIFY(TConfiger::Upgraded());
    }

    void defaultFileIgnoresStoredString() {
        TConfiger c;
        c.providerIdx = 1;
        c.defaultCon = false;
        c.jetfile = QStringLiteral("/srv/中介.db");
        c.jetPw = QStringLiteral("pw");
        c.SaveConfig();
        // An explicit file gives its own string, including Mode = ReadWrite.
        QCOMPARE(c.ConnectionString(),
                 QStringLiteral("Provider=SQLite;Mode = ReadWrite;Data Source=/srv/中介.db;Persist "
                                "Security Info=True"));
        c.defaultCon = true;
        c.SaveConfig(); // still stores the explicit file's string
        // With defaultCon set, the string names orbel.db in the home directory whatever the file
        // stores, and a new object reads the same string.
        const QString expected =
            QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=True")
                .arg(m_home->filePath(QStringLiteral("orbel.db")));
        QCOMPARE(c.ConnectionString(), expected);
        QCOMPARE(TConfiger().ConnectionString(), expected);
    }

    void serviceProviderStoresEmptyString() {
        TConfiger c;
        c.mssqlServer = QStringLiteral("srv");
        c.SaveConfig();
        // ConnStr is stored scrambled; scrambling it again gives the plain string.
        QVERIFY(TConfiger::Scramble(TIniFile(TConfiger::FileName()).ReadString("db", "ConnStr"))
                    .startsWith(QStringLiteral("Provider=PostgreSQL;")));
        c.providerIdx = 2;
        c.SaveConfig();
        // With provider 2, ConnStr is stored empty.
        QVERIFY(FileBytes().contains("ConnStr=\r\n"));
        QVERIFY(FileBytes().contains("providerIdx=2\r\n"));
    }

    void connectionInfoService_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The five lines are server, port, user, password and database; a password containing ';'
        // is quoted.
        QTest::newRow("five lines")
            << QByteArray("200 OK") << QByteArray("10.0.0.5\r\n5433\r\nagent\r\np;w\r\n房产\r\n")
            << QStringLiteral("Provider=PostgreSQL;Data Source=10.0.0.5,5433;User ID=agent;"
                              "Password=\"p;w\";Initial Catalog=%1;Persist Security Info=True")
                   .arg(QString::fromUtf8("房产"));
        // An empty port line leaves the port out of Data Source.
        QTest::newRow("five lines LF, no port")
            << QByteArray("200 OK") << QByteArray("srv\n\nu\np\nd")
            << QStringLiteral("Provider=PostgreSQL;Data Source=srv;User ID=u;Password=p;"
                              "Initial Catalog=d;Persist Security Info=True");
        // Any line count other than five gives an empty string and no message.
        QTest::newRow("four lines")
            << QByteArray("200 OK") << QByteArray("a\nb\nc\nd\n") << QString();
        QTest::newRow("six lines")
            << QByteArray("200 OK") << QByteArray("a\nb\nc\nd\ne\nf\n") << QString();
        QTest::newRow("empty body") << QByteArray("200 OK") << QByteArray() << QString();
    }
    void connectionInfoService() {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The body is GBK text.
        body = TGbkText::Encode(QString::fromUtf8(body));
        TTinyHttpServer server(status, body);
        TScriptedMessenger messenger;
        TConfiger c;
        c.providerIdx = 2;
        c.dipUrl = server.Address(QStringLiteral("/dip"));
        c.dipUser = QStringLiteral("shop7");
        QCOMPARE(c.ConnectionString(), expected);
        // The user name is sent as the user query parameter of a GET.
        QCOMPARE(server.requestLine, QByteArray("GET /dip?user=shop7 HTTP/1.1"));
        QVERIFY(messenger.shown.isEmpty());
    }

    void connectionInfoServiceFailures_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("http error status") << 0;
        QTest::newRow("closed port") << 1;
        QTest::newRow("no answer in time") << 2;
        QTest::newRow("no address") << 3;
    }
    void connectionInfoServiceFailures() {
        QFETCH(int, kind);
        TScriptedMessenger messenger;
        TConfiger c;
        // The timeout bounds the wait in the no-answer case.
        c.SetDipTimeout(500);
        std::unique_ptr<TTinyHttpServer> server;
        if (kind == 0 || kind == 2) {
            server = std::make_unique<TTinyHttpServer>("500 Internal Server Error",
                                                       "a\nb\nc\nd\ne\n", kind == 0);
            c.dipUrl = server->Address(QStringLiteral("/dip"));
        } else if (kind == 1) {
            // This server closes when the block ends, so nothing listens on its port by the time
            // of the fetch.
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost);
            c.dipUrl = QStringLiteral("http://127.0.0.1:%1/dip").arg(closed.serverPort());
        }
        c.dipUser = QStringLiteral("shop7");
        // Kind 3 keeps the empty URL. Each failure returns an empty string and shows exactly one
        // message.
        QCOMPARE(c.FetchDipConnection(), QString());
        QCOMPARE(messenger.shown.size(), 1);
        QCOMPARE(messenger.Last().trimmed(),
                 QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
    }
};

QTEST_GUILESS_MAIN(TstConfiger)
#include "tst_configer.moc"

/*
 * Tests the help extras: daily tips, the feedback and problem report texts, the OS description,
 * and sending a report over HTTP. TReportServer is a minimal loopback HTTP server that buffers
 * each connection's bytes until the headers and the declared body have arrived, keeps that body in
 * `received`, then answers with a fixed body and closes; FormValue pulls one field back out of
 * that URL-encoded form. The report tests drive TReportService against this server, against a
 * closed port, and against an address read from cfg.ini under a temporary ORBEL_HOME.
 */
#include "core/app/ProgramFolder.h"
#include "core/data/IniFile.h"
#include "core/extras/DailyTips.h"
#include "core/extras/OsDescription.h"
#include "core/extras/ReportService.h"
#include "core/extras/ReportTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// A one-route HTTP server on the loopback: answers every POST with `body` and
// remembers the form it received.
class TReportServer : public QObject {
  public:
    // Listens on any free loopback port, which Address puts into the URL. Each new connection gets
    // its own readyRead handler, since a request may arrive in several pieces.
    explicit TReportServer(QByteArray body) : m_body(std::move(body)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        });
    }
    QString Address() const {
        return QStringLiteral("http://127.0.0.1:%1/report").arg(m_server.serverPort());
    }
    QByteArray received;

  private:
    // May run several times per socket; bytes pile up in m_buffer until a blank line ends the
    // headers.
    void Read(QTcpSocket* socket) {
        m_buffer[socket] += socket->readAll();
        const QByteArray& data = m_buffer[socket];
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        qsizetype length = 0;
        // Header names are matched case-insensitively; 15 is the length of "content-length:", so
        // mid(15) is the number, and a missing header means an empty body.
        for (const QByteArray& line : data.left(end).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // E.g. headers ending at offset 100 with length 20 need at least 124 bytes before the body
        // is taken.
        if (data.size() < end + 4 + length)
            return;
        received = data.mid(end + 4, length);
        // Content-Length lets the client read exactly m_body, even when it is empty; Connection:
        // close plus the disconnect ends each exchange after one answer.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                      "Content-Length: " +
                      QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    QHash<QTcpSocket*, QByteArray> m_buffer;
};

// Returns the decoded value of the first pair starting with name=. QUrl::fromPercentEncoding
// leaves '+' as it is, so the comparison only passes if spaces and '+' were sent percent-encoded;
// "<missing>" makes an absent field fail visibly.
QString FormValue(const QByteArray& form, const QByteArray& name) {
    for (const QByteArray& pair : form.split('&')) {
        if (pair.startsWith(name + '='))
            return QUrl::fromPercentEncoding(pair.mid(name.size() + 1));
    }
    return QStringLiteral("<missing>");
}

} // namespace

class TstHelpExtras : public QObject {
    Q_OBJECT
  private slots:
    // Draws up to 2000 random tips and stops as soon as all 18 distinct ones have been seen.
    void everyTipComesUp() {
        QCOMPARE(DailyTips().size(), 18);
        QCOMPARE(DailyTips().first(),
                 QStringLiteral("在所有录入和编辑界面中,敲回车可将焦点移到下一个框内"));
        QCOMPARE(DailyTips().last(), QStringLiteral("在所有窗体上按F1键可打开相应的帮助"));
        QSet<QString> seen;
        for (int i = 0; i < 2000 && seen.size() < 18; ++i)
            seen.insert(RandomDailyTip());
        QCOMPARE(seen.size(), 18);
    }

    // Only the exact answer "ok" counts as delivered; any other text, even "ok\n", comes back as
    // the message, and an empty answer is reported as a network failure.
    void reportProtocol_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QString>("message");
        QTest::newRow("ok") << QByteArray("ok") << true << QString();
        QTest::newRow("error text") << QByteArray("服务器忙, 请稍后再报告") << false
                                    << QStringLiteral("服务器忙, 请稍后再报告");
        QTest::newRow("ok with more") << QByteArray("ok\n") << false << QStringLiteral("ok\n");
        QTest::newRow("nothing") << QByteArray() << false << TReportService::NetworkFailureText();
    }
    void reportProtocol() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, delivered);
        QFETCH(QString, message);
        TReportServer server(answer);
        // The text mixes &, =, +, %, CR LF and non-ASCII characters: the sent body must hold no
        // raw newline, and Data must decode back to the same text.
        const QString text = QStringLiteral("用户反馈 a=1&b=2+3 100%\r\n第二行");
        const TReportService::TResult result = TReportService::SendTo(server.Address(), text);
        QCOMPARE(result.delivered, delivered);
        QCOMPARE(result.message, message);
        QVERIFY(!server.received.contains('\n'));
        QCOMPARE(FormValue(server.received, "Data"), text);
    }

    void unreachableServiceAsksToCheckTheNetwork() {
        QTcpServer closed;
        // Listening and then closing yields a port with nothing listening, so the connection is
        // refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        const TReportService::TResult result =
            TReportService::SendTo(QStringLiteral("http://127.0.0.1:%1/").arg(port), "x");
        QVERIFY(!result.delivered);
        QCOMPARE(result.message, TReportService::NetworkFailureText());
    }

    void addressComesFromTheConfiguration() {
        QTemporaryDir home;
        // With ORBEL_HOME set to an empty temporary folder no address is configured, so Send fails
        // with NotSetText; after the url key is written, Address returns it trimmed. The variable
        // is unset at the end for later tests.
        qputenv("ORBEL_HOME", home.path().toUtf8());
        QVERIFY(!TReportService::Configured());
        const TReportService::TResult result = TReportService::Send("x");
        QVERIFY(!result.delivered);
        QCOMPARE(result.message, TReportService::NotSetText());
        TIniFile ini(ProgramFile(QStringLiteral("cfg.ini")));
        QVERIFY(ini.WriteString("report", "url", " http://127.0.0.1:9/r "));
        QCOMPARE(TReportService::Address(), QStringLiteral("http://127.0.0.1:9/r"));
        qunsetenv("ORBEL_HOME");
    }

    // Rows cover PRETTY_NAME winning over the other keys, NAME plus VERSION_ID, single quotes with
    // a comment line, a missing file and a missing kernel; a known kernel is added as "(Linux x)".
    void osDescription_data() {
        QTest::addColumn<QByteArray>("osRelease");
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("expected");
        QTest::newRow("debian") << QByteArray("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                              "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
                                              "VERSION=\"12 (bookworm)\"\n")
                                << "6.1.0-18-amd64"
                                << "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)";
        QTest::newRow("version id only") << QByteArray("NAME=Fedora\nVERSION_ID=40\n") << "6.8"
                                         << "Fedora 40 (Linux 6.8)";
        QTest::newRow("pretty only") << QByteArray("# c\nPRETTY_NAME='Kylin V10'\n") << ""
                                     << "Kylin V10";
        QTest::newRow("no file") << QByteArray() << "6.8"
                                 << "Linux 6.8";
        QTest::newRow("nothing") << QByteArray() << ""
                                 << "Unknown";
    }
    void osDescription() {
        QFETCH(QByteArray, osRelease);
        QFETCH(QString, kernel);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("os-release");
        // Empty data means no file is created, exercising the missing-file case.
        if (!osRelease.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(osRelease);
        }
        QCOMPARE(OsDescriptionFrom(path, kernel), expected);
    }

    // Each label is right-aligned to 13 characters before ": ", lines end in CR LF, the empty
    // email keeps its label, and the last entry sits between two 45-dash lines below an empty Note
    // line.
    void feedbackTextLinesUpItsLabels() {
        TFeedbackEntries entries{QStringLiteral("朔禾地产"), QStringLiteral("人民路 1 号"),
                                 QStringLiteral("100000"),   QStringLiteral("张经理"),
                                 QStringLiteral("010-1234"), QString(),
                                 QStringLiteral("很好用")};
        const QString dashes(45, u'-');
        QCOMPARE(FeedbackText(entries),
                 QStringLiteral("      Company: 朔禾地产\r\n      Address: 人民路 1 号\r\n"
                                "          Zip: 100000\r\n      Linkman: 张经理\r\n"
                                "      LinkTel: 010-1234\r\n        Email: \r\n"
                                "         Note: \r\n") +
                     dashes + QStringLiteral("\r\n很好用\r\n") + dashes);
    }

    // Spaces after the full-width colon pad each label to the length of ExceptionDescribe, even
    // when the value is empty; rulers of 41 '=' enclose the facts, the time is written zero-padded
    // as year-month-day hours:minutes:seconds, and the MSN label closes the text.
    void problemReportTextHasEveryFact() {
        TProblemFacts facts;
        facts.ProductName = QStringLiteral("朔禾房地产中介管理系统");
        facts.ProductVersion = QStringLiteral("标准版 Build120709");
        facts.Os = QStringLiteral("Debian 12 (Linux 6.1)");
        facts.ExceptionClass = QStringLiteral("EDatabaseError");
        facts.ExceptionDescribe = QStringLiteral("连接中断");
        facts.ExceptionTime = QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7));
        const QStringList lines = ProblemReportText(facts).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("运行期异常："));
        QCOMPARE(lines.value(1), QString(41, u'='));
        QCOMPARE(lines.value(2), QStringLiteral("ProductName：      朔禾房地产中介管理系统"));
        QCOMPARE(lines.value(7), QStringLiteral("ActiveControl：    ")); // padded even when empty
        QCOMPARE(lines.value(8), QStringLiteral("ExceptionClass：   EDatabaseError"));
        QCOMPARE(lines.value(9), QStringLiteral("ExceptionDescribe：连接中断"));
        QCOMPARE(lines.value(10), QStringLiteral("ExceptionTime：    2026-12-12 09:05:07"));
        QCOMPARE(lines.value(11), QString(41, u'='));
        QCOMPARE(lines.last(), QStringLiteral("MSN："));
    }
};

QTEST_GUILESS_MAIN(TstHelpExtras)
#include "tst_helpextras.moc"

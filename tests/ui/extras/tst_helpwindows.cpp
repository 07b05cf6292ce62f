/*
 * Exercises the help-menu windows: daily tips, the feedback form, the problem report and the about
 * box. Each test starts from a freshly delivered database with cfg.ini removed, so no report
 * address is set unless a test writes one. Messages go to a TScriptedMessenger, and the test
 * inspects what it captured. Reports are sent to a TAnswerServer on the loopback, whose address
 * the test writes as report/url in cfg.ini before opening a form.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/ProgramFolder.h"
#include "core/data/Company.h"
#include "core/data/IniFile.h"
#include "core/data/KeyValue2.h"
#include "core/extras/DailyTips.h"
#include "core/extras/ReportService.h"
#include "core/extras/ShellOpen.h"
#include "ui/extras/AboutFrm.h"
#include "ui/extras/DailyTipFrm.h"
#include "ui/extras/ReportForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers every request on the loopback with `body`.
class TAnswerServer : public QObject {
  public:
    // Listens on a free loopback port. Bytes from every connection are appended to the one public
    // buffer. The reply is written only when the header end has arrived and the body after it
    // holds "Data=". Until then each readyRead just returns and waits for more bytes.
    explicit TAnswerServer(QByteArray body) : m_body(std::move(body)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                received += socket->readAll();
                // For "POST /r ...\r\n\r\nData=x", end is the index of the blank line, and mid(end
                // + 4) is "Data=x". Content-Length is not consulted.
                const qsizetype end = received.indexOf("\r\n\r\n");
                if (end < 0 || !received.mid(end + 4).contains("Data="))
                    return;
                // Content-Length is the byte size of the body. An empty body sends
                // "Content-Length: 0", which the "nothing" row relies on.
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                socket->disconnectFromHost();
            });
        });
    }
    // Uses the port actually bound, because listen was given none.
    QString Address() const {
        return QStringLiteral("http://127.0.0.1:%1/r").arg(m_server.serverPort());
    }
    // Shared by all connections; a test clears it to check a later request on its own.
    QByteArray received;

  private:
    QTcpServer m_server;
    QByteArray m_body;
};

} // namespace

class TstHelpWindows : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir m_home;

  private slots:
    // Points ORBEL_HOME at a temporary directory that lives as long as the test object.
    void initTestCase() { qputenv("ORBEL_HOME", m_home.path().toUtf8()); }

    void init() {
        FreshDatabase(TTestContent::Delivered);
        // Without cfg.ini there is no report url, which feedbackWithoutServiceSaysSoAndCloses
        // depends on.
        QFile::remove(ProgramFile(QStringLiteral("cfg.ini")));
    }

    void dailyTipShowsEveryTipAndStoresTheSwitchAtOnce() {
        TKeyValue2().SetDailyTipPrompt(true);
        TDailyTipFrm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("每日一贴"));
        QVERIFY(window.PromptBox()->isChecked());
        QVERIFY(window.TipBox()->isReadOnly());
        QVERIFY(window.TipBox()->toPlainText().startsWith(QStringLiteral("\n\n")));
        QSet<QString> seen{window.Tip()};
        // Clicks alternate Previous and Next. The loop stops once 18 distinct tips are seen, or
        // after 1000 clicks so it cannot run forever.
        for (int i = 0; i < 1000 && seen.size() < 18; ++i) {
            (i % 2 ? window.NextButton() : window.PreviousButton())->click();
            QVERIFY(DailyTips().contains(window.Tip()));
            seen.insert(window.Tip());
        }
        QCOMPARE(seen.size(), 18);
        // No OK is pressed: toggling the box alone must store the setting, read back here through
        // a fresh TKeyValue2.
        window.PromptBox()->setChecked(false);
        QVERIFY(!TKeyValue2().DailyTipPrompt());
        window.PromptBox()->setChecked(true);
        QVERIFY(TKeyValue2().DailyTipPrompt());
    }

    void feedbackFormIsFilledFromTheCompany() {
        TCompany& company = CurrentCompany();
        company.CompanyName = QStringLiteral("朔禾地产经纪");
        company.Address = QStringLiteral("人民路 1 号");
        company.Zip = QStringLiteral("100000");
        company.Manager = QStringLiteral("张经理");
        company.Tel = QStringLiteral("010-1234");
        TKeyValue2().SetFeedbackPrompt(true);
        TFeedbackFrm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("用户反馈表"));
        QCOMPARE(form.OkButton()->text(), QStringLiteral("提交(&S)"));
        QCOMPARE(form.CompanyBox()->text(), QStringLiteral("朔禾地产经纪"));
        QCOMPARE(form.LinkmanBox()->text(), QStringLiteral("张经理"));
        QVERIFY(form.EmailBox()->text().isEmpty());
        QVERIFY(form.NoteBox()->toPlainText().isEmpty());
        QVERIFY(form.PromptBox()->isChecked());
        form.PromptBox()->setChecked(false);
        QVERIFY(!TKeyValue2().FeedbackPrompt());
        // The first line pads the "Company:" label to a fixed width and ends with CRLF.
        QVERIFY(form.ReportText().startsWith(QStringLiteral("      Company: 朔禾地产经纪\r\n")));
    }

    void feedbackWithoutServiceSaysSoAndCloses() {
        TScriptedMessenger messages;
        TFeedbackFrm form;
        form.show();
        form.OkButton()->click();
        QVERIFY(!form.isVisible());
        QVERIFY(messages.Last().contains(TReportService::NotSetText()));
    }

    // An "ok" answer maps to fixed thank-you texts. Any other text is shown as it came. An empty
    // body shows the network-failure text for both forms.
    void reportsAnswered_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("feedbackShows");
        QTest::addColumn<QString>("problemShows");
        QTest::newRow("ok") << QByteArray("ok") << QStringLiteral(":) 反馈成功！谢谢您的支持！")
                            << QStringLiteral("报告成功！我们会尽快处理并与您联系，谢谢！");
        QTest::newRow("error") << QByteArray("稍后再试") << QStringLiteral("稍后再试")
                               << QStringLiteral("稍后再试");
        QTest::newRow("nothing") << QByteArray() << TReportService::NetworkFailureText()
                                 << TReportService::NetworkFailureText();
    }
    void reportsAnswered() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, feedbackShows);
        QFETCH(QString, problemShows);
        TAnswerServer server(answer);
        QVERIFY(
            TIniFile(ProgramFile(QStringLiteral("cfg.ini")))
                .WriteString(QStringLiteral("report"), QStringLiteral("url"), server.Address()));
        TScriptedMessenger messages;
        TFeedbackFrm form;
        form.show();
        form.NoteBox()->setPlainText(QStringLiteral("很好"));
        form.OkButton()->click();
        QVERIFY(!form.isVisible());
        QVERIFY(messages.Last().contains(feedbackShows));
        QVERIFY(server.received.contains("Data="));

        // Cleared so the check below proves that the problem report itself reached the server.
        server.received.clear();
        TProblemReportFrm report(QStringLiteral("除数为零"), QStringLiteral("EZeroDivide"));
        QCOMPARE(report.windowTitle(), QStringLiteral("错误与缺陷报告"));
        const QString text = report.ReportBox()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("ExceptionClass：   EZeroDivide")));
        QVERIFY(text.contains(QStringLiteral("ExceptionDescribe：除数为零")));
        report.show();
        report.OkButton()->click();
        QVERIFY(!report.isVisible());
        QVERIFY(messages.Last().contains(problemShows));
        QVERIFY(server.received.contains("EZeroDivide"));
    }

    void problemReportCancelSendsNothing() {
        TAnswerServer server("ok");
        TIniFile(ProgramFile(QStringLiteral("cfg.ini")))
            .WriteString(QStringLiteral("report"), QStringLiteral("url"), server.Address());
        TScriptedMessenger messages;
        TProblemReportFrm report(QStringLiteral("x"), QStringLiteral("E"));
        report.show();
        report.CancelButton()->click();
        // Gives the event loop 50 ms for any request to arrive before checking that none did.
        QTest::qWait(50);
        QVERIFY(server.received.isEmpty());
        QVERIFY(messages.shown.isEmpty());
    }

    void aboutBoxOpensTheProgramFolder() {
        QList<QUrl> opened;
        // Replaces the shell opener so no real folder opens; each URL is only recorded.
        TShellOpen::OpenUrl = [&opened](const QUrl& url) {
            opened << url;
            return true;
        };
        TAboutFrm about;
        QCOMPARE(about.windowTitle(), QStringLiteral("关于..."));
        QVERIFY(about.FolderLabel()->text().contains(
            QDir::toNativeSeparators(ProgramFolder()).toHtmlEscaped()));
        emit about.FolderLabel()->linkActivated(QStringLiteral("folder"));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(ProgramFolder())});
        QVERIFY(about.CompanyButton()->text() == QStringLiteral("用户信息"));
    }
};

ORBEL_DB_UI_TEST_MAIN(TstHelpWindows)
#include "tst_helpwindows.moc"

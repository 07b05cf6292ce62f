#include "DemoDatabase.h"
#include "ScreenRegistry.h"
#include "ScriptedMessenger.h"

#include "core/app/Error.h"
#include "core/app/GbkText.h"
#include "core/data/Options.h"
#include "core/operators/Operator.h"
#include "ui/app/mainFrm.h"
#include "ui/forms/HelpFrm.h"
#include "ui/forms/aFrm.h"
#include "ui/screens/details/fravListor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// The shipped help folder, as the build installs it.
QDir HelpFolder() {
    return QDir(QStringLiteral(ORBEL_TEST_SOURCE_DIR "/../../../dist/help"));
}

QString ReadUtf8(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What is wrong with the page of a topic; empty when the page is fine: it exists,
// has a heading and text below it, and every picture and style sheet it names is there.
QString PageFault(const QString& topic) {
    if (topic.isEmpty())
        return QStringLiteral("the window has no object name, so no topic");
    const QString path = HelpFolder().filePath(topic + QStringLiteral(".htm"));
    const QString html = ReadUtf8(path);
    if (html.isEmpty())
        return QStringLiteral("no page %1").arg(path);
    static const QRegularExpression heading(QStringLiteral("<h1>([^<]+)</h1>"));
    if (!heading.match(html).hasMatch())
        return QStringLiteral("%1.htm has no heading").arg(topic);
    QString body = html.mid(html.indexOf(QStringLiteral("</h1>")));
    body.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    if (body.simplified().size() < 60)
        return QStringLiteral("%1.htm says next to nothing").arg(topic);
    static const QRegularExpression named(QStringLiteral("(?:src|href)=\"([^\":#]+)\""));
    for (const auto& m : named.globalMatch(html)) {
        if (!HelpFolder().exists(m.captured(1)))
            return QStringLiteral("%1.htm names the missing file %2").arg(topic, m.captured(1));
    }
    return QString();
}

// The topics F1 opens in every window alive now, each with the window's class, and
// the topics of the list frames, which the main window's "帮助" button opens.
void CollectTopics(QMap<QString, QString>& topics) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<TaFrm*>(widget) || qobject_cast<TfravListor*>(widget))
            topics.insert(TaFrm::HelpTopicOf(widget->objectName()),
                          QString::fromLatin1(widget->metaObject()->className()));
    }
}

void LogInAsSa() {
    CurrentOperator() = TOperator();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    SetCurrentLoginId(QStringLiteral("sa"));
    ProgramOptions().Refresh();
}

void WriteGbk(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TGbkText::Encode(text));
}

} // namespace

class TstHelpPages : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    std::unique_ptr<TDemoDatabase> m_database;

  private slots:
    void initTestCase() {
        qputenv("ORBEL_HOME", m_home.path().toUtf8());
        m_database = std::make_unique<TDemoDatabase>();
        QVERIFY(m_database->Ok());
        LogInAsSa();
    }
    void cleanupTestCase() { m_database.reset(); }

    // Every window the program can show, as the screenshot tool makes them.
    void everyWindowHasAHelpPage() {
        TScriptedMessenger messages;
        TScreenRegistry registry;
        RegisterScreens(registry);
        QMap<QString, QString> topics;
        for (const auto& entry : registry.Entries()) {
            TScreen screen;
            try {
                screen = entry.make();
            } catch (const EOrbelError& e) {
                // A picture the tool cannot make is the tool's fault; its windows are
                // made by other entries too.
                qWarning("%s: %s", qPrintable(entry.name), qPrintable(e.Message()));
                continue;
            }
            screen.window->show();
            QApplication::processEvents();
            CollectTopics(topics);
        }
        QVERIFY(topics.size() > 1);
        QStringList faults;
        for (auto it = topics.cbegin(); it != topics.cend(); ++it) {
            const QString fault = PageFault(it.key());
            if (!fault.isEmpty())
                faults << QStringLiteral("%1 (%2): %3").arg(it.key(), it.value(), fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Pages reached only from the help menu and the index.
    void menuPagesExist_data() {
        QTest::addColumn<QString>("topic");
        QTest::newRow("index") << QStringLiteral("main");
        QTest::newRow("faq") << QStringLiteral("faq");
        QTest::newRow("loose match") << QStringLiteral("LooseMatch");
        QTest::newRow("contact log page") << QStringLiteral("ContactLog");
        QTest::newRow("contact report") << QStringLiteral("ContactTally");
    }
    void menuPagesExist() {
        QFETCH(QString, topic);
        const QString fault = PageFault(topic);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The shipped texts are GBK: decoding them gives no replacement characters
    // and encoding the result gives the same bytes back.
    void shippedTextsAreGbk_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("readme") << QStringLiteral("readme.txt");
        QTest::newRow("whatsnew") << QStringLiteral("whatsnew.txt");
    }
    void shippedTextsAreGbk() {
        QFETCH(QString, name);
        QFile file(QStringLiteral(ORBEL_TEST_SOURCE_DIR "/../../../dist/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text = TGbkText::Decode(bytes);
        QVERIFY(text.contains(QStringLiteral("房")));
        for (QChar c : text)
            QVERIFY2(!c.isSurrogate() && c != QChar::ReplacementCharacter, qPrintable(name));
        QCOMPARE(TGbkText::Encode(text), bytes);
    }

    void readmeAndWhatsNewOpenInTheHelpWindowAsGbk_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("readme") << QStringLiteral("自述文件") << QStringLiteral("readme.txt");
        QTest::newRow("whatsnew") << QStringLiteral("最新功能") << QStringLiteral("whatsnew.txt");
    }
    void readmeAndWhatsNewOpenInTheHelpWindowAsGbk() {
        QFETCH(QString, command);
        QFETCH(QString, file);
        const QString text =
            QStringLiteral("朔禾房地产中介管理系统\r\n%1：二手房、租赁、客户跟进。\r\n")
                .arg(command);
        WriteGbk(QDir(m_home.path()).filePath(file), text);
        TmainFrm main;
        QAction* action = main.Command(command);
        QVERIFY(action);
        action->trigger();
        THelpFrm* help = THelpFrm::Current();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->Topic(), file);
        QCOMPARE(help->Browser()->toPlainText(),
                 QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        help->close();
    }
};

QTEST_MAIN(TstHelpPages)
#include "tst_helppages.moc"

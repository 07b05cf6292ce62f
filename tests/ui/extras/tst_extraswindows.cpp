/*
 * Tests the document window, the tools window and their property dialogs against a database
 * rebuilt for each test. init replaces TShellOpen::OpenUrl with a recorder, so opening a document
 * only appends its URL to m_opened, and cleanup removes the temporary copies made by TDoc. Dialogs
 * that a window shows modally are driven through OnModal, which polls for them. File choosers are
 * replaced through the static ChooseFile, ChooseOpenFile and ChooseSaveFile hooks. Stored rows are
 * checked with plain SQL.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/RecordSet.h"
#include "core/extras/Doc.h"
#include "core/extras/Link.h"
#include "core/extras/ShellOpen.h"
#include "ui/extras/DocPropertiesFrm.h"
#include "ui/extras/DocsFrm.h"
#include "ui/extras/ToolPropertiesFrm.h"
#include "ui/extras/ToolsSetupFrm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Runs select count(*) on the given table and returns the first field of the result.
int CountRows(const QString& table) {
    TRecordSet rows;
    rows.Open(QStringLiteral("select count(*) from %1").arg(table));
    return rows.DataSet()->Field(0)->AsInteger();
}

// Runs `step` on the next modal dialog of type T once it is shown.
template <typename T> void OnModal(std::function<void(T*)> step) {
    // The timer has no parent because it must outlive this call. Every 20 ms it looks at the
    // active modal widget, and on the first one of type T it stops, schedules its own deletion and
    // runs step. It must be armed before the click that opens the dialog, since that click does
    // not return until the dialog closes.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(dialog);
        }
    });
    timer->start();
}

// Builds the incomplete-input message: the fixed header, then each failed check preceded by CR LF,
// then a full stop. For the checks {a, b} it gives the header, then \r\na, then \r\nb, then a full
// stop.
QString Incomplete(const QStringList& lines) {
    QString text = QStringLiteral("请按以下提示完成各项内容:\t\r");
    for (const QString& line : lines)
        text += QStringLiteral("\r\n") + line;
    return text + u'.';
}

QStringList Titles(QListWidget* list) {
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

} // namespace

class TstExtrasWindows : public QObject {
    Q_OBJECT
  private:
    // URLs passed to TShellOpen::OpenUrl during the current test, in call order.
    QList<QUrl> m_opened;

  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        m_opened.clear();
        // The replacement returns true, so each open counts as done and no program is started.
        TShellOpen::OpenUrl = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void cleanup() { TDoc::RemoveTempCopies(); }

    // An empty title and an all-space title are both refused: the dialog stays open, no doc row is
    // written, and the message lists the title check. A real title then stores one row, which is
    // read back by its highest Id.
    void documentWithoutTitleIsNeverStored() {
        TScriptedMessenger messages;
        TDoc doc;
        doc.Source = QStringLiteral("/tmp/a.doc");
        doc.Content = "abc";
        TDocPropertiesFrm dialog(doc);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("文档属性"));
        dialog.show();
        for (const QString& title : {QString(), QStringLiteral("   ")}) {
            dialog.TitleBox()->setText(title);
            dialog.OkButton()->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(CountRows("doc"), 0);
            QVERIFY(messages.Last().contains(Incomplete({QStringLiteral("\"标题\" 不能为空")})));
        }
        dialog.TitleBox()->setText(QStringLiteral("售房合同"));
        dialog.NoteBox()->setPlainText(QStringLiteral("二手房"));
        dialog.OkButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(CountRows("doc"), 1);
        TDoc stored;
        TRecordSet rows;
        rows.Open(QStringLiteral("select max(Id) from doc"));
        stored.LoadDoc(rows.DataSet()->Field(0)->AsInteger());
        QCOMPARE(stored.Title, QStringLiteral("售房合同"));
        QCOMPARE(stored.Note, QStringLiteral("二手房"));
        QCOMPARE(stored.Content, QByteArray("abc"));
    }

    void toolChecksListEveryFailure_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        const QString title = QStringLiteral("\"标题\" 不能为空");
        const QString address = QStringLiteral("\"网址\" 不能为空且应以 \"http://\" 开头");
        const QString file = QStringLiteral("\"文件地址\" 不能为空");
        QTest::newRow("all good web") << "网站" << true << "http://a.invalid"
                                      << "" << QStringList();
        QTest::newRow("empty web") << "" << true << ""
                                   << "" << QStringList{title, address};
        QTest::newRow("only http") << "网站" << true << "http://"
                                   << "" << QStringList{address};
        QTest::newRow("empty file") << "" << false << ""
                                    << "" << QStringList{title, file};
        QTest::newRow("missing file")
            << "程序" << false << ""
            << "/no/such/程序" << QStringList{"文件 /no/such/程序 不存在"};
        QTest::newRow("program on path") << "外壳" << false << ""
                                         << "sh" << QStringList();
        QTest::newRow("existing file") << "程序" << false << ""
                                       << "/bin/sh" << QStringList();
    }
    void toolChecksListEveryFailure() {
        QFETCH(QString, title);
        QFETCH(bool, web);
        QFETCH(QString, address);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        TScriptedMessenger messages;
        TLink link;
        TToolPropertiesFrm dialog(link);
        dialog.show();
        dialog.TitleBox()->setText(title);
        (web ? dialog.WebChoice() : dialog.FileChoice())->setChecked(true);
        dialog.AddressBox()->setText(address);
        if (!web)
            dialog.FileBox()->setText(file);
        // FailedChecks is compared before OK is pressed. OK must close the dialog and insert one
        // link row exactly when the list is empty; otherwise the message holds every failure,
        // built by Incomplete.
        QCOMPARE(dialog.FailedChecks(), lines);
        dialog.OkButton()->click();
        QCOMPARE(dialog.isVisible(), !lines.isEmpty());
        QCOMPARE(CountRows("link"), lines.isEmpty() ? 1 : 0);
        if (!lines.isEmpty())
            QVERIFY(messages.Last().contains(Incomplete(lines)));
    }

    void newToolStartsAsWebLinkAndIsStoredWithTheBrowserFile() {
        TLink link;
        TToolPropertiesFrm dialog(link);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("工具属性"));
        QVERIFY(dialog.WebChoice()->isChecked());
        QCOMPARE(dialog.AddressBox()->text(), QStringLiteral("http://"));
        QCOMPARE(dialog.FileBox()->text(), QStringLiteral("IEXPLORE.EXE"));
        QVERIFY(dialog.AddressBox()->isEnabled());
        QVERIFY(!dialog.FileBox()->isEnabled());
        QVERIFY(!dialog.BrowseButton()->isEnabled());

        dialog.FileChoice()->setChecked(true);
        QVERIFY(!dialog.AddressBox()->isEnabled());
        QVERIFY(dialog.FileBox()->isEnabled());
        QVERIFY(dialog.BrowseButton()->isEnabled());
        // ChooseFile is replaced so Browse fills in /bin/sh without showing a file dialog.
        // Choosing web again then puts IEXPLORE.EXE back in the file box.
        TToolPropertiesFrm::ChooseFile = [](QWidget*) { return QStringLiteral("/bin/sh"); };
        dialog.BrowseButton()->click();
        QCOMPARE(dialog.FileBox()->text(), QStringLiteral("/bin/sh"));
        dialog.WebChoice()->setChecked(true);
        QCOMPARE(dialog.FileBox()->text(), QStringLiteral("IEXPLORE.EXE"));

        dialog.show();
        dialog.TitleBox()->setText(QStringLiteral("房产网"));
        dialog.AddressBox()->setText(QStringLiteral("http://fang.invalid/"));
        dialog.OkButton()->click();
        QVERIFY(!dialog.isVisible());
        TLink stored;
        TRecordSet rows;
        rows.Open(QStringLiteral("select max(Id) from link"));
        QVERIFY(stored.LoadLink(rows.DataSet()->Field(0)->AsInteger()));
        QCOMPARE(stored.lpFile, QStringLiteral("IEXPLORE.EXE"));
        QCOMPARE(stored.lpParameters, QStringLiteral("http://fang.invalid/"));
        QCOMPARE(stored.Title, QStringLiteral("房产网"));
    }

    // A stored link whose file is a program opens with the file choice checked and its parameters
    // shown. Changing only the title and pressing OK updates the same Id and keeps the parameters.
    void existingProgramLinkOpensAsProgram() {
        TLink link;
        link.Title = QStringLiteral("外壳");
        link.lpFile = QStringLiteral("/bin/sh");
        link.lpParameters = QStringLiteral("-c \"exit 0\"");
        link.InsertLink();
        TRecordSet rows;
        rows.Open(QStringLiteral("select max(Id) from link"));
        TLink stored;
        QVERIFY(stored.LoadLink(rows.DataSet()->Field(0)->AsInteger()));
        TToolPropertiesFrm dialog(stored);
        QVERIFY(dialog.FileChoice()->isChecked());
        QCOMPARE(dialog.FileBox()->text(), QStringLiteral("/bin/sh"));
        QCOMPARE(dialog.ParametersBox()->text(), link.lpParameters);
        dialog.show();
        dialog.TitleBox()->setText(QStringLiteral("新外壳"));
        dialog.OkButton()->click();
        TLink again;
        QVERIFY(again.LoadLink(stored.Id));
        QCOMPARE(again.Title, QStringLiteral("新外壳"));
        QCOMPARE(again.lpParameters, link.lpParameters);
    }

    void documentWindowCommands() {
        TScriptedMessenger messages;
        QTemporaryDir dir;
        const QString path = dir.filePath("价目表.xls");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("price list");
        }
        TDocsFrm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("文档管理器"));
        window.show();
        // With nothing selected, each of these four commands only shows the selection message. The
        // messenger is cleared before each click so that Last belongs to that button.
        for (QPushButton* button : {window.ChangeButton(), window.DeleteButton(),
                                    window.OpenButton(), window.SaveAsButton()}) {
            messages.Clear();
            button->click();
            QVERIFY(messages.Last().contains(QStringLiteral("请先从列表中选中一项.")));
        }

        // Add takes the file named by ChooseOpenFile and opens the properties dialog, which
        // OnModal fills with a title and accepts.
        TDocsFrm::ChooseOpenFile = [path](QWidget*) { return path; };
        OnModal<TDocPropertiesFrm>([](TDocPropertiesFrm* dialog) {
            dialog->TitleBox()->setText(QStringLiteral("价目表"));
            dialog->OkButton()->click();
        });
        window.AddButton()->click();
        QCOMPARE(Titles(window.List()), QStringList{QStringLiteral("价目表")});

        window.List()->setCurrentRow(0);
        OnModal<TDocPropertiesFrm>([](TDocPropertiesFrm* dialog) {
            QCOMPARE(dialog->TitleBox()->text(), QStringLiteral("价目表"));
            dialog->TitleBox()->setText(QStringLiteral("新价目表"));
            dialog->OkButton()->click();
        });
        window.ChangeButton()->click();
        QCOMPARE(Titles(window.List()), QStringList{QStringLiteral("新价目表")});

        // Open writes a copy to the system temp folder, named after the source file rather than
        // the changed title. It passes that copy's file URL to OpenUrl, where m_opened records it.
        window.OpenButton()->click();
        const QString copy = QDir::temp().filePath(QStringLiteral("价目表.xls"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(copy)});
        QVERIFY(QFile::exists(copy));

        const QString out = dir.filePath("out.xls");
        // The save chooser returns the out path only when it is offered the source file name. A
        // different suggested name saves nothing, and the read below then fails.
        TDocsFrm::ChooseSaveFile = [out](QWidget*, const QString& name) {
            return name == QStringLiteral("价目表.xls") ? out : QString();
        };
        window.SaveAsButton()->click();
        QFile saved(out);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("price list"));

        // Cancel is scripted as the answer to the confirmation, so the first delete keeps the row.
        // The second delete removes the row and empties the list.
        messages.Answer(TMsgResult::Cancel);
        window.DeleteButton()->click();
        QCOMPARE(CountRows("doc"), 1);
        window.DeleteButton()->click();
        QCOMPARE(CountRows("doc"), 0);
        QCOMPARE(window.List()->count(), 0);
    }

    void toolWindowCommands() {
        TScriptedMessenger messages;
        TToolsSetupFrm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("工具菜单设置"));
        window.show();
        // These two commands need a selection, so with none they only show the selection message.
        for (QPushButton* button : {window.PropertiesButton(), window.DeleteButton()}) {
            messages.Clear();
            button->click();
            QVERIFY(messages.Last().contains(QStringLiteral("请先从列表中选中一个项目再操作.")));
        }
        // New opens the properties dialog modally. OnModal fills in a web link and accepts it, and
        // the list then shows its title.
        OnModal<TToolPropertiesFrm>([](TToolPropertiesFrm* dialog) {
            dialog->TitleBox()->setText(QStringLiteral("房产网"));
            dialog->AddressBox()->setText(QStringLiteral("http://fang.invalid"));
            dialog->OkButton()->click();
        });
        window.NewButton()->click();
        QCOMPARE(Titles(window.List()), QStringList{QStringLiteral("房产网")});

        window.List()->setCurrentRow(0);
        OnModal<TToolPropertiesFrm>([](TToolPropertiesFrm* dialog) {
            dialog->TitleBox()->setText(QStringLiteral("房产网站"));
            dialog->OkButton()->click();
        });
        window.PropertiesButton()->click();
        QCOMPARE(Titles(window.List()), QStringList{QStringLiteral("房产网站")});

        // The row selected for Properties is still current, and with no answer scripted the delete
        // removes it from both the table and the list.
        window.DeleteButton()->click();
        QCOMPARE(CountRows("link"), 0);
        QCOMPARE(window.List()->count(), 0);
    }
};

ORBEL_DB_UI_TEST_MAIN(TstExtrasWindows)
#include "tst_extraswindows.moc"

/*
 * Drives the export wizard over an in-memory data set of four fields and three rows. The tests
 * cover field choosing and ordering on the first page, format and file name on the second, the
 * checks run by OK, and the file that gets written. TShellScript replaces the TExportShell
 * save-dialog and open-file hooks with lambdas that record each call. TScriptedMessenger records
 * the messages and supplies the answers, so no desktop dialog or program opens. GoNext moves from
 * page one to page two, and on page two it acts as OK.
 */
#include "ScriptedMessenger.h"

#include "core/data/ZyClientDataSet.h"
#include "ui/toolkit/DataExporterFrm.h"
#include "ui/toolkit/ExportShell.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Display labels Id, 编号, 室 and 备注 are what the wizard lists. Note values such as "备注,1" hold a
// comma, which the CSV test expects to be quoted. First() moves back to the first record after the
// appends.
std::unique_ptr<TZyClientDataSet> Rows(int count = 3) {
    auto table = std::make_unique<TZyClientDataSet>();
    TDataSet* ds = table->DataSet();
    ds->AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Code"), 10, true, QStringLiteral("编号"));
    ds->AddField(TFieldKind::Integer, QStringLiteral("Room"), -1, true, QStringLiteral("室"));
    ds->AddField(TFieldKind::WideString, QStringLiteral("Note"), 40, true, QStringLiteral("备注"));
    ds->CreateDataSet();
    for (int i = 1; i <= count; ++i) {
        ds->Append();
        ds->FieldByName(QStringLiteral("Id"))->SetValue(i);
        ds->FieldByName(QStringLiteral("Code"))->SetValue(QStringLiteral("A%1").arg(i));
        ds->FieldByName(QStringLiteral("Room"))->SetValue(i);
        ds->FieldByName(QStringLiteral("Note"))->SetValue(QStringLiteral("备注,%1").arg(i));
        ds->Post();
    }
    ds->First();
    return table;
}

QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int r = 0; r < list->count(); ++r)
        texts << list->item(r)->text();
    return texts;
}

// Gives an empty array when the file cannot be opened.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Desktop answers for the wizard: the save dialog and opening a file.
struct TShellScript {
    QString saveAs;
    QStringList asked; // filter|extension|name of every save dialog
    // Paths passed to OpenFile, in call order.
    QStringList opened;
    // What OpenFile reports. false acts as if no program could open the file.
    bool canOpen = true;
    TShellScript() {
        TExportShell::AskSaveFile = [this](QWidget*, const QString& filter,
                                           const QString& extension, const QString& name) {
            asked << filter + u'|' + extension + u'|' + name;
            return saveAs;
        };
        TExportShell::OpenFile = [this](const QString& path) {
            opened << path;
            return canOpen;
        };
    }
};

// Wraps text the way the wizard's information messages appear, for example Info("x") is "\r\nx\t".
QString Info(const QString& text) {
    return QStringLiteral("\r\n") + text + QStringLiteral("\t");
}

} // namespace

class TstDataExporter : public QObject {
    Q_OBJECT
  private slots:
    void offersEveryField() {
        auto table = Rows();
        TDataExporterFrm wizard(table->DataSet());
        QCOMPARE(wizard.windowTitle(), QStringLiteral("导出..."));
        QCOMPARE(Entries(wizard.Available()), QStringList({"Id", "编号", "室", "备注"}));
        QVERIFY(!wizard.PriorButton()->isEnabled());
        QCOMPARE(wizard.NextButton()->text(), QStringLiteral("下一步(&N)"));
        QVERIFY(wizard.ChooseButton()->isEnabled());
        QVERIFY(!wizard.GiveBackButton()->isEnabled());
    }

    // Lines naming an offered label are chosen in line order; others are left out.
    void selectedFields_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("read");
        // Lines are split on CRLF. The unknown 面积 is dropped, a repeated label is chosen once, and
        // a last line with no CRLF is still read. SelectedFields writes each label followed by
        // CRLF.
        QTest::newRow("in line order") << "室\r\n编号\r\n"
                                       << QStringList{"室", "编号"} << "室\r\n编号\r\n";
        QTest::newRow("unknown label")
            << "备注\r\n面积\r\nId" << QStringList{"备注", "Id"} << "备注\r\nId\r\n";
        QTest::newRow("twice") << "室\r\n室\r\n" << QStringList{"室"} << "室\r\n";
        QTest::newRow("empty") << "" << QStringList{} << "";
    }
    void selectedFields() {
        QFETCH(QString, lines);
        QFETCH(QStringList, chosen);
        QFETCH(QString, read);
        auto table = Rows();
        TDataExporterFrm wizard(table->DataSet());
        wizard.SetSelectedFields(lines);
        QCOMPARE(Entries(wizard.Chosen()), chosen);
        QCOMPARE(wizard.SelectedFields(), read);
        // Each label sits in exactly one of the two lists, so together they always hold four.
        QCOMPARE(Entries(wizard.Available()).size() + chosen.size(), 4);
    }

    // Choosing 备注 from the last row moves the selection to the new last item, 室. A double-click on
    // row 1 chooses 编号, and Available is left as Id, 室.
    void choosingAndMoving() {
        auto table = Rows();
        TDataExporterFrm wizard(table->DataSet());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QListWidget* available = wizard.Available();
        available->setCurrentRow(3);
        wizard.ChooseButton()->click(); // 备注, the last: the new last is selected
        QCOMPARE(available->currentItem()->text(), QStringLiteral("室"));
        available->setCurrentRow(1);
        const QPoint at = available->visualItemRect(available->item(1)).center();
        QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Entries(wizard.Chosen()), QStringList({"备注", "编号"}));
        QCOMPARE(available->currentItem()->text(), QStringLiteral("室"));
        wizard.Chosen()->setCurrentRow(1);
        wizard.UpButton()->click();
        QCOMPARE(Entries(wizard.Chosen()), QStringList({"编号", "备注"}));
        wizard.UpButton()->click(); // not above the first
        QCOMPARE(Entries(wizard.Chosen()), QStringList({"编号", "备注"}));
        wizard.GiveBackButton()->click();
        // A given-back label goes to the end of Available, not back to its first place.
        QCOMPARE(Entries(wizard.Available()), QStringList({"Id", "室", "编号"}));
        wizard.GiveBackButton()->click();
        // With Chosen empty, give-back is disabled. Likewise choose is disabled once Available is
        // empty.
        QVERIFY(!wizard.GiveBackButton()->isEnabled());
        while (wizard.Available()->count() > 0)
            wizard.Choose();
        QVERIFY(!wizard.ChooseButton()->isEnabled());
    }

    // The format sets the extension of the file named in the box.
    void formatSwitchesTheExtension() {
        TShellScript shell;
        auto table = Rows();
        TDataExporterFrm wizard(table->DataSet());
        // On page one GoNext only changes page, and the Next button becomes 确定.
        wizard.GoNext();
        QCOMPARE(wizard.NextButton()->text(), QStringLiteral("确定(&N)"));
        QVERIFY(wizard.PriorButton()->isEnabled());
        wizard.SetFileName(QStringLiteral("/tmp/a.txt"));
        wizard.SetFormat(TExportFormat::Csv);
        QCOMPARE(wizard.FileName(), QStringLiteral("/tmp/a.csv"));
        wizard.SetFormat(TExportFormat::Excel);
        QCOMPARE(wizard.FileName(), QStringLiteral("/tmp/a.xlsx"));
        shell.saveAs = QStringLiteral("/tmp/b.xlsx");
        // Browse passes the filter, the extension without its dot and the current name, then takes
        // the returned path.
        wizard.BrowseButton()->click();
        QCOMPARE(wizard.FileName(), QStringLiteral("/tmp/b.xlsx"));
        QCOMPARE(shell.asked,
                 QStringList{"Microsoft Excel 电子表格 (*.xlsx)|*.xlsx|xlsx|/tmp/a.xlsx"});
        wizard.GoPrior();
        QCOMPARE(wizard.Pages()->currentIndex(), 0);
        QCOMPARE(wizard.NextButton()->text(), QStringLiteral("下一步(&N)"));
    }

    // The checks of OK, in order; each keeps the wizard open.
    void checksOnOk() {
        TShellScript shell;
        TScriptedMessenger m;
        QTemporaryDir dir;
        auto table = Rows();
        TDataExporterFrm wizard(table->DataSet());
        wizard.show();
        wizard.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        wizard.GoNext();
        // Already on page two, so this GoNext is OK with nothing chosen.
        wizard.GoNext();
        QCOMPARE(m.Last(), Info(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择.")));
        wizard.SetSelectedFields(QStringLiteral("编号"));
        wizard.GoNext();
        QCOMPARE(m.Last(), Info(QStringLiteral("必须指定要导出的格式.")));
        wizard.SetFormat(TExportFormat::Text);
        wizard.SetFileName(QStringLiteral("   "));
        wizard.GoNext();
        QCOMPARE(m.Last(), Info(QStringLiteral("必须指定要导出的文件位置.")));
        QCOMPARE(QApplication::focusWidget(), wizard.FileEdit());
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();
        wizard.SetFileName(path);
        m.Answer(TMsgResult::No);
        wizard.GoNext();
        QCOMPARE(m.Last(), QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?"));
        QCOMPARE(m.kinds.last(), TMsgKind::Warning);
        QCOMPARE(ReadAll(path), QByteArray("old"));
        QVERIFY(wizard.isVisible());
        QCOMPARE(m.shown.size(), 4);
        QVERIFY(shell.opened.isEmpty());
    }

    // Written on OK: the rows, the question with the row count, the file opened.
    void writesAndOffersToOpen_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("canOpen");
        QTest::newRow("opened") << true << true;
        QTest::newRow("not opened") << false << true;
        QTest::newRow("no program") << true << false;
    }
    // The open question is answered Ok or Cancel. When OpenFile fails, one more message follows.
    void writesAndOffersToOpen() {
        QFETCH(bool, open);
        QFETCH(bool, canOpen);
        TShellScript shell;
        shell.canOpen = canOpen;
        TScriptedMessenger m;
        QTemporaryDir dir;
        auto table = Rows();
        // The cursor starts on row 1, yet the file holds all three rows from the first, and the
        // cursor is back on row 1 afterwards.
        table->DataSet()->SetCurrentRow(1);
        TDataExporterFrm wizard(table->DataSet());
        wizard.SetSelectedFields(QStringLiteral("备注\r\n室\r\n"));
        wizard.GoNext();
        wizard.SetFormat(TExportFormat::Csv);
        const QString path = dir.filePath(QStringLiteral("rows.csv"));
        wizard.SetFileName(path);
        m.Answer(open ? TMsgResult::Ok : TMsgResult::Cancel);
        wizard.GoNext();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(m.shown.first(),
                 QStringLiteral("\r\n数据导出成功,共 3条记录,是否现在就打开?    "));
        QCOMPARE(shell.opened, open ? QStringList{path} : QStringList());
        QCOMPARE(m.shown.size(), open && !canOpen ? 2 : 1);
        // Expected bytes are GB18030. Every field is followed by a comma, values holding a comma
        // are quoted, and lines end in CRLF.
        QStringEncoder gbk("GB18030");
        const QByteArray expected =
            gbk(QStringLiteral("备注,室,\r\n\"备注,1\",1,\r\n\"备注,2\",2,\r\n\"备注,3\",3,\r\n"));
        QCOMPARE(ReadAll(path), expected);
        QCOMPARE(wizard.RowsWritten(), qint64(3));
        QCOMPARE(table->DataSet()->CurrentRow(), 1);
    }
};

QTEST_MAIN(TstDataExporter)
#include "tst_dataexporter.moc"

/*
 * Checks that documents and links survive a round trip through their tables and then open, save or
 * run as expected. Each test starts from fresh tables, and init replaces TShellOpen::OpenUrl with
 * a hook that records each URL in m_opened and reports success, so nothing is handed to the
 * desktop. cleanup removes the temporary copies that opening a document leaves. The helpers count
 * rows or fetch the newest Id with TRecordSet, and write a fixed 3000-byte pattern to disk.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/extras/Doc.h"
#include "core/extras/DocSet.h"
#include "core/extras/Link.h"
#include "core/extras/LinkSet.h"
#include "core/extras/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the single aggregate from the first field; used to confirm that an insert or delete
// reached the table.
int CountRows(const QString& table) {
    TRecordSet rows;
    rows.Open(QStringLiteral("select count(*) from %1").arg(table));
    return rows.DataSet()->Field(0)->AsInteger();
}

// The newest row's Id is looked up here because InsertDoc and InsertLink leave the object's own Id
// at -1.
int LastId(const QString& table) {
    TRecordSet rows;
    rows.Open(QStringLiteral("select max(Id) from %1").arg(table));
    return rows.DataSet()->Field(0)->AsInteger();
}

// Each byte is i*7 mod 256, e.g. i=37 gives 259 mod 256 = 3; since 7 and 256 share no factor,
// every byte value appears, including 0x00 and 0xff, which a text path would damage.
QByteArray BinaryContent() {
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes.append(char(i * 7 % 256));
    return bytes;
}

// True only when the file opens and every byte is written; a short write counts as failure.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TstDocsAndLinks : public QObject {
    Q_OBJECT
  private:
    // URLs passed to the replaced shell-open hook, in call order, so a test can check exactly
    // which URL, if any, was opened.
    QList<QUrl> m_opened;

  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        m_opened.clear();
        // Set again before every test, capturing this test object; returning true makes every open
        // look successful.
        TShellOpen::OpenUrl = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }

    // Runs after every test, so copies left by a failing open test do not carry over into later
    // ones.
    void cleanup() { TDoc::RemoveTempCopies(); }

    // The file name has non-ASCII characters and an apostrophe, and the title has quotes, a
    // semicolon and a comment dash; all of them must be stored and read back unchanged, as must
    // the binary content.
    void documentKeepsItsBytesThroughTheDatabase() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("购房合同 O'Brien.doc"));
        QVERIFY(WriteFile(path, BinaryContent()));
        TDoc doc;
        QVERIFY(doc.LoadFile(path));
        QCOMPARE(doc.Source, path);
        doc.Title = QStringLiteral("合同 'A'; --");
        doc.Note = QStringLiteral("说明");
        doc.InsertDoc();
        // InsertDoc does not write the new key back, so the stored row is reached through LastId.
        QCOMPARE(doc.Id, -1);
        QCOMPARE(CountRows("doc"), 1);

        TDoc read;
        read.LoadDoc(LastId("doc"));
        QCOMPARE(read.Id, LastId("doc"));
        QCOMPARE(read.Title, doc.Title);
        QCOMPARE(read.Source, path);
        QCOMPARE(read.Note, QStringLiteral("说明"));
        QCOMPARE(read.Content, BinaryContent());

        read.Title = QStringLiteral("新标题");
        // Clearing the note and updating must not touch Content, which the reload below checks.
        read.Note = QString();
        read.UpdateDoc();
        TDoc again;
        again.LoadDoc(read.Id);
        QCOMPARE(again.Title, QStringLiteral("新标题"));
        QCOMPARE(again.Content, BinaryContent()); // the update leaves the bytes alone

        again.DeleteDoc();
        QCOMPARE(CountRows("doc"), 0);
    }

    void loadingAMissingDocumentChangesNothing() {
        TDoc doc;
        doc.Title = QStringLiteral("保留");
        // Fresh tables have no row 42, so LoadDoc must leave every field as it was, both the -1 Id
        // and the title set beforehand.
        doc.LoadDoc(42);
        QCOMPARE(doc.Id, -1);
        QCOMPARE(doc.Title, QStringLiteral("保留"));
    }

    void theSameFileIsNotReadAgain() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        QVERIFY(WriteFile(path, "first"));
        TDoc doc;
        QVERIFY(doc.LoadFile(path));
        // The file changes on disk, but a second LoadFile on the same path keeps the first
        // content.
        QVERIFY(WriteFile(path, "second"));
        QVERIFY(doc.LoadFile(path));
        QCOMPARE(doc.Content, QByteArray("first"));
    }

    // TDoc::MaxSize is the boundary: one byte over is refused with a message and leaves Source and
    // Content empty, while exactly MaxSize is accepted. TScriptedMessenger captures the message
    // that would be shown.
    void filesOverFiftyMegabytesAreRefusedUnread() {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.bin");
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(TDoc::MaxSize + 1)); // sparse: nothing to read anyway
        big.close();
        TScriptedMessenger messages;
        TDoc doc;
        QVERIFY(!doc.LoadFile(path));
        QVERIFY(doc.Source.isEmpty());
        QVERIFY(doc.Content.isEmpty());
        QVERIFY(messages.Last().contains(QStringLiteral("大于 50 MB")));

        QVERIFY(big.resize(TDoc::MaxSize));
        QVERIFY(doc.LoadFile(path));
        QCOMPARE(doc.Content.size(), TDoc::MaxSize);
    }

    // Each row pairs a Source with the expected copy name: the last component of a backslash or
    // slash path, or "doc" when there is no source.
    void openedDocumentIsCopiedUnderItsOwnNameAndRemovedAtExit_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("windows path")
            << QStringLiteral("C:\\合同\\购房合同.doc") << QStringLiteral("购房合同.doc");
        QTest::newRow("unix path")
            << QStringLiteral("/home/a/价目表.xls") << QStringLiteral("价目表.xls");
        QTest::newRow("no name") << QString() << QStringLiteral("doc");
    }
    void openedDocumentIsCopiedUnderItsOwnNameAndRemovedAtExit() {
        QFETCH(QString, source);
        QFETCH(QString, name);
        TDoc doc;
        doc.Title = QStringLiteral("合同");
        doc.Source = source;
        doc.Content = BinaryContent();
        doc.InsertDoc();
        TDoc stored;
        stored.LoadDoc(LastId("doc"));
        // OpenDoc writes the bytes into the system temp folder under that name and passes the
        // copy's file URL to the hook, so m_opened must hold exactly that one URL.
        const QString copy = stored.OpenDoc();
        QCOMPARE(copy, QDir::temp().filePath(name));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), BinaryContent());
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(copy)});
        TDoc::RemoveTempCopies();
        QVERIFY(!QFile::exists(copy));
    }

    void savedAsWritesTheBytes() {
        QTemporaryDir dir;
        TDoc doc;
        doc.Content = BinaryContent();
        QVERIFY(doc.SaveDocAs(dir.filePath("out.doc")));
        QFile file(dir.filePath("out.doc"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), BinaryContent());
        TScriptedMessenger messages;
        // A path under folders that do not exist cannot be written, so SaveDocAs returns false and
        // shows an error.
        QVERIFY(!doc.SaveDocAs(dir.filePath("no/such/folder/out.doc")));
        QVERIFY(messages.Last().contains(QStringLiteral("无法写入文件")));
    }

    void documentSetReadsInIdOrder() {
        // The titles go in out of their sort order, so the first row being the first insert shows
        // the set is ordered by Id. Unlike the link set, this set shows its Id field.
        for (const char* title : {"乙", "甲"}) {
            TDoc doc;
            doc.Title = QString::fromUtf8(title);
            doc.InsertDoc();
        }
        TDocSet docs;
        QCOMPARE(docs.SqlText(), QStringLiteral("select * from doc order by Id"));
        QCOMPARE(docs.DataSet()->RecordCount(), 2);
        QCOMPARE(docs.TitleFld()->AsString(), QStringLiteral("乙"));
        QCOMPARE(docs.TitleFld()->DisplayLabel(), QStringLiteral("标题"));
        QCOMPARE(docs.SourceFld()->DisplayLabel(), QStringLiteral("来源"));
        QCOMPARE(docs.NoteFld()->DisplayLabel(), QStringLiteral("备注"));
        QVERIFY(docs.IdFld()->Visible());
    }

    void linkRoundTrip() {
        TLink link;
        link.Title = QStringLiteral("房产网");
        link.lpFile = TLink::WebLinkFile();
        // The address carries &, = and quotes to check they are kept; IsWebLink follows from
        // lpFile holding the web-link program name, and GroupId defaults to 0.
        link.lpParameters = QStringLiteral("http://example.invalid/?a=1&b='2'");
        link.Note = QStringLiteral("说明");
        link.InsertLink();
        QCOMPARE(link.Id, -1);

        TLink read;
        QVERIFY(read.LoadLink(LastId("link")));
        QCOMPARE(read.lpFile, QStringLiteral("IEXPLORE.EXE"));
        QVERIFY(read.IsWebLink());
        QCOMPARE(read.lpParameters, link.lpParameters);
        QCOMPARE(read.GroupId, 0);
        QCOMPARE(read.Note, QStringLiteral("说明"));

        read.Title = QStringLiteral("记事本");
        read.lpFile = QStringLiteral("/usr/bin/true");
        read.lpParameters = QString();
        read.UpdateLink();
        TLink again;
        QVERIFY(again.LoadLink(read.Id));
        QCOMPARE(again.Title, QStringLiteral("记事本"));
        QVERIFY(!again.IsWebLink());

        again.DeleteLink();
        TLink gone;
        // After DeleteLink, loading the same Id fails and leaves Id at -1.
        QVERIFY(!gone.LoadLink(read.Id));
        QCOMPARE(gone.Id, -1);
    }

    // The link set selects an explicit column list and hides its Id field.
    void linkSetReadsInIdOrder() {
        TLink link;
        link.Title = QStringLiteral("一");
        link.InsertLink();
        TLinkSet links;
        QCOMPARE(links.SqlText(),
                 QStringLiteral(
                     "select Id,GroupId,Title,lpFile,lpParameters,Note from link order by Id"));
        QCOMPARE(links.DataSet()->RecordCount(), 1);
        QVERIFY(!links.IdFld()->Visible());
        QCOMPARE(links.FileFld()->DisplayLabel(), QStringLiteral("文件"));
        QCOMPARE(links.ParametersFld()->DisplayLabel(), QStringLiteral("参数"));
        QCOMPARE(links.NoteFld()->DisplayLabel(), QStringLiteral("说明"));
    }

    void webLinkOpensItsAddressInTheBrowser() {
        TLink link;
        link.lpFile = TLink::WebLinkFile();
        link.lpParameters = QStringLiteral("http://example.invalid/房源");
        // A web link sends its parameters to the URL hook as the address, non-ASCII path included.
        QVERIFY(link.RunLink());
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0], QUrl(QStringLiteral("http://example.invalid/房源")));
    }

    // The script, whose own name has a space, writes each argument it receives on its own line,
    // first to a .tmp file that is then renamed, so the test never reads a half-written file.
    void programLinkGetsItsArgumentsUnchanged() {
        QTemporaryDir dir;
        const QString out = dir.filePath("args.txt");
        const QString script = dir.filePath("echo args.sh");
        QVERIFY(WriteFile(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.tmp\"\n"
                                                 "mv \"%1.tmp\" \"%1\"\n")
                                      .arg(out)
                                      .toUtf8()));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString victim = dir.filePath("victim");
        QVERIFY(WriteFile(victim, "x"));
        TLink link;
        link.lpFile = script;
        // Expected splitting: double quotes group words and are removed, a tripled quote yields
        // one literal quote, a backslash before a space stays literal and does not join words, and
        // no shell runs, so the rm and $(touch ...) pieces arrive as plain arguments.
        link.lpParameters = QStringLiteral("-t \"it's; rm %1\" a;rm\\ %1 $(touch %2) \"\"\"q\"\"\"")
                                .arg(victim, dir.filePath("made"));
        QVERIFY(link.RunLink());
        // The output may appear only after RunLink returns, so the test polls for up to 20
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList args = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(args, (QStringList{QStringLiteral("-t"), QStringLiteral("it's; rm ") + victim,
                                    QStringLiteral("a;rm\\"), victim, QStringLiteral("$(touch"),
                                    dir.filePath("made") + u')', QStringLiteral("\"q\"")}));
        // The file named in the rm text still exists and "made" was never created, confirming no
        // shell interpreted the arguments; program links also bypass the URL hook.
        QVERIFY(QFile::exists(victim));
        QVERIFY(!QFile::exists(dir.filePath("made")));
        QVERIFY(m_opened.isEmpty());
    }

    void deletedProgramIsReported() {
        TScriptedMessenger messages;
        TLink link;
        link.lpFile = QStringLiteral("/no/such/program.exe");
        // A missing program is refused, with a message naming its path.
        QVERIFY(!link.RunLink());
        QVERIFY(messages.Last().contains(QStringLiteral("文件 /no/such/program.exe 不存在.")));
    }

    void documentLinkOpensWithItsProgram() {
        QTemporaryDir dir;
        const QString path = dir.filePath("价目表.txt");
        QVERIFY(WriteFile(path, "x"));
        TLink link;
        link.lpFile = path;
        // A link whose file is a document rather than a program goes to the URL hook as a local
        // file URL.
        QVERIFY(link.RunLink());
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
};

ORBEL_DB_TEST_MAIN(TstDocsAndLinks)
#include "tst_docsandlinks.moc"

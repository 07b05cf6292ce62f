/*
 * Checks the database layer against whichever engine the harness selects (CurrentEngine) through
 * the shared DbConnection. It covers how each dialect rewrites statements, named parameters turned
 * positional, connection-string reading and failed connects, counts and errors from
 * Execute/ExecSQL, transactions and the TTransaction guard, blobs and null reads, retried inserts
 * under InsertWithNewId, dropped control characters, a write lock held by another connection, and
 * statements run again. init rebuilds the tables before every slot, so each test starts from empty
 * tables and may insert Id 1 freely. Messages a test expects, or must not see, are read from a
 * TScriptedMessenger kept in scope.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/Dialect.h"
#include "core/data/RecordSet.h"
#include "core/data/SqlText.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Returns field 0 of the first row, or an invalid QVariant when no row comes back, so toInt() then
// gives 0 and toString() an empty string.
QVariant Value(const char* sql) {
    TRecordSet found;
    found.Open(QLatin1String(sql));
    return found.DataSet()->IsEmpty() ? QVariant() : found.DataSet()->Field(0)->Value();
}

} // namespace

class TstDatabase : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls init before every test function, so no slot sees rows left by another.
    void init() { FreshDatabase(TTestContent::Tables); }

    // Each row gives the engine (true is the server dialect), the input text and the exact
    // rendered text. TOP n moves to a LIMIT n ending its own select, brackets become lower-cased
    // double-quoted names on the server, and #date# literals become quoted text, with a midnight
    // time on the embedded engine.
    void renderingForBothEngines_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("top sqlite") << false << "select top 50 * from house order by Id desc"
                                    << "select * from house order by Id desc LIMIT 50";
        // The TOP sits inside a parenthesised subquery, so LIMIT 1 must land before that closing
        // parenthesis and not after "and A=1".
        QTest::newRow("top in subquery")
            << true << "select * from t where Id in (select top 1 Id from t order by Id) and A=1"
            << "select * from t where Id in (select Id from t order by Id LIMIT 1) and A=1";
        QTest::newRow("brackets pg") << true << "select [Value] from [keyvalue] where [Key]=1"
                                     << "select \"value\" from \"keyvalue\" where \"key\"=1";
        // Brackets inside a quoted literal are data and must pass through untouched.
        QTest::newRow("bracket in string stays") << true << "select '[Key]' from t"
                                                 << "select '[Key]' from t";
        QTest::newRow("hash date sqlite") << false << "select * from t where D>=#2012-07-09#"
                                          << "select * from t where D>='2012-07-09 00:00:00'";
        QTest::newRow("hash date pg") << true << "select * from t where D>=#2012-07-09#"
                                      << "select * from t where D>='2012-07-09'";
        // The embedded engine has no date subtraction, so hintdate-hintdays becomes a datetime
        // modifier with the day count negated and joined to ' days'.
        QTest::newRow("now sqlite")
            << false << "select 1 where now between hintdate-hintdays and hintdate"
            << "select 1 where datetime('now','localtime') between "
               "datetime(hintdate, (-(hintdays)) || ' days') and hintdate";
        // On the server, getdate() becomes LOCALTIMESTAMP(0) and the day count is multiplied by a
        // one-day interval; the column names keep their case.
        QTest::newRow("getdate pg")
            << true << "select 1 where getdate() between HintDate-HintDays and HintDate"
            << "select 1 where LOCALTIMESTAMP(0) between "
               "(HintDate - (HintDays) * interval '1 day') and HintDate";
        // LIKE becomes ILIKE on the server, so matching there ignores case as the embedded
        // engine's LIKE does for ASCII.
        QTest::newRow("like pg") << true << "select * from t where Code like :p"
                                 << "select * from t where Code ILIKE :p";
        QTest::newRow("now inside string stays") << false << "select 'now' from t"
                                                 << "select 'now' from t";
    }
    void renderingForBothEngines() {
        QFETCH(bool, server);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(TDialect::Of(server).Render(sql), expected);
    }

    // Each :name becomes ? in order and its name is recorded, so A appears twice and binding goes
    // by position. A quoted ':x', the :: cast and a name after -- are left as they are.
    void namedToPositional() {
        const TPositionalSql p = ToPositional(
            QStringLiteral("select ':x', a::text from t where A=:A and B=:Bee and C=:A -- :gone"));
        QCOMPARE(p.names, QStringList({"A", "Bee", "A"}));
        QCOMPARE(p.sql,
                 QStringLiteral("select ':x', a::text from t where A=? and B=? and C=? -- :gone"));
    }

    // Only the parsed parts are checked; Connect to the missing file fails, which is why a
    // messenger is in scope.
    void connStrValueAndDialectQuestions() {
        TDatabase db;
        TScriptedMessenger m;
        db.Connect(QStringLiteral(
            "Provider=SQLite;Data Source=/nonexistent/x.db;Persist Security Info=True"));
        QCOMPARE(db.Provider(), QStringLiteral("SQLite"));
        QCOMPARE(db.DataSource(), QStringLiteral("/nonexistent/x.db"));
        QVERIFY(!db.IsSqlServer());
        // The embedded dialect's date literal drops the time: 15:30 on that day renders as
        // midnight.
        QCOMPARE(db.DateLiteral(QDateTime(QDate(2012, 7, 9), QTime(15, 30))),
                 QStringLiteral("'2012-07-09 00:00:00'"));
        db.Connect(QStringLiteral("Provider=PostgreSQL;Data Source=h,1;Initial Catalog=x"));
        QVERIFY(db.IsSqlServer());
        QCOMPARE(db.DataSource(), QStringLiteral("h,1"));
        // Initial Catalog is last and has no closing ';', and ConnStrValue returns an empty string
        // for it, so a value is taken only up to a ';'.
        QCOMPARE(db.ConnStrValue(QStringLiteral("Initial Catalog")), QString()); // last, no ';'
        QCOMPARE(db.DateLiteral(QDateTime(QDate(2012, 7, 9), QTime(15, 30))),
                 QStringLiteral("'2012-07-09'"));
    }

    // Every row is a connection string that must fail to connect.
    void badConnectionsShowMessageAndFail_data() {
        QTest::addColumn<QString>("conn");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing file") << "Provider=SQLite;Data Source=/nonexistent/dir/none.db;";
        // The test executable itself is a file that exists but is not a database.
        QTest::newRow("not a database")
            << "Provider=SQLite;Data Source=" + QCoreApplication::applicationFilePath() + ";";
        QTest::newRow("unknown provider") << "Provider=Other;Data Source=x;";
        // The text after the comma in Data Source is the port; "abc" is not a number.
        QTest::newRow("bad port") << "Provider=PostgreSQL;Data Source=localhost,abc;Initial "
                                     "Catalog=x;User ID=u;Password=p;";
        QTest::newRow("unreachable server")
            << "Provider=PostgreSQL;Data Source=127.0.0.1,1;Initial Catalog=x;User "
               "ID=u;Password=p;";
    }
    // A failed Connect returns false, leaves Connected() false and shows exactly one message. That
    // message begins with the fixed prefix and carries more text after it.
    void badConnectionsShowMessageAndFail() {
        QFETCH(QString, conn);
        TDatabase db;
        TScriptedMessenger m;
        QVERIFY(!db.Connect(conn));
        QVERIFY(!db.Connected());
        QCOMPARE(m.shown.size(), 1);
        QVERIFY2(m.shown[0].startsWith(QStringLiteral("\r\n连接时失败,提示如下:\r\n")),
                 qPrintable(m.shown[0]));
        QVERIFY(m.shown[0].size() > 20);
    }

    void wrongPasswordOnServer() {
        if (!CurrentEngine().server)
            QSKIP("server engine only");
        QString conn = DbConnection().ConnectionString();
        // The bad name goes in front of the existing user name, so the login uses a user that does
        // not exist while the rest of the string stays valid.
        conn.replace(QStringLiteral("User ID="), QStringLiteral("User ID=nosuchuser"));
        TDatabase db;
        TScriptedMessenger m;
        QVERIFY(!db.Connect(conn));
        QCOMPARE(m.shown.size(), 1);
    }

    // Row 2 leaves LiveRate unset. ExecSQL returns the rows affected: the unfiltered update
    // touches both rows (2), and the one filtered on Id 99 touches none (0).
    void executeCountsAndErrors() {
        TDatabase& db = DbConnection();
        db.Execute(
            QStringLiteral("insert into tax(Id, TaxName, LiveRate) values (:Id, :TaxName, :Rate)"),
            {Param("Id", 1), Param("TaxName", QStringLiteral("契税")), Param("Rate", 1.5)});
        db.Execute(QStringLiteral("insert into tax(Id, TaxName) values (:Id, :TaxName)"),
                   {Param("Id", 2), Param("TaxName", QStringLiteral("印花税"))});
        QCOMPARE(db.ExecSQL(QStringLiteral("update tax set LiveRate=:R"), {Param("R", 2.0)}), 2);
        QCOMPARE(
            db.ExecSQL(QStringLiteral("update tax set LiveRate=1 where Id=:Id"), {Param("Id", 99)}),
            0);

        // An engine error is raised as EOrbelError whose message ends with CRLF and the statement,
        // after some text of its own.
        const QString bad = QStringLiteral("update nosuchtable set x=1");
        try {
            db.Execute(bad);
            QFAIL("no error");
        } catch (const EOrbelError& e) {
            QVERIFY2(e.Message().endsWith(QStringLiteral("\r\n") + bad), qPrintable(e.Message()));
            QVERIFY(e.Message().size() > bad.size() + 2);
        }
        // A parameter the statement does not name is refused. The message names the parameter and
        // leaves out the statement text.
        try {
            db.Execute(QStringLiteral("update tax set TaxName='x'"), {Param("Nope", 1)});
            QFAIL("no error");
        } catch (const EOrbelError& e) {
            QVERIFY(e.Message().contains(QStringLiteral("Nope")));
            QVERIFY(!e.Message().contains(QStringLiteral("update tax")));
        }
    }

    // Quote, percent, underscore, backslash and non-ASCII text are bound as a value, not spliced
    // into the SQL. Equality therefore finds exactly one row, and the text reads back unchanged.
    void quotesAndPercentAreData() {
        TDatabase& db = DbConnection();
        const QString nasty = QStringLiteral("O'Brien %_\\ 张三");
        db.Execute(QStringLiteral("insert into tax(Id, TaxName) values (:Id, :N)"),
                   {Param("Id", 1), Param("N", nasty)});
        TRecordSet rs;
        QCOMPARE(rs.Open(QStringLiteral("select TaxName from tax where TaxName=:N"),
                         {Param("N", nasty)}),
                 1);
        QCOMPARE(rs.DataSet()->Field(0)->AsString(), nasty);
    }

    // An explicit rollback drops Id 1, and a guard left without Commit drops Id 2; only the
    // committed Id 3 remains. JoinValues joins that field over all rows, giving "3".
    void transactionsRollBack() {
        TDatabase& db = DbConnection();
        db.BeginTrans();
        db.Execute(QStringLiteral("insert into tax(Id) values (1)"));
        db.RollbackTrans();
        {
            TTransaction t(db);
            db.Execute(QStringLiteral("insert into tax(Id) values (2)"));
        } // not committed
        {
            TTransaction t(db);
            db.Execute(QStringLiteral("insert into tax(Id) values (3)"));
            t.Commit();
        }
        TRecordSet rs;
        rs.Open(QStringLiteral("select Id from tax"));
        QCOMPARE(rs.JoinValues(rs.DataSet()->Field(0), QStringLiteral(",")), QStringLiteral("3"));
        // A failing statement inside the guard leaves nothing behind.
        try {
            // The duplicate throws before Commit, so the guard is destroyed during unwinding and
            // Id 4 goes too. Open returning 1 shows only row 3 is left.
            TTransaction t(db);
            db.Execute(QStringLiteral("insert into tax(Id) values (4)"));
            db.Execute(QStringLiteral("insert into tax(Id) values (3)")); // duplicate Id
            t.Commit();
            QFAIL("duplicate Id accepted");
        } catch (const EOrbelError&) {
        }
        QCOMPARE(rs.Open(QStringLiteral("select Id from tax")), 1);
    }

    void blobRoundTripAndNullReads() {
        TDatabase& db = DbConnection();
        // The 70000 bytes cycle through every byte value, zero included, so any truncation or text
        // conversion would show up.
        QByteArray bytes;
        for (int i = 0; i < 70000; ++i)
            bytes.append(char(i % 256));
        db.Execute(
            QStringLiteral("insert into houseimages(Id, HouseId, Ext) values (1, 1, '.jpg')"));
        // The blob is passed in the third argument as a TxDBParameter, not in the named-value
        // list.
        db.ExecSQL(QStringLiteral("update houseimages set Photo=:Photo where Id=1"), {},
                   {TxDBParameter{QStringLiteral("Photo"), bytes}});
        db.Execute(QStringLiteral("insert into houseimages(Id) values (2)"));
        TRecordSet rs;
        rs.Open(QStringLiteral("select * from houseimages order by Id"));
        TDataSet* ds = rs.DataSet();
        QCOMPARE(ds->FieldByName("Photo")->AsBytes(), bytes);
        // Row 2 was inserted with only Id, so its columns are null. Reading them gives an empty
        // string, 0 and 0.0 instead of failing.
        ds->Next();
        QVERIFY(ds->FieldByName("Photo")->IsNull());
        QCOMPARE(ds->FieldByName("Ext")->AsString(), QString());
        QCOMPARE(ds->FieldByName("HouseId")->AsInteger(), 0);
        QCOMPARE(ds->FieldByName("TypeId")->AsFloat(), 0.0);
    }

    void booleansAndDatesAcrossEngines() {
        TDatabase& db = DbConnection();
        // true is stored for row 1, row 2 stores -1 directly, and row 3 stores false.
        db.Execute(QStringLiteral("insert into house(Id, IsRecycle, BillTime) values (1, :R, :T)"),
                   {Param("R", true), Param("T", QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)))});
        db.Execute(QStringLiteral("insert into house(Id, IsRecycle) values (2, -1)"));
        db.Execute(QStringLiteral("insert into house(Id, IsRecycle) values (3, :R)"),
                   {Param("R", false)});
        TRecordSet rs;
        // abs(IsRecycle)=1 counts both 1 and -1 as true, so rows 1 and 2 match.
        QCOMPARE(rs.Open(QStringLiteral("select Id from house where abs(IsRecycle)=1")), 2);
        // #2024-03-05# means midnight, so BillTime 08:09:10 that day matches. Only row 1 has a
        // BillTime; #2024-03-06# later matches none.
        QCOMPARE(rs.Open(QStringLiteral(
                     "select Id, BillTime, AddTime from house where BillTime>=#2024-03-05#")),
                 1);
        QCOMPARE(rs.DataSet()->FieldByName("BillTime")->AsDateTime(),
                 QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)));
        // AddTime comes from the column default.
        const QDateTime added = rs.DataSet()->FieldByName("AddTime")->AsDateTime();
        QVERIFY(added.isValid());
        // AddTime comes from the engine's column default, so it must lie within two minutes of
        // ServerNow.
        QVERIFY(qAbs(added.secsTo(db.ServerNow())) < 120);
        QCOMPARE(rs.Open(QStringLiteral("select Id from house where BillTime>=#2024-03-06#")), 0);
    }

    void reminderWindowArithmetic() {
        TDatabase& db = DbConnection();
        // ServerNow, not the local clock, fixes "today", the same clock the statements' now uses.
        const QDateTime now = db.ServerNow();
        const QDate today = now.date();
        // Each HintDate is its day's endOfDay (23:59:59.999) less 999 ms, which is 23:59:59 on the
        // second. The window runs from HintDate minus HintDays to HintDate.
        auto add = [&](int id, QDate hint, int days) {
            db.Execute(
                QStringLiteral("insert into housevisits(Id, HouseId, HintDate, HintDays) values "
                               "(:Id, 1, :H, :D)"),
                {Param("Id", id), Param("H", hint.endOfDay().addMSecs(-999)), Param("D", days)});
        };
        // Row 1: today+2 at 23:59:59 less 3 days is yesterday 23:59:59, which is before now, and
        // the hint is after it, so it is due. Row 2's window opens at today+2, so it is not yet
        // due. Row 3's hint has passed.
        add(1, today.addDays(2), 3);  // due: window opened yesterday
        add(2, today.addDays(5), 3);  // not yet
        add(3, today.addDays(-1), 3); // passed
        // Row 4 opens yesterday at 23:59:59 and closes tonight, so it is due. Row 5's window is a
        // single instant yesterday, already past.
        add(4, today, 1);             // due today, until the day's end
        add(5, today.addDays(-1), 0); // a zero notice was due only at that moment
        TRecordSet rs;
        // The now and getdate() forms are both rewritten by the dialect, and each must select rows
        // 1 and 4.
        rs.Open(QStringLiteral("select Id from housevisits where now between hintdate-hintdays and "
                               "hintdate order by Id"));
        QCOMPARE(rs.JoinValues(rs.DataSet()->Field(0), QStringLiteral(",")), QStringLiteral("1,4"));
        rs.Open(QStringLiteral("select Id from housevisits where getdate() between "
                               "HintDate-HintDays and HintDate order by Id"));
        QCOMPARE(rs.JoinValues(rs.DataSet()->Field(0), QStringLiteral(",")), QStringLiteral("1,4"));
    }

    // Five options rows are added with Keys 1 to 5.
    void topAndBracketsRunOnEngine() {
        TDatabase& db = DbConnection();
        for (int i = 1; i <= 5; ++i)
            db.Execute(
                QStringLiteral("insert into options([Key], Label, List) values (:K, 'l', :V)"),
                {Param("K", i), Param("V", QString::number(i * 10))});
        TRecordSet rs;
        // top 2 in descending order yields Keys 5 and 4. The first row is read as "key" in lower
        // case, the form the server gives bracketed names.
        QCOMPARE(
            rs.Open(QStringLiteral("select top 2 [Key], List from options order by [Key] desc")),
            2);
        QCOMPARE(rs.DataSet()->FieldByName("key")->AsInteger(), 5);
        db.Execute(QStringLiteral("insert into keyvalue(KeyId, [Value]) values (1, 'x')"));
        // The parameter :KeyId1 starts with the bracketed column's name; bracket rendering and
        // parameter parsing must not mix them up.
        QCOMPARE(rs.Open(QStringLiteral("select [Value] from [keyvalue] where [KeyId]=:KeyId1"),
                         {Param("KeyId1", 1)}),
                 1);
        QCOMPARE(rs.DataSet()->Field(0)->AsString(), QStringLiteral("x"));
    }

    // An insert that takes max(Id)+1 survives a key another seat took first:
    // the key is read again, inside a transaction under a savepoint, so the
    // transaction goes on and commits what it holds.
    void newIdRetriesAKeyTakenMeanwhile_data() {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("alone") << false;
        QTest::newRow("in a transaction") << true;
    }
    // Rows 1 to 3 exist, so with 2 passed in the first key offered to the callback clashes. The
    // retry gets 4, which makes two attempts.
    void newIdRetriesAKeyTakenMeanwhile() {
        QFETCH(bool, inTransaction);
        TDatabase& db = DbConnection();
        for (int id : {1, 2, 3})
            db.Execute(QStringLiteral("insert into tax(Id, TaxName) values(:Id, 'old')"),
                       {Param("Id", id)});
        if (inTransaction)
            db.BeginTrans();
        int attempts = 0;
        QSqlQuery query(db.EnsureOpen()); // freed after the rollback to the savepoint
        const int id = db.InsertWithNewId(QStringLiteral("tax"), 2, [&](int key) {
            ++attempts;
            db.Exec(query, QStringLiteral("insert into tax(Id, TaxName) values(:Id, 'new')"),
                    {Param("Id", key)});
        });
        QCOMPARE(attempts, 2);
        QCOMPARE(id, 4);
        // This form builds the insert itself: the Id of 1 passed in is replaced by the new key,
        // giving 5.
        const int second = db.InsertWithNewId(
            QStringLiteral("tax"), QStringLiteral("insert into tax(Id, TaxName) values(:Id, :N)"),
            {Param("N", QStringLiteral("second")), Param("Id", 1)});
        QCOMPARE(second, 5);
        if (inTransaction)
            db.CommitTrans();
        // Five rows show neither the clash nor the retry lost anything, in either row of data.
        QCOMPARE(Value("select count(*) from tax").toInt(), 5);
        QCOMPARE(Value("select TaxName from tax where Id=4").toString(), QStringLiteral("new"));
        QCOMPARE(Value("select TaxName from tax where Id=5").toString(), QStringLiteral("second"));
    }

    // Only a key clash is tried again, and only so often; then the engine's
    // refusal is raised as it came.
    void newIdGivesUpOnOtherRefusalsAndAfterTheLastAttempt() {
        // Only Id 1 exists.
        TDatabase& db = DbConnection();
        db.Execute(QStringLiteral("insert into tax(Id, TaxName) values(1, 'old')"));
        int attempts = 0;
        try {
            // An unknown column is not a key clash, so the callback runs once and the error comes
            // out with IsUniqueViolation false.
            db.InsertWithNewId(QStringLiteral("tax"), 0, [&](int) {
                ++attempts;
                db.Execute(QStringLiteral("insert into tax(Id, NoSuchColumn) values(9, 1)"));
            });
            QFAIL("a statement the engine refuses is raised");
        } catch (const EStatementError& e) {
            QVERIFY(!e.IsUniqueViolation());
        }
        QCOMPARE(attempts, 1);
        attempts = 0;
        db.BeginTrans();
        QSqlQuery query(db.EnsureOpen()); // freed after the rollback to the savepoint
        try {
            // Id 1 stays taken on every try, so the callback runs kInsertAttempts times. The last
            // clash is raised with the statement appended after CRLF.
            db.InsertWithNewId(QStringLiteral("tax"), 0, [&](int) {
                ++attempts;
                db.Exec(query, QStringLiteral("insert into tax(Id, TaxName) values(1, 'again')"),
                        {});
            });
            QFAIL("a key that stays taken is raised");
        } catch (const EStatementError& e) {
            QVERIFY(e.IsUniqueViolation());
            QVERIFY(e.Message().endsWith(
                QStringLiteral("\r\ninsert into tax(Id, TaxName) values(1, 'again')")));
        }
        QCOMPARE(attempts, TDatabase::kInsertAttempts);
        // The transaction is still usable.
        db.Execute(QStringLiteral("insert into tax(Id, TaxName) values(2, 'kept')"));
        // Rows 1 and 2 remain: the failed insert left nothing, and the later insert committed.
        db.CommitTrans();
        QCOMPARE(Value("select count(*) from tax").toInt(), 2);
    }

    // Control characters other than tab and line breaks never reach the
    // engine, in saved text and in criteria alike. The server used to refuse a
    // value holding a NUL, and a NUL in a LIKE pattern of the embedded engine
    // matched every row.
    void controlCharactersAreDroppedFromTextValues() {
        // Besides the two characters kept, the typed name holds NUL, 0x01, 0x1f, DEL (0x7f) and
        // 0x85, all of which must be dropped.
        TDatabase& db = DbConnection();
        const QString typed = QStringLiteral("碧") + QChar(0) + QStringLiteral("园\x01\x1f") +
                              QChar(0x7f) + QChar(0x85);
        // Tab, CR and LF are kept, so the note reads back unchanged.
        const QString note = QStringLiteral("一\t二\r\n三");
        db.Execute(QStringLiteral("insert into house(Id, HouseName, [Note]) values(1, :N, :Note)"),
                   {Param("N", typed), Param("Note", note)});
        db.Execute(QStringLiteral("insert into house(Id, HouseName) values(2, '金地')"));
        QCOMPARE(Value("select HouseName from house where Id=1").toString(),
                 QStringLiteral("碧园"));
        QCOMPARE(Value("select [Note] from house where Id=1").toString(), note);

        // The NULs in the pattern are dropped too, so it matches only row 1 and not row 2, with no
        // message shown.
        const QString criterion = QStringLiteral("%") + QChar(0) + QStringLiteral("碧") + QChar(0) +
                                  QStringLiteral("园%");
        TRecordSet found;
        TScriptedMessenger m;
        QCOMPARE(found.Open(QStringLiteral("select Id from house where HouseName like :P"),
                            {Param("P", criterion)}),
                 1);
        QCOMPARE(found.DataSet()->Field(0)->AsInteger(), 1);
        QVERIFY(m.shown.isEmpty());
        // CleanText on its own leaves tab, LF and CR in place.
        QCOMPARE(TDialect::CleanText(QStringLiteral("a\tb\nc\rd")), QStringLiteral("a\tb\nc\rd"));
    }

    // Another program holding the embedded file's write lock makes ordinary
    // work wait, not fail; a transaction that reads before it writes takes the
    // lock first, so it cannot be ended by a writer that came between.
    void embeddedFileSharedWithAnotherProgram() {
        if (CurrentEngine().server)
            QSKIP("the server has no file lock");
        const QString conn = DbConnection().ConnectionString();
        // locked tells the main thread that the other connection holds its uncommitted insert;
        // release lets the other go on to commit.
        QSemaphore locked;
        QSemaphore release;
        QString otherError;
        // The other thread uses its own TDatabase and connection, sharing only the connection
        // string with the test.
        std::unique_ptr<QThread> other(QThread::create([&] {
            TDatabase db;
            db.Connect(conn);
            try {
                db.BeginTrans();
                db.Execute(QStringLiteral("insert into tax(Id, TaxName) values(100, 'other')"));
                locked.release();
                release.acquire();
                // The commit comes 800 ms after release, so the main thread's work has to wait for
                // the lock to be freed.
                QThread::msleep(800);
                db.CommitTrans();
            } catch (const EOrbelError& e) {
                otherError = e.Message();
                // locked is also released on failure, so the main thread never blocks forever;
                // otherError then fails the test.
                locked.release();
            }
        }));
        other->start();
        locked.acquire();
        release.release();
        TScriptedMessenger m;
        TDatabase& db = DbConnection();
        db.BeginTrans();
        // This read runs inside the transaction. before equals 1 only if it waited until the other
        // commit added Id 100.
        const int before = Value("select count(*) from tax").toInt();
        db.Execute(QStringLiteral("insert into tax(Id, TaxName) values(:Id, 'mine')"),
                   {Param("Id", 200 + before)});
        db.CommitTrans();
        // Updating the other program's row after its commit must also go through without a
        // message.
        db.Execute(QStringLiteral("update tax set TaxName='mine too' where Id=100"));
        other->wait();
        QCOMPARE(otherError, QString());
        QVERIFY(m.shown.isEmpty());
        QCOMPARE(before, 1);
        QCOMPARE(Value("select count(*) from tax").toInt(), 2);
    }

    // The engine fails on the second row: the reader has had the first, and the
    // failure is raised rather than taken for the end of the rows.
    void readReportsAFailureAfterTheFirstRow() {
        TDatabase& db = DbConnection();
        // Row 2 takes abs of the smallest bigint, whose absolute value does not fit, so the engine
        // fails while stepping to that row.
        const QString sql =
            QStringLiteral("select n, abs(v) from (select 1 as n, cast(5 as bigint) as v union all "
                           "select 2, cast(-9223372036854775807 as bigint) - 1) t");
        QList<int> seen;
        QVERIFY_THROWS_EXCEPTION(EStatementError, db.Read(sql, {}, [&](QSqlQuery& query) {
            while (query.next())
                seen << query.value(0).toInt();
        }));
        // At most row 1 was seen before the failure. The connection still answers afterwards.
        QVERIFY(seen.size() <= 1);
        QCOMPARE(db.QueryValue(QStringLiteral("select 1")).toInt(), 1);
    }

    // QueryValue returns the first column of the first row.
    void queryValue() {
        TDatabase& db = DbConnection();
        const QString max = QStringLiteral("select max(Id) from tax");
        // max over an empty table gives one row holding null; a missing row gives null as well.
        QVERIFY(db.QueryValue(max).isNull()); // one row holding null
        const QString name = QStringLiteral("select TaxName from tax where Id=:Id");
        QVERIFY(db.QueryValue(name, {Param("Id", 1)}).isNull()); // no row
        db.Execute(QStringLiteral("insert into tax(Id, TaxName) values (7, '契税')"));
        QCOMPARE(db.QueryValue(max).toInt(), 7);
        QCOMPARE(db.QueryValue(name, {Param("Id", 7)}).toString(), QStringLiteral("契税"));
        // An engine error is raised as EStatementError, not returned as null.
        QVERIFY_THROWS_EXCEPTION(EStatementError,
                                 db.QueryValue(QStringLiteral("select x from nosuchtable")));
    }

    // A statement text runs on the connection's kept query: every run sees its
    // own values, a failed or abandoned run leaves the next one and the
    // transactions working, and tables made anew under the same text are read
    // as they are now.
    void keptStatementsRunAgain() {
        // The same insert text is reused for every run, including the failing one.
        TDatabase& db = DbConnection();
        const QString insert = QStringLiteral("insert into tax(Id, TaxName) values (:Id, :N)");
        for (int id = 1; id <= 3; ++id)
            db.Execute(insert, {Param("Id", id), Param("N", QStringLiteral("t%1").arg(id))});
        try {
            // The duplicate Id 2 fails; the next run with Id 4 must still work.
            db.Execute(insert, {Param("Id", 2), Param("N", QStringLiteral("dup"))});
            QFAIL("duplicate Id accepted");
        } catch (const EStatementError&) {
        }
        db.Execute(insert, {Param("Id", 4), Param("N", QStringLiteral("t4"))});

        const QString byId =
            QStringLiteral("select Id, TaxName from tax where Id>=:Id order by Id");
        QStringList seen;
        // Each Open binds its own value: from 3 gives t3,t4; from 1 gives all four; from 4 gives
        // t4. A stale binding would repeat an earlier list.
        for (int from : {3, 1, 4}) {
            TRecordSet rs;
            rs.Open(byId, {Param("Id", from)});
            seen << rs.JoinValues(rs.DataSet()->Field(1), QStringLiteral(","));
        }
        QCOMPARE(seen, (QStringList{"t3,t4", "t1,t2,t3,t4", "t4"}));

        // A reader that stops after one row and one that fails: neither keeps
        // the statement busy, so a transaction still commits.
        db.Read(byId, {Param("Id", 1)}, [](QSqlQuery& q) { q.next(); });
        QVERIFY_THROWS_EXCEPTION(EOrbelError, db.Read(byId, {Param("Id", 1)}, [](QSqlQuery& q) {
            q.next();
            throw EOrbelError(QStringLiteral("stop"));
        }));
        {
            TTransaction t(db);
            db.Execute(QStringLiteral("update tax set TaxName=:N where Id=:Id"),
                       {Param("N", QStringLiteral("u1")), Param("Id", 1)});
            t.Commit();
        }
        QCOMPARE(
            db.QueryValue(QStringLiteral("select TaxName from tax where Id=:Id"), {Param("Id", 1)})
                .toString(),
            QStringLiteral("u1"));

        // backup starts empty, so this first run of the text finds no rows.
        const QString all = QStringLiteral("select * from backup where TypeId=:T");
        QCOMPARE(TRecordSet().Open(all, {Param("T", 1)}), 0);
        // The table is dropped and made anew with an Extra column. The same select text, run
        // again, must see that column.
        db.Execute(QStringLiteral("drop table backup"));
        db.Execute(QStringLiteral("create table backup (TypeId integer, Extra varchar(20))"));
        db.Execute(QStringLiteral("insert into backup(TypeId, Extra) values (1, 'new')"));
        TRecordSet rs;
        QCOMPARE(rs.Open(all, {Param("T", 1)}), 1);
        QCOMPARE(rs.DataSet()->FieldByName(QStringLiteral("Extra"))->AsString(),
                 QStringLiteral("new"));
    }
};

ORBEL_DB_TEST_MAIN(TstDatabase)
#include "tst_database.moc"

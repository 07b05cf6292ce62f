/*
 * Tests operator rights and logins. HasRight grants a number only where it stands between its own
 * commas in the rights text, while sa, matched by its exact lower-case name, passes every check.
 * RequireRight and RequireSa show a refusal through the messenger and then throw EAbort unless
 * told not to. LogIn accepts the stored password as plain text or as a salted PBKDF2 hash,
 * replaces plain text with a hash after a right login, and spends one hash's rounds on every
 * attempt. TOperatorSet edits the operator table together with a dataset that mirrors it and
 * leaves out sa.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/operators/Operator.h"
#include "core/operators/OperatorSet.h"
#include "core/operators/PasswordHash.h"
#include "core/operators/Rights.h"

#include <QSet>
#include <QTest>

namespace {

// Writes the password column exactly as given, plain text or a ready hash, and uses the login as
// the name.
void InsertOperator(const QString& loginId, const QString& password, const QString& rights = {}) {
    DbConnection().Execute(QStringLiteral("insert into operator(LoginId,[Password],Name,Rights) "
                                          "values(:LoginId,:Password,:Name,:Rights)"),
                           {Param("LoginId", loginId), Param("Password", password),
                            Param("Name", loginId), Param("Rights", rights)});
}

QString StoredPassword(const QString& loginId) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select [Password] from operator where LoginId=:LoginId"),
                 {Param("LoginId", loginId)});
    const QString stored = scratch.DataSet()->IsEmpty() ? QStringLiteral("<none>")
                                                        : scratch.DataSet()->Field(0)->AsString();
    // Closes the shared scratch set so the next caller can open it again.
    scratch.Close();
    return stored;
}

TOperator WithRights(const QString& loginId, const QString& rights) {
    // Built in memory only: no table row exists, so HasRight and the Require checks are tested on
    // LoginId and Rights alone.
    TOperator op;
    op.LoginId = loginId;
    op.Rights = rights;
    return op;
}

} // namespace

class TstOperator : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        // CurrentOperator() is shared by all tests; resetting it keeps one test's login from
        // carrying into the next.
        CurrentOperator() = TOperator();
    }

    void hasRight_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("granted");
        QTest::newRow("sa, no rights text") << "sa"
                                            << "" << 100001 << true;
        QTest::newRow("sa, right 5") << "sa"
                                     << "" << 5 << true;
        QTest::newRow("SA is not sa") << "SA"
                                      << "" << 0 << false;
        // The number is sought as ",4,", so ",14," does not grant 4 and ",100001," does not grant
        // 10000.
        QTest::newRow("4 in ,14,") << "li"
                                   << ",14," << 4 << false;
        QTest::newRow("4 in ,4,") << "li"
                                  << ",4," << 4 << true;
        QTest::newRow("10000 in ,100001,") << "li"
                                           << ",100001," << 10000 << false;
        // Each number here has its own pair of commas, so ",1,", ",3," and ",10000," are all
        // found, while 0 and 100 are not.
        QTest::newRow("list: 1") << "li"
                                 << ",1,,3,,10000," << 1 << true;
        QTest::newRow("list: 3") << "li"
                                 << ",1,,3,,10000," << 3 << true;
        QTest::newRow("list: 10000") << "li"
                                     << ",1,,3,,10000," << 10000 << true;
        QTest::newRow("list: 0") << "li"
                                 << ",1,,3,,10000," << 0 << false;
        QTest::newRow("list: 100") << "li"
                                   << ",1,,3,,10000," << 100 << false;
        // Without enclosing commas only a number between two commas counts.
        QTest::newRow("bare: 1") << "li"
                                 << "1,3,10000" << 1 << false;
        QTest::newRow("bare: 3") << "li"
                                 << "1,3,10000" << 3 << true;
        QTest::newRow("bare: 10000") << "li"
                                     << "1,3,10000" << 10000 << false;
        QTest::newRow("empty grants nothing") << "li"
                                              << "" << 0 << false;
    }
    void hasRight() {
        QFETCH(QString, login);
        QFETCH(QString, rights);
        QFETCH(int, number);
        QFETCH(bool, granted);
        QCOMPARE(WithRights(login, rights).HasRight(number), granted);
    }

    void rightsTextRoundTrip() {
        // RightsText wraps each number in its own pair of commas and joins them, so neighbouring
        // numbers share no comma.
        const QString text = RightsText({0, 23, 10004});
        QCOMPARE(text, QStringLiteral(",0,,23,,10004,"));
        const TOperator op = WithRights("li", text);
        QVERIFY(op.HasRight(0) && op.HasRight(23) && op.HasRight(10004));
        // 4 and 1000 occur as digits inside "10004" but never between commas, so they stay
        // refused.
        QVERIFY(!op.HasRight(2) && !op.HasRight(1000) && !op.HasRight(4));
    }

    void rightsTableOffersEveryRightOnceButNotClearData() {
        QSet<int> numbers;
        // Every number may appear only once; a duplicate's number is put in the failure text.
        // Every caption must be non-empty.
        for (const TRight& r : RightsTable()) {
            QVERIFY2(!numbers.contains(r.Number), qPrintable(QString::number(r.Number)));
            numbers << r.Number;
            QVERIFY(!r.Caption.isEmpty());
        }
        QList<int> order;
        for (const TRight& r : RightsTable())
            order << r.Number;
        // The table keeps this fixed order, which is not numeric order.
        QCOMPARE(order, (QList<int>{0,     23,    1,     24,    25,    26,    31,     20,
                                    4,     29,    6,     12,    30,    10000, 100001, 10002,
                                    10003, 10004, 10008, 10006, 10005, 10007}));
        QCOMPARE(RightsTable().first().Caption, QStringLiteral("登记权限"));
        QCOMPARE(RightCaption(100001), QStringLiteral("操作员及权限管理"));
        // rtClearData is left out of the table, and RightCaption gives an empty caption for a
        // number the table lacks.
        QVERIFY(!numbers.contains(rtClearData));
        QCOMPARE(RightCaption(rtClearData), QString());
    }

    void requireRightShowsNumberThenAbortsSilently() {
        // m collects each message shown, so the counts below track every refusal.
        TScriptedMessenger m;
        const TOperator op = WithRights("li", ",1,");
        QVERIFY(op.RequireRight(1));
        QVERIFY(m.shown.isEmpty());
        // By default, a refusal shows the message with the right's number in brackets and then
        // throws EAbort.
        QVERIFY_THROWS_EXCEPTION(EAbort, op.RequireRight(10004));
        QCOMPARE(m.shown.size(), 1);
        QVERIFY2(m.Last().contains(
                     QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(10004).")),
                 qPrintable(m.Last()));
        // Without abort the refusal is shown and answered with false.
        QVERIFY(!op.RequireRight(6, false));
        QCOMPARE(m.shown.size(), 2);
        QVERIFY(m.Last().contains(QStringLiteral("请与管理员联系(6).")));
    }

    void requireSaIsCaseSensitive() {
        TScriptedMessenger m;
        WithRights("sa", "").RequireSa();
        QVERIFY(m.shown.isEmpty());
        QVERIFY(WithRights("sa", "").IsSa());
        // Upper-case SA is not sa even with a rights text; RequireSa shows its message before
        // throwing.
        const TOperator upper = WithRights("SA", ",0,");
        QVERIFY(!upper.IsSa());
        QVERIFY_THROWS_EXCEPTION(EAbort, upper.RequireSa());
        QCOMPARE(m.shown.size(), 1);
        QVERIFY(m.Last().contains(QStringLiteral("只有系统用户(sa)才能执行此操作.")));
    }

    void loadOperatorCopiesTheRowOrKeepsTheMembers() {
        // One row with every column set, so the copy of each member can be checked.
        DbConnection().Execute(
            QStringLiteral("insert into operator(LoginId,[Password],Name,Contact,[Note],Rights) "
                           "values('wang','pw','王五','138','夜班',',0,,4,')"));
        TOperator op;
        op.LoadOperator(QStringLiteral("wang"));
        QCOMPARE(op.LoginId, QStringLiteral("wang"));
        QCOMPARE(op.Password, QStringLiteral("pw"));
        QCOMPARE(op.Name, QStringLiteral("王五"));
        QCOMPARE(op.Contact, QStringLiteral("138"));
        QCOMPARE(op.Note, QStringLiteral("夜班"));
        QCOMPARE(op.Rights, QStringLiteral(",0,,4,"));
        // A lookup that finds no row leaves every member as it was, so Name still holds the
        // earlier value.
        op.LoadOperator(QStringLiteral("WANG")); // login names match exactly
        op.LoadOperator(QStringLiteral("nobody"));
        QCOMPARE(op.Name, QStringLiteral("王五"));
        TOperator none;
        // A name containing quotes finds no row. The fresh operator keeps an empty LoginId, and an
        // empty password does not pass CheckPassword for it.
        none.LoadOperator(QStringLiteral("wang' or '1'='1"));
        QVERIFY(none.LoginId.isEmpty());
        QVERIFY(!none.CheckPassword(QString()));
    }

    void passwordHashFormat() {
        // The same password is hashed twice. Each result starts with the scheme name and the
        // iteration count, and the two results differ.
        const QString a = TPasswordHash::Make(QStringLiteral("秘密Pw1"));
        const QString b = TPasswordHash::Make(QStringLiteral("秘密Pw1"));
        QVERIFY2(a.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(TPasswordHash::kIterations)),
                 qPrintable(a));
        QVERIFY(a != b); // each hash has its own salt
        // The hash text must fit in 255 characters.
        QVERIFY(a.size() <= 255);
        QVERIFY(TPasswordHash::IsHash(a));
        QVERIFY(TPasswordHash::Matches(a, QStringLiteral("秘密Pw1")));
        QVERIFY(TPasswordHash::Matches(b, QStringLiteral("秘密Pw1")));
        QVERIFY(!TPasswordHash::Matches(a, QStringLiteral("秘密pw1")));
        // Once the stored text is a hash, giving that text itself as the password is refused.
        QVERIFY(!TPasswordHash::Matches(a, a)); // the stored text is not the password
        QString tampered = a;
        // Sets the third character from the end to 'A', or to 'B' if it already is 'A', so the
        // text always changes and the match must fail.
        tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
        QVERIFY(!TPasswordHash::Matches(tampered, QStringLiteral("秘密Pw1")));
    }

    void plainTextLikeAHashStaysPlainText_data() {
        QTest::addColumn<QString>("stored");
        // Each of these starts like a hash but cannot be read as one: fields missing, a count that
        // is not a number, a count outside the accepted range, a digest too short, or salt that is
        // not base64.
        QTest::newRow("prefix only") << "pbkdf2-sha256$";
        QTest::newRow("bad count") << "pbkdf2-sha256$x$AAAA$AAAA";
        QTest::newRow("huge count") << "pbkdf2-sha256$999999999$c2FsdA==$"
                                       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
        QTest::newRow("short hash") << "pbkdf2-sha256$10$c2FsdA==$AAAA";
        QTest::newRow("bad base64") << "pbkdf2-sha256$10$***$AAAA";
    }
    void plainTextLikeAHashStaysPlainText() {
        QFETCH(QString, stored);
        // Text that is not a hash is compared as plain text, so it matches only itself and never
        // the empty string.
        QVERIFY(!TPasswordHash::IsHash(stored));
        QVERIFY(TPasswordHash::Matches(stored, stored));
        QVERIFY(!TPasswordHash::Matches(stored, QString()));
    }

    void plainTextLoginUpgradesToHash() {
        InsertOperator(QStringLiteral("li"), QStringLiteral("Secret"), QStringLiteral(",0,"));
        TOperator& current = CurrentOperator();
        // Plain text is compared exactly, so a wrong case and a trailing space both fail. The row
        // stays unchanged and nobody is logged in.
        QVERIFY(!current.LogIn(QStringLiteral("li"), QStringLiteral("secret"))); // wrong case
        QVERIFY(!current.LogIn(QStringLiteral("li"), QStringLiteral("Secret ")));
        QCOMPARE(StoredPassword("li"), QStringLiteral("Secret"));
        QVERIFY(current.LoginId.isEmpty());

        // A right login copies the row into current and rewrites the column with a hash of the
        // typed password; current.Password then holds that hash.
        QVERIFY(current.LogIn(QStringLiteral("li"), QStringLiteral("Secret")));
        QCOMPARE(current.LoginId, QStringLiteral("li"));
        QCOMPARE(current.Rights, QStringLiteral(",0,"));
        const QString stored = StoredPassword("li");
        QVERIFY2(TPasswordHash::IsHash(stored), qPrintable(stored));
        QCOMPARE(current.Password, stored);

        // The hash keeps the same rules: exact and case-sensitive.
        QVERIFY(current.LogIn(QStringLiteral("li"), QStringLiteral("Secret")));
        QCOMPARE(StoredPassword("li"), stored); // a hash is not rewritten
        QVERIFY(!current.LogIn(QStringLiteral("li"), QStringLiteral("SECRET")));
        // Typing the stored hash as the password is refused.
        QVERIFY(!current.LogIn(QStringLiteral("li"), stored));
        QCOMPARE(current.LoginId, QStringLiteral("li")); // a failed login keeps who is in
    }

    // Every login answer costs one full password hash, so the time taken tells
    // neither whether the name exists nor how its password is kept.
    void everyLoginCostsOneHash_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("unknown name") << "nobody"
                                      << "pw" << false;
        QTest::newRow("unknown name, empty password") << "nobody"
                                                      << "" << false;
        QTest::newRow("name in other case") << "LI"
                                            << "pw" << false;
        QTest::newRow("empty name") << ""
                                    << "" << false;
        QTest::newRow("quote in name") << "li' or '1'='1"
                                       << "pw" << false;
        QTest::newRow("known name, wrong password") << "li"
                                                    << "PW" << false;
        QTest::newRow("known name, right password") << "li"
                                                    << "pw" << true;
        QTest::newRow("plain-text password, wrong") << "wang"
                                                    << "x" << false;
    }
    void everyLoginCostsOneHash() {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, loggedIn);
        // li holds a hash and wang holds plain text, so both stored forms are tried.
        InsertOperator(QStringLiteral("li"), TPasswordHash::Make(QStringLiteral("pw")));
        InsertOperator(QStringLiteral("wang"), QStringLiteral("plain"));
        TOperator op;
        // RoundsSpent counts hashing rounds. For every case, unknown names and plain-text rows
        // included, the difference must be exactly kIterations, so no path hashes zero times or
        // twice.
        const qint64 before = TPasswordHash::RoundsSpent();
        QCOMPARE(op.LogIn(login, password), loggedIn);
        QCOMPARE(TPasswordHash::RoundsSpent() - before, qint64(TPasswordHash::kIterations));
    }

    void refusedUpgradeStillLogsIn() {
        InsertOperator(QStringLiteral("li"), QStringLiteral("pw"));
        TDatabase& db = DbConnection();
        // Blocks every update of operator: a PL/pgSQL trigger when the engine is a server, an
        // SQLite trigger otherwise.
        if (CurrentEngine().server) {
            db.Execute(QStringLiteral("create function refuse() returns trigger language plpgsql "
                                      "as $$ begin raise exception 'read only'; end $$"));
            db.Execute(QStringLiteral("create trigger ro before update on operator "
                                      "for each row execute function refuse()"));
        } else {
            db.Execute(QStringLiteral("create trigger ro before update on operator "
                                      "begin select raise(abort, 'read only'); end"));
        }
        // The login still succeeds when writing the hash fails; both the member and the row keep
        // the plain text.
        QVERIFY(CurrentOperator().LogIn(QStringLiteral("li"), QStringLiteral("pw")));
        QCOMPARE(CurrentOperator().Password, QStringLiteral("pw"));
        QCOMPARE(StoredPassword("li"), QStringLiteral("pw"));
    }

    void emptySaPasswordLogsInThenIsHashed() {
        // sa has an empty password and a separate SA row has "x", so each login below shows that
        // names are matched exactly.
        InsertOperator(QStringLiteral("sa"), QString());
        InsertOperator(QStringLiteral("SA"), QStringLiteral("x"));
        TOperator& current = CurrentOperator();
        // A single space is not the empty password.
        QVERIFY(!current.LogIn(QStringLiteral("sa"), QStringLiteral(" ")));
        QVERIFY(current.LogIn(QStringLiteral("sa"), QString()));
        QVERIFY(current.IsSa());
        QVERIFY(TPasswordHash::IsHash(StoredPassword("sa")));
        // The empty password still matches after it has been hashed.
        QVERIFY(current.LogIn(QStringLiteral("sa"), QString()));
        QVERIFY(!current.LogIn(QStringLiteral("sa"), QStringLiteral("x")));
        QVERIFY(current.LogIn(QStringLiteral("SA"), QStringLiteral("x")));
        QVERIFY(!current.IsSa());
        // nobody fails, and current stays on SA.
        QVERIFY(!current.LogIn(QStringLiteral("nobody"), QString()));
        QCOMPARE(current.LoginId, QStringLiteral("SA"));
    }

    void deliveredOperatorsLogInWithEmptyPasswords() {
        FreshDatabase(TTestContent::Delivered);
        TOperator& current = CurrentOperator();
        // The delivered sa logs in with an empty password, which is then stored as a hash.
        QVERIFY(current.LogIn(QStringLiteral("sa"), QString()));
        QVERIFY(current.IsSa());
        QVERIFY(TPasswordHash::IsHash(StoredPassword("sa")));
        TOperatorSet set;
        // The set leaves out sa, so Locate finds no row.
        QVERIFY(!set.DataSet()->Locate(QStringLiteral("LoginId"), QStringLiteral("sa")));
    }

    void changePassword() {
        InsertOperator(QStringLiteral("li"), QStringLiteral("old"));
        TOperator& current = CurrentOperator();
        QVERIFY(current.LogIn(QStringLiteral("li"), QStringLiteral("old")));
        TScriptedMessenger m;
        // A wrong current password, here wrong only in case, throws EOrbelError with its message
        // and shows nothing.
        try {
            current.ChangePassword(QStringLiteral("OLD"), QStringLiteral("new"));
            QFAIL("a wrong current password was accepted");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("当前密码验证失败,请确认并重新输入."));
        }
        QVERIFY(m.shown.isEmpty());
        // On success one message is shown, and both the row and current.Password receive a hash of
        // the new password.
        current.ChangePassword(QStringLiteral("old"), QStringLiteral("新密码"));
        QCOMPARE(m.shown.size(), 1);
        QVERIFY(m.Last().contains(QStringLiteral("密码更改成功! 下次登陆时请使用新密码.")));
        const QString stored = StoredPassword("li");
        QVERIFY(TPasswordHash::IsHash(stored));
        QCOMPARE(current.Password, stored);
        // A fresh operator shows the change reached the table: the old password fails and the new
        // one works.
        TOperator again;
        QVERIFY(!again.LogIn(QStringLiteral("li"), QStringLiteral("old")));
        QVERIFY(again.LogIn(QStringLiteral("li"), QStringLiteral("新密码")));
    }

    void operatorSetListsAllButSaAndMirrorsChanges() {
        InsertOperator(QStringLiteral("sa"), QString());
        InsertOperator(QStringLiteral("zhao"), QStringLiteral("z"));
        TOperatorSet set;
        TDataSet* ds = set.DataSet();
        // Only zhao is listed; sa is left out.
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(set.UserIdField()->DisplayLabel(), QStringLiteral("登陆名"));
        QCOMPARE(set.RightsField()->DisplayLabel(), QStringLiteral("权限"));

        // Arguments go login, password, rights, note, contact, name, as the LogIn below reads
        // back. The added row is then current, so NameField reads its name.
        set.Add(QStringLiteral("li"), QStringLiteral("p1"), QStringLiteral(",0,"),
                QStringLiteral("备注"), QStringLiteral("138"), QStringLiteral("李四"));
        QCOMPARE(ds->RecordCount(), 2);
        QCOMPARE(set.NameField()->AsString(), QStringLiteral("李四"));
        const QString stored = StoredPassword("li");
        QVERIFY(TPasswordHash::IsHash(stored));
        // The dataset mirrors the hashed column, not the typed text.
        QCOMPARE(set.PasswdField()->AsString(), stored);
        TOperator op;
        QVERIFY(op.LogIn(QStringLiteral("li"), QStringLiteral("p1")));
        QCOMPARE(op.Note, QStringLiteral("备注"));
        QCOMPARE(op.Contact, QStringLiteral("138"));

        // Passing the stored hash back keeps the password; a new text replaces it.
        set.Update(QStringLiteral("li"), stored, QStringLiteral(",0,,4,"), QString(),
                   QStringLiteral("139"), QStringLiteral("李四"));
        // The stored hash passed back is kept as it is, not hashed again, while the rights and
        // contact follow the update.
        QCOMPARE(StoredPassword("li"), stored);
        QCOMPARE(set.RightsField()->AsString(), QStringLiteral(",0,,4,"));
        QCOMPARE(set.ContactField()->AsString(), QStringLiteral("139"));
        set.Update(QStringLiteral("li"), QStringLiteral("p2"), QStringLiteral(",0,"), QString(),
                   QString(), QStringLiteral("李四"));
        // LogIn reloads op from the row, so its rights drop back to ",0,".
        QVERIFY(op.LogIn(QStringLiteral("li"), QStringLiteral("p2")));
        QCOMPARE(op.Rights, QStringLiteral(",0,"));

        // Delete removes zhao from both the table and the dataset, and a Refresh from the table
        // shows the same single row li.
        set.Delete(QStringLiteral("zhao"));
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(StoredPassword("zhao"), QStringLiteral("<none>"));
        set.Refresh();
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(set.UserIdField()->AsString(), QStringLiteral("li"));
    }

    void duplicateLoginIsRefusedAndNotMirrored() {
        TOperatorSet set;
        set.Add(QStringLiteral("li"), QStringLiteral("a"), QString(), QString(), QString(),
                QString());
        // Adding a login that already exists throws EOrbelError. The dataset keeps one row and is
        // not left in insert state.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, set.Add(QStringLiteral("li"), QStringLiteral("b"),
                                                      QString(), QString(), QString(), QString()));
        QCOMPARE(set.DataSet()->RecordCount(), 1);
        QVERIFY(set.DataSet()->State() != TDataSet::TState::Insert);
    }
};

ORBEL_DB_TEST_MAIN(TstOperator)
#include "tst_operator.moc"

/*
 * Tests TSN, which makes record codes from a rule text holding a prefix, a digit count and a
 * suffix separated by CRLF. The cases cover writing and reading that text, the LIKE pattern a rule
 * gives, incrementing the number part, finding the last code of a rule in the house or client
 * table, and GenerateCode, which takes the rule from TOptions. Each test starts on fresh tables;
 * InsertCodes and StoreRule write rows straight into them. LastCode is checked to pick the highest
 * code in byte order, to treat quote, underscore, percent and backslash in a prefix literally, and
 * to keep that order on a server database created with a language locale.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/Options.h"
#include "core/operations/SN.h"
#include "core/records/Schema.h"

#include <QSqlQuery>
#include <QTest>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Joins the three parts with CRLF and no trailing break: Rule("K", 3, "A") is "K\r\n3\r\nA".
QString Rule(const QString& prefix, int digits, const QString& suffix) {
    return prefix + kCrLf + QString::number(digits) + kCrLf + suffix;
}

// Ids count from 1 on every call, so each test inserts into a table with one call; any later row
// uses its own id.
void InsertCodes(const QString& table, const QStringList& codes) {
    int id = 1;
    for (const QString& code : codes)
        DbConnection().Execute(
            QStringLiteral("insert into %1(Id,Code) values(:Id,:Code)").arg(table),
            {Param("Id", id++), Param("Code", code)});
}

// Writes an options row for the key with an empty label and the given text in List.
void StoreRule(int key, const QString& rule) {
    DbConnection().Execute(QStringLiteral("insert into options([Key],Label,List) "
                                          "values(:Key,:Label,:List)"),
                           {Param("Key", key), Param("Label", QString()), Param("List", rule)});
}

} // namespace

class TstSN : public QObject {
    Q_OBJECT
  private slots:
    void init() { FreshDatabase(TTestContent::Tables); }

    // The rows include Chinese text, zero digits, a hundred digits, and quote and LIKE wildcard
    // characters in the prefix and suffix.
    void ruleTextRoundTrip_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("FY 5") << "FY" << 5 << "";
        QTest::newRow("K 3 A") << "K" << 3 << "A";
        QTest::newRow("empty prefix") << "" << 4 << "";
        QTest::newRow("chinese, 0 digits") << "房" << 0 << "-租";
        QTest::newRow("100 digits, quote") << "O'K" << 100 << "%_";
    }
    // RuleText must equal Rule exactly, and loading it into a TSN holding "old" values shows
    // LoadRule replaces all three fields when the text has three lines.
    void ruleTextRoundTrip() {
        QFETCH(QString, prefix);
        QFETCH(int, digits);
        QFETCH(QString, suffix);
        TSN sn;
        sn.Prefix = prefix;
        sn.Digits = digits;
        sn.Suffix = suffix;
        const QString text = sn.RuleText();
        QCOMPARE(text, Rule(prefix, digits, suffix));
        TSN read;
        read.Prefix = QStringLiteral("old");
        read.Digits = 9;
        read.Suffix = QStringLiteral("old");
        read.LoadRule(text);
        QCOMPARE(read.Prefix, prefix);
        QCOMPARE(read.Digits, digits);
        QCOMPARE(read.Suffix, suffix);
    }

    // A shorter text sets fewer fields: one line sets only Suffix ("tail", or empty from an empty
    // text), two lines set Prefix and Suffix, and Digits keeps 5 throughout. A digit line that is
    // not a number, or is empty, throws.
    void partialRulesKeepWhatTheyDoNotName() {
        TSN sn;
        sn.LoadRule(Rule("FY", 5, "X"));
        sn.LoadRule(QStringLiteral("tail"));
        QCOMPARE(sn.Prefix, QStringLiteral("FY"));
        QCOMPARE(sn.Digits, 5);
        QCOMPARE(sn.Suffix, QStringLiteral("tail"));
        sn.LoadRule(QString());
        QCOMPARE(sn.Suffix, QString());
        QCOMPARE(sn.Digits, 5);
        sn.LoadRule(QStringLiteral("AB\r\n7"));
        QCOMPARE(sn.Prefix, QStringLiteral("AB"));
        QCOMPARE(sn.Digits, 5);
        QCOMPARE(sn.Suffix, QStringLiteral("7"));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, sn.LoadRule(QStringLiteral("FY\r\nfive\r\n")));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, sn.LoadRule(QStringLiteral("FY\r\n\r\n")));
    }

    // The pattern is the prefix, one "%" per digit, then the suffix; zero digits leaves only the
    // prefix.
    void codePattern() {
        TSN sn;
        QCOMPARE(sn.CodePattern(Rule("K", 3, "A")), QStringLiteral("K%%%A"));
        QCOMPARE(sn.CodePattern(Rule("", 4, "")), QStringLiteral("%%%%"));
        QCOMPARE(sn.CodePattern(Rule("FY", 0, "")), QStringLiteral("FY"));
    }

    // Columns: the rule, the last existing code (empty when none), the expected next code, and
    // text the error message must contain when none is expected.
    void nextCode_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected"); // empty: fails with `error`
        QTest::addColumn<QString>("error");
        const QString overflow = QStringLiteral("编号越界,请升级位数.");
        QTest::newRow("first") << Rule("FY", 5, "") << ""
                               << "FY00001"
                               << "";
        QTest::newRow("carry") << Rule("FY", 5, "") << "FY00099"
                               << "FY00100"
                               << "";
        // 99999 plus one needs six digits, more than the rule allows, so it fails with the
        // overflow message.
        QTest::newRow("full") << Rule("FY", 5, "") << "FY99999"
                              << "" << overflow;
        QTest::newRow("suffix") << Rule("K", 3, "A") << "K007A"
                                << "K008A"
                                << "";
        QTest::newRow("empty prefix") << Rule("", 4, "") << ""
                                      << "0001"
                                      << "";
        // With zero digits no number fits, so even the first code overflows.
        QTest::newRow("0 digits") << Rule("FY", 0, "") << ""
                                  << "" << overflow;
        QTest::newRow("0 digits, last") << Rule("FY", 0, "") << "FY"
                                        << "" << overflow;
        // The number is the Digits characters after the prefix: "FY123456" gives "12345", and one
        // more is "FY12346".
        QTest::newRow("older wider code") << Rule("FY", 5, "") << "FY123456"
                                          << "FY12346"
                                          << "";
        // A shorter number part is padded: "12" becomes 13, written as "00013".
        QTest::newRow("short last code") << Rule("FY", 5, "") << "FY12"
                                         << "FY00013"
                                         << "";
        // Only the prefix length is skipped: "XX041" gives "041", and the new code takes the
        // rule's prefix, "FY042".
        QTest::newRow("prefix not compared") << Rule("FY", 3, "") << "XX041"
                                             << "FY042"
                                             << "";
        // The error message quotes the number part that failed, here "abc", or "" when nothing
        // follows the prefix.
        QTest::newRow("letters for digits") << Rule("FY", 3, "") << "FYabc"
                                            << ""
                                            << "\"abc\"";
        QTest::newRow("nothing after prefix") << Rule("FY", 3, "") << "FY"
                                              << ""
                                              << "\"\"";
        QTest::newRow("wide number") << Rule("N", 20, "") << "N00000000000000000041"
                                     << "N00000000000000000042"
                                     << "";
    }
    // Returning a code when an error is expected fails and shows the code; an exception passes
    // only if an error is expected and its message contains that text.
    void nextCode() {
        QFETCH(QString, rule);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        QFETCH(QString, error);
        TSN sn;
        try {
            const QString code = sn.NextCode(rule, last);
            QVERIFY2(error.isEmpty(), qPrintable(code));
            QCOMPARE(code, expected);
        } catch (const EOrbelError& e) {
            QVERIFY2(!error.isEmpty() && e.Message().contains(error), qPrintable(e.Message()));
        }
    }

    // Adds one and pads to Digits: "0" gives "0001"; "9999" would need five digits and throws, and
    // "12a" is not a number.
    void incNumberPadsToTheDigitCount() {
        TSN sn;
        sn.Digits = 4;
        QCOMPARE(sn.IncNumber(QStringLiteral("0")), QStringLiteral("0001"));
        QCOMPARE(sn.IncNumber(QStringLiteral("0999")), QStringLiteral("1000"));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, sn.IncNumber(QStringLiteral("9999")));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, sn.IncNumber(QStringLiteral("12a")));
    }

    // The empty table gives an empty string. Among the house codes "FY00100" beats "FY00099" as
    // text, while "FX99999" and "KFY99999" fail the FY pattern; the client table is searched on
    // its own.
    void lastCodeOfHousesAndClients() {
        TSN sn;
        const QString rule = Rule("FY", 5, "");
        QCOMPARE(sn.LastCode(TCodeOwner::House, rule), QString());
        InsertCodes(QStringLiteral("house"),
                    {"FY00007", "FY00099", "FY00100", "FX99999", "FY00050", "KFY99999"});
        InsertCodes(QStringLiteral("client"), {"FY00003", "KH00009"});
        QCOMPARE(sn.LastCode(TCodeOwner::House, rule), QStringLiteral("FY00100"));
        QCOMPARE(sn.LastCode(TCodeOwner::Client, rule), QStringLiteral("FY00003"));
        QCOMPARE(sn.LastCode(TCodeOwner::Client, Rule("KH", 5, "")), QStringLiteral("KH00009"));
        QCOMPARE(sn.NextCode(rule, sn.LastCode(TCodeOwner::House, rule)),
                 QStringLiteral("FY00101"));
        // "%" matches any run, so a code longer than the rule also fits.
        DbConnection().Execute(QStringLiteral("insert into house(Id,Code) values(99,'FY123456')"));
        // "FY123456" sorts above "FY00100" as text, so it becomes the last code, and the next one
        // comes from its first five digits.
        QCOMPARE(sn.LastCode(TCodeOwner::House, rule), QStringLiteral("FY123456"));
        QCOMPARE(sn.NextCode(rule, QStringLiteral("FY123456")), QStringLiteral("FY12346"));
    }

    void lastCodeWithSuffix() {
        InsertCodes(QStringLiteral("house"), {"K007A", "K009B", "K008", "K006A"});
        TSN sn;
        const QString rule = Rule("K", 3, "A");
        // "K009B" and "K008" do not end in the suffix "A", so the highest code that fits is
        // "K007A".
        QCOMPARE(sn.LastCode(TCodeOwner::House, rule), QStringLiteral("K007A"));
        QCOMPARE(sn.NextCode(rule, sn.LastCode(TCodeOwner::House, rule)), QStringLiteral("K008A"));
    }

    // Prefix and suffix are matched as they are written, even when they hold
    // characters that mean something in SQL or in a LIKE pattern.
    void specialCharactersInPrefixAreLiteral_data() {
        // Rows give a prefix, the codes to insert and the expected last code; with "A_" an
        // unescaped underscore would let "Aa009" win, but "A_005" is expected.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("last");
        QTest::newRow("quote") << "O'K" << QStringList{"O'K001", "O'K004", "OXK009"} << "O'K004";
        QTest::newRow("quote pair") << "''" << QStringList{"''02", "'x09"} << "''02";
        QTest::newRow("underscore") << "A_" << QStringList{"A_005", "Aa009", "A_003"} << "A_005";
        QTest::newRow("percent") << "5%" << QStringList{"5%01", "5x99", "5%%98"} << "5%01";
        QTest::newRow("backslash") << "C\\" << QStringList{"C\\01", "CX09"} << "C\\01";
        QTest::newRow("none fits") << "Z'" << QStringList{"Z01", "Z_02"} << "";
    }
    void specialCharactersInPrefixAreLiteral() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, codes);
        QFETCH(QString, last);
        InsertCodes(QStringLiteral("house"), codes);
        TSN sn;
        TScriptedMessenger m;
        const QString rule = Rule(prefix, 2, "");
        QCOMPARE(sn.LastCode(TCodeOwner::House, rule), last);
        // No message may be shown, and LastCode leaves the rule's prefix loaded in sn.
        QVERIFY(m.shown.isEmpty());
        QCOMPARE(sn.Prefix, prefix);
    }

    // Codes that differ only in letter case: the last one is the last in byte
    // order, on the embedded engine, on a C-collated server database and on one
    // created with a language locale, which sorts letter case otherwise.
    void lastCodeInByteOrderWhateverTheLocale() {
        // Lower-case "x" comes after "X" in bytes, so "FY012x" is last, and its digits "012" give
        // "FY013".
        const QStringList codes{"FY012X", "FY012x", "FY011z"};
        const QString rule = Rule("FY", 3, "");
        InsertCodes(QStringLiteral("house"), codes);
        TSN sn;
        QCOMPARE(sn.LastCode(TCodeOwner::House, rule), QStringLiteral("FY012x"));
        QCOMPARE(sn.NextCode(rule, sn.LastCode(TCodeOwner::House, rule)), QStringLiteral("FY013"));
        // The locale check needs a server engine; on the embedded engine the test ends here.
        if (!CurrentEngine().server)
            return;
        // An empty string means no database could be made with that locale, so the test is
        // skipped.
        const QString localeDb = NewServerDatabaseString(QStringLiteral("en_US.UTF-8"));
        if (localeDb.isEmpty())
            QSKIP("the server machine has no en_US.UTF-8 locale");
        TDatabase db;
        QVERIFY(db.Connect(localeDb));
        // The new database gets the schema and the same codes, with ids counted from 1.
        TSchema::Create(db);
        for (int i = 0; i < codes.size(); ++i)
            db.Execute(QStringLiteral("insert into house(Id,Code) values(:Id,:Code)"),
                       {Param("Id", i + 1), Param("Code", codes[i])});
        // The locale really orders otherwise: upper case last.
        QSqlQuery byLocale(db.EnsureOpen());
        QVERIFY(byLocale.exec(QStringLiteral("select Code from house order by Code desc")));
        QVERIFY(byLocale.next());
        QCOMPARE(byLocale.value(0).toString(), QStringLiteral("FY012X"));
        // Passing db makes LastCode query that connection, and it must still return the byte-order
        // last code even though the locale sorts "FY012X" first.
        QCOMPARE(sn.LastCode(TCodeOwner::House, rule, db), QStringLiteral("FY012x"));
        db.Close();
    }

    // Every option key gets an empty row first. The house code follows the sale rule ("FY00041"
    // gives "FY00042"), the client code follows the buy rule, ignoring client "FY99999", and sn
    // keeps the suffix of the rule it loaded last.
    void generateCodeReadsTheRuleFromTheOptionsList() {
        for (int key = 0; key < TOptions::kEntryCount; ++key)
            StoreRule(key, QString());
        TOptions options;
        options.SetSaleSnRule(Rule("FY", 5, ""));
        options.SetBuySnRule(Rule("KH", 3, "-B"));
        InsertCodes(QStringLiteral("house"), {"FY00041"});
        InsertCodes(QStringLiteral("client"), {"KH009-B", "FY99999"});
        TSN sn;
        QCOMPARE(sn.GenerateCode(TCodeOwner::House, options), QStringLiteral("FY00042"));
        QCOMPARE(sn.GenerateCode(TCodeOwner::Client, options), QStringLiteral("KH010-B"));
        QCOMPARE(sn.Suffix, QStringLiteral("-B"));
    }
};

ORBEL_DB_TEST_MAIN(TstSN)
#include "tst_sn.moc"

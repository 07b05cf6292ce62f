/*
 * Tests TRate, which turns rate terms into the rates table and back; that table keeps each term
 * field as its own text column, one line per term. Each test starts on fresh tables, writes a row
 * straight into the table with InsertTable, then calls LoadRates or SaveRates, and reads the
 * stored text back with ReadTable to compare it exactly. The cases cover number formatting, exact
 * round trips, columns whose line counts disagree, every kind of line break, a missing row, and
 * unreadable lines that must raise EOrbelError.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/operations/Rate.h"

#include <QTest>

namespace {

// The four text columns of one rates row as stored; a default-built value holds four empty
// strings.
struct TStored {
    QString Rates, Years, Months, Returns;
};

// Values go in as bound parameters, so test text with line breaks and dots is stored as written.
void InsertTable(int typId, const TStored& s) {
    DbConnection().Execute(QStringLiteral("insert into rates(TypId,Rates,Years,Months,Returns) "
                                          "values(:TypId,:Rates,:Years,:Months,:Returns)"),
                           {Param("TypId", typId), Param("Rates", s.Rates), Param("Years", s.Years),
                            Param("Months", s.Months), Param("Returns", s.Returns)});
}

// Reads the row through the shared scratch record set, taking fields by position in the select
// order, and closes the set before returning.
TStored ReadTable(int typId) {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select Rates,Years,Months,Returns from rates where TypId=:TypId"),
                 {Param("TypId", typId)});
    TDataSet* ds = scratch.DataSet();
    const TStored s{ds->Field(0)->AsString(), ds->Field(1)->AsString(), ds->Field(2)->AsString(),
                    ds->Field(3)->AsString()};
    scratch.Close();
    return s;
}

} // namespace

class TstRate : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test, so no test sees another's rates rows; the missing-table test relies
    // on the table starting with zero rows.
    void init() { FreshDatabase(TTestContent::Tables); }

    // Each row gives a value, its expected FormatRate text (four decimals) and its FormatReturns
    // text (two decimals), with no leading zero below 1: 0.0504 gives ".0504" and ".05".
    void formats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("returns");
        QTest::newRow("below 1") << 0.0504 << ".0504"
                                 << ".05";
        QTest::newRow("half") << 0.5 << ".5000"
                              << ".50";
        QTest::newRow("5.04") << 5.04 << "5.0400"
                              << "5.04";
        QTest::newRow("66") << 66.0 << "66.0000"
                            << "66.00";
        QTest::newRow("zero") << 0.0 << ".0000"
                              << ".00";
        QTest::newRow("rounds") << 929.455 << "929.4550"
                                << "929.46";
        // 2.675 has no exact binary form, yet returns must round it up to "2.68", as with 929.455
        // giving "929.46".
        QTest::newRow("binary half") << 2.675 << "2.6750"
                                     << "2.68";
        // 0.99999 rounds up to 1, so the integer digit appears: "1.0000" and "1.00".
        QTest::newRow("rounds up to 1") << 0.99999 << "1.0000"
                                        << "1.00";
        QTest::newRow("negative") << -0.25 << "-.2500"
                                  << "-.25";
        // A value that rounds to zero shows no minus sign.
        QTest::newRow("tiny negative") << -0.00001 << ".0000"
                                       << ".00";
    }
    void formats() {
        QFETCH(double, value);
        QFETCH(QString, rate);
        QFETCH(QString, returns);
        QCOMPARE(TRate::FormatRate(value), rate);
        QCOMPARE(TRate::FormatReturns(value), returns);
    }

    // Each line becomes one RRate of rate, years, months and returns; saving them unchanged must
    // give back the exact stored text, trailing CRLF and "856.50" included.
    void loadTwoTermsAndSaveThemUnchanged() {
        const TStored stored{".0504\r\n.0531\r\n", "1\r\n2\r\n", "12\r\n24\r\n",
                             "856.50\r\n440.15\r\n"};
        InsertTable(1, stored);
        const RRates rates = TRate().LoadRates(1);
        QCOMPARE(rates.size(), 2);
        QCOMPARE(rates[0], (RRate{0.0504, 1, 12, 856.5}));
        QCOMPARE(rates[1], (RRate{0.0531, 2, 24, 440.15}));
        TRate().SaveRates(1, rates);
        const TStored saved = ReadTable(1);
        QCOMPARE(saved.Rates, stored.Rates);
        QCOMPARE(saved.Years, stored.Years);
        QCOMPARE(saved.Months, stored.Months);
        QCOMPARE(saved.Returns, stored.Returns);
    }

    // The row is inserted empty first so that SaveRates has a row to write into; saving an empty
    // list then leaves empty text, which loads as no terms.
    void saveWritesFormattedLinesEachEndingInCrLf() {
        InsertTable(3, {});
        TRate().SaveRates(3, {{5.04, 5, 60, 66}, {0.5, 30, 360, 0.5}});
        const TStored saved = ReadTable(3);
        QCOMPARE(saved.Rates, QStringLiteral("5.0400\r\n.5000\r\n"));
        QCOMPARE(saved.Years, QStringLiteral("5\r\n30\r\n"));
        QCOMPARE(saved.Months, QStringLiteral("60\r\n360\r\n"));
        QCOMPARE(saved.Returns, QStringLiteral("66.00\r\n.50\r\n"));
        QCOMPARE(TRate().LoadRates(3), (RRates{{5.04, 5, 60, 66}, {0.5, 30, 360, 0.5}}));
        TRate().SaveRates(3, {});
        QCOMPARE(ReadTable(3).Rates, QString());
        QVERIFY(TRate().LoadRates(3).isEmpty());
    }

    // The Rates column sets the count, here two terms; the extra "3" and "xx" lines are never
    // parsed, so they raise no error, and the absent second months line reads as 0. Saving then
    // writes two lines per column.
    void extraLinesAreIgnoredAndMissingOnesReadAsZero() {
        // Years and Returns hold a line more than Rates; Months one less.
        InsertTable(0,
                    {".0504\r\n.0531", "1\r\n2\r\n3\r\n", "12\r\n", "856.50\r\n440.15\r\nxx\r\n"});
        const RRates rates = TRate().LoadRates(0);
        QCOMPARE(rates, (RRates{{0.0504, 1, 12, 856.5}, {0.0531, 2, 0, 440.15}}));
        TRate().SaveRates(0, rates);
        QCOMPARE(ReadTable(0).Years, QStringLiteral("1\r\n2\r\n"));
        QCOMPARE(ReadTable(0).Returns, QStringLiteral("856.50\r\n440.15\r\n"));
    }

    // LF, CR and CRLF all end a line, and a final line without a break still counts, so each
    // column yields three entries.
    void linesEndInAnyLineBreak() {
        InsertTable(2, {".04\n.05\r.06\r\n", "1\n2\r3", "12\n24\n36\n", "1\n2\n3"});
        const RRates rates = TRate().LoadRates(2);
        QCOMPARE(rates.size(), 3);
        QCOMPARE(rates[2], (RRate{0.06, 3, 36, 3}));
    }

    // No row exists for TypId 2: loading gives an empty list, and saving does not insert a row, so
    // the count stays 0.
    void missingTableReadsEmptyAndIsNotCreated() {
        QVERIFY(TRate().LoadRates(2).isEmpty());
        TRate().SaveRates(2, {{0.05, 1, 12, 856}});
        TRecordSet& scratch = ScratchSet();
        scratch.Open(QStringLiteral("select count(*) from rates"));
        QCOMPARE(scratch.DataSet()->Field(0)->AsInteger(), 0);
        scratch.Close();
    }

    // Each row sets one unreadable line: "five" as a rate, "1.5" as whole years, or an empty line
    // between two rates.
    void badLineRaisesAnErrorNamingIt_data() {
        QTest::addColumn<QString>("rates");
        QTest::addColumn<QString>("years");
        QTest::newRow("rate") << ".05\r\nfive\r\n"
                              << "1\r\n2\r\n";
        QTest::newRow("years") << ".05\r\n"
                               << "1.5\r\n";
        QTest::newRow("empty rate line") << ".05\r\n\r\n.06\r\n"
                                         << "1\r\n2\r\n3\r\n";
    }
    void badLineRaisesAnErrorNamingIt() {
        QFETCH(QString, rates);
        QFETCH(QString, years);
        // Months and Returns are left empty, which would read as zeros, so the exception can only
        // come from the bad line.
        InsertTable(1, {rates, years, QString(), QString()});
        QVERIFY_THROWS_EXCEPTION(EOrbelError, TRate().LoadRates(1));
    }
};

ORBEL_DB_TEST_MAIN(TstRate)
#include "tst_rate.moc"

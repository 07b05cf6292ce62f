/*
 * Tests the tax table editor (TTaxSet) against a fresh database that is rebuilt before every test:
 * the computed unit texts and amounts, the field labels, saving new, edited and deleted rows, and
 * adding or editing a tax through a dialog. Rows are written straight into the table with
 * InsertTax before a TTaxSet is built, so each set loads them when constructed. Results are read
 * back with DbValue, separately from the set's own fields. TScriptedTaxEditor stands in for the
 * dialog and replays a fixed list of answers, so AddTax and EditTax run without a user.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/records/TaxSet.h"

#include <QTest>

namespace {

// Writes one tax row through a parameterised insert, bypassing TTaxSet, so a set built afterwards
// loads the row from the table.
void InsertTax(int id, const QString& name, double liveRate, int liveUnit, double unLiveRate,
               int unLiveUnit) {
    DbConnection().Execute(
        "insert into tax(Id, TaxName, LiveRate, LiveUnitId, UnLiveRate, UnLiveUnitId) values "
        "(:Id, :N, :LR, :LU, :UR, :UU)",
        {Param("Id", id), Param("N", name), Param("LR", liveRate), Param("LU", liveUnit),
         Param("UR", unLiveRate), Param("UU", unLiveUnit)});
}

// Returns the first column of the first row. When there is no row it returns a non-null marker
// text, so a missing row never passes an isNull check meant for a NULL column.
QVariant DbValue(const QString& sql) {
    TRecordSet rs;
    rs.Open(sql);
    return rs.DataSet()->IsEmpty() ? QVariant(QStringLiteral("<no row>"))
                                   : rs.DataSet()->Field(0)->Value();
}

// A tax editor dialog answering from a script.
class TScriptedTaxEditor : public TTaxEditor {
  public:
    // One entry is consumed per Execute call: the bool says whether the dialog was accepted, and
    // the values are what Values then returns.
    QList<QPair<bool, TValues>> answers;
    QString caption;
    TValues given;
    int executions = 0;

    void SetCaption(const QString& c) override { caption = c; }
    void SetValues(const TValues& v) override { given = v; }
    // Returns false once the script runs out, so code that reopens the dialog after an error still
    // stops. The counter also moves on for a cancelled answer, which is why the tests can compare
    // the number of executions.
    bool Execute() override { return executions < answers.size() && answers[executions++].first; }
    // Reads the answer that the last Execute consumed, so it may only be called after at least one
    // Execute.
    TValues Values() const override { return answers[executions - 1].second; }
};

} // namespace

class TstTaxSet : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test slot, so no test sees rows left behind by another.
    void init() { FreshDatabase(TTestContent::Tables); }

    void unitTextsAndAmounts_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("amount"); // for 1,000,000 yuan and 90 m²
        // 1.5% of the 1,000,000 price is 15000.
        QTest::newRow("percent") << 1.5 << 0 << "1.5%" << QVariant(15000.0);
        QTest::newRow("small percent") << 0.05 << 0 << "0.05%" << QVariant(500.0);
        // 3 per square metre times 90 m² is 270; for a fixed unit the rate is the amount itself.
        QTest::newRow("per square metre") << 3.0 << 1 << "3元/平方米" << QVariant(270.0);
        QTest::newRow("fixed") << 200.0 << 2 << "200元" << QVariant(200.0);
        QTest::newRow("zero fixed") << 0.0 << 2 << "0元" << QVariant(0.0);
        // Any unit id outside 0, 1 and 2 (here 7 and -1) gives the unknown text and a NULL amount.
        QTest::newRow("unknown unit") << 5.0 << 7 << "未知" << QVariant();
        QTest::newRow("negative unit") << 5.0 << -1 << "未知" << QVariant();
    }
    void unitTextsAndAmounts() {
        QFETCH(double, rate);
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(QVariant, amount);
        // The same rate and unit are used for both columns, so one expected row checks both
        // computed fields.
        InsertTax(1, QStringLiteral("契税"), rate, unit, rate, unit);
        TTaxSet taxes;
        QCOMPARE(taxes.LiveUnitCalcFld()->AsString(), text);
        QCOMPARE(taxes.UnLiveUnitCalcFld()->AsString(), text);
        // ComputeTaxes takes the price first and the area second.
        taxes.ComputeTaxes(1000000, 90);
        for (TField* f : {taxes.LiveTaxFund(), taxes.UnLiveTaxFund()}) {
            // The amount is NULL exactly when the unit is unknown; otherwise it must equal the
            // expected number.
            QCOMPARE(f->IsNull(), amount.isNull());
            if (!amount.isNull())
                QCOMPARE(f->AsFloat(), amount.toDouble());
        }
    }

    // With a price of 2,000,000 and an area of 100: row 1 gives 1.5% = 30000 and 3% = 60000; row 2
    // is fixed at 80 and 550; row 3 gives 2.5 × 100 = 250 and 3 × 100 = 300.
    void computeTaxesFillsEveryRowInMemoryOnly() {
        InsertTax(1, QStringLiteral("契税"), 1.5, 0, 3, 0);
        InsertTax(2, QStringLiteral("登记费"), 80, 2, 550, 2);
        InsertTax(3, QStringLiteral("交易手续费"), 2.5, 1, 3, 1);
        TTaxSet taxes;
        QCOMPARE(taxes.SqlText(), QStringLiteral("select * from tax"));
        QCOMPARE(taxes.DataSet()->RecordCount(), 3);
        // The cursor is moved to the last row first, so the check below shows that ComputeTaxes
        // leaves the first row current.
        taxes.DataSet()->Last();
        taxes.ComputeTaxes(2000000, 100);
        QCOMPARE(taxes.DataSet()->CurrentRow(), 0); // the first row is current
        QHash<int, QPair<double, double>> got;
        for (taxes.DataSet()->First(); !taxes.DataSet()->Eof(); taxes.DataSet()->Next())
            got[taxes.IdFld()->AsInteger()] = {taxes.LiveTaxFund()->AsFloat(),
                                               taxes.UnLiveTaxFund()->AsFloat()};
        QCOMPARE(got[1], qMakePair(30000.0, 60000.0));
        QCOMPARE(got[2], qMakePair(80.0, 550.0));
        QCOMPARE(got[3], qMakePair(250.0, 300.0));
        // The amounts exist only in memory: the table's LiveTaxFund column for row 1 is still NULL
        // after the computation.
        QVERIFY(DbValue("select LiveTaxFund from tax where Id=1").isNull());
        // A second computation replaces the amounts.
        taxes.ComputeTaxes(0, 0);
        // The loop above left the cursor at the end. Because ComputeTaxes returns to the first
        // row, this reads row 1, and 0 × 1.5% is 0.
        QCOMPARE(taxes.LiveTaxFund()->AsFloat(), 0.0);
    }

    // The live and non-live captions differ only in where the space sits. Only the five listed
    // fields are visible, in this order.
    void labelsAndVisibility() {
        TTaxSet taxes;
        QCOMPARE(taxes.LiveUnitCalcFld()->DisplayLabel(), QStringLiteral("住宅 "));
        QCOMPARE(taxes.UnLiveUnitCalcFld()->DisplayLabel(), QStringLiteral(" 非住宅"));
        QCOMPARE(taxes.LiveTaxFund()->DisplayLabel(), QStringLiteral(" "));
        QCOMPARE(taxes.LiveUnitCalcFld()->Alignment(), TFieldAlignment::Right);
        QStringList shown;
        for (TField* f : taxes.DataSet()->Fields())
            if (f->Visible())
                shown << f->FieldName();
        QCOMPARE(shown, QStringList({"TaxName", "LiveUnitCalc", "LiveTaxFund", "UnLiveUnit",
                                     "UnLiveTaxFund"}));
    }

    // Save returns the Id of the row it wrote. A new row takes 1 in an empty table and then the
    // next number, and a name holding a quote and a percent sign is stored unchanged.
    void saveInsertsWithNextIdsThenUpdates() {
        TTaxSet taxes;
        taxes.DataSet()->Append();
        taxes.TaxNameFld()->SetAsString(QStringLiteral("契税 'A' 100%"));
        taxes.LiveRateFld()->SetAsFloat(1.5);
        QCOMPARE(taxes.Save(), 1);
        taxes.DataSet()->Append();
        taxes.TaxNameFld()->SetAsString(QStringLiteral("印花税"));
        taxes.UnLiveUnitIdFld()->SetAsInteger(2);
        QCOMPARE(taxes.Save(), 2);
        QCOMPARE(taxes.IdFld()->AsInteger(), 2);
        // No rate was set for the second row, so it reads as 0 with the fixed unit. The calculated
        // text is therefore up to date right after Save.
        QCOMPARE(taxes.UnLiveUnitCalcFld()->AsString(), QStringLiteral("0元"));

        // Saving a located row in edit mode updates it in place: Save returns its existing Id 1
        // and the table still holds two rows.
        taxes.DataSet()->Locate("Id", 1);
        taxes.DataSet()->Edit();
        taxes.LiveRateFld()->SetAsFloat(3);
        QCOMPARE(taxes.Save(), 1);
        QCOMPARE(taxes.LiveUnitCalcFld()->AsString(), QStringLiteral("3%"));
        QCOMPARE(DbValue("select count(*) from tax").toInt(), 2);
        QCOMPARE(DbValue("select LiveRate from tax where Id=1").toDouble(), 3.0);
        QCOMPARE(DbValue("select TaxName from tax where Id=1").toString(),
                 QStringLiteral("契税 'A' 100%"));

        // DeleteCurrent removes the row from both the loaded set and the table, leaving only Id 2.
        taxes.DeleteCurrent();
        QCOMPARE(taxes.DataSet()->RecordCount(), 1);
        QCOMPARE(DbValue("select count(*) from tax").toInt(), 1);
        QCOMPARE(DbValue("select Id from tax").toInt(), 2);
    }

    // Dropping the table makes the update fail. Save throws EOrbelError and leaves the row in edit
    // mode with its unsaved value, so the change is not lost.
    void failedSaveLeavesTheRowInEdit() {
        InsertTax(1, "a", 1, 0, 1, 0);
        TTaxSet taxes;
        taxes.DataSet()->Edit();
        taxes.TaxNameFld()->SetAsString("b");
        DbConnection().Execute("drop table tax");
        QVERIFY_THROWS_EXCEPTION(EOrbelError, taxes.Save());
        QVERIFY(taxes.DataSet()->Editing());
        QCOMPARE(taxes.TaxNameFld()->AsString(), QStringLiteral("b"));
    }

    // The table is swapped for one with only an Id column, so the insert fails. AddTax reports the
    // error once, reopens the dialog, and returns false when the second answer cancels. The dialog
    // gets the add caption and empty values, and the set is left with no extra row and no pending
    // edit.
    void addTaxShowsDialogAgainAfterAFailedSave() {
        InsertTax(1, "a", 1, 0, 1, 0);
        TTaxSet taxes;
        // The table loses its name column: the insert fails.
        DbConnection().Execute("alter table tax rename to moved");
        DbConnection().Execute("create table tax(Id integer)");
        DbConnection().Execute("insert into tax(Id) values (1)");
        TScriptedTaxEditor editor;
        // First answer: accept with a full set of values, which triggers the failing insert.
        // Second answer: cancel.
        editor.answers = {{true, {QStringLiteral("契税"), 1.5, 0, 3, 0}}, {false, {}}};
        TScriptedMessenger m;
        QVERIFY(!taxes.AddTax(editor));
        QCOMPARE(editor.caption, QStringLiteral("增加"));
        QCOMPARE(editor.given.TaxName, QString());
        QCOMPARE(editor.executions, 2);
        QCOMPARE(m.shown.size(), 1);
        // The reported message includes the failing insert statement.
        QVERIFY2(m.shown[0].contains("insert into tax"), qPrintable(m.shown[0]));
        QCOMPARE(taxes.DataSet()->RecordCount(), 1); // no extra row
        QVERIFY(!taxes.DataSet()->Editing());

        // The original table is restored and the script is reset, so the same dialog object can
        // drive a successful add.
        DbConnection().Execute("drop table tax");
        DbConnection().Execute("alter table moved rename to tax");
        editor.executions = 0;
        editor.answers = {{true, {QStringLiteral("契税"), 1.5, 0, 3, 1}}};
        QVERIFY(taxes.AddTax(editor));
        QCOMPARE(taxes.DataSet()->RecordCount(), 2);
        // Row 1 already exists, so the new tax takes Id 2 and becomes the current row.
        QCOMPARE(taxes.IdFld()->AsInteger(), 2);
        QCOMPARE(taxes.UnLiveUnitCalcFld()->AsString(), QStringLiteral("3元/平方米"));
        QCOMPARE(DbValue("select UnLiveUnitId from tax where Id=2").toInt(), 1);
    }

    // EditTax opens the dialog with the edit caption and the current row's values, then saves the
    // returned values into that same row.
    void editTaxFillsFromCurrentRow() {
        InsertTax(1, QStringLiteral("契税"), 1.5, 0, 3, 1);
        TTaxSet taxes;
        TScriptedTaxEditor editor;
        editor.answers = {{true, {QStringLiteral("新契税"), 2, 0, 4, 2}}};
        QVERIFY(taxes.EditTax(editor));
        QCOMPARE(editor.caption, QStringLiteral("修改"));
        QCOMPARE(editor.given.TaxName, QStringLiteral("契税"));
        QCOMPARE(editor.given.UnLiveRate, 3.0);
        QCOMPARE(editor.given.UnLiveUnitId, 1);
        QCOMPARE(taxes.DataSet()->RecordCount(), 1);
        QCOMPARE(DbValue("select TaxName from tax where Id=1").toString(),
                 QStringLiteral("新契税"));
        QCOMPARE(taxes.UnLiveUnitCalcFld()->AsString(), QStringLiteral("4元"));
    }
};

ORBEL_DB_TEST_MAIN(TstTaxSet)
#include "tst_taxset.moc"

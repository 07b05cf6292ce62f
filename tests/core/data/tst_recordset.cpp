/*
 * Tests TRecordSet, which runs a query into an in-memory TDataSet copy and writes single rows back
 * with explicit SQL. TTaxRows declares persistent and calculated fields the way table wrappers do.
 * Each test works on the three tax rows that init inserts into fresh tables. Edits, appends,
 * deletes, sorting and filtering change only the copy. WriteRow writes to the database, and
 * Refresh or a new Open rereads it. The last test checks TZyClientDataSet, whose dataset is built
 * in memory without a query.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/data/ZyClientDataSet.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A small wrapper over `tax` with one calculated field, as the table wrappers are.
class TTaxRows : public TRecordSet {
  public:
    TTaxRows() {
        // AddField takes kind, column name, size (-1 for none), visibility and display label. A
        // field without a label shows its column name, and Open fails when a persistent field's
        // column is missing from the result.
        Id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
        Name = AddField(TFieldKind::WideString, QStringLiteral("TaxName"), 50, true,
                        QStringLiteral("税费名称"));
        Rate = AddField(TFieldKind::Float, QStringLiteral("LiveRate"), -1, true,
                        QStringLiteral("税率"));
        Unit = AddField(TFieldKind::Integer, QStringLiteral("LiveUnitId"));
        // RateText is not read from the query; CalcFields fills it for each row.
        Text = AddCalcField(TFieldKind::WideString, QStringLiteral("RateText"), 30);
    }
    int Save() {
        // Returns the Id of the row written. Appended rows are inserted under new Ids (1, then 2,
        // on an empty table); an edited row is updated under its own Id.
        return WriteRow(QStringLiteral("tax"), Id,
                        QStringLiteral("insert into tax(Id, TaxName, LiveRate, LiveUnitId) values "
                                       "(:Id, :TaxName, :LiveRate, :LiveUnitId)"),
                        QStringLiteral("update tax set TaxName=:TaxName, LiveRate=:LiveRate, "
                                       "LiveUnitId=:LiveUnitId where Id=:Id"),
                        FieldParams({Name, Rate, Unit}));
    }
    // Counts CalcFields runs, so tests can see when calculation happens.
    int calcCalls = 0;
    TField *Id, *Name, *Rate, *Unit, *Text;

  protected:
    void CalcFields() override {
        ++calcCalls;
        // Rate 1.5 with unit 0 gives 1.5%; rate 80 with unit 2 gives 80元. Any unit other than 0
        // gets the 元 suffix.
        Text->SetAsString(QString::number(Rate->AsFloat()) + (Unit->AsInteger() == 0 ? "%" : "元"));
    }
};

void AddTax(int id, const QString& name, double rate, int unit) {
    DbConnection().Execute(
        QStringLiteral(
            "insert into tax(Id, TaxName, LiveRate, LiveUnitId) values (:Id, :N, :R, :U)"),
        {Param("Id", id), Param("N", name), Param("R", rate), Param("U", unit)});
}

} // namespace

class TstRecordSet : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        // Two percentage rates with unit 0 and one fixed fee with unit 2 are enough for sorting,
        // filtering and the calculated text.
        AddTax(1, QStringLiteral("契税"), 1.5, 0);
        AddTax(2, QStringLiteral("印花税"), 0.05, 0);
        AddTax(3, QStringLiteral("登记费"), 80, 2);
    }

    void openEmptyAndSqlError() {
        TTaxRows rs;
        // A query with no rows still leaves the copy active and empty, and Open returns 0.
        QCOMPARE(rs.Open(QStringLiteral("select * from tax where 1=2")), 0);
        QVERIFY(rs.DataSet()->Active());
        QVERIFY(rs.DataSet()->IsEmpty());

        TScriptedMessenger m;
        const QString bad = QStringLiteral("select * fromm tax");
        // Bad SQL throws EAbort after one message made of the fixed header, the SQL itself and the
        // error heading. The copy is left closed, so RecordCount throws.
        QVERIFY_THROWS_EXCEPTION(EAbort, rs.Open(bad));
        QCOMPARE(m.shown.size(), 1);
        QVERIFY(m.shown[0].startsWith(QStringLiteral("\r\nSQL语句错误,原文如下:\r\n") + bad +
                                      QStringLiteral("\r\n\r\n错误提示:\r\n")));
        QVERIFY(!rs.DataSet()->Active());
        QVERIFY_THROWS_EXCEPTION(EOrbelError, rs.DataSet()->RecordCount());

        // A persistent field missing from the result fails the open the same way.
        m.Clear();
        // This result lacks LiveRate and LiveUnitId, so the persistent fields cannot be bound.
        QVERIFY_THROWS_EXCEPTION(EAbort, rs.Open(QStringLiteral("select Id, TaxName from tax")));
        QCOMPARE(m.shown.size(), 1);
        // An unknown parameter is the data layer's own error, without the SQL message.
        m.Clear();
        // EAbort is caught first, so the test can tell an SQL error from the data layer's own
        // EOrbelError.
        try {
            rs.Open(QStringLiteral("select * from tax"), {Param("Missing", 1)});
            QFAIL("no error");
        } catch (const EAbort&) {
            QFAIL("shown as an SQL error");
        } catch (const EOrbelError&) {
        }
        QVERIFY(m.shown.isEmpty());
    }

    void fieldsLabelsAndCalculated() {
        TTaxRows rs;
        QCOMPARE(rs.Open(QStringLiteral("select * from tax order by Id")), 3);
        QCOMPARE(rs.Name->DisplayLabel(), QStringLiteral("税费名称"));
        QCOMPARE(rs.Unit->DisplayLabel(), QStringLiteral("LiveUnitId"));
        QCOMPARE(rs.Name->Size(), 50);
        // A WideString field added without a size gets 20.
        QCOMPARE(rs.AddField(TFieldKind::WideString, "X")->Size(), 20);
        QVERIFY(!rs.Id->Visible());
        QCOMPARE(rs.calcCalls, 0); // calculated lazily, once per row
        QCOMPARE(rs.Text->AsString(), QStringLiteral("1.5%"));
        // A second read on the same row does not calculate again.
        rs.Text->AsString();
        QCOMPARE(rs.calcCalls, 1);
        // Reads row 2's calculated text without moving there; unit 2 gives 80元.
        QCOMPARE(rs.DataSet()->DisplayTextAt(2, rs.Text->Index()), QStringLiteral("80元"));
        // Editing recalculates from the edited values.
        rs.DataSet()->Edit();
        rs.Rate->SetAsFloat(3);
        QCOMPARE(rs.Text->AsString(), QStringLiteral("3%"));
        rs.DataSet()->Cancel();
        // Cancel restores rate 1.5, and with it the old text.
        QCOMPARE(rs.Text->AsString(), QStringLiteral("1.5%"));
    }

    void sortFilterLocate() {
        TTaxRows rs;
        rs.Open(QStringLiteral("select * from tax"));
        TDataSet* ds = rs.DataSet();
        // LiveUnitId DESC puts unit 2 (Id 3) first, then the two unit 0 rows by rising rate, 0.05
        // (Id 2) before 1.5 (Id 1): 3,2,1. The next sort gives 1,2,3. Spaces around the comma are
        // accepted.
        ds->SetSort(QStringLiteral("LiveUnitId DESC , LiveRate"));
        QCOMPARE(rs.JoinValues(rs.Id, ","), QStringLiteral("3,2,1"));
        ds->SetSort(QStringLiteral("LiveUnitId ASC,LiveRate DESC"));
        QCOMPARE(rs.JoinValues(rs.Id, ","), QStringLiteral("1,2,3"));
        // An unknown field throws and keeps the previous sort.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, ds->SetSort(QStringLiteral("Nope DESC")));
        QCOMPARE(ds->Sort(), QStringLiteral("LiveUnitId ASC,LiveRate DESC"));
        ds->SetSort(QString());

        ds->SetFilter(QStringLiteral("LiveUnitId=0 and LiveRate<1"));
        ds->SetFiltered(true);
        // Only Id 2 has unit 0 and a rate below 1.
        QCOMPARE(rs.JoinValues(rs.Id, ","), QStringLiteral("2"));
        // Both * and % act as wildcards in like. 契税 and 印花税 end in 税, and Id 3 comes in through
        // the or.
        ds->SetFilter(QStringLiteral("TaxName like '*税' or [Id]=3"));
        QCOMPARE(rs.JoinValues(rs.Id, ","), QStringLiteral("1,2,3"));
        ds->SetFilter(QStringLiteral("TaxName like '%花%'"));
        QCOMPARE(rs.JoinValues(rs.Id, ","), QStringLiteral("2"));
        ds->SetFilter(QStringLiteral("RateText = '80元'")); // calculated fields filter too
        QCOMPARE(rs.JoinValues(rs.Id, ","), QStringLiteral("3"));
        // An incomplete expression throws EOrbelError.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, ds->SetFilter(QStringLiteral("LiveRate >")));
        ds->SetFiltered(false);
        QCOMPARE(ds->RecordCount(), 3);

        QVERIFY(ds->Locate(QStringLiteral("TaxName"), QStringLiteral("印花税")));
        QCOMPARE(rs.Id->AsInteger(), 2);
        // Several fields are separated by semicolons, with their values in the same order.
        QVERIFY(ds->Locate(QStringLiteral("LiveUnitId;TaxName"), {2, QStringLiteral("登记费")}));
        QCOMPARE(rs.Id->AsInteger(), 3);
        // A failed Locate keeps the current row.
        QVERIFY(!ds->Locate(QStringLiteral("TaxName"), QStringLiteral("无")));
        QCOMPARE(rs.Id->AsInteger(), 3);
        // PartialKey matches a prefix of the field's text.
        QVERIFY(ds->Locate(QStringLiteral("TaxName"), QStringLiteral("契"), TDataSet::PartialKey));
        QCOMPARE(rs.Id->AsInteger(), 1);
    }

    void localEditsNeverReachTheDatabase() {
        TTaxRows rs;
        rs.Open(QStringLiteral("select * from tax order by Id"));
        TDataSet* ds = rs.DataSet();
        QSignalSpy changed(ds, &TDataSet::RowChanged);
        ds->Edit();
        rs.Name->SetAsString(QStringLiteral("改"));
        ds->Post();
        // Post emits RowChanged once.
        QCOMPARE(changed.count(), 1);
        ds->Append();
        rs.Id->SetAsInteger(9);
        ds->Post();
        ds->First();
        ds->Delete();
        // One row appended and one deleted leave three, all in memory only.
        QCOMPARE(ds->RecordCount(), 3);
        QVERIFY_THROWS_EXCEPTION(EOrbelError, rs.Name->SetAsString("x")); // not editing
        // Refresh rereads the database, which none of the edits reached.
        rs.Refresh();
        QCOMPARE(rs.JoinValues(rs.Name, ","), QStringLiteral("契税,印花税,登记费"));
        QCOMPARE(rs.Id->AsInteger(), 3); // JoinValues leaves the copy after its last row
        // DeleteAll empties the copy; on an empty copy, both it and DeleteCurrent do nothing.
        rs.DeleteAll();
        QVERIFY(ds->IsEmpty());
        rs.DeleteAll(); // empty: nothing happens
        rs.DeleteCurrent();
        QCOMPARE(rs.JoinValues(rs.Name, ","), QString());
    }

    void writeConventionInsertsThenUpdates() {
        // Starting from an empty table, the first insert gets Id 1 and the second Id 2.
        DbConnection().Execute(QStringLiteral("delete from tax"));
        TTaxRows rs;
        rs.Open(QStringLiteral("select * from tax"));
        rs.DataSet()->Append();
        rs.Name->SetAsString(QStringLiteral("甲"));
        QCOMPARE(rs.Save(), 1);
        rs.DataSet()->Append();
        rs.Name->SetAsString(QStringLiteral("乙"));
        QCOMPARE(rs.Save(), 2);
        QCOMPARE(rs.Id->AsInteger(), 2);
        rs.DataSet()->Edit();
        rs.Rate->SetAsFloat(7);
        // Editing row 2 updates it and returns the same Id.
        QCOMPARE(rs.Save(), 2);
        TTaxRows check;
        check.Open(QStringLiteral("select * from tax order by Id"));
        QCOMPARE(check.JoinValues(check.Name, ","), QStringLiteral("甲,乙"));
        QCOMPARE(check.Rate->AsFloat(), 7.0);
    }

    void writeErrorCancelsLocalRow() {
        TTaxRows rs;
        rs.Open(QStringLiteral("select * from tax"));
        rs.DataSet()->Append();
        rs.Name->SetAsString(QStringLiteral("丙"));
        try {
            // The insert names a table that does not exist; the error's message ends with the SQL
            // that failed.
            rs.WriteRow(QStringLiteral("tax"), rs.Id,
                        QStringLiteral("insert into nosuch(Id) values (:Id)"), QString(), {});
            QFAIL("no error");
        } catch (const EOrbelError& e) {
            QVERIFY(e.Message().endsWith(QStringLiteral("insert into nosuch(Id) values (:Id)")));
        }
        // The appended row is cancelled, leaving three rows and no edit in progress.
        QVERIFY(!rs.DataSet()->Editing());
        QCOMPARE(rs.DataSet()->RecordCount(), 3);
    }

    void conversionMessages() {
        TTaxRows rs;
        rs.Open(QStringLiteral("select * from tax"));
        rs.DataSet()->Edit();
        try {
            // Text that is not a number is refused with a message quoting it.
            rs.Unit->SetValue(QStringLiteral("abc"));
            QFAIL("accepted");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("'abc' 不是有效的整数值."));
        }
        rs.Unit->SetValue(QString()); // empty text is NULL for numbers
        QVERIFY(rs.Unit->IsNull());
        // A NULL integer reads as 0.
        QCOMPARE(rs.Unit->AsInteger(), 0);
        rs.DataSet()->Cancel();
    }

    void scratchSetReplacesRows() {
        // ScratchSet is one shared record set; each Open replaces its fields as well as its rows.
        TRecordSet& s = ScratchSet();
        QCOMPARE(s.Open(QStringLiteral("select Id, TaxName from tax order by Id")), 3);
        QCOMPARE(s.DataSet()->FieldCount(), 2);
        QCOMPARE(s.Open(QStringLiteral("select max(Id) from tax")), 1);
        QCOMPARE(s.DataSet()->FieldCount(), 1);
        QCOMPARE(s.DataSet()->Field(0)->AsInteger(), 3);
        // NextId gives max(Id) + 1, or 1 for a table without rows: house has none here, and tax
        // has max 3 and gets 4.
        QCOMPARE(TRecordSet::NextId(QStringLiteral("house")), 1);
        QCOMPARE(TRecordSet::NextId(QStringLiteral("tax")), 4);
    }

    void joinValuesWithLineBreaks() {
        DbConnection().Execute(QStringLiteral("insert into operator(LoginId) values ('a')"));
        DbConnection().Execute(QStringLiteral("insert into operator(LoginId) values ('b')"));
        TRecordSet rs;
        rs.Open(QStringLiteral("select LoginId from operator order by LoginId"));
        // The separator appears only between values, not after the last.
        QCOMPARE(rs.JoinValues(rs.DataSet()->Field(0), QStringLiteral("\r\n")),
                 QStringLiteral("a\r\nb"));
    }

    void notificationsFollowTheCopy() {
        TTaxRows rs;
        QSignalSpy opened(rs.DataSet(), &TDataSet::AfterOpen);
        QSignalSpy scrolled(rs.DataSet(), &TDataSet::AfterScroll);
        QSignalSpy data(rs.DataSet(), &TDataSet::DataChanged);
        rs.Open(QStringLiteral("select * from tax order by Id"));
        QCOMPARE(opened.count(), 1);
        // Opening scrolls to a row at least once; each Next adds exactly one AfterScroll.
        QVERIFY(scrolled.count() >= 1);
        const int before = scrolled.count();
        rs.DataSet()->Next();
        QCOMPARE(scrolled.count(), before + 1);
        rs.DataSet()->Edit();
        rs.Rate->SetAsFloat(2);
        rs.DataSet()->Post();
        // Both the edit and the post signal changed data.
        QVERIFY(data.count() >= 2);
        // Refresh redraws once: one reset while controls are disabled.
        QSignalSpy reset(rs.DataSet(), &TDataSet::LayoutReset);
        rs.Refresh();
        QCOMPARE(reset.count(), 1);
        // After Refresh the copy stands on the first row again, though it was on Id 2.
        QCOMPARE(rs.Id->AsInteger(), 1);
    }

    void clientDataSetInMemory() {
        TZyClientDataSet cds;
        TField* item = cds.DataSet()->AddField(TFieldKind::WideString, QStringLiteral("Itm"), 50);
        TField* count = cds.DataSet()->AddField(TFieldKind::Integer, QStringLiteral("Cnt"));
        // Fields are added before CreateDataSet, which builds the empty dataset from them.
        cds.CreateDataSet();
        for (const auto& [i, c] : {std::pair{"东区", 3}, std::pair{"西区", 5}}) {
            cds.DataSet()->Append();
            item->SetAsString(QString::fromUtf8(i));
            count->SetAsInteger(c);
            cds.DataSet()->Post();
        }
        // Both fields must match for Locate to land on a row.
        QVERIFY(cds.DataSet()->Locate(QStringLiteral("Itm;Cnt"), {QStringLiteral("东区"), 3}));
        QCOMPARE(count->AsInteger(), 3);
        cds.DataSet()->First();
        int sum = 0;
        while (!cds.DataSet()->Eof()) {
            sum += count->AsInteger();
            cds.DataSet()->Next();
        }
        // The loop visits both rows: 3 + 5.
        QCOMPARE(sum, 8);
    }
};

ORBEL_DB_TEST_MAIN(TstRecordSet)
#include "tst_recordset.moc"

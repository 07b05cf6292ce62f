/*
 * Exercises the five history lists on a database reset to bare tables before each test: house and
 * client visits, deals, and house and client changes. Kind and AddHistoryTables let one
 * data-driven test run over all five. Rows are inserted with plain SQL, opened for a parent
 * through each set's own open method, and read back through Ids. Other tests cover saving by
 * insert then update, deleting the current row, the change log's notes and server time stamps, and
 * what a failing statement leaves in the data set. Failures are forced by dropping or renaming the
 * table after the list is open.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/operators/Operator.h"
#include "core/records/ClientChangeSet.h"
#include "core/records/ClientVisitSet.h"
#include "core/records/HouseChangeSet.h"
#include "core/records/HouseDealSet.h"
#include "core/records/HouseVisitSet.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// Returns the first column of the first row, or the text "<no row>" when there is none. An empty
// result therefore can't pass an isNull check meant for a NULL column.
QVariant DbValue(const QString& sql, const TDBParameters& params = {}) {
    TRecordSet rs;
    rs.Open(sql, params);
    return rs.DataSet()->IsEmpty() ? QVariant(QStringLiteral("<no row>"))
                                   : rs.DataSet()->Field(0)->Value();
}

// Returns what Open reports for the query, which the tests use as the number of rows.
int RowCount(const QString& sql) {
    TRecordSet rs;
    return rs.Open(sql);
}

// Walks the list from First to Eof, leaving the cursor at the end, and collects each row's Id in
// list order.
QList<int> Ids(THistorySet& set) {
    QList<int> ids;
    for (set.DataSet()->First(); !set.DataSet()->Eof(); set.DataSet()->Next())
        ids << set.IdFld()->AsInteger();
    return ids;
}

// One of the five history lists, opened for a parent through its own operation.
struct TKind {
    // Creates an unopened set; the caller owns the result.
    std::function<THistorySet*()> make;
    // Opens the set for a parent id through the concrete class's own method.
    std::function<void(THistorySet*, int)> open;
};

TKind Kind(const QString& table) {
    if (table == "housevisits")
        return {[] { return new THouseVisitSet; },
                [](THistorySet* s, int id) { static_cast<THouseVisitSet*>(s)->OpenByHouse(id); }};
    if (table == "clientvisits")
        return {[] { return new TClientVisitSet; },
                [](THistorySet* s, int id) { static_cast<TClientVisitSet*>(s)->OpenByClient(id); }};
    if (table == "deals")
        return {[] { return new THouseDealSet; },
                [](THistorySet* s, int id) { static_cast<THouseDealSet*>(s)->OpenByHouse(id); }};
    if (table == "housechanges")
        return {[] { return new THouseChangeSet; },
                [](THistorySet* s, int id) { static_cast<THouseChangeSet*>(s)->OpenByHouse(id); }};
    // Any table name not matched above gives the client change log.
    return {[] { return new TClientChangeSet; },
            [](THistorySet* s, int id) { static_cast<TClientChangeSet*>(s)->OpenByClient(id); }};
}

void AddHistoryTables() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("openSql");
    // newestFirst marks the lists whose SQL orders by Id descending. The other lists have no
    // order, so the test sorts their ids before comparing.
    QTest::addColumn<bool>("newestFirst");
    QTest::newRow("housevisits")
        << "housevisits"
        << "HouseId"
        << "select * from housevisits where HouseId=:HouseId order by Id desc" << true;
    QTest::newRow("clientvisits") << "clientvisits"
                                  << "ClientId"
                                  << "select * from clientvisits where ClientId=:ClientId" << false;
    QTest::newRow("deals") << "deals"
                           << "HouseId"
                           << "select * from deals where HouseId=:HouseId" << false;
    QTest::newRow("housechanges")
        << "housechanges"
        << "HouseId"
        << "select * from housechanges where HouseId=:HouseId order by Id desc" << true;
    QTest::newRow("clientchanges")
        << "clientchanges"
        << "ClientId"
        << "select * from clientchanges where ClientId=:ClientId order by Id desc" << true;
}

} // namespace

class TstHistories : public QObject {
    Q_OBJECT
  private slots:
    // Every test starts from bare tables, so ids assigned by saves start at 1.
    void init() { FreshDatabase(TTestContent::Tables); }

    void openListsOneParentInItsOrder_data() { AddHistoryTables(); }
    void openListsOneParentInItsOrder() {
        QFETCH(QString, table);
        QFETCH(QString, parent);
        QFETCH(QString, openSql);
        QFETCH(bool, newestFirst);
        // Ids 1, 2 and 4 belong to parent 7 and id 3 to parent 8, so opening the list for 7 must
        // leave out 3.
        for (int id = 1; id <= 4; ++id)
            DbConnection().Execute(
                QStringLiteral("insert into %1(Id, %2) values (:Id, :P)").arg(table, parent),
                {Param("Id", id), Param("P", id == 3 ? 8 : 7)});
        const TKind kind = Kind(table);
        std::unique_ptr<THistorySet> set(kind.make());
        QVERIFY(!set->DataSet()->Active()); // created without a query
        kind.open(set.get(), 7);
        // The SQL text must match exactly, parameter name included.
        QCOMPARE(set->SqlText(), openSql);
        QList<int> ids = Ids(*set);
        if (newestFirst) {
            QCOMPARE(ids, QList<int>({4, 2, 1}));
        } else {
            std::sort(ids.begin(), ids.end());
            QCOMPARE(ids, QList<int>({1, 2, 4}));
        }
        QCOMPARE(set->ParentIdFld()->FieldName(), parent);
        // Reopening the same set for a parent with no rows gives an empty list.
        kind.open(set.get(), 99);
        QVERIFY(set->DataSet()->IsEmpty());
    }

    void deleteCurrentRemovesRowInDatabaseAndList_data() { AddHistoryTables(); }
    void deleteCurrentRemovesRowInDatabaseAndList() {
        QFETCH(QString, table);
        QFETCH(QString, parent);
        for (int id = 1; id <= 2; ++id)
            DbConnection().Execute(
                QStringLiteral("insert into %1(Id, %2) values (:Id, 7)").arg(table, parent),
                {Param("Id", id)});
        const TKind kind = Kind(table);
        std::unique_ptr<THistorySet> set(kind.make());
        kind.open(set.get(), 7);
        // Deletes id 2 first and then the remaining row, checking both the list and the table
        // after each delete.
        set->DataSet()->Locate("Id", 2);
        set->DeleteCurrent();
        QCOMPARE(Ids(*set), QList<int>({1}));
        QCOMPARE(RowCount("select * from " + table), 1);
        set->DeleteCurrent();
        QVERIFY(set->DataSet()->IsEmpty());
        QCOMPARE(RowCount("select * from " + table), 0);
        // An empty list stays empty and sends nothing (the table is gone).
        DbConnection().Execute("drop table " + table);
        set->DeleteCurrent();
        QVERIFY(set->DataSet()->IsEmpty());
    }

    // Dropping the table makes the delete statement fail. The error arrives as EOrbelError and the
    // row stays in the list.
    void failedDeleteKeepsTheRow() {
        DbConnection().Execute("insert into deals(Id, HouseId) values (1, 7)");
        THouseDealSet deals;
        deals.OpenByHouse(7);
        DbConnection().Execute("drop table deals");
        QVERIFY_THROWS_EXCEPTION(EOrbelError, deals.DeleteCurrent());
        QCOMPARE(deals.DataSet()->RecordCount(), 1);
    }

    void visitSaveInsertsThenUpdates_data() {
        QTest::addColumn<bool>("house");
        QTest::newRow("house") << true;
        QTest::newRow("client") << false;
    }
    void visitSaveInsertsThenUpdates() {
        QFETCH(bool, house);
        // The set is held as a TVisitSet, so the field accessors below are the ones both visit
        // sets share.
        std::unique_ptr<TVisitSet> set;
        QString table;
        if (house) {
            auto* s = new THouseVisitSet;
            s->OpenByHouse(7);
            set.reset(s);
            table = "housevisits";
        } else {
            auto* s = new TClientVisitSet;
            s->OpenByClient(7);
            set.reset(s);
            table = "clientvisits";
        }
        const QDateTime viz(QDate(2012, 7, 9), QTime(10, 30));
        // A new row gets its Id from Save: 1 here and 2 for the second row below. Save returns
        // that id and leaves edit mode.
        set->DataSet()->Append();
        set->ParentIdFld()->SetAsInteger(7);
        set->VizDateFld()->SetAsDateTime(viz);
        set->VizTypeFld()->SetAsString(QStringLiteral("电话"));
        set->HandmanFld()->SetAsString(QStringLiteral("张三"));
        // Quotes, an apostrophe, % and _ in the text must not break the insert.
        set->DetailFld()->SetAsString(QStringLiteral("客户说 \"O'Brien\" 100%_"));
        set->BillmanFld()->SetAsString(QStringLiteral("sa"));
        QCOMPARE(set->Save(), 1);
        QCOMPARE(set->IdFld()->AsInteger(), 1);
        QVERIFY(!set->DataSet()->Editing());
        // No reminder: both reminder columns stay null.
        QVERIFY(DbValue("select HintDate from " + table).isNull());
        QVERIFY(DbValue("select HintDays from " + table).isNull());

        // A second Save of the same row updates it. The table still holds one row, with the new
        // details and reminder, while VizDate and Handman keep their first values.
        set->DataSet()->Edit();
        set->DetailFld()->SetAsString(QStringLiteral("改过"));
        set->HintDateFld()->SetAsDateTime(QDateTime(QDate(2012, 8, 1), QTime()));
        set->HintDaysFld()->SetAsInteger(3);
        QCOMPARE(set->Save(), 1);
        QCOMPARE(RowCount("select * from " + table), 1);
        TRecordSet row;
        row.Open("select * from " + table);
        TDataSet* ds = row.DataSet();
        QCOMPARE(ds->FieldByName("Details")->AsString(), QStringLiteral("改过"));
        QCOMPARE(ds->FieldByName("VizDate")->AsDateTime(), viz);
        QCOMPARE(ds->FieldByName("HintDays")->AsInteger(), 3);
        // Only the date part of HintDate is compared.
        QCOMPARE(ds->FieldByName("HintDate")->AsDateTime().date(), QDate(2012, 8, 1));
        QCOMPARE(ds->FieldByName("Handman")->AsString(), QStringLiteral("张三"));

        // A row holding nothing but its parent still saves and gets the next id.
        set->DataSet()->Append();
        set->ParentIdFld()->SetAsInteger(7);
        QCOMPARE(set->Save(), 2);
    }

    // Saves a deal, then reopens it in a fresh set; every field of the saved row must read back as
    // the same text.
    void dealSaveWritesEveryColumn() {
        THouseDealSet deals;
        deals.OpenByHouse(5);
        deals.DataSet()->Append();
        deals.HouseIdFld()->SetAsInteger(5);
        deals.DealTypeFld()->SetAsString(QStringLiteral("出售"));
        deals.ClientNameFld()->SetAsString(QStringLiteral("李四"));
        deals.ClientTelFld()->SetAsString("13800000000");
        deals.ClientNoteFld()->SetAsString(QStringLiteral("备注'"));
        deals.SignDateFld()->SetAsDateTime(QDateTime(QDate(2012, 7, 1), QTime(9, 0)));
        deals.ContentFld()->SetAsString(QStringLiteral("内容"));
        deals.HintDateFld()->SetAsDateTime(QDateTime(QDate(2012, 7, 20), QTime()));
        deals.HintDaysFld()->SetAsInteger(2);
        deals.HandmanFld()->SetAsString("ww");
        deals.BillmanFld()->SetAsString("sa");
        QCOMPARE(deals.Save(), 1);
        THouseDealSet again;
        again.OpenByHouse(5);
        QCOMPARE(again.DataSet()->RecordCount(), 1);
        for (TField* f : deals.DataSet()->Fields())
            QCOMPARE(again.DataSet()->FieldByName(f->FieldName())->AsString(), f->AsString());
    }

    void failedSaveLeavesTheRowInEdit() {
        // The table is dropped while the row is in edit, so the update fails and its message ends
        // with the update's where clause. The row stays in edit with its change until Cancel
        // restores the empty stored Content.
        DbConnection().Execute("insert into deals(Id, HouseId) values (4, 7)");
        THouseDealSet deals;
        deals.OpenByHouse(7);
        deals.DataSet()->Edit();
        deals.ContentFld()->SetAsString("x");
        DbConnection().Execute("drop table deals");
        try {
            deals.Save();
            QFAIL("no error");
        } catch (const EOrbelError& e) {
            QVERIFY2(e.Message().endsWith("where Id=:Id"), qPrintable(e.Message()));
        }
        QVERIFY(deals.DataSet()->Editing());
        QCOMPARE(deals.ContentFld()->AsString(), QStringLiteral("x"));
        deals.DataSet()->Cancel();
        QCOMPARE(deals.ContentFld()->AsString(), QString());
    }

    void changeLogsOfBothSides_data() {
        QTest::addColumn<bool>("house");
        QTest::newRow("house") << true;
        QTest::newRow("client") << false;
    }
    void changeLogsOfBothSides() {
        QFETCH(bool, house);
        const QString table = house ? "housechanges" : "clientchanges";
        std::unique_ptr<TChangeSet> log;
        if (house)
            log.reset(new THouseChangeSet);
        else
            log.reset(new TClientChangeSet);

        // Notes on an empty list do nothing and send nothing.
        if (house)
            static_cast<THouseChangeSet*>(log.get())->OpenByHouse(3);
        else
            static_cast<TClientChangeSet*>(log.get())->OpenByClient(3);
        // The table is renamed away so any statement on it would fail. SetNotes on the still-empty
        // list must not throw, and the table is then renamed back.
        DbConnection().Execute("alter table " + table + " rename to moved");
        log->SetNotes(QStringLiteral("无"));
        DbConnection().Execute("alter table moved rename to " + table);

        // AddChange stamps the current operator's LoginId as Changer, and the two changes get ids
        // 1 and 2.
        CurrentOperator().LoginId = QStringLiteral("张三");
        log->AddChange(3, QStringLiteral("价格: \"50\" → \"45\""));
        CurrentOperator().LoginId = QStringLiteral("李四");
        log->AddChange(3, QStringLiteral("朝向: \"南\" → \"北\""));
        QCOMPARE(
            RowCount("select * from " + table + " where " + log->ParentIdFld()->FieldName() + "=3"),
            2);
        QCOMPARE(DbValue("select Changer from " + table + " where Id=2").toString(),
                 QStringLiteral("李四"));
        QCOMPARE(DbValue("select ChangeDetails from " + table + " where Id=1").toString(),
                 QStringLiteral("价格: \"50\" → \"45\""));

        // The current row is the last change; its notes go to the database.
        log->SetNotes(QStringLiteral("客户要求 O'Brien 100%"));
        // Only row 2 gets the notes; row 1 stays NULL.
        QCOMPARE(DbValue("select Notes from " + table + " where Id=2").toString(),
                 QStringLiteral("客户要求 O'Brien 100%"));
        QVERIFY(DbValue("select Notes from " + table + " where Id=1").isNull());
        QCOMPARE(log->NotesFld()->AsString(), QStringLiteral("客户要求 O'Brien 100%"));

        // Saving the row again never writes the notes.
        log->DataSet()->Edit();
        log->ChangeDetailsFld()->SetAsString(QStringLiteral("改"));
        log->NotesFld()->SetAsString(QStringLiteral("本地"));
        // Save writes ChangeDetails but leaves Notes as SetNotes wrote them, even though the field
        // was changed locally.
        log->Save();
        QCOMPARE(DbValue("select ChangeDetails from " + table + " where Id=2").toString(),
                 QStringLiteral("改"));
        QCOMPARE(DbValue("select Notes from " + table + " where Id=2").toString(),
                 QStringLiteral("客户要求 O'Brien 100%"));

        // Refresh reruns the list query, which orders newest first.
        log->Refresh();
        QCOMPARE(Ids(*log), QList<int>({2, 1}));
    }

    void addChangeUsesTheServerClock() {
        // On a server engine, the session time zone is moved 12 hours away on the other side of
        // UTC from the workstation. Etc zone names invert the sign, so a workstation at UTC+8 gets
        // Etc/GMT+12, which is UTC-12, 20 hours apart.
        if (CurrentEngine().server) {
            // Move the server session's clock far from the workstation's.
            const int localOffset = QDateTime::currentDateTime().offsetFromUtc() / 3600;
            DbConnection().Execute(localOffset < 0 ? "set time zone 'Etc/GMT-12'"
                                                   : "set time zone 'Etc/GMT+12'");
        }
        const QDateTime server = DbConnection().ServerNow();
        THouseChangeSet log;
        log.AddChange(9, QStringLiteral("变更")); // opens the list for house 9
        QCOMPARE(
            log.SqlText(),
            QStringLiteral("select * from housechanges where HouseId=:HouseId order by Id desc"));
        const QDateTime stamped = log.ChangeTimeFld()->AsDateTime();
        // The stamp must lie within 5 seconds of the server time read just before.
        QVERIFY2(qAbs(stamped.secsTo(server)) <= 5,
                 qPrintable(stamped.toString() + " / " + server.toString()));
        TRecordSet row;
        row.Open("select ChangeTime from housechanges");
        QVERIFY(qAbs(row.DataSet()->Field(0)->AsDateTime().secsTo(server)) <= 5);
        // Being more than an hour from the workstation clock shows the stamp came from the server.
        if (CurrentEngine().server)
            QVERIFY(qAbs(stamped.secsTo(QDateTime::currentDateTime())) > 3600);
    }

    // With the table gone, AddChange throws but leaves the appended row in edit holding the
    // details. Cancel discards that row, leaving the list empty.
    void failedAddChangeLeavesTheNewRowForTheCaller() {
        THouseChangeSet log;
        log.OpenByHouse(1);
        DbConnection().Execute("drop table housechanges");
        TScriptedMessenger m;
        QVERIFY_THROWS_EXCEPTION(EOrbelError, log.AddChange(1, "x"));
        QVERIFY(log.DataSet()->Editing());
        QCOMPARE(log.ChangeDetailsFld()->AsString(), QStringLiteral("x"));
        log.DataSet()->Cancel();
        QVERIFY(log.DataSet()->IsEmpty());
    }
};

ORBEL_DB_TEST_MAIN(TstHistories)
#include "tst_histories.moc"

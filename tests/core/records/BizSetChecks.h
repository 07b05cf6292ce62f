#pragma once

// Checks the listing and client record set tests share: both sides save, bookmark,
// recycle and delete through the same mechanism, each with its own tables.

#include "RecordFixtures.h"

#include "core/data/Database.h"
#include "core/operators/Operator.h"

#include <QTest>

#include <functional>

// The names of the hidden fields, and "name=label" of the calculated ones, in
// field order.
struct TFieldFlags {
    QStringList hidden;
    QStringList calculated;
};
inline TFieldFlags FieldFlagsOf(TDataSet* ds) {
    TFieldFlags flags;
    for (TField* f : ds->Fields()) {
        if (!f->Visible())
            flags.hidden << f->FieldName();
        if (f->Calculated())
            flags.calculated << f->FieldName() + u'=' + f->DisplayLabel();
    }
    return flags;
}

// A display field follows the stored values of a new row, before and after it is
// posted. `ds` is open and empty.
inline void CheckCalculatedField(TDataSet* ds, const QString& values, const QString& field,
                                 const QString& expected) {
    ds->Append();
    SetFields(ds, values);
    QCOMPARE(ds->FieldByName(field)->AsString(), expected);
    ds->Post();
    QCOMPARE(ds->FieldByName(field)->AsString(), expected);
}

// Saves a new row with every writable column filled (its recycle flag NULL), a
// second row with only a code, then every column of the first again: each save
// reads back as written, a NULL flag as false, and the entry time comes from the
// database. `set` is open and empty; `checkSecond` checks the stored second row.
template <class TSet>
void CheckSaveInsertsThenUpdates(TSet& set, TSet& stored, const QString& table,
                                 const std::function<void()>& checkSecond) {
    set.DataSet()->Append();
    FillWritableFields(set.DataSet(), 1);
    set.IsRecycleFld()->Clear();
    set.Save();
    QCOMPARE(set.IdFld()->AsInteger(), 1);
    QVERIFY(!set.DataSet()->Editing());

    stored.OpenById(1);
    QCOMPARE(DifferentFields(set.DataSet(), stored.DataSet()), QStringList({"IsRecycle"}));
    QVERIFY(!stored.IsRecycleFld()->IsNull());
    QCOMPARE(CountOf(QStringLiteral("select count(*) from %1 where IsRecycle=0").arg(table)), 1);
    QVERIFY(stored.AddTimeFld()->AsDateTime().isValid());
    QVERIFY(qAbs(stored.AddTimeFld()->AsDateTime().secsTo(DbConnection().ServerNow())) < 120);

    set.DataSet()->Append();
    set.CodeFld()->SetAsString(QStringLiteral("第二"));
    set.Save();
    QCOMPARE(set.IdFld()->AsInteger(), 2);
    checkSecond();

    set.OpenById(1);
    set.DataSet()->Edit();
    FillWritableFields(set.DataSet(), 2);
    set.Save();
    QCOMPARE(set.IdFld()->AsInteger(), 1);
    stored.Refresh();
    QCOMPARE(DifferentFields(set.DataSet(), stored.DataSet()), QStringList());
    QCOMPARE(stored.CodeFld()->AsString(), QStringLiteral("文202"));
    QCOMPARE(CountOf(QStringLiteral("select count(*) from %1").arg(table)), 2);
}

// Bookmarks belong to one login name exactly: `other`, which `login` would match
// as a LIKE pattern or the other way round, sees none of them. The current row
// of `set`, with code `code`, is bookmarked and unbookmarked.
template <class TSet>
void CheckBookmarksPerLogin(TSet& set, const QString& login, const QString& other,
                            const QString& code) {
    SetCurrentLoginId(login);
    QVERIFY(!set.IsAttention());
    set.SetAttention(true);
    QVERIFY(set.IsAttention());
    SetCurrentLoginId(other);
    QVERIFY(!set.IsAttention());
    set.OpenByAttention();
    QCOMPARE(set.DataSet()->RecordCount(), 0);

    SetCurrentLoginId(login);
    set.OpenByAttention();
    QCOMPARE(Column(set, set.CodeFld()), code);
    set.SetAttention(false);
    QVERIFY(!set.IsAttention());
    set.OpenByAttention();
    QCOMPARE(set.DataSet()->RecordCount(), 0);
}

// Recycling the live row `out` (Id `outId`) of the list `openLive` opens leaves
// `liveAfter` there; restoring `back` (Id `backId`) from the recycle box leaves
// `recycledAfter` in the box. The flag is written as 1 and 0.
struct TRecycleCase {
    QString table;
    QString out;
    int outId;
    QString liveAfter;
    QString back;
    int backId;
    QStringList recycledAfter;
};
template <class TSet>
void CheckRecycleBothWays(TSet& set, const TRecycleCase& c, const std::function<void()>& openLive) {
    const QString flagOf = QStringLiteral("select IsRecycle from %1 where Id=:Id").arg(c.table);
    openLive();
    QVERIFY(set.DataSet()->Locate(QStringLiteral("Code"), c.out));
    set.SetRecycle(true);
    QCOMPARE(Column(set, set.CodeFld()), c.liveAfter);
    QCOMPARE(ScalarOf(flagOf, {Param("Id", c.outId)}).toInt(), 1);

    set.OpenRecycled();
    QVERIFY(set.DataSet()->Locate(QStringLiteral("Code"), c.back));
    set.SetRecycle(false);
    QCOMPARE(SortedCodes(set), c.recycledAfter);
    QCOMPARE(ScalarOf(flagOf, {Param("Id", c.backId)}).toInt(), 0);
}

// A row and the tables that hold rows of it, its bookmarks first and the table
// whose delete runs last at the end.
struct TDependants {
    QString table;
    QString parentKey; // the column of the dependant rows naming the row
    QStringList tables;

    // Rows 1 and 2 with the same code, each with one row in every dependant table.
    void InsertTwo() const {
        for (int id : {1, 2}) {
            InsertRow(table, {{"Id", id}, {"IsRecycle", 0}, {"Code", "同号"}});
            for (const QString& t : tables) {
                if (t.endsWith(QLatin1String("attention")))
                    InsertRow(t, {{"LoginId", "张三"}, {parentKey, id}});
                else
                    InsertRow(t, {{"Id", id}, {parentKey, id}});
            }
        }
    }
    // Per dependant table, then the table itself: the rows of row `id`.
    QList<int> RowsOf(int id) const {
        QList<int> counts;
        for (const QString& t : tables)
            counts << CountOf(
                QStringLiteral("select count(*) from %1 where %2=:Id").arg(t, parentKey),
                {Param("Id", id)});
        counts << CountOf(QStringLiteral("select count(*) from %1 where Id=:Id").arg(table),
                          {Param("Id", id)});
        return counts;
    }
};

// Deleting row 1 of InsertTwo removes it with its dependants and leaves row 2's;
// when the last dependant delete of row 2 fails, the earlier ones are undone, no
// transaction stays open and the row stays listed.
template <class TSet>
void CheckDeleteWithDependants(TSet& set, const TDependants& d,
                               const std::function<void()>& deleteCurrent) {
    const QList<int> none(d.tables.size() + 1, 0);
    const QList<int> one(d.tables.size() + 1, 1);
    set.OpenById(1);
    deleteCurrent();
    QCOMPARE(set.DataSet()->RecordCount(), 0);
    QCOMPARE(d.RowsOf(1), none);
    QCOMPARE(d.RowsOf(2), one);

    set.OpenById(2);
    const QString last = d.tables.last();
    DbConnection().Execute(QStringLiteral("alter table %1 rename to gone_away").arg(last));
    QVERIFY(CaughtMessage(deleteCurrent).contains(last));
    QVERIFY(!DbConnection().InTransaction());
    DbConnection().Execute(QStringLiteral("alter table gone_away rename to %1").arg(last));
    QCOMPARE(d.RowsOf(2), one);
    QCOMPARE(set.DataSet()->RecordCount(), 1);
}

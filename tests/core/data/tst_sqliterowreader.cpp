#include "TestDatabase.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/data/SqliteRowReader.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

const QString kSelect =
    QStringLiteral("select Id, Whole, Real, Words, Bytes from kinds order by Id");

// Every kind of value the engines store, with the awkward ones: the extremes
// of a whole number, a real without fraction, an empty text, a character
// outside the basic plane, an empty and a binary blob, and nulls of each.
void FillKinds() {
    TDatabase& db = DbConnection();
    const bool server = db.IsSqlServer();
    db.Execute(QStringLiteral("create table kinds(Id integer primary key, Whole %1, Real %2, "
                              "Words varchar(40), Bytes %3)")
                   .arg(server ? "bigint" : "integer", server ? "double precision" : "real",
                        server ? "bytea" : "blob"));
    struct TKind {
        QVariant whole, real, words, bytes;
    };
    const QVariant noWhole(QMetaType::fromType<qint64>());
    const QVariant noReal(QMetaType::fromType<double>());
    const QVariant noWords(QMetaType::fromType<QString>());
    const QVariant noBytes(QMetaType::fromType<QByteArray>());
    const TKind kinds[] = {
        {qint64(1), 2.5, QStringLiteral("楼盘"), QByteArray("\x00\xff", 2)},
        {std::numeric_limits<qint64>::min(), 3.0, QString(""), QByteArray("")},
        {std::numeric_limits<qint64>::max(), -0.125, QStringLiteral("😀 a,b"), QByteArray("x")},
        {noWhole, noReal, noWords, noBytes},
    };
    int id = 0;
    for (const TKind& k : kinds)
        db.Execute(QStringLiteral("insert into kinds values (:Id, :Whole, :Real, :Words, :Bytes)"),
                   {Param("Id", ++id), Param("Whole", k.whole), Param("Real", k.real),
                    Param("Words", k.words), Param("Bytes", k.bytes)});
}

// The rows as a plain query of Qt's driver gives them.
QList<QVariantList> DriverRows(const QString& sql) {
    QList<QVariantList> rows;
    QSqlQuery query(DbConnection().EnsureOpen());
    if (!query.exec(sql))
        qFatal("%s", qPrintable(sql));
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < query.record().count(); ++c)
            row << query.value(c);
        rows << row;
    }
    return rows;
}

QList<QVariantList> RecordSetRows(TRecordSet& set) {
    QList<QVariantList> rows;
    TDataSet* ds = set.DataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        QVariantList row;
        for (int f = 0; f < ds->FieldCount(); ++f)
            row << ds->ValueAt(r, f);
        rows << row;
    }
    return rows;
}

void CompareRows(const QList<QVariantList>& actual, const QList<QVariantList>& expected) {
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype r = 0; r < actual.size(); ++r) {
        QCOMPARE(actual[r].size(), expected[r].size());
        for (qsizetype c = 0; c < actual[r].size(); ++c) {
            const QVariant& a = actual[r][c];
            const QVariant& e = expected[r][c];
            const QByteArray where = QByteArray::number(r) + "," + QByteArray::number(c);
            QVERIFY2(a.metaType() == e.metaType(), where + " " + a.typeName() + " " + e.typeName());
            QVERIFY2(a.isNull() == e.isNull(), where.constData());
            QVERIFY2(a == e, where + " " + a.toString().toUtf8() + " " + e.toString().toUtf8());
        }
    }
}

} // namespace

class TstSqliteRowReader : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        FreshDatabase(TTestContent::Empty);
        FillKinds();
    }

    // A record set holds exactly what the driver gives, on either engine, the
    // first time and when its kept statement runs again.
    void recordSetHoldsTheDriversValues() {
        const QList<QVariantList> expected = DriverRows(kSelect);
        QCOMPARE(expected.size(), 4);
        TRecordSet set;
        for (int run = 0; run < 3; ++run) {
            set.Open(kSelect);
            CompareRows(RecordSetRows(set), expected);
        }
        // One row, no row, and back.
        QCOMPARE(set.Open(QStringLiteral("select * from kinds where Id=:Id"), {Param("Id", 2)}), 1);
        CompareRows(RecordSetRows(set), expected.mid(1, 1));
        QCOMPARE(set.Open(QStringLiteral("select * from kinds where Id=:Id"), {Param("Id", 9)}), 0);
        QCOMPARE(set.Open(QStringLiteral("select * from kinds where Id=:Id"), {Param("Id", 4)}), 1);
        CompareRows(RecordSetRows(set), expected.mid(3, 1));
    }

    // The embedded engine's queries are read from the statement; the server's
    // through the driver.
    void readerOnlyForTheEmbeddedEngine() {
        QSqlQuery query(DbConnection().EnsureOpen());
        QVERIFY(query.exec(kSelect));
        std::optional<TSqliteRowReader> reader = TSqliteRowReader::Of(query);
        QCOMPARE(reader.has_value(), !DbConnection().IsSqlServer());
        if (!reader)
            return;
        int rows = 0;
        while (reader->Next())
            QCOMPARE(reader->Value(0).toInt(), ++rows);
        QCOMPARE(rows, 4);
        QVERIFY(reader->Error().isEmpty());
        // A query already moved to a row is left to the driver.
        QVERIFY(query.exec(kSelect));
        QVERIFY(query.next());
        QVERIFY(!TSqliteRowReader::Of(query).has_value());
    }
};

ORBEL_DB_TEST_MAIN(TstSqliteRowReader)
#include "tst_sqliterowreader.moc"

/*
 * Checks that TListExport, which streams a house or client list to a file, writes the same bytes
 * as TExporter writing a THouseSet loaded in memory through TDataSetExportSource with the same
 * fields. Before each test, init makes a new database with empty tables and logs in as sa. Each
 * test then inserts its own rows, writes both exports into a temporary directory and compares the
 * files. Text output is read back as GB18030 with CRLF line ends. Other cases cover how
 * confidential cells are masked per login and rights, deal type filters, the row count Write
 * returns, refused words and labels, and how field labels are parsed.
 */
#include "../operations/MgrTestSupport.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/records/HouseSet.h"
#include "core/toolkit/DataSetExportSource.h"
#include "core/toolkit/Exporter.h"
#include "core/toolkit/ListExport.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// InsertHouses indexes this list by i % 3, so house 3 gets 出售, house 1 gets 出租 and house 2 gets
// 租售. The counts in dealTypes_data depend on this mapping.
const QStringList kDealTypes = {QStringLiteral("出售"), QStringLiteral("出租"),
                                QStringLiteral("租售")};

// `count` houses in one transaction: every 7th recycled, deal types in turn,
// rooms and floors varying, awkward notes now and then.
void InsertHouses(int count) {
    // All rows go in under one transaction, which is committed only after the loop.
    TDatabase& db = DbConnection();
    TTransaction transaction(db);
    // Ids start at 1, so i % 7 == 0 recycles houses 7, 14 and so on: 185 of 1300. Codes are padded
    // to five digits, so house 42 gets FY00042. Every 5th note holds a comma and double quotes,
    // and every LinkNote holds a CRLF, so quoting and line breaks are exercised.
    for (int i = 1; i <= count; ++i) {
        db.Execute(
            QStringLiteral(
                "insert into house(Id, IsRecycle, Code, District, DealType, Room, Hall, Floor, "
                "FloorB, FloorCount, BuildArea, [Note], LinkNote) values (:Id, :IsRecycle, :Code, "
                ":District, :DealType, :Room, :Hall, :Floor, :FloorB, :FloorCount, :BuildArea, "
                ":Note, :LinkNote)"),
            {Param(QStringLiteral("Id"), i), Param(QStringLiteral("IsRecycle"), i % 7 == 0 ? 1 : 0),
             Param(QStringLiteral("Code"), QStringLiteral("FY%1").arg(i, 5, 10, QLatin1Char('0'))),
             Param(QStringLiteral("District"), QStringLiteral("东区")),
             Param(QStringLiteral("DealType"), kDealTypes[i % 3]),
             Param(QStringLiteral("Room"), 1 + i % 4), Param(QStringLiteral("Hall"), i % 3),
             Param(QStringLiteral("Floor"), 1 + i % 20), Param(QStringLiteral("FloorB"), 0),
             Param(QStringLiteral("FloorCount"), 20),
             Param(QStringLiteral("BuildArea"), 50.5 + i % 100),
             Param(QStringLiteral("Note"),
                   i % 5 == 0 ? QStringLiteral("南,北\"通透\"") : QString()),
             Param(QStringLiteral("LinkNote"), QStringLiteral("第一行\r\n第二行%1").arg(i))});
    }
    transaction.Commit();
}

// An unreadable file yields an empty array rather than an error.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts CRLF pairs, not rows, so a cell holding an embedded CRLF adds one to the count.
int Lines(const QString& path) {
    return int(ReadAll(path).count("\r\n"));
}

} // namespace

class TstListExport : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls init before every test function and every data row, so each row starts from a
    // new database holding the tables but no rows.
    void init() {
        FreshDatabase(TTestContent::Tables);
        LogIn(QStringLiteral("sa"));
    }

    // Confidential values leave the program as the operator sees them in the list:
    // the streamed export and the export of a loaded list alike. Houses 1..3 have
    // no broker, the broker wang and the broker li.
    void confidentialAsShown_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("lines");
        // These are the unmasked cells: door number, property number, contact, and the contact
        // note with its CRLF shown as a space. The trailing comma stands for the tab written after
        // every cell, the last one included.
        const QString open = QStringLiteral("3-201,P-9,张先生,第一行 第二行,");
        // Every masked cell reads as five asterisks.
        const QString hidden = QStringLiteral("*****,*****,*****,*****,");
        // The arguments are the cells for houses 1, 2 and 3, returned in the order the file holds
        // them, highest Id first.
        auto rows = [](const QString& a, const QString& b, const QString& c) {
            return QStringList{QStringLiteral("FY3,") + c, QStringLiteral("FY2,") + b,
                               QStringLiteral("FY1,") + a};
        };
        QTest::newRow("sa") << "sa"
                            << "" << rows(open, open, open);
        // wang sees only house 2, the one he brokers. House 1 has no broker and house 3 belongs to
        // li, so both stay masked.
        QTest::newRow("broker without rights") << "wang"
                                               << "" << rows(hidden, open, hidden);
        // Rights given as a comma-framed list apply only to house 1, which has no broker. Houses 2
        // and 3 have brokers other than zhao and stay masked.
        QTest::newRow("right 25 opens the door number without broker")
            << "zhao"
            << ",25," << rows(QStringLiteral("3-201,P-9,*****,*****,"), hidden, hidden);
        QTest::newRow("right 24 opens the contact without broker")
            << "zhao"
            << ",24," << rows(QStringLiteral("*****,*****,张先生,第一行 第二行,"), hidden, hidden);
        QTest::newRow("right 4 opens every record without broker")
            << "zhao"
            << ",4," << rows(open, hidden, hidden);
    }
    void confidentialAsShown() {
        QFETCH(QString, login);
        QFETCH(QString, rights);
        QFETCH(QStringList, lines);
        // Index i - 1 means house 1 gets a null broker, house 2 wang and house 3 li.
        const QStringList brokers = {QString(), QStringLiteral("wang"), QStringLiteral("li")};
        for (int i = 1; i <= 3; ++i)
            DbConnection().Execute(
                QStringLiteral("insert into house(Id, IsRecycle, Code, DoorNo, PropNo, Linkman, "
                               "LinkNote, Broker) values (:Id, 0, :Code, :DoorNo, :PropNo, "
                               ":Linkman, :LinkNote, :Broker)"),
                {Param(QStringLiteral("Id"), i),
                 Param(QStringLiteral("Code"), QStringLiteral("FY%1").arg(i)),
                 Param(QStringLiteral("DoorNo"), QStringLiteral("3-201")),
                 Param(QStringLiteral("PropNo"), QStringLiteral("P-9")),
                 Param(QStringLiteral("Linkman"), QStringLiteral("张先生")),
                 Param(QStringLiteral("LinkNote"), QStringLiteral("第一行\r\n第二行")),
                 Param(QStringLiteral("Broker"), brokers[i - 1])});
        // The login with the data row's rights replaces the sa login from init only now, after the
        // rows are in.
        LogIn(login, rights);
        QTemporaryDir dir;
        TListExport list(TListExport::TList::Houses);
        // The broker decides, but is not among the chosen fields.
        list.SetFields(QStringLiteral("编号,保密地址,产权证号,联系人,联系人备注"));
        const QString streamed = dir.filePath(QStringLiteral("streamed.txt"));
        list.Write(TExportFormat::Text, streamed);
        THouseSet houses;
        // The rows are ordered by Id descending to match the order of the streamed file, which the
        // byte comparison below needs. No filter is applied because every row here has IsRecycle
        // 0.
        houses.Open(QStringLiteral("select * from house order by Id desc"));
        // Passing list.Fields() gives the loaded export the same columns, in the same order, as
        // the streamed one.
        TDataSetExportSource loaded(*houses.DataSet(), list.Fields());
        const QString whole = dir.filePath(QStringLiteral("loaded.txt"));
        TExporter::Write(loaded, TExportFormat::Text, whole);
        // Text exports are encoded in GB18030, so they are decoded before being split on CRLF.
        QStringDecoder gbk("GB18030");
        const QStringList written = QString(gbk(ReadAll(streamed))).split(QStringLiteral("\r\n"));
        QStringList expected;
        for (const QString& line : lines)
            expected << QString(line).replace(u',', u'\t');
        // mid(1, 3) skips the header line and takes the three data rows.
        QCOMPARE(written.mid(1, 3), expected);
        // The loaded export must mask exactly the same cells, byte for byte.
        QCOMPARE(ReadAll(whole), ReadAll(streamed));
        // Stored values never change.
        QCOMPARE(Scalar(QStringLiteral("select DoorNo from house where Id=3")).toString(),
                 QStringLiteral("3-201"));
    }

    // Streamed in batches, the rows come out exactly as from the list loaded in
    // memory: calculated fields, multi-line notes and quoting included.
    void streamedAsLoaded() {
        // 1300 houses leave 1300 - 1300 / 7 = 1115 live rows.
        InsertHouses(1300);
        QTemporaryDir dir;
        // Bracketed labels select fields by their bracketed label, as [面积] selects the calculated
        // area field in fieldChoice.
        const QString labels = QStringLiteral("编号,[户型],[楼层],备注,联系人备注,建筑面积");
        TListExport list(TListExport::TList::Houses);
        list.SetFields(labels);
        const QString streamed = dir.filePath(QStringLiteral("streamed.csv"));
        // Write returns the number of data rows written. Recycled houses are left out, so 1300 -
        // 185 = 1115.
        QCOMPARE(list.Write(TExportFormat::Csv, streamed), qint64(1300 - 1300 / 7));

        THouseSet houses;
        // abs(IsRecycle)=0 matches the streamed export's filter and leaves out the 185 recycled
        // houses.
        houses.Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id desc"));
        TDataSetExportSource loaded(*houses.DataSet(), list.Fields());
        const QString whole = dir.filePath(QStringLiteral("loaded.csv"));
        TExporter::Write(loaded, TExportFormat::Csv, whole);
        QCOMPARE(ReadAll(streamed), ReadAll(whole));
        QStringEncoder gbk("GB18030");
        // In CSV, a note holding a line break is wrapped in quotes and keeps its CRLF inside them.
        const QByteArray note = gbk(QStringLiteral("\"第一行\r\n第二行1299\""));
        QVERIFY(ReadAll(streamed).contains(note));
        // One CRLF ends the header, one ends each of the 1115 rows and one sits inside each row's
        // quoted LinkNote: 1 + 1115 + 1115 = 2231.
        QCOMPARE(Lines(streamed), 1 + 1300 - 1300 / 7 + 1300 - 1300 / 7);
    }

    // Fields read straight from the result come out as from the list loaded in
    // memory, beside confidential ones read through the list: NULLs, whole and
    // real numbers, dates with and without a time, flags, separators, quotes and
    // line breaks, characters beyond the plane; on the embedded engine also values
    // held in another kind than their column's (text in number columns).
    void directFieldsAsLoaded_data() {
        QTest::addColumn<QString>("labels");
        QTest::addColumn<int>("format");
        const QString plain =
            QStringLiteral("编号,层次,建筑面积,售价(万元),委托日期,备注,经纪人,IsRecycle");
        // The masked labels add two confidential fields that are read through the list, so direct
        // fields are checked next to masked ones.
        const QString masked = plain + QStringLiteral(",保密地址,联系人");
        QTest::newRow("csv") << plain << int(TExportFormat::Csv);
        QTest::newRow("text") << plain << int(TExportFormat::Text);
        QTest::newRow("html") << plain << int(TExportFormat::Html);
        QTest::newRow("csv with confidential") << masked << int(TExportFormat::Csv);
        QTest::newRow("text with confidential") << masked << int(TExportFormat::Text);
    }
    void directFieldsAsLoaded() {
        QFETCH(QString, labels);
        QFETCH(int, format);
        const QString insert = QStringLiteral(
            "insert into house(Id, IsRecycle, Code, Floor, BuildArea, Fund, BillTime, [Note], "
            "Broker, DoorNo, Linkman) values (:Id, 0, :Code, :Floor, :BuildArea, :Fund, "
            ":BillTime, :Note, :Broker, :DoorNo, :Linkman)");
        // These are raw UTF-8 bytes of characters outside the basic plane. The last step checks
        // that their GB18030 form appears in the streamed file.
        const QString fourByte = QString::fromUtf8("\xF0\xA0\x80\x80\xF0\x9F\x98\x80");
        struct TValues {
            QVariant code, floor, area, fund, billTime, note, broker;
        };
        // Row 1, {}, passes an invalid QVariant for every column. Row 2's code holds a comma,
        // quotes, CRLF and a tab. Row 3 has rounding-prone reals, a large real with a fraction and
        // a date with a time. Row 4 has leading zeros, 1/3, negative zero, a note starting with
        // '=' and no broker.
        QList<TValues> rows = {
            {},
            {QStringLiteral("A,\"b\"\r\nc\td"), 3, 80.25, 120,
             QDateTime(QDate(2012, 6, 1), QTime()), fourByte + QStringLiteral(" 中文"),
             QStringLiteral("sa")},
            {QStringLiteral("FY0003"), -2, 0.1 + 0.2, 1e15 + 0.5,
             QDateTime(QDate(2012, 6, 1), QTime(13, 45, 10)), QString(""), QStringLiteral("wang")},
            {QStringLiteral("007"), 0, 1.0 / 3, -0.0, QVariant(), QStringLiteral("=1+1"),
             QVariant()},
        };
        // This row stores text in number and date columns and numbers in text columns, so it is
        // added only on engines other than SQL Server.
        if (!DbConnection().IsSqlServer())
            rows.append({12, QStringLiteral("12a"), QStringLiteral("abc"), QStringLiteral("5.5x"),
                         QStringLiteral("not a date"), 1.5, 42});
        for (int i = 0; i < rows.size(); ++i) {
            const TValues& r = rows[i];
            DbConnection().Execute(
                insert,
                {Param(QStringLiteral("Id"), i + 1), Param(QStringLiteral("Code"), r.code),
                 Param(QStringLiteral("Floor"), r.floor),
                 Param(QStringLiteral("BuildArea"), r.area), Param(QStringLiteral("Fund"), r.fund),
                 Param(QStringLiteral("BillTime"), r.billTime),
                 Param(QStringLiteral("Note"), r.note), Param(QStringLiteral("Broker"), r.broker),
                 Param(QStringLiteral("DoorNo"), QStringLiteral("3-%1").arg(i)),
                 Param(QStringLiteral("Linkman"), QStringLiteral("张先生"))});
        }
        // wang has no extra rights, so only Id 3, the row he brokers, shows its confidential
        // cells.
        LogIn(QStringLiteral("wang"));
        QTemporaryDir dir;
        TListExport list(TListExport::TList::Houses);
        list.SetFields(labels);
        const QString streamed = dir.filePath(QStringLiteral("streamed"));
        // Every inserted row has IsRecycle 0, so Write counts all of them: 4, or 5 with the extra
        // row.
        QCOMPARE(list.Write(TExportFormat(format), streamed), qint64(rows.size()));
        THouseSet houses;
        // The loaded list uses the same filter and descending order as the streamed export.
        houses.Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id desc"));
        TDataSetExportSource loaded(*houses.DataSet(), list.Fields());
        const QString whole = dir.filePath(QStringLiteral("loaded"));
        TExporter::Write(loaded, TExportFormat(format), whole);
        QCOMPARE(ReadAll(streamed), ReadAll(whole));
        QStringEncoder gbk("GB18030");
        const QByteArray encoded = gbk(fourByte);
        // The characters beyond the basic plane must come out in their GB18030 encoding.
        QVERIFY(ReadAll(streamed).contains(encoded));
    }

    void dealTypes_data() {
        QTest::addColumn<bool>("houses");
        QTest::addColumn<QString>("dealType");
        QTest::addColumn<int>("rows");
        // Of 30 houses, 1..30: i % 3 gives 出售 0, 出租 1, 租售 2; every 7th recycled.
        QTest::newRow("all houses") << true << "" << 26;
        // Live houses per type are: 出售 at 3, 6, …, 30 less 21 gives 9; 出租 at 1, 4, …, 28 less 7
        // and 28 gives 8; 租售 at 2, 5, …, 29 less 14 gives 9. Filtering for sale also takes 租售,
        // giving 9 + 9 = 18; for rent gives 8 + 9 = 17.
        QTest::newRow("for sale, with both") << true << "出售" << 18;
        QTest::newRow("for rent, with both") << true << "出租" << 17;
        QTest::newRow("both only") << true << "租售" << 9;
    }
    void dealTypes() {
        QFETCH(bool, houses);
        QFETCH(QString, dealType);
        QFETCH(int, rows);
        InsertHouses(30);
        QTemporaryDir dir;
        TListExport list(houses ? TListExport::TList::Houses : TListExport::TList::Clients);
        // An empty deal type filters nothing, as the all-houses row, with its count of 26, shows.
        list.SetDealType(dealType);
        list.SetFields(QStringLiteral("编号,方式"));
        const QString path = dir.filePath(QStringLiteral("rows.txt"));
        QCOMPARE(list.Write(TExportFormat::Text, path), qint64(rows));
        // The file is split on LF alone, so each line keeps its trailing CR.
        const QList<QByteArray> lines = ReadAll(path).split('\n');
        // The header holds both labels in GB18030, each followed by a tab, and then a CR.
        QCOMPARE(lines.first(), QByteArray("\xb1\xe0\xba\xc5\t\xb7\xbd\xca\xbd\t\r")); // 编号 方式
    }

    void clientsByDealType() {
        // Odd Ids get 求购 and even Ids get 求租, so filtering on 求租 leaves clients 2 and 4.
        for (int i = 1; i <= 5; ++i)
            DbConnection().Execute(
                QStringLiteral("insert into client(Id, IsRecycle, Code, DealType) "
                               "values (:Id, 0, :Code, :DealType)"),
                {Param(QStringLiteral("Id"), i),
                 Param(QStringLiteral("Code"), QStringLiteral("KH%1").arg(i)),
                 Param(QStringLiteral("DealType"),
                       i % 2 ? QStringLiteral("求购") : QStringLiteral("求租"))});
        QTemporaryDir dir;
        TListExport list(TListExport::TList::Clients);
        list.SetFields(QStringLiteral("编号"));
        list.SetDealType(QStringLiteral("求租"));
        const QString path = dir.filePath(QStringLiteral("c.csv"));
        QCOMPARE(list.Write(TExportFormat::Csv, path), qint64(2));
        // Rows come highest Id first. Each CSV row has a separator after its last cell and a CR
        // before the LF that split removed.
        QCOMPARE(ReadAll(path).split('\n').mid(1, 2), QList<QByteArray>({"KH4,\r", "KH2,\r"}));
    }

    void refusals_data() {
        QTest::addColumn<bool>("houses");
        QTest::addColumn<QString>("dealType");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("client word for houses")
            << true << "求购"
            << ""
            << "房源的交易方式只能是 出售、出租 或 租售, 而不是 \"求购\"";
        QTest::newRow("house word for clients")
            << false << "出售"
            << ""
            << "客户的交易方式只能是 求购 或 求租, 而不是 \"出售\"";
        QTest::newRow("unknown label") << true << ""
                                       << "编号,面积大小"
                                       << "没有名为 \"面积大小\" 的字段";
    }
    void refusals() {
        QFETCH(bool, houses);
        QFETCH(QString, dealType);
        QFETCH(QString, fields);
        QFETCH(QString, message);
        TListExport list(houses ? TListExport::TList::Houses : TListExport::TList::Clients);
        // The two deal type rows fail in SetDealType. The label row passes an empty deal type,
        // which is accepted, and fails in SetFields.
        try {
            list.SetDealType(dealType);
            list.SetFields(fields);
            // This is reached only if neither call threw.
            QFAIL("accepted");
        } catch (const EOrbelError& e) {
            // The message quotes the rejected word or label. For deal types it also lists the
            // words allowed for that kind of list.
            QCOMPARE(e.Message(), message);
        }
    }

    // Without labels the fields a list shows; labels or names, in the order given.
    void fieldChoice() {
        TListExport list(TListExport::TList::Houses);
        THouseSet houses;
        // Without SetFields the list holds the fields the house list shows: Code is in and Id is
        // out.
        QVERIFY(!list.Fields().contains(houses.IdFld()->Index()));
        QVERIFY(list.Fields().contains(houses.CodeFld()->Index()));
        // Parsing accepts spaces around entries, a full-width comma as separator, a field name
        // such as Code beside labels, and a bracketed label for the calculated area field. Fields
        // keep the order they are written in.
        list.SetFields(QStringLiteral(" 区域 ，Code,[面积]"));
        QCOMPARE(list.Fields(),
                 (QList<int>{houses.DistrictFld()->Index(), houses.CodeFld()->Index(),
                             houses.AreaCalcFld()->Index()}));
    }
};

ORBEL_DB_TEST_MAIN(TstListExport)
#include "tst_listexport.moc"

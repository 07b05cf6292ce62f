/*
 * Checks what TDeliveredDatabase writes: the install steps on an empty, full or older database,
 * the delivered settings, and the demo agency data. The settings cover options pick lists,
 * switches, loan tables, taxes, operators and single rows; the demo data covers houses, clients
 * and their histories. Each test first rebuilds the database through FreshDatabase at one of the
 * TTestContent levels, then reads it back with plain SQL through the Rows and Count helpers. The
 * options keys 0 to 47 checked here are the pick lists that demo columns are later checked
 * against, so both tests depend on the same table.
 */
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/operators/PasswordHash.h"
#include "core/records/DeliveredDatabase.h"
#include "core/records/Schema.h"
#include "core/records/delivered/DeliveredOperators.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <cmath>

namespace {

using TRows = QList<QVariantList>;

// Runs the query on the connection that EnsureOpen returns, with parameters bound by Exec, and
// copies every column of every row into plain lists so whole results can be compared with
// QCOMPARE.
TRows Rows(const QString& sql, const TDBParameters& params = {}) {
    TDatabase& db = DbConnection();
    QSqlQuery query(db.EnsureOpen());
    db.Exec(query, sql, params);
    TRows rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

int Count(const QString& sql) {
    // Reads the first column of the first row. An empty result gives 0: value(0) on an empty list
    // yields an empty row, whose value(0) is an invalid QVariant that converts to 0.
    return Rows(sql).value(0).value(0).toInt();
}

// Row counts of every table: what a repeated installation must leave as it is.
QList<int> TableCounts() {
    // The counts follow the order of TSchema::TableNames, so comparing two snapshots compares them
    // table by table.
    QList<int> counts;
    for (const QString& table : TSchema::TableNames())
        counts << Count(QStringLiteral("select count(*) from [%1]").arg(table));
    return counts;
}

// Maps each options key to its list split on CRLF. A list that ends in a line break keeps a
// trailing empty item, which VerifyPickListValues never looks up because it skips empty values.
QHash<int, QStringList> PickLists() {
    QHash<int, QStringList> lists;
    for (const QVariantList& row : Rows(QStringLiteral("select [Key], List from options")))
        lists.insert(row[0].toInt(), row[1].toString().split(QStringLiteral("\r\n")));
    return lists;
}

// Splits on CRLF and drops one trailing empty item, so "a\r\nb\r\n" and "a\r\nb" both give two
// lines.
QStringList Lines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Some drivers hand back a date-time and others text. Text must match the format exactly, or the
// result is invalid and demoHistoryFollowsRegistration rejects it.
QDateTime ToDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Gives the monthly payment on a loan of 10,000 at monthly rate r = annualRate / 12, computed as
// 10000 r / (1 - (1 + r)^-months). At 3 % over one year, r = 0.0025 and 1 - 1.0025^-12 ≈ 0.0295,
// giving about 847.2.
double Annuity(double annualRate, int months) {
    const double r = annualRate / 12;
    return 10000 * r / (1 - std::pow(1 + r, -months));
}

// Every value of the columns is empty or an item of the pick list of its key;
// comma lists are checked item by item.
void VerifyPickListValues(const QString& table, const QList<QPair<QString, int>>& columns) {
    const QHash<int, QStringList> lists = PickLists();
    QStringList names;
    for (const auto& c : columns)
        names << c.first;
    // All columns are read in one query in the order given, so row[i] belongs to columns[i].
    for (const QVariantList& row :
         Rows(QStringLiteral("select %1 from %2").arg(names.join(u','), table))) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString value = row[i].toString();
            if (value.isEmpty())
                continue;
            // A value "a,b" is checked as a and as b, and each must equal one whole line of the
            // list.
            for (const QString& item : value.split(u',')) {
                // QFAIL returns from this helper, so the first unknown item ends the check of this
                // table.
                if (!lists.value(columns[i].second).contains(item))
                    QFAIL(qPrintable(QStringLiteral("%1.%2: %3 is not in pick list %4")
                                         .arg(table, columns[i].first, item)
                                         .arg(columns[i].second)));
            }
        }
    }
}

} // namespace

class TstDelivered : public QObject {
    Q_OBJECT
  private slots:
    // On an empty database, InstallSettings creates the schema, reaches LatestStep and fills 48
    // options, but leaves houses and clients empty. InstallAll then adds the demo while the step
    // stays at LatestStep and exactly one keyvalue row with KeyId 9000 exists.
    void stepsRunFromEmptyAndStopBeforeTheDemoForSettings() {
        FreshDatabase(TTestContent::Empty);
        TDatabase& db = DbConnection();
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), 0);
        TDeliveredDatabase::InstallSettings(db);
        QVERIFY(TSchema::Exists(db));
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), TDeliveredDatabase::LatestStep());
        QCOMPARE(Count(QStringLiteral("select count(*) from options")), 48);
        QCOMPARE(Count(QStringLiteral("select count(*) from house")), 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from client")), 0);

        TDeliveredDatabase::InstallAll(db);
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), TDeliveredDatabase::LatestStep());
        QVERIFY(Count(QStringLiteral("select count(*) from house")) > 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from keyvalue where KeyId=9000")), 1);
    }

    // Takes a snapshot of the row counts of all tables and of every options list, then runs both
    // installers over a full demo database. Any step that added rows or rewrote a list would
    // change a snapshot.
    void runningAgainChangesNothing() {
        FreshDatabase(TTestContent::Demo);
        TDatabase& db = DbConnection();
        const QList<int> before = TableCounts();
        const TRows options =
            Rows(QStringLiteral("select [Key], List from options order by [Key]"));
        TDeliveredDatabase::InstallAll(db);
        TDeliveredDatabase::InstallSettings(db);
        QCOMPARE(TableCounts(), before);
        QCOMPARE(Rows(QStringLiteral("select [Key], List from options order by [Key]")), options);

        // A database whose tables were made elsewhere counts as step 1: the steps
        // run again but add nothing to rows that are there.
        db.Execute(QStringLiteral("delete from keyvalue where KeyId=9000"));
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), 1);
        // The snapshot was taken with the KeyId 9000 row present, so the keyvalue count matches
        // again only if InstallAll puts back exactly that row and adds nothing else.
        TDeliveredDatabase::InstallAll(db);
        QCOMPARE(TableCounts(), before);
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), TDeliveredDatabase::LatestStep());
    }

    // A database of an earlier version keeps plain passwords; the step that
    // follows replaces each by its hash, and the same password still logs in.
    void plainPasswordsOfAnEarlierDatabaseAreHashed() {
        FreshDatabase(TTestContent::Delivered);
        TDatabase& db = DbConnection();
        // Covers each kind of old password: sa holds empty text, liqiang NULL, and wang a new
        // plain password with spaces and capitals. zhangmin already holds a hash made by
        // TPasswordHash::Make.
        db.Execute(QStringLiteral("update operator set [Password]='' where LoginId='sa'"));
        db.Execute(QStringLiteral("update operator set [Password]=NULL where LoginId='liqiang'"));
        db.Execute(QStringLiteral("insert into operator(LoginId, [Password], Name) values "
                                  "('wang', 'Mi Ma 1', '王')"));
        const QString hashed = TPasswordHash::Make(QStringLiteral("kept"));
        db.Execute(QStringLiteral("update operator set [Password]=:P where LoginId='zhangmin'"),
                   {Param("P", hashed)});
        // Changes the KeyId 9000 row before installing; after InstallSettings the step must be
        // LatestStep again.
        db.Execute(QStringLiteral("update keyvalue set Vint=11 where KeyId=9000"));

        TDeliveredDatabase::InstallSettings(db);
        QCOMPARE(TDeliveredDatabase::CurrentStep(db), TDeliveredDatabase::LatestStep());
        const TRows stored =
            Rows(QStringLiteral("select LoginId, [Password] from operator order by LoginId"));
        // The three delivered operators plus wang. Ordering by LoginId puts zhangmin last, which
        // the final comparison relies on.
        QCOMPARE(stored.size(), 4);
        // NULL and empty text are both expected to end up as the hash of an empty password.
        const QHash<QString, QString> passwords{
            {"liqiang", ""}, {"sa", ""}, {"wang", "Mi Ma 1"}, {"zhangmin", "kept"}};
        for (const QVariantList& row : stored) {
            const QString hash = row[1].toString();
            QVERIFY2(TPasswordHash::IsHash(hash), qPrintable(row[0].toString()));
            QVERIFY(TPasswordHash::Matches(hash, passwords.value(row[0].toString())));
            // No stored hash may match the lower-case variant, so a password that differs only in
            // case never logs in.
            QVERIFY(!TPasswordHash::Matches(hash, QStringLiteral("mi ma 1")));
        }
        QCOMPARE(stored[3][1].toString(), hashed); // a hash stays as it was
    }

    void optionsRunFromZeroWithoutGaps() {
        FreshDatabase(TTestContent::Delivered);
        // Each row's index equals its key only because the keys run from 0 with no gap, which the
        // loop checks; the later rows[key] lookups rely on this.
        const TRows rows = Rows(QStringLiteral("select [Key], List from options order by [Key]"));
        QCOMPARE(rows.size(), 48);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i][0].toInt(), i);
        // These two lists are compared as stored, trailing line break included.
        QCOMPARE(rows[11][1].toString(), QStringLiteral("FY\r\n5\r\n"));
        QCOMPARE(rows[13][1].toString(), QStringLiteral("KH\r\n5\r\n"));
        // Every pick list of the options window holds items, one per line,
        // without blank lines.
        for (int key : {0,  1,  3,  4,  5,  7,  9,  10, 26, 27, 28, 30, 32,
                        33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 46, 47}) {
            const QStringList items = rows[key][1].toString().split(QStringLiteral("\r\n"));
            QVERIFY2(items.size() >= 3, qPrintable(QString::number(key)));
            for (const QString& item : items)
                QVERIFY2(!item.trimmed().isEmpty() && !item.contains(u'\n') &&
                             !item.contains(u'\r'),
                         qPrintable(QString::number(key)));
            // A set as large as the list means no item appears twice.
            QCOMPARE(QSet<QString>(items.begin(), items.end()).size(), items.size());
        }
    }

    void switchesAreOnAndPromptsSet() {
        FreshDatabase(TTestContent::Delivered);
        // Each of these keys must have exactly one keyvalue row whose Value reads as true.
        for (int key : {3, 5, 8, 9}) {
            const TRows rows =
                Rows(QStringLiteral("select [Value] from [keyvalue] where [KeyId]=:KeyId1"),
                     {Param(QStringLiteral("KeyId1"), key)});
            QCOMPARE(rows.size(), 1);
            QVERIFY(rows[0][0].toBool());
        }
        // Prompt 0 must be off and prompt 1 on, read from the Vbool column rather than Value.
        const TRows prompts = Rows(QStringLiteral(
            "select KeyId, Vbool from keyvalue where KeyId in (0, 1) order by KeyId"));
        QCOMPARE(prompts.size(), 2);
        QCOMPARE(prompts[0][1].toInt(), 0);
        QCOMPARE(prompts[1][1].toInt(), 1);
    }

    void loanTablesFollowTheAnnuity_data() {
        QTest::addColumn<int>("typId");
        QTest::newRow("commercial home") << 1;
        QTest::newRow("commercial premises") << 0;
        QTest::newRow("fund home") << 3;
        QTest::newRow("fund premises") << 2;
    }
    void loanTablesFollowTheAnnuity() {
        QFETCH(int, typId);
        FreshDatabase(TTestContent::Delivered);
        // Each kind of loan has one row holding four parallel CRLF lists: rate, years, months and
        // the monthly return per 10,000.
        const TRows rows = Rows(
            QStringLiteral("select Rates, Years, Months, Returns from [rates] where TypId=:TypId"),
            {Param(QStringLiteral("TypId"), typId)});
        QCOMPARE(rows.size(), 1);
        // Every list ends with CRLF after its last item, and Lines then drops that break.
        for (int c = 0; c < 4; ++c)
            QVERIFY(rows[0][c].toString().endsWith(QStringLiteral("\r\n")));
        const QStringList rates = Lines(rows[0][0].toString());
        const QStringList years = Lines(rows[0][1].toString());
        const QStringList months = Lines(rows[0][2].toString());
        const QStringList returns = Lines(rows[0][3].toString());
        QCOMPARE(rates.size(), 30);
        QCOMPARE(years.size(), 30);
        QCOMPARE(months.size(), 30);
        QCOMPARE(returns.size(), 30);
        // Rates carry four decimals and returns two, as in ".0325" and "42.16"; \d* also allows no
        // integer digits at all.
        static const QRegularExpression rateForm(QStringLiteral(R"(^\d*\.\d{4}$)"));
        static const QRegularExpression returnForm(QStringLiteral(R"(^\d*\.\d{2}$)"));
        for (int i = 0; i < 30; ++i) {
            QCOMPARE(years[i].toInt(), i + 1);
            QCOMPARE(months[i].toInt(), (i + 1) * 12);
            QVERIFY2(rateForm.match(rates[i]).hasMatch(), qPrintable(rates[i]));
            QVERIFY2(returnForm.match(returns[i]).hasMatch(), qPrintable(returns[i]));
            const double rate = rates[i].toDouble();
            QVERIFY(rate > 0.015 && rate < 0.06);
            // Rates are stored without a leading zero, so "0.0325" fails here even though it
            // matches the pattern.
            QVERIFY(!rates[i].startsWith(u'0'));
        }
        // Checks sample terms only. Each return must equal the annuity rounded to cents, so the
        // tolerance is half a cent.
        for (int term : {1, 5, 10, 20, 30}) {
            const double expected = Annuity(rates[term - 1].toDouble(), term * 12);
            QVERIFY2(std::abs(returns[term - 1].toDouble() - expected) <= 0.005,
                     qPrintable(QStringLiteral("%1 years: %2, expected %3")
                                    .arg(term)
                                    .arg(returns[term - 1])
                                    .arg(expected)));
        }
        // A 30-year home loan at about 3 % costs about 42 yuan a month per 10,000.
        QVERIFY(returns[29].toDouble() > 30 && returns[29].toDouble() < 60);
    }

    // Each tax's unit ids must lie within 0 to 2. Tax names are joined with '|' and searched as
    // text, so each expected tax only has to appear inside some name.
    void taxesOperatorsAndSingleRows() {
        FreshDatabase(TTestContent::Delivered);
        const TRows taxes =
            Rows(QStringLiteral("select TaxName, LiveUnitId, UnLiveUnitId, Id from tax"));
        QStringList names;
        for (const QVariantList& t : taxes) {
            names << t[0].toString();
            QVERIFY(t[1].toInt() >= 0 && t[1].toInt() <= 2);
            QVERIFY(t[2].toInt() >= 0 && t[2].toInt() <= 2);
        }
        for (const char* tax : {"契税", "印花税", "增值税", "个人所得税", "交易手续费", "登记费"})
            QVERIFY2(names.join(u'|').contains(QString::fromUtf8(tax)), tax);

        const TRows sa = Rows(
            QStringLiteral("select LoginId, Password, Rights from operator where LoginId='sa'"));
        QCOMPARE(sa.size(), 1);
        // The empty password, kept as a hash like every other.
        QVERIFY(TPasswordHash::IsHash(sa[0][1].toString()));
        QVERIFY(TPasswordHash::Matches(sa[0][1].toString(), QString()));
        // Every operator password must start with the hash prefix, so no plain text is left in any
        // row.
        QCOMPARE(Count(QStringLiteral("select count(*) from operator where [Password] not like "
                                      "'pbkdf2-sha256$%'")),
                 0);
        // Rights are kept as ",n," pieces, and sa must hold every right that AllRights lists.
        for (int right : TDeliveredOperators::AllRights())
            QVERIFY(sa[0][2].toString().contains(QStringLiteral(",%1,").arg(right)));
        const TRows others =
            Rows(QStringLiteral("select Name, Rights from operator where LoginId<>'sa'"));
        QCOMPARE(others.size(), 2);
        // Each number is wrapped in its own pair of commas: ",1,,3," matches, while ",1,3," does
        // not.
        static const QRegularExpression rightsForm(QStringLiteral(R"(^(,\d+,)+$)"));
        for (const QVariantList& op : others) {
            QVERIFY(!op[0].toString().isEmpty());
            QVERIFY(rightsForm.match(op[1].toString()).hasMatch());
            QVERIFY(!op[1].toString().contains(QStringLiteral(",5,"))); // never offered
        }

        QCOMPARE(Count(QStringLiteral("select count(*) from [backup]")), 1);
        const TRows company = Rows(QStringLiteral("select CompanyName, Tel, Address from Company"));
        QCOMPARE(company.size(), 1);
        // The length is measured in bytes of the local 8-bit encoding, not in characters.
        QVERIFY(company[0][0].toString().toLocal8Bit().size() >= 8);
        const TRows reports = Rows(
            QStringLiteral("select GrpId, count(*) from report group by GrpId order by GrpId"));
        // There must be three reports in group 0 and two in group 2, and no other groups.
        QCOMPARE(reports, TRows({{0, 3}, {2, 2}}));
    }

    void demoAgencyIsLargeAndConsistent() {
        FreshDatabase(TTestContent::Demo);
        // abs(IsRecycle) counts a set flag whether the engine stores it as 1 or -1. The demo needs
        // at least 60 live houses, 40 live clients and some recycled houses.
        QVERIFY(Count(QStringLiteral("select count(*) from house where abs(IsRecycle)=0")) >= 60);
        QVERIFY(Count(QStringLiteral("select count(*) from client where abs(IsRecycle)=0")) >= 40);
        QVERIFY(Count(QStringLiteral("select count(*) from house where abs(IsRecycle)=1")) > 0);
        for (const char* parent : {"house", "client"}) {
            const QString table = QString::fromLatin1(parent);
            const QString prefix =
                table == QLatin1String("house") ? QStringLiteral("FY") : QStringLiteral("KH");
            const TRows codes = Rows(QStringLiteral("select Code from %1 order by Id").arg(table));
            QSet<QString> seen;
            // Codes follow Id order with no gap and are padded to five digits, so the third house
            // is FY00003 and the third client KH00003.
            for (int i = 0; i < codes.size(); ++i) {
                const QString code = codes[i][0].toString();
                QCOMPARE(code, prefix + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
                seen.insert(code);
            }
            QCOMPARE(seen.size(), codes.size());
        }
        // Every history table of the demo must hold rows.
        for (const char* child : {"housevisits", "clientvisits", "deals", "housechanges",
                                  "clientchanges", "houseattention", "clientattention"})
            QVERIFY2(Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(child))) > 0,
                     child);
    }

    void demoValuesComeFromThePickLists() {
        FreshDatabase(TTestContent::Demo);
        // Each column is checked against the pick list of the options key beside it. MgrFundUnit
        // and RentFundUnit share key 30, and client State uses key 43 where house State uses 41.
        VerifyPickListValues(
            QStringLiteral("house"),
            {{"District", 0},      {"Place", 32},     {"HouseType", 1},   {"Purpose", 9},
             {"Direction", 3},     {"Decoration", 4}, {"RightProp", 5},   {"Burgage", 40},
             {"State", 41},        {"ComeFrom", 33},  {"OutWall", 26},    {"InnerWall", 34},
             {"FloorBoard", 27},   {"WinDoor", 35},   {"CanSchool", 28},  {"MgrFundUnit", 30},
             {"RentFundUnit", 30}, {"Utilities", 36}, {"HomeWirings", 7}, {"Furnitures", 37},
             {"Hospitals", 38},    {"Markets", 39},   {"Traffics", 10}});
        VerifyPickListValues(QStringLiteral("client"), {{"District", 0},
                                                        {"Place", 32},
                                                        {"HouseType", 1},
                                                        {"Purpose", 9},
                                                        {"Direction", 3},
                                                        {"Decoration", 4},
                                                        {"State", 43},
                                                        {"ComeFrom", 33},
                                                        {"Industry", 46}});
        const QSet<QString> operators = [] {
            QSet<QString> ids;
            for (const QVariantList& r : Rows(QStringLiteral("select LoginId from operator")))
                ids.insert(r[0].toString());
            return ids;
        }();
        // Billman, Broker and Addor of every house and client must be empty or the LoginId of an
        // existing operator.
        for (const QVariantList& r :
             Rows(QStringLiteral("select Billman, Broker, Addor from house union all select "
                                 "Billman, Broker, Addor from client")))
            for (const QVariant& v : r)
                QVERIFY(v.toString().isEmpty() || operators.contains(v.toString()));
    }

    void demoPricesAndWishesAddUp() {
        FreshDatabase(TTestContent::Demo);
        for (const QVariantList& h : Rows(QStringLiteral(
                 "select DealType, Fund, Price, BuildArea, RentFund, RentFundUnit from house"))) {
            // A house is a sale unless it has the rent-only type and a rental unless it has the
            // sale-only type, so the third type counts as both. Fund must be positive exactly for
            // sales, and RentFund exactly for rentals.
            const QString dealType = h[0].toString();
            QVERIFY(QStringList({"出售", "出租", "租售"}).contains(dealType));
            const bool sale = dealType != QStringLiteral("出租");
            const bool rent = dealType != QStringLiteral("出售");
            QCOMPARE(h[1].toDouble() > 0, sale);
            QCOMPARE(h[4].toDouble() > 0, rent);
            if (sale)
                QVERIFY(std::abs(h[2].toDouble() - h[1].toDouble() * 10000 / h[3].toDouble()) <= 1);
            if (rent)
                QCOMPARE(h[5].toString(), QStringLiteral("元/月"));
        }
        for (const QVariantList& c : Rows(QStringLiteral(
                 "select DealType, Room1, Room2, Area1, Area2, Fund1, Fund2 from client"))) {
            // In each client wish, the lower bound of rooms, area and fund must not exceed the
            // upper bound.
            QVERIFY(c[1].toInt() <= c[2].toInt());
            QVERIFY(c[3].toDouble() < c[4].toDouble());
            QVERIFY(c[5].toDouble() > 0 && c[5].toDouble() < c[6].toDouble());
            // Buyers count in yuan, not in units of 10,000.
            if (c[0].toString() == QStringLiteral("求购"))
                QVERIFY(c[5].toDouble() >= 100000);
        }
    }

    void remindersAreDueNow() {
        FreshDatabase(TTestContent::Demo);
        for (const char* table : {"housevisits", "clientvisits", "deals"}) {
            // The condition picks reminders whose window has begun but whose date has not yet
            // passed. Each table needs some reminders due and at least one set but not due.
            const int due = Count(QStringLiteral("select count(*) from %1 where now between "
                                                 "hintdate-hintdays and hintdate")
                                      .arg(QLatin1String(table)));
            const int set =
                Count(QStringLiteral("select count(*) from %1 where HintDate is not null")
                          .arg(QLatin1String(table)));
            QVERIFY2(due > 0, table);
            QVERIFY2(due < set, table); // not every reminder is due
        }
        // Some due deals must also join to an existing house.
        QVERIFY(Count(QStringLiteral("SELECT count(*) from deals, house where "
                                     "deals.HouseId=house.Id and now between hintdate-hintdays "
                                     "and hintdate")) > 0);
    }

    // Follow-ups, deals and changes lie between the parent's registration day and now.
    void demoHistoryFollowsRegistration_data() {
        // Each row gives an SQL whose first column is the parent's BillTime and whose second is
        // the time of the event.
        QTest::addColumn<QString>("sql");
        QTest::newRow("house visits")
            << "select h.BillTime, v.VizDate from housevisits v, house h where v.HouseId=h.Id";
        QTest::newRow("client visits")
            << "select c.BillTime, v.VizDate from clientvisits v, client c where v.ClientId=c.Id";
        QTest::newRow("deals")
            << "select h.BillTime, d.SignDate from deals d, house h where d.HouseId=h.Id";
        QTest::newRow("house changes")
            << "select h.BillTime, c.ChangeTime from housechanges c, house h where c.HouseId=h.Id";
        QTest::newRow("client changes") << "select c.BillTime, x.ChangeTime from clientchanges x, "
                                           "client c where x.ClientId=c.Id";
    }
    void demoHistoryFollowsRegistration() {
        QFETCH(QString, sql);
        FreshDatabase(TTestContent::Demo);
        // The upper bound comes from the database clock, not the workstation's.
        const QDateTime now = DbConnection().ServerNow();
        const TRows rows = Rows(sql);
        QVERIFY(!rows.isEmpty());
        for (const QVariantList& r : rows) {
            const QDateTime registered = ToDateTime(r[0]);
            const QDateTime happened = ToDateTime(r[1]);
            QVERIFY(registered.isValid() && happened.isValid());
            // The lower bound compares dates only, so an event earlier on the registration day
            // passes; the upper bound compares full times.
            QVERIFY2(
                happened.date() >= registered.date() && happened <= now,
                qPrintable(registered.toString() + QStringLiteral(" / ") + happened.toString()));
        }
    }

    // Builds the demo twice and compares houses and their visits row by row, so the demo must come
    // out with the same values on every build.
    void demoIsTheSameEveryTime() {
        const QString columns = QStringLiteral("select Code, HouseName, Floor, BuildArea, Fund, "
                                               "RentFund, Linkman, LinkTel from house order by Id");
        FreshDatabase(TTestContent::Demo);
        const TRows first = Rows(columns);
        const TRows firstVisits =
            Rows(QStringLiteral("select HouseId, Details from housevisits order by Id"));
        FreshDatabase(TTestContent::Demo);
        QCOMPARE(Rows(columns), first);
        QCOMPARE(Rows(QStringLiteral("select HouseId, Details from housevisits order by Id")),
                 firstVisits);
    }
};

ORBEL_DB_TEST_MAIN(TstDelivered)
#include "tst_delivered.moc"

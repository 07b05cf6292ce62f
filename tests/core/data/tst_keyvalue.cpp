/*
 * Exercises the stores that keep small settings tables, each test starting from fresh empty
 * tables. TKeyValue reads typed values and flags from keyvalue rows by KeyId. TKeyValue2 keeps a
 * local copy of those rows with field accessors. TOptions loads the options rows into memory and
 * writes entries back only on SaveAll. TCompany loads, saves and edits the company record through
 * a TCompanyEditor. The helpers read and write the tables through plain SQL, so each test can
 * compare what a store shows with what is really stored.
 */
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Company.h"
#include "core/data/CompanyEditor.h"
#include "core/data/Database.h"
#include "core/data/KeyValue.h"
#include "core/data/KeyValue2.h"
#include "core/data/Options.h"
#include "core/data/RecordSet.h"

#include <QTest>

#include <functional>

namespace {

// A missing row gives the text <no row> instead of a null QVariant, so a test can tell no row from
// a NULL column.
QVariant DbValue(const QString& sql, const TDBParameters& params = {}) {
    TRecordSet rs;
    rs.Open(sql, params);
    return rs.DataSet()->IsEmpty() ? QVariant(QStringLiteral("<no row>"))
                                   : rs.DataSet()->Field(0)->Value();
}

// Open returns the number of rows read, and that is what this helper passes on.
int RowCount(const QString& sql, const TDBParameters& params = {}) {
    TRecordSet rs;
    return rs.Open(sql, params);
}

void InsertOption(int key, const QString& list) {
    DbConnection().Execute(QStringLiteral("insert into options([Key], List) values (:K, :L)"),
                           {Param("K", key), Param("L", list)});
}

// A company dialog that answers from a script and records what it was given.
class TScriptedCompanyEditor : public TCompanyEditor {
  public:
    // ok is what Execute answers; name and tel are what TakeCompany writes into the record.
    struct TAnswer {
        bool ok;
        QString name;
        QString tel;
    };
    QList<TAnswer> answers;
    int shownFills = 0;
    int executions = 0;
    bool readOnly = false;
    QString filledName;
    QStringList telAtExecute; // the record's telephone each time the dialog is shown
    // When set, Execute records this record's Tel at each showing, which shows whether the record
    // was reloaded between showings.
    TCompany* watched = nullptr;

    void SetReadOnly(bool r) override { readOnly = r; }
    void ShowCompany(const TCompany& c) override {
        ++shownFills;
        filledName = c.CompanyName;
    }
    // Answers come from the script in order. executions only advances while answers remain, so
    // once they run out every further showing answers Cancel.
    bool Execute() override {
        if (watched)
            telAtExecute << watched->Tel;
        return executions < answers.size() && answers[executions++].ok;
    }
    void TakeCompany(TCompany& c) const override {
        // Uses the answer of the showing just made. The fixed fields carry a quote, a percent sign
        // and Chinese text, which saving must keep as given.
        const TAnswer& a = answers[executions - 1];
        c.CompanyName = a.name;
        c.Manager = QStringLiteral("王经理");
        c.Tel = a.tel;
        c.Fax = QStringLiteral("fax");
        c.Address = QStringLiteral("人民路1号");
        c.Zip = QStringLiteral("100000");
        c.Profile = QStringLiteral("简介 O'Brien 100%");
    }
};

// The named entries of the options list and the rows they stand for.
struct TNamedEntry {
    // Labels a failing check.
    const char* name;
    // Position of the entry among the options rows.
    int index;
    QString (TOptions::*getter)() const;
    void (TOptions::*setter)(const QString&);
};
// Positions 6, 15 to 18, 25, 29 and 31 have no named property; a test below checks they survive
// SaveAll unchanged.
const TNamedEntry kNamedEntries[] = {
    {"District", 0, &TOptions::District, &TOptions::SetDistrict},
    {"HouseType", 1, &TOptions::HouseType, &TOptions::SetHouseType},
    {"RoomType", 2, &TOptions::RoomType, &TOptions::SetRoomType},
    {"Direction", 3, &TOptions::Direction, &TOptions::SetDirection},
    {"Decoration", 4, &TOptions::Decoration, &TOptions::SetDecoration},
    {"PropRight", 5, &TOptions::PropRight, &TOptions::SetPropRight},
    {"Furniture", 7, &TOptions::Furniture, &TOptions::SetFurniture},
    {"LivePact", 8, &TOptions::LivePact, &TOptions::SetLivePact},
    {"Purpose", 9, &TOptions::Purpose, &TOptions::SetPurpose},
    {"Traffic", 10, &TOptions::Traffic, &TOptions::SetTraffic},
    {"SaleSnRule", 11, &TOptions::SaleSnRule, &TOptions::SetSaleSnRule},
    {"RentSnRule", 12, &TOptions::RentSnRule, &TOptions::SetRentSnRule},
    {"BuySnRule", 13, &TOptions::BuySnRule, &TOptions::SetBuySnRule},
    {"BorrowSnRule", 14, &TOptions::BorrowSnRule, &TOptions::SetBorrowSnRule},
    {"FeedbackPrompt", 19, &TOptions::FeedbackPrompt, &TOptions::SetFeedbackPrompt},
    {"DefaultSql4Sale", 20, &TOptions::DefaultSql4Sale, &TOptions::SetDefaultSql4Sale},
    {"DefaultSql4Rent", 21, &TOptions::DefaultSql4Rent, &TOptions::SetDefaultSql4Rent},
    {"DefaultSql4Buy", 22, &TOptions::DefaultSql4Buy, &TOptions::SetDefaultSql4Buy},
    {"DefaultSql4Borrow", 23, &TOptions::DefaultSql4Borrow, &TOptions::SetDefaultSql4Borrow},
    {"TipPrompt", 24, &TOptions::TipPrompt, &TOptions::SetTipPrompt},
    {"OutWall", 26, &TOptions::OutWall, &TOptions::SetOutWall},
    {"FloorBoard", 27, &TOptions::FloorBoard, &TOptions::SetFloorBoard},
    {"CanSchool", 28, &TOptions::CanSchool, &TOptions::SetCanSchool},
    {"FundUnit", 30, &TOptions::FundUnit, &TOptions::SetFundUnit},
    {"Place", 32, &TOptions::Place, &TOptions::SetPlace},
    {"ComeFrom", 33, &TOptions::ComeFrom, &TOptions::SetComeFrom},
    {"InnerWall", 34, &TOptions::InnerWall, &TOptions::SetInnerWall},
    {"WinDoor", 35, &TOptions::WinDoor, &TOptions::SetWinDoor},
    {"Utilities", 36, &TOptions::Utilities, &TOptions::SetUtilities},
    {"HomeWiring", 37, &TOptions::HomeWiring, &TOptions::SetHomeWiring},
    {"Hospitals", 38, &TOptions::Hospitals, &TOptions::SetHospitals},
    {"Markets", 39, &TOptions::Markets, &TOptions::SetMarkets},
    {"Burgages", 40, &TOptions::Burgages, &TOptions::SetBurgages},
    {"SaleState", 41, &TOptions::SaleState, &TOptions::SetSaleState},
    {"RentState", 42, &TOptions::RentState, &TOptions::SetRentState},
    {"BuyState", 43, &TOptions::BuyState, &TOptions::SetBuyState},
    {"BorrowState", 44, &TOptions::BorrowState, &TOptions::SetBorrowState},
    {"ImeName", 45, &TOptions::ImeName, &TOptions::SetImeName},
    {"Industry", 46, &TOptions::Industry, &TOptions::SetIndustry},
    {"PlacardTypes", 47, &TOptions::PlacardTypes, &TOptions::SetPlacardTypes},
};

} // namespace

class TstKeyValue : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts from empty tables.
    void init() { FreshDatabase(TTestContent::Tables); }

    void flagDefaultsAndStoredFlags() {
        TKeyValue kv;
        // Without a row, GetValue is null and GetFlag returns whichever default it is given.
        QVERIFY(kv.GetValue(9).isNull());
        QCOMPARE(kv.GetFlag(9, true), true);
        QCOMPARE(kv.GetFlag(9, false), false);
        kv.SetValue(9, false); // inserts the row
        QCOMPARE(kv.GetFlag(9, true), false);
        kv.SetValue(9, true); // updates it
        QCOMPARE(kv.GetFlag(9, false), true);
        // Two writes to the same key leave one row: the first SetValue inserted it, the second
        // updated it.
        QCOMPARE(RowCount("select * from keyvalue where KeyId=9"), 1);
        // Another instance reads the same store.
        QCOMPARE(TKeyValue().GetFlag(9, false), true);
    }

    void storedTextsReadAsFlags_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("defaultFlag");
        QTest::addColumn<bool>("expected");
        // The texts 1, -1 and True read as true, and 0 and false as false. Any other text, empty
        // text or NULL gives the default.
        QTest::newRow("1") << QVariant("1") << false << true;
        QTest::newRow("0") << QVariant("0") << true << false;
        QTest::newRow("-1") << QVariant("-1") << false << true;
        QTest::newRow("True") << QVariant("True") << false << true;
        QTest::newRow("false") << QVariant("false") << true << false;
        QTest::newRow("not a flag, default true") << QVariant("abc") << true << true;
        QTest::newRow("not a flag, default false") << QVariant("abc") << false << false;
        QTest::newRow("empty text") << QVariant("") << true << true;
        QTest::newRow("null") << QVariant() << true << true;
    }
    void storedTextsReadAsFlags() {
        QFETCH(QVariant, stored);
        QFETCH(bool, defaultFlag);
        QFETCH(bool, expected);
        DbConnection().Execute(
            "insert into keyvalue(KeyId, [Value]) values (3, :V)",
            {Param("V", stored.isNull() ? QVariant(QMetaType::fromType<QString>()) : stored)});
        QCOMPARE(TKeyValue().GetFlag(3, defaultFlag), expected);
    }

    void textsAndNullValues() {
        TKeyValue kv;
        QCOMPARE(kv.GetText(6, "默认"), QStringLiteral("默认"));                   // no row
        DbConnection().Execute("insert into keyvalue(KeyId, Vint) values (6, 1)"); // [Value] NULL
        // A row whose [Value] is NULL reads like a missing row: the default, here empty text.
        QCOMPARE(kv.GetText(6), QString());
        QCOMPARE(kv.GetText(6, "默认"), QStringLiteral("默认"));
        // The text holds a semicolon, quote, percent sign, underscore and backslash, and all must
        // come back unchanged.
        const QString fields = QStringLiteral("Code;O'Brien;100%_\\;房号");
        kv.SetValue(6, fields);
        QCOMPARE(kv.GetText(6, "x"), fields);
        QCOMPARE(RowCount("select * from keyvalue where KeyId=6"), 1);
        // Writing a null QVariant makes the key read its default again.
        kv.SetValue(6, QVariant());
        QCOMPARE(kv.GetText(6, "默认"), QStringLiteral("默认"));
    }

    void dailyTipCreatesMissingRowAndReadsFalse() {
        TKeyValue2 kv2;
        QCOMPARE(RowCount("select * from keyvalue where KeyId=1"), 0);
        // Reading key 1 inserts the missing row and reports false; the second read finds the row
        // and adds nothing.
        QCOMPARE(kv2.DailyTipPrompt(), false);
        QCOMPARE(RowCount("select * from keyvalue where KeyId=1"), 1);
        QCOMPARE(kv2.DailyTipPrompt(), false); // no second row
        QCOMPARE(RowCount("select * from keyvalue where KeyId=1"), 1);
    }

    void flagWriteStoresEmptyTextAndZeros() {
        // The row starts with text, integer and float values, so the flag write below must be seen
        // to reset them.
        DbConnection().Execute(
            "insert into keyvalue(KeyId, Vstr, Vint, Vfloat) values (0, 'old', 42, 2.5)");
        TKeyValue2 kv2;
        QCOMPARE(kv2.FeedbackPrompt(), false);
        // Setting the flag stores Vbool 1 and overwrites Vstr, Vint and Vfloat with empty text and
        // zeros, in the database and in the local copy alike.
        kv2.SetFeedbackPrompt(true);
        QCOMPARE(kv2.FeedbackPrompt(), true);
        QCOMPARE(kv2.VstrFld()->AsString(), QString());
        QCOMPARE(kv2.VintFld()->AsInteger(), 0);
        QCOMPARE(DbValue("select Vint from keyvalue where KeyId=0").toInt(), 0);
        QCOMPARE(DbValue("select Vfloat from keyvalue where KeyId=0").toDouble(), 0.0);
        QCOMPARE(DbValue("select Vstr from keyvalue where KeyId=0").toString(), QString());
        QCOMPARE(DbValue("select Vbool from keyvalue where KeyId=0").toInt(), 1);
        // A fresh store reads what was written.
        QCOMPARE(TKeyValue2().FeedbackPrompt(), true);
        kv2.SetFeedbackPrompt(false);
        QCOMPARE(TKeyValue2().FeedbackPrompt(), false);
    }

    void storeInsertsMissingKeyAndLocalCopyFollows() {
        TKeyValue2 kv2;
        QCOMPARE(kv2.DailyTipPrompt(), false); // opens the local copy
        // Store inserts key 50, which had no row, with all five values. The local copy then stands
        // on that row, so its fields show the stored text and float.
        kv2.Store(50, QStringLiteral("文本"), true, 1.25, 7);
        QCOMPARE(DbValue("select Vint from keyvalue where KeyId=50").toInt(), 7);
        QCOMPARE(kv2.ReadFlag(50), true);
        QCOMPARE(kv2.VstrFld()->AsString(), QStringLiteral("文本"));
        QCOMPARE(kv2.VfloatFld()->AsFloat(), 1.25);
        // Key 1 was not touched by the write of key 50.
        QCOMPARE(kv2.DailyTipPrompt(), false);
    }

    void everyNamedEntryReadsAndWritesItsRow() {
        // Every position gets a row with text entry<k>, so each getter can be matched with its
        // position.
        for (int k = 0; k < TOptions::kEntryCount; ++k)
            InsertOption(k, QStringLiteral("entry%1").arg(k));
        TOptions options;
        for (const TNamedEntry& e : kNamedEntries) {
            // Each getter must read the row at its own index; the setters change memory only.
            QVERIFY2((options.*e.getter)() == QStringLiteral("entry%1").arg(e.index), e.name);
            (options.*e.setter)(QStringLiteral("新%1").arg(e.index));
        }
        options.SaveAll();
        TOptions reread;
        // A new TOptions reads from the database, so this proves SaveAll wrote every entry.
        for (const TNamedEntry& e : kNamedEntries)
            QVERIFY2(reread.GetByIndex(e.index) == QStringLiteral("新%1").arg(e.index), e.name);
        // Rows without a property keep their text.
        for (int k : {6, 15, 16, 17, 18, 25, 29, 31})
            QCOMPARE(reread.GetByIndex(k), QStringLiteral("entry%1").arg(k));
    }

    void deliveredDatabaseReadsThroughTheStores() {
        // Switches this test to the delivered content instead of empty tables.
        FreshDatabase(TTestContent::Delivered);
        TOptions options;
        QCOMPARE(options.DataSet()->RecordCount(), TOptions::kEntryCount);
        QVERIFY(!options.District().isEmpty());
        // Delivered entries are lists separated by CRLF, as SaleState shows.
        QVERIFY(options.SaleState().contains(QStringLiteral("\r\n")));
        // The delivered flags at keys 3, 5, 8 and 9 are on.
        for (int key : {3, 5, 8, 9})
            QCOMPARE(TKeyValue().GetFlag(key, false), true);
        TKeyValue2 kv2;
        QCOMPARE(kv2.DailyTipPrompt(), true);
        QCOMPARE(kv2.FeedbackPrompt(), false);
    }

    void optionsEntriesByPosition() {
        // Two-line texts check that line breaks survive reading and saving.
        for (int k = 0; k < TOptions::kEntryCount; ++k)
            InsertOption(k, QStringLiteral("entry%1\r\nsecond").arg(k));
        TOptions options;
        // Each pair matches a property with the position it must read, spread from the first to
        // the last entry.
        const QList<QPair<int, std::function<QString()>>> named{
            {0, [&] { return options.District(); }},
            {2, [&] { return options.RoomType(); }},
            {8, [&] { return options.LivePact(); }},
            {11, [&] { return options.SaleSnRule(); }},
            {19, [&] { return options.FeedbackPrompt(); }},
            {22, [&] { return options.DefaultSql4Buy(); }},
            {30, [&] { return options.FundUnit(); }},
            {44, [&] { return options.BorrowState(); }},
            {45, [&] { return options.ImeName(); }},
            {47, [&] { return options.PlacardTypes(); }},
        };
        for (const auto& [index, read] : named)
            QCOMPARE(read(), QStringLiteral("entry%1\r\nsecond").arg(index));

        // Changes stay in memory until SaveAll.
        options.SetDistrict(QStringLiteral("东区\r\n西区"));
        QCOMPARE(options.District(), QStringLiteral("东区\r\n西区"));
        // The database still holds the old text, because SaveAll has not run.
        QCOMPARE(DbValue("select List from options where [Key]=0").toString(),
                 QStringLiteral("entry0\r\nsecond"));
        // The quote, percent sign and underscore must survive SaveAll as given.
        options.SetImeName(QStringLiteral("it's 100%_"));
        options.SaveAll();
        TOptions reread;
        QCOMPARE(reread.District(), QStringLiteral("东区\r\n西区"));
        QCOMPARE(reread.ImeName(), QStringLiteral("it's 100%_"));
        // An entry left alone keeps its text through SaveAll.
        QCOMPARE(reread.Traffic(), QStringLiteral("entry10\r\nsecond"));
    }

    void optionsWithAGapInTheKeys() {
        InsertOption(0, "zero");
        InsertOption(1, "one");
        InsertOption(3, "three");
        TOptions options;
        // Entries are positions among the rows, not keys: with keys 0, 1 and 3, position 2 reads
        // the row with key 3.
        QCOMPARE(options.GetByIndex(2), QStringLiteral("three"));
        // Three rows: entry 3 does not exist.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, options.Direction());
    }

    void optionsSaveWritesEachEntryBackToItsRow() {
        // With keys 0, 1, 3 entry 2 is the row with key 3; its text goes back there
        // instead of to a key 2 that has no row.
        InsertOption(0, "zero");
        InsertOption(1, "one");
        InsertOption(3, "three");
        TOptions options;
        options.SetByIndex(2, QStringLiteral("changed"));
        options.SaveAll();
        QCOMPARE(DbValue("select List from options where [Key]=3").toString(),
                 QStringLiteral("changed"));
        // No row with key 2 appears.
        QCOMPARE(RowCount("select * from options where [Key]=2"), 0);
        QCOMPARE(TOptions().GetByIndex(2), QStringLiteral("changed"));
    }

    void optionsIndexBeyondTheRowsFails() {
        InsertOption(0, "zero");
        TOptions options;
        // With one row, positions 1, 5 and -1 throw EOrbelError for reads and writes alike, while
        // position 0 still reads.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, options.GetByIndex(1));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, options.SetByIndex(5, "x"));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, options.GetByIndex(-1));
        QCOMPARE(options.GetByIndex(0), QStringLiteral("zero"));
    }

    void companyFilledByGbkBytes_data() {
        // Filled goes by the name's length in GBK bytes, two per Chinese character and one per
        // ASCII letter. The rows place the line between 7 bytes (false) and 8 (true), so three
        // characters plus AB make 8 and count as filled.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("filled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("three characters, 6 bytes") << QStringLiteral("房产网") << false;
        QTest::newRow("four characters, 8 bytes") << QStringLiteral("朔禾房产") << true;
        QTest::newRow("7 ascii") << QStringLiteral("ABCDEFG") << false;
        QTest::newRow("8 ascii") << QStringLiteral("ABCDEFGH") << true;
        QTest::newRow("mixed 3+2") << QStringLiteral("朔禾房AB") << true;
    }
    void companyFilledByGbkBytes() {
        QFETCH(QString, name);
        QFETCH(bool, filled);
        TCompany c;
        c.CompanyName = name;
        QCOMPARE(c.Filled(), filled);
    }

    void companyLoadEmptySaveInsertsThenUpdates() {
        TCompany c;
        c.CompanyName = QStringLiteral("旧名");
        c.Id = 5;
        c.Updated = true;
        // Loading from an empty Company table resets the record to Id 0, an empty name and Updated
        // false, whatever it held before.
        c.Load();
        QCOMPARE(c.Id, 0);
        QCOMPARE(c.CompanyName, QString());
        QCOMPARE(c.Updated, false);

        c.CompanyName = QStringLiteral("朔禾房地产 O'Brien");
        c.Profile = QStringLiteral("简介\r\n第二行");
        c.Updated = true;
        // The first Save inserts the row and keeps Id 0.
        c.Save();
        QCOMPARE(RowCount("select * from Company"), 1);
        QCOMPARE(DbValue("select Id from Company").toInt(), 0);

        c.Tel = QStringLiteral("0571-1234");
        // The second Save updates that row: still one row. A fresh Load sees the new telephone,
        // the two-line profile and Updated.
        c.Save();
        QCOMPARE(RowCount("select * from Company"), 1);
        TCompany loaded;
        loaded.Load();
        QCOMPARE(loaded.Id, 0);
        QCOMPARE(loaded.CompanyName, c.CompanyName);
        QCOMPARE(loaded.Tel, QStringLiteral("0571-1234"));
        QCOMPARE(loaded.Profile, c.Profile);
        QCOMPARE(loaded.Updated, true);
    }

    void companyEditReloadsAndShowsAgainOnError() {
        // A company table that refuses one telephone number, so a save can fail.
        DbConnection().Execute("drop table Company");
        DbConnection().Execute(
            "create table Company(Id integer primary key, CompanyName varchar(100), "
            "Manager varchar(50), Tel varchar(50), Fax varchar(50), Address varchar(100), "
            "Zip varchar(20), Profile text, UseCount integer, Updated integer, "
            "check (Tel <> 'bad'))");
        // The record Edit starts from: Id 3, telephone 111.
        DbConnection().Execute(
            "insert into Company(Id, CompanyName, Tel) values (3, '旧公司', '111')");
        TCompany c;
        c.Load();
        QCOMPARE(c.Id, 3);
        TScriptedCompanyEditor editor;
        editor.watched = &c;
        // The first answer breaks the check on Tel; the second passes.
        editor.answers = {{true, QStringLiteral("新公司名称"), QStringLiteral("bad")},
                          {true, QStringLiteral("新公司名称"), QStringLiteral("222")}};
        TScriptedMessenger m;
        // Edit fills the dialog once and saves the first answer. The failure is shown, and the
        // dialog is shown again without a second fill. The second save succeeds, and Edit returns
        // true.
        QVERIFY(c.Edit(editor, false));
        QCOMPARE(editor.readOnly, false);
        QCOMPARE(editor.shownFills, 1); // filled once; shown again with what was typed
        QCOMPARE(editor.filledName, QStringLiteral("旧公司"));
        QCOMPARE(editor.executions, 2);
        QCOMPARE(m.shown.size(), 1);
        // Before the second showing the record was reloaded from the database.
        QCOMPARE(editor.telAtExecute, QStringList({"111", "111"}));
        TCompany saved;
        saved.Load();
        QCOMPARE(saved.CompanyName, QStringLiteral("新公司名称"));
        QCOMPARE(saved.Tel, QStringLiteral("222"));
        // Profile was not in the answers; it comes from the fixed values TakeCompany writes.
        QCOMPARE(saved.Profile, QStringLiteral("简介 O'Brien 100%"));
    }

    void companyEditCancelAndReadOnlySaveNothing() {
        TCompany c;
        c.CompanyName = QStringLiteral("原来的名称");
        TScriptedCompanyEditor editor;
        editor.answers = {{false, QString(), QString()}};
        // Passing true makes the dialog read-only. Cancel returns false, leaves the record as it
        // was and writes no row.
        QVERIFY(!c.Edit(editor, true));
        QCOMPARE(editor.readOnly, true);
        QCOMPARE(c.CompanyName, QStringLiteral("原来的名称"));
        QCOMPARE(RowCount("select * from Company"), 0);
    }
};

ORBEL_DB_TEST_MAIN(TstKeyValue)
#include "tst_keyvalue.moc"

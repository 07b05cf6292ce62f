/*
 * Tests the table importer, which maps a sheet's column titles to the fields of a record set and
 * inserts the sheet's rows. The tests cover how titles are matched (exact, proposed from
 * normalised titles and synonyms, or remembered from the last import of the same table), literal
 * storage of values, skipped empty rows, error messages that name the row, column and value, and
 * all-or-nothing commits with rollback and a second Finish. They also cover the batched path
 * ImportRows and the text converter. The importer is driven in this order: SetSheet or SetRows,
 * then BuildMapping, optionally SetSource, then either FillPreview and Finish, or ImportRows.
 */
#include "../records/RecordFixtures.h"
#include "ImportFixtures.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/KeyValue2.h"
#include "core/maintenance/ImportConverter.h"
#include "core/maintenance/ImportMapping.h"
#include "core/maintenance/TableImporter.h"
#include "core/maintenance/WorkbookRowReader.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"

#include <QTest>

namespace {

using TMatch = TImportMapEntry::TMatch;

// houses is declared before importer, and members are initialised in declaration order, so the
// importer receives a reference to a record set that already exists.
struct THouseImport {
    THouseSet houses;
    // The lambda captures this, so the struct must stay where it was built; a copy would keep
    // calling the original struct's record set.
    TTableImporter importer{houses, QStringLiteral("house"), [this] { houses.OpenById(-1); }};
};

struct TClientImport {
    TClientSet clients;
    // The client side resets its record set with OpenEmpty, where the house side uses
    // OpenById(-1).
    TTableImporter importer{clients, QStringLiteral("client"), [this] { clients.OpenEmpty(); }};
};

// Returns the first entry with that label, or nullptr. The callers dereference the result
// directly, so the label must be among the fields offered.
const TImportMapEntry* EntryOf(const TTableImporter& importer, const QString& label) {
    for (const TImportMapEntry& e : importer.Mapping())
        if (e.label == label)
            return &e;
    return nullptr;
}

// Display labels of every non-calculated field except Id, in field order: the list
// everyDataFieldOfferedExceptId expects the importer to offer.
QStringList HouseLabels() {
    THouseSet houses;
    houses.OpenById(-1);
    QStringList labels;
    for (TField* f : houses.DataSet()->Fields())
        if (!f->Calculated() && f->FieldName() != QLatin1String("Id"))
            labels << f->DisplayLabel();
    return labels;
}

// Rows as a file hands them out one at a time: each with its number in the
// sheet (0 = the titles), rows left out where the numbers jump.
class TListedRows : public TWorkbookRowReader {
  public:
    // Rows are handed out in the order they were added, so callers add them in increasing row
    // number.
    void Add(int row, const QStringList& texts) { m_rows << qMakePair(row, texts); }

    // Fills the row number and the cells of the next row and returns false once all rows are used.
    // An empty text becomes an empty cell rather than a text cell holding "".
    bool Next(int* row, TWorkbookRow& cells) override {
        if (m_next >= m_rows.size())
            return false;
        *row = m_rows[m_next].first;
        cells.clear();
        for (const QString& t : m_rows[m_next].second)
            cells.push_back(t.isEmpty() ? TWorkbookCell() : TWorkbookCell::Text(t));
        ++m_next;
        return true;
    }
    double Done() const override {
        // The share of rows handed out so far; for example, 3 of 4 gives 0.75. A reader with no
        // rows reports 1.0 instead of dividing by zero.
        return m_rows.isEmpty() ? 1.0 : double(m_next) / double(m_rows.size());
    }

  private:
    QList<QPair<int, QStringList>> m_rows;
    qsizetype m_next = 0;
};

// Titles 编号 and 室, then `count` rows numbered from 1 with codes "N<row>".
std::unique_ptr<TListedRows> NumberedRows(int count) {
    auto rows = std::make_unique<TListedRows>();
    rows->Add(0, {QStringLiteral("编号"), QStringLiteral("室")});
    for (int r = 1; r <= count; ++r)
        rows->Add(r, {QStringLiteral("N%1").arg(r), QString::number(r % 5)});
    return rows;
}

} // namespace

class TTableImporterTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        // Closed at the start of every test; lastMappingOfferedFirst also closes it between its
        // two imports before it expects the remembered mapping.
        KeyValues2().Close();
    }

    void exactLabelsMapThemselves();
    void everyDataFieldOfferedExceptId();
    void proposals_data();
    void proposals();
    void lastMappingOfferedFirst();
    void valuesStoredLiterally();
    void unmappedColumnStaysNull();
    void emptyRowsLeftOut();
    void conversionErrorNamesRowColumnValue();
    void zeroRowsCommit();
    void rejectedRowRollsBackWholeRun();
    void clientsImported();
    void importRowsInBatches();
    void importRowsRefused_data();
    void importRowsRefused();
    void importRowsDryRun();
    void convert_data();
    void convert();
};

void TTableImporterTest::exactLabelsMapThemselves() {
    THouseImport h;
    const QStringList labels = HouseLabels();
    // A sheet made of a single title row holding every house label.
    h.importer.SetSheet(SheetOf({labels}));
    h.importer.BuildMapping();
    // One entry per label, each mapped to the title of the same name.
    QCOMPARE(h.importer.Mapping().size(), labels.size());
    for (const TImportMapEntry& e : h.importer.Mapping()) {
        QCOMPARE(e.source, e.label);
        QCOMPARE(e.match, TMatch::Exact);
    }
}

void TTableImporterTest::everyDataFieldOfferedExceptId() {
    THouseImport h;
    // A column titled Id is in the sheet, but Id is still not offered as a field.
    h.importer.SetSheet(SheetOf({{QStringLiteral("Id"), QStringLiteral("编号")}}));
    h.importer.BuildMapping();
    QStringList offered;
    for (const TImportMapEntry& e : h.importer.Mapping())
        offered << e.label;
    // Each of these fields must be offered even though no column of the sheet matches it.
    for (const char* hidden : {"IsRecycle", "公摊(%)", "面积备注", "联系人备注", "户型图"})
        QVERIFY2(offered.contains(QString::fromUtf8(hidden)), hidden);
    QVERIFY(!offered.contains(QStringLiteral("Id")));
    QVERIFY(!offered.contains(QStringLiteral("[楼层]"))); // calculated
    // The mapping lists every data field, mapped or not, in the field order of HouseLabels.
    QCOMPARE(offered, HouseLabels());
}

void TTableImporterTest::proposals_data() {
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label"); // the field proposed; empty for none
    // The rows cover ASCII and full-width parentheses, blanks outside and inside a title, a
    // full-width space, full-width letters, synonyms whose target field depends on the table, one
    // title that gives no proposal for a client, and an unknown title.
    QTest::newRow("unit in parentheses") << false << "面积(平方米)"
                                         << "建筑面积";
    QTest::newRow("full-width parentheses") << false << "售价（万元）"
                                            << "售价(万元)";
    QTest::newRow("blanks") << false << " 物业 地址 "
                            << "物业地址";
    QTest::newRow("full-width space") << false << "编　号"
                                      << "编号";
    QTest::newRow("full-width letters") << true << "ＩｓＲｅｃｙｃｌｅ"
                                        << "IsRecycle";
    QTest::newRow("synonym phone") << false << "电话"
                                   << "联系电话";
    QTest::newRow("synonym estate, house") << false << "小区"
                                           << "物业名称";
    QTest::newRow("synonym estate, client") << true << "小区"
                                            << "楼盘";
    QTest::newRow("synonym price") << false << "售价"
                                   << "售价(万元)";
    QTest::newRow("ambiguous area of a client") << true << "面积(平方米)"
                                                << "";
    QTest::newRow("unknown") << false << "杂项"
                             << "";
}

void TTableImporterTest::proposals() {
    QFETCH(bool, client);
    QFETCH(QString, title);
    QFETCH(QString, label);
    THouseImport h;
    TClientImport c;
    // Both imports are built so either can be used, but only the one chosen by the row is driven.
    TTableImporter& importer = client ? c.importer : h.importer;
    importer.SetSheet(SheetOf({{title}}));
    importer.BuildMapping();
    QStringList chosen;
    for (const TImportMapEntry& e : importer.Mapping()) {
        // An entry with a non-empty source is a mapped field. Its source is the title trimmed at
        // both ends only, so a title with blanks at both ends and one inside keeps the inner
        // blank.
        if (!e.source.isEmpty()) {
            chosen << e.label;
            QCOMPARE(e.match, TMatch::Proposed);
            QCOMPARE(e.source, title.trimmed());
        }
    }
    // At most one field is proposed for the single title.
    QCOMPARE(chosen, label.isEmpty() ? QStringList() : QStringList{label});
}

void TTableImporterTest::lastMappingOfferedFirst() {
    // The second title equals the field label exactly, so the first import maps that field to it.
    const QList<QStringList> rows = {{QStringLiteral("手机号"), QStringLiteral("联系电话")},
                                     {QStringLiteral("13800000000"), QStringLiteral("x")}};
    {
        THouseImport h;
        h.importer.SetSheet(SheetOf(rows));
        h.importer.BuildMapping();
        QCOMPARE(EntryOf(h.importer, QStringLiteral("联系电话"))->source,
                 QStringLiteral("联系电话"));
        // The user moves the field to the other column before finishing.
        h.importer.SetSource(QStringLiteral("联系电话"), QStringLiteral("手机号"));
        h.importer.FillPreview();
        // After this successful Finish, the choice made with SetSource is what the next import of
        // the same table offers.
        QCOMPARE(h.importer.Finish(), 1);
    }
    KeyValues2().Close();
    THouseImport again;
    again.importer.SetSheet(SheetOf(rows));
    again.importer.BuildMapping();
    const TImportMapEntry* phone = EntryOf(again.importer, QStringLiteral("联系电话"));
    QCOMPARE(phone->source, QStringLiteral("手机号"));
    // A remembered choice wins over a title that matches the label exactly.
    QCOMPARE(phone->match, TMatch::Remembered);
    // The client side keeps its own mapping.
    TClientImport c;
    c.importer.SetSheet(SheetOf(rows));
    c.importer.BuildMapping();
    // The remembered mapping belongs to the house table only; the client import still matches the
    // title exactly.
    QCOMPARE(EntryOf(c.importer, QStringLiteral("联系电话"))->match, TMatch::Exact);
}

void TTableImporterTest::valuesStoredLiterally() {
    THouseImport h;
    // Quotes, a percent sign, a semicolon, a comment marker, an underscore and a backslash, all of
    // which must come back unchanged.
    const QString tricky = QStringLiteral("O'Neil \"100%\"; --_\\");
    TWorkbookSheet sheet =
        SheetOf({{QStringLiteral("编号"), QStringLiteral("备注"), QStringLiteral("室"),
                  QStringLiteral("建筑面积"), QStringLiteral("委托日期")}});
    // Typed cells: a number cell for an integer field, a text with a thousands separator for a
    // float field, and a date cell.
    sheet.rows.push_back({TWorkbookCell::Text(QStringLiteral("A1")), TWorkbookCell::Text(tricky),
                          TWorkbookCell::Number(3), TWorkbookCell::Text(QStringLiteral("1,234.5")),
                          TWorkbookCell::Date(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))});
    h.importer.SetSheet(sheet);
    h.importer.BuildMapping();
    h.importer.FillPreview();
    QCOMPARE(h.importer.Finish(), 1);
    THouseSet check;
    check.Open(QStringLiteral("select * from house"));
    QCOMPARE(check.NoteFld()->AsString(), tricky);
    QCOMPARE(check.RoomFld()->AsInteger(), 3);
    QCOMPARE(check.BuildAreaFld()->AsFloat(), 1234.5);
    QCOMPARE(check.BillTimeFld()->AsDateTime().date(), QDate(2024, 3, 5));
    // The first Id in an empty table is 1.
    QCOMPARE(check.IdFld()->AsInteger(), 1);
    // IsRecycle is not in the sheet, yet it ends up false rather than null.
    QVERIFY(!check.IsRecycleFld()->AsBoolean());
    QVERIFY(!check.IsRecycleFld()->IsNull());
    QVERIFY(!check.AddTimeFld()->IsNull()); // filled by the database
    QVERIFY(check.BillmanFld()->IsNull());  // no registrant is filled in
}

void TTableImporterTest::unmappedColumnStaysNull() {
    THouseImport h;
    h.importer.SetSheet(SheetOf({{QStringLiteral("编号"), QStringLiteral("区域")},
                                 {QStringLiteral("A1"), QStringLiteral("东区")},
                                 {QStringLiteral("A2"), QStringLiteral("西区")}}));
    h.importer.BuildMapping();
    // An empty source unmaps the field, even though a column titled exactly like its label exists.
    h.importer.SetSource(QStringLiteral("区域"), QString());
    h.importer.FillPreview();
    QCOMPARE(h.importer.Finish(), 2);
    QCOMPARE(RowsIn(QStringLiteral("house where District is null")), 2);
    QCOMPARE(RowsIn(QStringLiteral("house where Code in ('A1','A2')")), 2);
}

void TTableImporterTest::emptyRowsLeftOut() {
    THouseImport h;
    // Only the title 编号 maps to a field. A row whose mapped cell is empty or blank counts as empty
    // even when an unmapped cell holds text, so two of the four rows are skipped.
    h.importer.SetSheet(SheetOf({{QStringLiteral("编号"), QStringLiteral("杂项")},
                                 {QStringLiteral("A1"), QString()},
                                 {QString(), QStringLiteral("only unmapped")},
                                 {QStringLiteral("  "), QString()},
                                 {QStringLiteral("A4"), QString()}}));
    h.importer.BuildMapping();
    h.importer.FillPreview();
    QCOMPARE(h.importer.SkippedEmptyRows(), 2);
    // FillPreview puts the kept rows into the record set before anything is written to the
    // database.
    QCOMPARE(h.houses.DataSet()->RecordCount(), 2);
}

void TTableImporterTest::conversionErrorNamesRowColumnValue() {
    THouseImport h;
    // Error messages count the title row as row 1, so the second data row, which holds the bad
    // value, is named as row 3.
    h.importer.SetSheet(SheetOf({{QStringLiteral("编号"), QStringLiteral("室")},
                                 {QStringLiteral("A1"), QStringLiteral("2")},
                                 {QStringLiteral("A2"), QStringLiteral("三室")}}));
    h.importer.BuildMapping();
    try {
        h.importer.FillPreview();
        QFAIL("no error");
    } catch (const EOrbelError& e) {
        QCOMPARE(e.Message(), QStringLiteral("第3行“室”列的值“三室”不能转换为整数."));
    }
    // After the error the preview is left empty, even though the first row converted.
    QVERIFY(h.houses.DataSet()->IsEmpty());
}

void TTableImporterTest::zeroRowsCommit() {
    THouseImport h;
    h.importer.SetSheet(SheetOf({{QStringLiteral("编号")}}));
    h.importer.BuildMapping();
    h.importer.FillPreview();
    // An import with no rows still finishes, returns 0 and leaves no transaction open.
    QCOMPARE(h.importer.Finish(), 0);
    QCOMPARE(RowsIn(QStringLiteral("house")), 0);
    QVERIFY(!DbConnection().InTransaction());
}

void TTableImporterTest::rejectedRowRollsBackWholeRun() {
    const QString bad = RejectedHouseCode(CurrentEngine().server);
    // A row with Id 7 already exists, so the imported rows get Ids after it.
    InsertRow(QStringLiteral("house"), {{"Id", 7}, {"Code", "OLD"}, {"IsRecycle", 0}});
    THouseImport h;
    h.importer.SetSheet(SheetOf({{QStringLiteral("编号")},
                                 {QStringLiteral("N1")},
                                 {QStringLiteral("N2")},
                                 {bad},
                                 {QStringLiteral("N4")}}));
    h.importer.BuildMapping();
    h.importer.FillPreview();
    try {
        h.importer.Finish();
        QFAIL("no error");
    } catch (const EOrbelError& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("第3行")), qPrintable(e.Message()));
    }
    // The refused row rolls back the rows inserted before it, leaving only the existing row.
    QVERIFY(!DbConnection().InTransaction());
    QCOMPARE(RowsIn(QStringLiteral("house")), 1);
    // The user mends the row and finishes again: every row is inserted anew.
    TDataSet* ds = h.houses.DataSet();
    // Preview row 2 is the third data row, the one holding the refused code.
    ds->SetCurrentRow(2);
    ds->Edit();
    h.houses.CodeFld()->SetAsString(QStringLiteral("N3"));
    ds->Post();
    // The second Finish inserts all four rows again, with Ids 8 to 11 after the existing 7; the
    // mended third row gets Id 10.
    QCOMPARE(h.importer.Finish(), 4);
    QCOMPARE(RowsIn(QStringLiteral("house")), 5);
    QCOMPARE(RowsIn(QStringLiteral("house where Id between 8 and 11")), 4);
    QCOMPARE(ScalarOf(QStringLiteral("select Code from house where Id=10")).toString(),
             QStringLiteral("N3"));
}

void TTableImporterTest::clientsImported() {
    TClientImport c;
    c.importer.SetSheet(SheetOf({{QStringLiteral("客户姓名"), QStringLiteral("室1"),
                                  QStringLiteral("价格1"), QStringLiteral("登记日期")},
                                 {QStringLiteral("王先生"), QStringLiteral("2"),
                                  QStringLiteral("1500000"), QStringLiteral("2024年3月5日")}}));
    c.importer.BuildMapping();
    c.importer.FillPreview();
    QCOMPARE(c.importer.Finish(), 1);
    TClientSet check;
    check.Open(QStringLiteral("select * from client"));
    QCOMPARE(check.LinkmanFld()->AsString(), QStringLiteral("王先生"));
    QCOMPARE(check.Room1Fld()->AsInteger(), 2);
    QCOMPARE(check.Fund1Fld()->AsFloat(), 1500000.0);
    QCOMPARE(check.BillTimeFld()->AsDateTime().date(), QDate(2024, 3, 5));
    QCOMPARE(check.NoteFld()->AsString(), QString()); // long texts are written as ""
}

// More rows than one batch, rows left out and blank rows between them: every
// row with a value is inserted once, with Ids after the largest in the table.
void TTableImporterTest::importRowsInBatches() {
    InsertRow(QStringLiteral("house"), {{"Id", 7}, {"Code", "OLD"}, {"IsRecycle", 0}});
    // 1300 numbered rows follow the title row. Rows 1301 to 1304 are then missing, row 1305 has
    // only a blank mapped cell, and row 1306 is LAST, so 1301 rows are inserted.
    auto rows = NumberedRows(1300);
    rows->Add(1305, {QStringLiteral("  "), QString(), QStringLiteral("unmapped")});
    rows->Add(1306, {QStringLiteral("LAST"), QStringLiteral("4")});
    THouseImport h;
    h.importer.SetRows(std::move(rows));
    h.importer.BuildMapping();
    int lastDone = 0;
    // Progress must never go backwards or exceed the total, and its last done value must equal the
    // number of rows inserted.
    const int inserted = h.importer.ImportRows([&](int done, int total) {
        QVERIFY(done >= lastDone && total >= done);
        lastDone = done;
    });
    QCOMPARE(inserted, 1301);
    QCOMPARE(lastDone, 1301);
    QCOMPARE(h.importer.SkippedEmptyRows(), 5); // 1301 to 1304 left out, 1305 blank
    QVERIFY(!DbConnection().InTransaction());
    // The Ids run from 8 to 1308. Id 520 is sheet row 513 (520 − 7), hence the room of 513 % 5.
    QCOMPARE(RowsIn(QStringLiteral("house where Id between 8 and 1308")), 1301);
    QCOMPARE(ScalarOf(QStringLiteral("select Code from house where Id=1308")).toString(),
             QStringLiteral("LAST"));
    QCOMPARE(ScalarOf(QStringLiteral("select Room from house where Id=520")).toInt(), 513 % 5);
    // ImportRows writes straight to the database and leaves the preview record set empty.
    QVERIFY(h.houses.DataSet()->IsEmpty());
}

void TTableImporterTest::importRowsRefused_data() {
    QTest::addColumn<bool>("rejected"); // by the database, else by the conversion
    QTest::addColumn<QString>("expected");
    QTest::newRow("value not converted")
        << false << QStringLiteral("第602行“室”列的值“三室”不能转换为整数.");
    QTest::newRow("row rejected") << true << QStringLiteral("导入第602行时数据库拒绝了该行");
}

// A refusal after the first batch is stored rolls back the whole run and
// names the row of the sheet.
void TTableImporterTest::importRowsRefused() {
    QFETCH(bool, rejected);
    QFETCH(QString, expected);
    const QString bad = RejectedHouseCode(CurrentEngine().server);
    auto rows = NumberedRows(600);
    // The refused row is row 601 when the title row is counted as 0; the message names it as row
    // 602 because messages count the title row as 1.
    rows->Add(601, {rejected ? bad : QStringLiteral("N601"), rejected ? "1" : "三室"});
    rows->Add(602, {QStringLiteral("N602"), QStringLiteral("2")});
    THouseImport h;
    h.importer.SetRows(std::move(rows));
    h.importer.BuildMapping();
    try {
        h.importer.ImportRows();
        QFAIL("no error");
    } catch (const EOrbelError& e) {
        QVERIFY2(e.Message().startsWith(expected), qPrintable(e.Message()));
    }
    QVERIFY(!DbConnection().InTransaction());
    // None of the rows stored before the refusal remain.
    QCOMPARE(RowsIn(QStringLiteral("house")), 0);
}

void TTableImporterTest::importRowsDryRun() {
    THouseImport h;
    h.importer.SetRows(NumberedRows(700));
    h.importer.BuildMapping();
    // With these arguments ImportRows counts all 700 rows but stores none of them and remembers no
    // mapping.
    QCOMPARE(h.importer.ImportRows({}, true, false), 700);
    QCOMPARE(RowsIn(QStringLiteral("house")), 0);
    QVERIFY(!DbConnection().InTransaction());
    QVERIFY(TImportMapping::Remembered(QStringLiteral("house"), DbConnection()).isEmpty());
}

void TTableImporterTest::convert_data() {
    QTest::addColumn<int>("kindNo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected"); // invalid: cannot be converted
    // The field kinds travel through the data table as ints and are cast back in convert.
    const int i = int(TFieldKind::Integer), f = int(TFieldKind::Float),
              d = int(TFieldKind::DateTime), b = int(TFieldKind::Boolean),
              s = int(TFieldKind::WideString);
    // The text is trimmed before conversion.
    QTest::newRow("int") << i << " 12 " << QVariant(12);
    // A float with no fraction is accepted as an integer; 2.5 is not.
    QTest::newRow("int from 3.0") << i << "3.0" << QVariant(3);
    QTest::newRow("int fraction") << i << "2.5" << QVariant();
    // Above the int range, so it is refused instead of wrapped.
    QTest::newRow("int overflow") << i << "99999999999" << QVariant();
    QTest::newRow("int words") << i << "三" << QVariant();
    QTest::newRow("float thousands") << f << "1,234.5" << QVariant(1234.5);
    // A percent sign is not taken as a number.
    QTest::newRow("float percent") << f << "5%" << QVariant();
    QTest::newRow("date iso") << d << "2024-03-05"
                              << QVariant(QDateTime(QDate(2024, 3, 5), QTime()));
    QTest::newRow("date slashes time")
        << d << "2024/3/5 8:30" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    QTest::newRow("date chinese") << d << "2024年3月5日"
                                  << QVariant(QDateTime(QDate(2024, 3, 5), QTime()));
    // A day that does not exist in that month is refused.
    QTest::newRow("date impossible") << d << "2024-02-30" << QVariant();
    QTest::newRow("flag yes") << b << "是" << QVariant(true);
    QTest::newRow("flag false") << b << "FALSE" << QVariant(false);
    QTest::newRow("flag other") << b << "maybe" << QVariant();
    QTest::newRow("text literal") << s << "50% 'off'" << QVariant(QStringLiteral("50% 'off'"));
}

void TTableImporterTest::convert() {
    QFETCH(int, kindNo);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    QVariant value;
    const bool ok =
        TImportConverter::Convert(TWorkbookCell::Text(text), TFieldKind(kindNo), &value);
    // Conversion must succeed exactly when the row gives a valid expected value.
    QCOMPARE(ok, expected.isValid());
    if (!ok)
        return;
    // QTime() is an invalid time, so a row given no time is compared against midnight on the
    // expected date.
    if (expected.typeId() == QMetaType::QDateTime)
        QCOMPARE(value.toDateTime(),
                 QDateTime(expected.toDateTime().date(), expected.toDateTime().time().isValid()
                                                             ? expected.toDateTime().time()
                                                             : QTime(0, 0)));
    else
        QCOMPARE(value, expected);
}

ORBEL_DB_TEST_MAIN(TTableImporterTest)
#include "tst_tableimporter.moc"

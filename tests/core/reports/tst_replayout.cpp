/*
 * Lays out small report templates over in-memory data sets and checks the texts, page counts and
 * positions of the pages that come out. Helpers build text objects and bands and make house and
 * photo data sets. TReport turns a template plus named data sets into a document through
 * TRepLayout::Run. Texts and AllTexts reduce a document to its text items in page order, and most
 * tests compare that list against the strings they expect. Each test owns its data sets and keeps
 * them alive while the report runs.
 */
#include "RepTestData.h"

#include "core/reports/RepDataSource.h"
#include "core/reports/RepLayout.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Builds a text object at x, y with width w and height h; every other property keeps its default.
TRepObject Text(double x, double y, double w, double h, const QString& text) {
    TRepObject o;
    o.rect = QRectF(x, y, w, h);
    o.text = text;
    return o;
}

// Builds a band of the given kind; dataSet stays empty for bands that print once, such as titles,
// page headers and summaries.
TRepBand Band(TRepBandKind kind, double height, QList<TRepObject> objects,
              const QString& dataSet = QString()) {
    TRepBand b;
    b.kind = kind;
    b.height = height;
    b.objects = std::move(objects);
    b.dataSet = dataSet;
    return b;
}

// Houses d0 (Id, Code, District, Fund) and their photos d1 (HouseId, Subject).
std::unique_ptr<TDataSet> Houses(int count) {
    // Row i gets Code F plus i padded to four digits (F0001), District 东区 for the first count/2
    // rows and 西区 for the rest, and Fund equal to i; with count 4, 东区 holds funds 1 and 2 and 西区
    // holds 3 and 4.
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{i, QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')),
                             i <= count / 2 ? QStringLiteral("东区") : QStringLiteral("西区"),
                             double(i)};
    return MakeDataSet({{TFieldKind::Integer, "Id", "Id"},
                        {TFieldKind::WideString, "Code", "编号"},
                        {TFieldKind::WideString, "District", "区域"},
                        {TFieldKind::Float, "Fund", "售价"}},
                       rows);
}

// Expressions reach the Subject field both as "Subject" and as "说明", as
// detailsFollowTheirMasterRow and unlinkedDetailPrintsAllItsRowsAndEmptyDetailNothing show.
std::unique_ptr<TDataSet> Photos(const QList<QVariantList>& rows) {
    return MakeDataSet(
        {{TFieldKind::Integer, "HouseId", "HouseId"}, {TFieldKind::WideString, "Subject", "说明"}},
        rows);
}

// Holds the report's sources; each TRepDataSetSource gets a raw data set pointer while the test
// keeps the unique_ptr, so the data set must outlive every Run.
struct TReport {
    std::vector<std::unique_ptr<TRepDataSource>> sources;
    // Passes the sources in the order they were added, a copy of the template held as shared
    // const, and one variable, u_Company, which templates print through [u_Company].
    TRepDocument Run(const TRepTemplate& t) {
        QList<TRepDataSource*> list;
        for (auto& s : sources)
            list << s.get();
        return TRepLayout::Run(std::make_shared<const TRepTemplate>(t), list,
                               {{QStringLiteral("u_Company"), QStringLiteral("朔禾")}});
    }
    void Add(const char* name, TDataSet* ds) {
        sources.push_back(std::make_unique<TRepDataSetSource>(QLatin1String(name), ds));
    }
};

// The texts of a page, top to bottom.
QStringList Texts(const TRepPage& page) {
    // Only text items count; barcodes, pictures and the other kinds are skipped even when they
    // carry text.
    QStringList texts;
    for (const TRepItem& item : page.items)
        if (item.object->kind == TRepObjectKind::Text)
            texts << item.text;
    return texts;
}

// Joins the page lists, so page breaks do not show in the result.
QStringList AllTexts(const TRepDocument& doc) {
    QStringList texts;
    for (const TRepPage& page : doc.pages)
        texts << Texts(page);
    return texts;
}

} // namespace

class TestRepLayout : public QObject {
    Q_OBJECT

  private slots:
    // A template without bands still yields one page, and that page holds no items.
    void emptyTemplateIsOneEmptyPage() {
        TReport r;
        const TRepDocument doc = r.Run(TRepTemplate());
        QCOMPARE(doc.PageCount(), 1);
        QVERIFY(doc.pages[0].items.isEmpty());
    }

    // With zero rows the master band prints nothing, yet title and summary still print; COUNT()
    // gives 0, and SUM() over no rows also gives 0.
    void masterWithoutRowsPrintsTitleAndSummary() {
        auto houses = Houses(0);
        TReport r;
        r.Add("d0", houses.get());
        TRepTemplate t;
        t.bands << Band(TRepBandKind::ReportTitle, 10, {Text(0, 0, 100, 8, "[u_Company]房源")})
                << Band(TRepBandKind::MasterData, 6, {Text(0, 0, 50, 6, "[d0.\"Code\"]")}, "d0")
                << Band(TRepBandKind::Summary, 8,
                        {Text(0, 0, 100, 8, "共[COUNT()]套 [SUM(d0.\"Fund\")]万")});
        const TRepDocument doc = r.Run(t);
        QCOMPARE(doc.PageCount(), 1);
        QCOMPARE(Texts(doc.pages[0]), QStringList({"朔禾房源", "共0套 0万"}));
    }

    void detailsFollowTheirMasterRow() {
        auto houses = Houses(3);
        auto photos = Photos({{1, "客厅"}, {3, "卧室"}, {1, "厨房"}});
        TReport r;
        r.Add("d0", houses.get());
        r.Add("d1", photos.get());
        TRepTemplate t;
        t.bands << Band(TRepBandKind::MasterData, 6, {Text(0, 0, 50, 6, "[d0.\"Code\"]")}, "d0");
        // The detail band is linked through Id and HouseId, so for each house it prints only that
        // house's photos, in the photo data set's order.
        TRepBand detail = Band(TRepBandKind::DetailData, 5,
                               {Text(10, 0, 50, 5, "[Line#] [d1.\"说明\"] [COUNT()]")}, "d1");
        detail.masterField = "Id";
        detail.detailField = "HouseId";
        t.bands << detail
                << Band(TRepBandKind::Summary, 6, {Text(0, 0, 50, 6, "[SUM(d0.\"Fund\")]")});
        // For house 1, Line# counts 1 and 2 over its two photos and COUNT() gives 2, the number of
        // its detail rows; the summary sums Fund 1 + 2 + 3 = 6.
        const TRepDocument doc = r.Run(t);
        // House 2 has no photo: its row prints, no detail follows.
        QCOMPARE(AllTexts(doc),
                 QStringList({"F0001", "1 客厅 2", "2 厨房 2", "F0002", "F0003", "1 卧室 1", "6"}));
    }

    // Without masterField and detailField, d2 prints all its rows after the master row; d1 has no
    // rows, so its band is skipped entirely, including the literal x.
    void unlinkedDetailPrintsAllItsRowsAndEmptyDetailNothing() {
        auto houses = Houses(1);
        auto none = Photos({});
        auto photos = Photos({{7, "a"}, {8, "b"}});
        TReport r;
        r.Add("d0", houses.get());
        r.Add("d1", none.get());
        r.Add("d2", photos.get());
        TRepTemplate t;
        t.bands << Band(TRepBandKind::MasterData, 6, {Text(0, 0, 50, 6, "[d0.\"Code\"]")}, "d0")
                << Band(TRepBandKind::DetailData, 5, {Text(0, 0, 50, 5, "x[d1.\"Subject\"]")}, "d1")
                << Band(TRepBandKind::DetailData, 5, {Text(0, 0, 50, 5, "[d2.\"Subject\"]")}, "d2");
        QCOMPARE(AllTexts(r.Run(t)), QStringList({"F0001", "a", "b"}));
    }

    // 1,000 rows: the header repeats on every page, every row prints once in
    // order, and each page knows its number and the page count.
    void thousandRowsRepeatHeaderAndCountPages() {
        auto houses = Houses(1000);
        TReport r;
        r.Add("d0", houses.get());
        TRepTemplate t;
        t.bands << Band(TRepBandKind::ReportTitle, 20, {Text(0, 0, 100, 10, "房源列表")})
                << Band(TRepBandKind::PageHeader, 8, {Text(0, 0, 50, 8, "编号")})
                << Band(TRepBandKind::MasterData, 6, {Text(0, 0, 50, 6, "[Line#]:[d0.\"Code\"]")},
                        "d0")
                << Band(TRepBandKind::PageFooter, 10,
                        {Text(0, 0, 100, 10, "第[Page#]页 共[TotalPages#]页 [COUNT()]")})
                << Band(TRepBandKind::Summary, 6, {Text(0, 0, 100, 6, "[COUNT()]")});
        const TRepDocument doc = r.Run(t);
        // With the default paper's 267 mm print area, a page holds 41 rows of 6 mm after the 8 mm
        // header and 10 mm footer. The first page holds 38 because the 20 mm title also sits
        // there, which gives 1 + ceil(962 / 41) = 25 pages.
        const double area = t.PrintArea().height();
        const int perPage = int((area - 8 - 10) / 6);
        const int firstPage = int((area - 8 - 10 - 20) / 6);
        // (1000 - firstPage + perPage - 1) / perPage is the rounded-up number of pages after the
        // first.
        QCOMPARE(doc.PageCount(), 1 + (1000 - firstPage + perPage - 1) / perPage);
        int expected = 1;
        int total = 0;
        for (int p = 0; p < doc.PageCount(); ++p) {
            const QStringList texts = Texts(doc.pages[p]);
            int rows = 0;
            QCOMPARE(texts.count(QStringLiteral("编号")), 1);
            for (const QString& text : texts) {
                // Only row texts contain a colon; the title, header and footer texts do not.
                if (!text.contains(QLatin1Char(':')))
                    continue;
                QCOMPARE(text, QStringLiteral("%1:F%2").arg(expected).arg(expected, 4, 10,
                                                                          QLatin1Char('0')));
                ++expected;
                ++rows;
            }
            total += rows;
            // Every page between the first and the last is full; the last page gets whatever rows
            // are left.
            QCOMPARE(rows,
                     p == 0 ? firstPage : std::min(perPage, 1000 - firstPage - (p - 1) * perPage));
            // The footer's COUNT() counts the rows of its own page, not of the whole report.
            QCOMPARE(texts.filter(QStringLiteral("第")).value(0),
                     QStringLiteral("第%1页 共%2页 %3").arg(p + 1).arg(doc.PageCount()).arg(rows));
            // The 0.01 mm absorbs floating-point rounding; no item may reach into the bottom
            // margin.
            for (const TRepItem& item : doc.pages[p].items)
                QVERIFY(item.rect.bottom() <= t.PaperSize().height() - t.marginBottom + 0.01);
        }
        QCOMPARE(total, 1000);
        // The summary's COUNT() covers all 1000 rows.
        QCOMPARE(Texts(doc.pages.last()).contains(QStringLiteral("1000")), true);
    }

    // A long text stretches its band over two pages, cut between lines; nothing
    // is lost and the object below it follows the text.
    void stretchingTextCrossesThePageBreak() {
        // 120 lines are more than one page holds, so the note has to split.
        QStringList lines;
        for (int i = 1; i <= 120; ++i)
            lines << QStringLiteral("第%1行").arg(i);
        auto data =
            MakeDataSet({{TFieldKind::Memo, "Note", "备注"}}, {{lines.join(QLatin1Char('\n'))}});
        TReport r;
        r.Add("d0", data.get());
        TRepTemplate t;
        TRepObject note = Text(0, 0, 100, 10, "[d0.\"Note\"]");
        note.stretch = true;
        note.frame = FrameAll;
        t.bands << Band(TRepBandKind::PageHeader, 10, {Text(0, 0, 50, 8, "页眉")})
                << Band(TRepBandKind::MasterData, 20, {note, Text(0, 12, 50, 6, "之后")}, "d0");
        const TRepDocument doc = r.Run(t);
        QVERIFY(doc.PageCount() >= 2);
        QStringList printed;
        for (const TRepPage& page : doc.pages) {
            const QStringList texts = Texts(page);
            QCOMPARE(texts.first(), QStringLiteral("页眉"));
            // Skipping the first text drops the page header. Splitting each remaining part at
            // newlines and joining all pages must give back the 120 lines in order, which proves
            // the cut fell between lines.
            for (const QString& text : texts.mid(1))
                if (text != QStringLiteral("之后"))
                    printed << text.split(QLatin1Char('\n'));
        }
        QCOMPARE(printed, lines);
        QCOMPARE(Texts(doc.pages.last()).last(), QStringLiteral("之后"));
        // The first part ends at the page's bottom, inside the print area.
        const TRepItem& firstPart = doc.pages[0].items[1];
        QVERIFY(firstPart.rect.bottom() <= t.PrintArea().bottom() + 0.01);
        // The cut edge has no bottom frame line, although the object's frame is FrameAll.
        QVERIFY(!(firstPart.frame & FrameBottom));
    }

    void keepTogetherMovesTheWholeBand_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept together") << true;
        QTest::newRow("split") << false;
    }
    void keepTogetherMovesTheWholeBand() {
        QFETCH(bool, keep);
        auto houses = Houses(2);
        TReport r;
        r.Add("d0", houses.get());
        TRepTemplate t;
        const double area = t.PrintArea().height();
        // The first row leaves 30 mm; the second needs 50 mm in two parts.
        TRepBand master =
            Band(TRepBandKind::MasterData, 50,
                 {Text(0, 0, 50, 20, "上[d0.\"Code\"]"), Text(0, 35, 50, 10, "下")}, "d0");
        master.keepTogether = keep;
        // The empty title band fills all but 80 mm, so the first 50 mm row leaves 30 mm. Kept
        // together, the second row moves whole to page 2. Split, its upper text (20 mm high) fits
        // in the 30 mm, while the lower one at 35 mm goes to page 2.
        t.bands << Band(TRepBandKind::ReportTitle, area - 80, {}) << master;
        const TRepDocument doc = r.Run(t);
        QCOMPARE(doc.PageCount(), 2);
        QCOMPARE(Texts(doc.pages[0]),
                 keep ? QStringList({"上F0001", "下"}) : QStringList({"上F0001", "下", "上F0002"}));
    }

    void groupsCarryTheirOwnTotals() {
        auto houses = Houses(4); // 东区 1,2; 西区 3,4
        TReport r;
        r.Add("d0", houses.get());
        TRepTemplate t;
        TRepBand header =
            Band(TRepBandKind::GroupHeader, 6, {Text(0, 0, 50, 6, "[d0.\"District\"]")});
        // A new group starts when District changes. Each footer's COUNT() and SUM() cover only its
        // own group: 2 rows and 1 + 2 = 3, then 2 rows and 3 + 4 = 7. The summary gives 10.
        header.condition = "d0.\"District\"";
        t.bands << header
                << Band(TRepBandKind::MasterData, 6, {Text(0, 0, 50, 6, "[d0.\"Code\"]")}, "d0")
                << Band(TRepBandKind::GroupFooter, 6,
                        {Text(0, 0, 50, 6, "小计[COUNT()]/[SUM(d0.\"Fund\")]")})
                << Band(TRepBandKind::Summary, 6, {Text(0, 0, 50, 6, "合计[SUM(d0.\"Fund\")]")});
        QCOMPARE(AllTexts(r.Run(t)), QStringList({"东区", "F0001", "F0002", "小计2/3", "西区",
                                                  "F0003", "F0004", "小计2/7", "合计10"}));
    }

    void currentRangeAndNewPagePerRow() {
        auto houses = Houses(3);
        // Row index 1 is the second row, so the Current range prints only F0002.
        houses->SetCurrentRow(1);
        TReport r;
        r.Add("d0", houses.get());
        TRepTemplate t;
        TRepBand master =
            Band(TRepBandKind::MasterData, 6, {Text(0, 0, 50, 6, "[d0.\"Code\"]")}, "d0");
        master.range = TRepRange::Current;
        t.bands << master;
        QCOMPARE(AllTexts(r.Run(t)), QStringList({"F0002"}));
        t.bands[0].range = TRepRange::All;
        // startNewPage puts each of the three rows on its own page.
        t.bands[0].startNewPage = true;
        const TRepDocument doc = r.Run(t);
        QCOMPARE(doc.PageCount(), 3);
        QCOMPARE(Texts(doc.pages[2]), QStringList({"F0003"}));
        // The report read rows without moving the data set.
        QCOMPARE(houses->CurrentRow(), 1);
    }

    void badExpressionsShowInTheirObjectOnly() {
        auto houses = Houses(2);
        TReport r;
        r.Add("d0", houses.get());
        TRepTemplate t;
        TRepObject code;
        code.kind = TRepObjectKind::Barcode;
        code.text = "d0.\"Nope\"";
        code.rect = QRectF(60, 0, 30, 6);
        t.bands << Band(TRepBandKind::MasterData, 6,
                        {Text(0, 0, 50, 6, "[d0.\"Code\"]/[d0.\"Fund\" / 0]"), code}, "d0");
        const TRepDocument doc = r.Run(t);
        // The division by zero turns only its own bracket into an error text, and the Code bracket
        // beside it still prints. The barcode's missing field is absent here because AllTexts
        // ignores non-text items.
        QCOMPARE(AllTexts(doc), QStringList({"F0001/#错误:除数为零", "F0002/#错误:除数为零"}));
        // items[0] is the first row's text and items[1] its barcode, which carries the
        // missing-field error as its item text.
        QCOMPARE(doc.pages[0].items[1].text, QStringLiteral("#错误:没有找到字段 d0.\"Nope\""));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TestRepLayout test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_replayout.moc"

/*
 * Builds the five built-in report templates in code. Small helpers make text cells, rules, boxes,
 * pictures, QR codes and bands, with millimetre coordinates laid out for A4 portrait with 15 mm
 * margins, which gives a print width of 180 mm. Each public builder appends bands in print order
 * to a fresh template, and All pairs each template with a group number and names. Field values are
 * expressions on data set d0, while the house photo and the client visit rows come from d1.
 */
#include "core/reports/StarterReports.h"

namespace {

// Colours of the printed forms: a pale fill for labels and headings.
const QColor kLabelFill(0xee, 0xf2, 0xf7);
// The heading fill has lower RGB values, so it is slightly darker than the label fill and headings
// stand out from label cells.
const QColor kHeadingFill(0xdd, 0xe8, 0xf3);

// Text cells default to 9 pt, centred vertically, with no frame and a transparent fill.
TRepObject Text(double x, double y, double w, double h, const QString& text, double size = 9,
                bool bold = false, TRepHAlign align = TRepHAlign::Left, int frame = FrameNone,
                const QColor& fill = QColor()) {
    TRepObject o;
    o.kind = TRepObjectKind::Text;
    o.rect = QRectF(x, y, w, h);
    o.text = text;
    o.font.size = size;
    o.font.bold = bold;
    o.hAlign = align;
    // Vertical centring puts single-line values in the middle of their row; the multi-line notes
    // switch back to top alignment.
    o.vAlign = TRepVAlign::Center;
    o.frame = frame;
    o.fill = fill;
    return o;
}

// width is the line's pen thickness in mm, stored in frameWidth, while w is its length.
TRepObject Line(double x, double y, double w, double width = 0.3) {
    TRepObject o;
    o.kind = TRepObjectKind::Line;
    // Lines are horizontal, with zero height.
    o.rect = QRectF(x, y, w, 0);
    o.frameWidth = width;
    return o;
}

// An empty box, used as the outer border of a recommendation card.
TRepObject Box(double x, double y, double w, double h) {
    TRepObject o;
    o.kind = TRepObjectKind::Rect;
    o.rect = QRectF(x, y, w, h);
    // The border pen matches the default thickness of Line.
    o.frameWidth = 0.3;
    return o;
}

// The field is given without brackets, as a picture takes it, unlike the bracketed text of Field.
TRepObject Picture(double x, double y, double w, double h, const QString& field) {
    TRepObject o;
    o.kind = TRepObjectKind::Picture;
    o.rect = QRectF(x, y, w, h);
    // The default keepAspect is kept, so the photo is not stretched inside its frame.
    o.text = field;
    o.frame = FrameAll;
    return o;
}

// Square: size is used for both width and height. The data is an expression without brackets.
TRepObject Qr(double x, double y, double size, const QString& data) {
    TRepObject o;
    o.kind = TRepObjectKind::Barcode;
    o.barcode = TRepBarcodeType::QrCode;
    o.rect = QRectF(x, y, size, size);
    o.text = data;
    return o;
}

// Example: Field("Code") gives [d0."Code"], the bracketed form for text objects on data set d0.
QString Field(const char* name) {
    return QStringLiteral("[d0.\"%1\"]").arg(QLatin1String(name));
}

// A framed label cell and its framed value cell.
void Pair(QList<TRepObject>& objects, double x, double y, double labelWidth, double valueWidth,
          const QString& label, const QString& value, double height = 8) {
    // The value cell starts at x + labelWidth, so the two cells touch and share a border line.
    objects << Text(x, y, labelWidth, height, label, 9, false, TRepHAlign::Center, FrameAll,
                    kLabelFill);
    // The 8 mm default height equals the row step the builders use, so rows stack with no gaps.
    objects << Text(x + labelWidth, y, valueWidth, height, value, 9, false, TRepHAlign::Left,
                    FrameAll);
}

// A full-width heading bar, 7 mm high; the builders put the next row 7 mm below its top.
TRepObject Heading(double y, const QString& text) {
    return Text(0, y, 180, 7, text, 10, true, TRepHAlign::Left, FrameAll, kHeadingFill);
}

// The object list is moved into the band. The data set and name are needed only for data bands and
// named bands.
TRepBand Band(TRepBandKind kind, double height, QList<TRepObject> objects,
              const QString& dataSet = QString(), const QString& name = QString()) {
    TRepBand b;
    b.kind = kind;
    b.height = height;
    b.objects = std::move(objects);
    b.dataSet = dataSet;
    b.name = name;
    return b;
}

// Relies on the defaults of TRepTemplate (210 by 297 mm, portrait, 15 mm margins) for the 180 mm
// width every builder assumes.
TRepTemplate A4(const QString& title) {
    TRepTemplate t;
    t.title = title;
    return t;
}

// The agency's name and the sheet's title over a rule.
TRepBand SheetHeader(const QString& title) {
    // 24 mm band: the company line fills 0–10, the title 10–18, and the right-aligned code shares
    // the title row from x 120 to 180; a 0.5 mm rule at 20 leaves room below.
    return Band(TRepBandKind::PageHeader, 24,
                {Text(0, 0, 180, 10, QStringLiteral("[u_Company]"), 16, true, TRepHAlign::Center),
                 Text(0, 10, 180, 8, title, 12, false, TRepHAlign::Center),
                 Text(120, 10, 60, 8, QStringLiteral("编号: ") + Field("Code"), 9, false,
                      TRepHAlign::Right),
                 Line(0, 20, 180, 0.5)});
}

// 8 mm band: a rule at 0.5 mm, then a 6 mm text row at 1.5 that ends at 7.5.
TRepBand SheetFooter() {
    return Band(
        TRepBandKind::PageFooter, 8,
        {Line(0, 0.5, 180),
         Text(0, 1.5, 120, 6, QStringLiteral("打印人: [u_Operator]  打印时间: [Date] [Time]"), 8),
         Text(120, 1.5, 60, 6, QStringLiteral("第 [Page#] 页  共 [TotalPages#] 页"), 8, false,
              TRepHAlign::Right)});
}

// A centred page counter alone, used with list tables.
TRepBand PageNumbers() {
    return Band(TRepBandKind::PageFooter, 8,
                {Text(0, 1.5, 180, 6, QStringLiteral("第 [Page#] 页  共 [TotalPages#] 页"), 8.5,
                      false, TRepHAlign::Center)});
}

// A table: a header row on every page, a row per record, numbers right-aligned.
struct TColumn {
    // Kept as UTF-8 bytes and converted with fromUtf8 in Table.
    const char* title;
    double width;
    // The cell's text expression, usually made by Field.
    QString value;
    TRepHAlign align = TRepHAlign::Left;
};

// Columns are placed left to right at the running x. Both column lists add up to 180 mm, so each
// table fills the print width.
void Table(TRepTemplate& t, const QList<TColumn>& columns, const QString& summary) {
    QList<TRepObject> heads, cells;
    double x = 0;
    for (const TColumn& c : columns) {
        // Headings and cells share x and width, so the columns line up.
        heads << Text(x, 0, c.width, 7, QString::fromUtf8(c.title), 9, true, TRepHAlign::Center,
                      FrameAll, kHeadingFill);
        // Data cells are 6.5 mm high and the headings 7 mm, matching the heights of their bands.
        TRepObject cell = Text(x, 0, c.width, 6.5, c.value, 9, false, c.align, FrameAll);
        // Wrapping is off so every row stays one line high.
        cell.wordWrap = false;
        cells << cell;
        x += c.width;
    }
    // A page header repeats the column headings on every page.
    t.bands << Band(TRepBandKind::PageHeader, 7, heads);
    // The band name must match the name inside COUNT('数据') in ListTitle, or the title's record
    // count loses its band.
    t.bands << Band(TRepBandKind::MasterData, 6.5, cells, QStringLiteral("d0"),
                    QStringLiteral("数据"));
    // The summary row prints once, after all rows.
    t.bands << Band(TRepBandKind::Summary, 10,
                    {Text(0, 2, 180, 7, summary, 9, true, TRepHAlign::Left)});
    t.bands << PageNumbers();
}

// A report title, so it prints once, on the first page; unit follows the band count, giving for
// example "共 12 套".
TRepBand ListTitle(const QString& title, const QString& unit) {
    return Band(
        TRepBandKind::ReportTitle, 18,
        {Text(0, 0, 180, 10, QStringLiteral("[u_Company]") + title, 15, true, TRepHAlign::Center),
         Text(0, 10, 180, 7, QStringLiteral("打印日期: [Date]    共 [COUNT('数据')] ") + unit, 8.5,
              false, TRepHAlign::Right)});
}

} // namespace

// One record per sheet: the master band prints only the current row of d0 and carries the whole
// 216 mm form, followed by the header and the footer.
TRepTemplate TStarterReports::HouseSheet() {
    TRepTemplate t = A4(QStringLiteral("房源资料单"));
    t.bands << SheetHeader(QStringLiteral("房源资料单"));
    QList<TRepObject> o;
    // Must have as many entries as right, because the loop indexes both by position.
    const QList<QPair<QString, QString>> left = {
        {QStringLiteral("编号"), Field("Code")},
        {QStringLiteral("区域"), Field("District")},
        {QStringLiteral("物业名称"), Field("HouseName")},
        {QStringLiteral("户型"), Field("RoomTypeCalc")},
        {QStringLiteral("建筑面积"),
         QStringLiteral("[FormatFloat('0.##', d0.\"BuildArea\")] 平方米")},
        {QStringLiteral("装修"), Field("Decoration")},
        {QStringLiteral("交易方式"), Field("DealType")},
        {QStringLiteral("售价"),
         QStringLiteral("[IIF(d0.\"Fund\" > 0, FormatFloat('0.##', d0.\"Fund\") + ' 万元', '')]")},
        {QStringLiteral("租金"), Field("RentFundCalc")},
        {QStringLiteral("权属性质"), Field("RightProp")}};
    // Ten rows, like left.
    const QList<QPair<QString, QString>> right = {
        {QStringLiteral("状态"), Field("State")},
        {QStringLiteral("地块"), Field("Place")},
        {QStringLiteral("物业类别"), Field("HouseType")},
        {QStringLiteral("楼层"), Field("FloorStr")},
        {QStringLiteral("朝向"), Field("Direction")},
        {QStringLiteral("建成年月"), Field("BuildDate")},
        {QStringLiteral("用途"), Field("Purpose")},
        {QStringLiteral("单价"),
         QStringLiteral(
             "[IIF(d0.\"Price\" > 0, FormatFloat('0', d0.\"Price\") + ' 元/平方米', '')]")},
        {QStringLiteral("物业费"), Field("MgrFundCalc")},
        {QStringLiteral("土地性质"), Field("Burgage")}};
    // Rows start at y 2 with an 8 mm step, so the ten rows end at 82. The left pair spans 0–53,
    // the right pair 53–106.
    for (int i = 0; i < left.size(); ++i) {
        Pair(o, 0, 2 + i * 8, 20, 33, left[i].first, left[i].second);
        Pair(o, 53, 2 + i * 8, 20, 33, right[i].first, right[i].second);
    }
    // The address row sits at 82, right under the last pair row, and ends at 88 + 2 = 90.
    Pair(o, 0, 82, 20, 86, QStringLiteral("物业地址"), Field("Address"));
    // The photo fills the right column from 112 to 180 and from y 2 to 53, beside the pair rows.
    o << Picture(112, 2, 68, 51, QStringLiteral("d1.\"Photo\""));
    // The code is 26 mm wide at 133, so it is centred on the photo column (133 + 13 = 146 = (112 +
    // 180) / 2).
    o << Qr(133, 57, 26, QStringLiteral("d0.\"Code\""));
    // The caption sits at 83, directly under the code, which ends at 57 + 26.
    o << Text(112, 83, 68, 6, QStringLiteral("扫码识别房源编号"), 8, false, TRepHAlign::Center);
    // The amenities block starts at 96, with its rows at 103, 111 and then the full-width rows up
    // to 143, ending at 151.
    o << Heading(96, QStringLiteral("周边配套与设施"));
    Pair(o, 0, 103, 24, 66, QStringLiteral("划片学校"), Field("CanSchool"));
    Pair(o, 90, 103, 24, 66, QStringLiteral("附近医院"), Field("Hospitals"));
    Pair(o, 0, 111, 24, 66, QStringLiteral("商场超市"), Field("Markets"));
    Pair(o, 90, 111, 24, 66, QStringLiteral("公交线路"), Field("Traffics"));
    Pair(o, 0, 119, 24, 156, QStringLiteral("房屋设施"), Field("Utilities"));
    Pair(o, 0, 127, 24, 156, QStringLiteral("家电"), Field("HomeWirings"));
    Pair(o, 0, 135, 24, 156, QStringLiteral("家私"), Field("Furnitures"));
    Pair(o, 0, 143, 24, 156, QStringLiteral("装修备注"), Field("Decorations"));
    o << Heading(154, QStringLiteral("房源描述"));
    // The description starts at 161 under its heading at 154, and is 24 mm high.
    TRepObject note = Text(0, 161, 180, 24, Field("Note"), 9.5, false, TRepHAlign::Left, FrameAll);
    note.vAlign = TRepVAlign::Top;
    // Stretching lets a long description grow downwards instead of being clipped.
    note.stretch = true;
    o << note;
    o << Text(0, 189, 180, 8,
              QStringLiteral("经纪人: [d0.\"Broker\"]      委托日期: "
                             "[FormatDateTime('yyyy-mm-dd', d0.\"BillTime\")]      来源: "
                             "[d0.\"ComeFrom\"]"),
              9.5);
    // A rule at 200 separates the contact lines, which run from 202 to 214 inside the 216 mm band.
    o << Line(0, 200, 180);
    // The \n splits the contact text into two lines within the 12 mm cell.
    o << Text(0, 202, 180, 12,
              QStringLiteral("欢迎垂询 [u_Company]   电话: [u_Tel]   传真: [u_Fax]\n地址: "
                             "[u_Address]   邮编: [u_Zip]"),
              9, false, TRepHAlign::Center);
    // 216 mm fits inside the 267 mm print height of A4 portrait between the 24 mm header and the 8
    // mm footer (24 + 216 + 8 = 248).
    TRepBand master = Band(TRepBandKind::MasterData, 216, o, QStringLiteral("d0"));
    // Current limits the sheet to the selected record instead of one sheet per row.
    master.range = TRepRange::Current;
    t.bands << master << SheetFooter();
    return t;
}

// Title on the first page, then a table of houses with per-page headings, a totals row and page
// numbers.
TRepTemplate TStarterReports::HouseList() {
    TRepTemplate t = A4(QStringLiteral("房源列表"));
    t.bands << ListTitle(QStringLiteral("房源列表"), QStringLiteral("套"));
    // Widths 9+20+14+32+22+15+15+11+16+26 = 180 mm. The numbers are right-aligned and the short
    // codes centred.
    Table(t,
          {{"序号", 9, QStringLiteral("[Line#]"), TRepHAlign::Center},
           {"编号", 20, Field("Code")},
           {"区域", 14, Field("District")},
           {"物业名称", 32, Field("HouseName")},
           {"户型", 22, QStringLiteral("[d0.\"Room\"]室[d0.\"Hall\"]厅[d0.\"Bath\"]卫"),
            TRepHAlign::Center},
           {"面积(㎡)", 15, QStringLiteral("[FormatFloat('0.##', d0.\"BuildArea\")]"),
            TRepHAlign::Right},
           {"楼层", 15, Field("FloorStr"), TRepHAlign::Center},
           {"方式", 11, Field("DealType"), TRepHAlign::Center},
           {"售价(万)", 16,
            QStringLiteral("[IIF(d0.\"Fund\" > 0, FormatFloat('0.##', d0.\"Fund\"), '')]"),
            TRepHAlign::Right},
           {"经纪人", 26, Field("Broker"), TRepHAlign::Center}},
          QStringLiteral(
              "合计: [COUNT()] 套    建筑面积 [FormatFloat('0.##', SUM(d0.\"BuildArea\"))] "
              "平方米    售价 [FormatFloat('0.##', SUM(d0.\"Fund\"))] 万元"));
    return t;
}

// One card per house in d0: a boxed block 76 mm high that is never split across pages, with a page
// header and a footer on each page.
TRepTemplate TStarterReports::HouseRecommendation() {
    TRepTemplate t = A4(QStringLiteral("房源推荐单"));
    // 26 mm band: the title from 0 to 10, the greeting from 11 to 23, and a rule at 24.5.
    t.bands << Band(
        TRepBandKind::PageHeader, 26,
        {Text(0, 0, 180, 10, QStringLiteral("[u_Company]房源推荐单"), 15, true, TRepHAlign::Center),
         Text(0, 11, 180, 12,
              QStringLiteral("尊敬的客户: 您好! 以下是我们为您精选的房源, 欢迎致电 [u_Tel] "
                             "或光临 [u_Address] 实地看房."),
              9.5),
         Line(0, 24.5, 180, 0.5)});
    QList<TRepObject> o;
    // The outer box of the card, from y 2 to 74, inside the 76 mm band.
    o << Box(0, 2, 180, 72);
    // The coloured title bar at the top of the box, with only its bottom side framed so it does
    // not double the box border.
    o << Text(0, 2, 180, 9,
              QStringLiteral("[Line#]. [d0.\"HouseName\"]    [d0.\"District\"] [d0.\"Place\"]"), 11,
              true, TRepHAlign::Left, FrameBottom, kHeadingFill);
    const QStringList items = {
        QStringLiteral("编号: ") + Field("Code"),
        QStringLiteral("户型: ") + Field("RoomTypeCalc"),
        QStringLiteral("面积: [FormatFloat('0.##', d0.\"BuildArea\")] 平方米"),
        QStringLiteral("楼层: ") + Field("FloorStr"),
        QStringLiteral("朝向: ") + Field("Direction"),
        QStringLiteral("装修: ") + Field("Decoration"),
        QStringLiteral("售价: [IIF(d0.\"Fund\" > 0, FormatFloat('0.##', d0.\"Fund\") + ' 万元', "
                       "'-')]"),
        QStringLiteral(
            "单价: [IIF(d0.\"Price\" > 0, FormatFloat('0', d0.\"Price\") + ' 元/平方米', "
            "'-')]"),
        QStringLiteral("租金: [IIF(d0.\"RentFund\" > 0, d0.\"RentFundCalc\", '-')]"),
        QStringLiteral("建成: ") + Field("BuildDate")};
    // Two columns at x 4 and 72 with 7 mm rows from 13; ten items give five rows, ending at 48.
    for (int i = 0; i < items.size(); ++i)
        o << Text(4 + (i % 2) * 68, 13 + (i / 2) * 7, 66, 7, items[i], 9.5);
    // The code sits at the card's right, from 147 to 175 and from y 14 to 42, beside the two item
    // columns.
    o << Qr(147, 14, 28, QStringLiteral("d0.\"Code\""));
    o << Text(140, 42.5, 42, 6, Field("Code"), 8, false, TRepHAlign::Center);
    // The description fills 50 to 72, below the items and above the box's bottom edge at 74.
    TRepObject note =
        Text(4, 50, 172, 22, QStringLiteral("房源描述: [d0.\"Note\"] [d0.\"Decorations\"]"), 9);
    note.vAlign = TRepVAlign::Top;
    o << note;
    // Without a data set or name, so the card band is not the one COUNT('数据') counts.
    TRepBand master = Band(TRepBandKind::MasterData, 76, o, QStringLiteral("d0"));
    // Keeping the band together means a card that does not fit moves whole to the next page.
    master.keepTogether = true;
    t.bands << master;
    t.bands << Band(
        TRepBandKind::PageFooter, 9,
        {Line(0, 0.5, 180),
         Text(0, 2, 130, 6, QStringLiteral("[u_Company]   电话: [u_Tel]   经纪人: [u_Operator]"),
              8.5),
         Text(130, 2, 50, 6, QStringLiteral("第 [Page#] 页  共 [TotalPages#] 页"), 8.5, false,
              TRepHAlign::Right)});
    return t;
}

// One client per sheet: the details, the client's wishes and the notes in the current-row master
// band, then a detail band with one line per visit row of d1.
TRepTemplate TStarterReports::ClientSheet() {
    TRepTemplate t = A4(QStringLiteral("客户资料单"));
    t.bands << SheetHeader(QStringLiteral("客户资料单"));
    QList<TRepObject> o;
    // The blocks follow one another: info at 2, wishes at 52, notes at 118, and visits at 158.
    o << Heading(2, QStringLiteral("客户信息"));
    const QList<QPair<QString, QString>> rows = {{QStringLiteral("编号"), Field("Code")},
                                                 {QStringLiteral("状态"), Field("State")},
                                                 {QStringLiteral("客户姓名"), Field("Linkman")},
                                                 {QStringLiteral("性别"), Field("Sex")},
                                                 {QStringLiteral("联系电话"), Field("LinkTel")},
                                                 {QStringLiteral("身份证号"), Field("IdCode")},
                                                 {QStringLiteral("从事行业"), Field("Industry")},
                                                 {QStringLiteral("来源"), Field("ComeFrom")}};
    // Two pairs per row at x 0 and 90; eight entries give four rows, from 9 to 41.
    for (int i = 0; i < rows.size(); ++i)
        Pair(o, (i % 2) * 90, 9 + (i / 2) * 8, 22, 68, rows[i].first, rows[i].second);
    // The address row at 41 spans both halves (22 + 158 = 180).
    Pair(o, 0, 41, 22, 158, QStringLiteral("地址"), Field("Address"));
    o << Heading(52, QStringLiteral("需求"));
    const QList<QPair<QString, QString>> wishes = {{QStringLiteral("类型"), Field("DealType")},
                                                   {QStringLiteral("户型"), Field("RoomCalc")},
                                                   {QStringLiteral("面积"), Field("AreaCalc")},
                                                   {QStringLiteral("价格"), Field("PriceCalc")},
                                                   {QStringLiteral("区域"), Field("District")},
                                                   {QStringLiteral("地段"), Field("Place")},
                                                   {QStringLiteral("楼盘"), Field("HouseName")},
                                                   {QStringLiteral("物业类型"), Field("HouseType")},
                                                   {QStringLiteral("用途"), Field("Purpose")},
                                                   {QStringLiteral("朝向"), Field("Direction")},
                                                   {QStringLiteral("装修"), Field("Decoration")},
                                                   {QStringLiteral("配置"), Field("RoomCircum")}};
    // Twelve wishes give six rows from 59, ending at 107, where the facilities row begins.
    for (int i = 0; i < wishes.size(); ++i)
        Pair(o, (i % 2) * 90, 59 + (i / 2) * 8, 22, 68, wishes[i].first, wishes[i].second);
    // The facilities row spans the full 180 mm, from 107 to 115.
    Pair(o, 0, 107, 22, 158, QStringLiteral("设施"), Field("LiveCircum"));
    o << Heading(118, QStringLiteral("备注"));
    // The notes run from 125 to 143 and stretch when long; the registration line follows at 146.
    TRepObject note = Text(0, 125, 180, 18, Field("Note"), 9.5, false, TRepHAlign::Left, FrameAll);
    note.vAlign = TRepVAlign::Top;
    note.stretch = true;
    o << note;
    o << Text(0, 146, 180, 8,
              QStringLiteral("登记人: [d0.\"Billman\"]      登记日期: "
                             "[FormatDateTime('yyyy-mm-dd', d0.\"BillTime\")]      经纪人: "
                             "[d0.\"Broker\"]"),
              9.5);
    o << Heading(158, QStringLiteral("跟进记录"));
    // Widths 26+20+22+112 = 180; the detail band's cells below reuse these x positions: 0, 26, 46
    // and 68.
    const QList<QPair<QString, double>> heads = {{QStringLiteral("日期"), 26},
                                                 {QStringLiteral("方式"), 20},
                                                 {QStringLiteral("经办人"), 22},
                                                 {QStringLiteral("内容"), 112}};
    double x = 0;
    // These heading cells end at 172, which is the master band's height, so the visit rows follow
    // them directly.
    for (const auto& h : heads) {
        o << Text(x, 165, h.second, 7, h.first, 9, true, TRepHAlign::Center, FrameAll, kLabelFill);
        x += h.second;
    }
    // Current prints only the selected client, not every row of d0.
    TRepBand master = Band(TRepBandKind::MasterData, 172, o, QStringLiteral("d0"));
    master.range = TRepRange::Current;
    // The content cell is the only one that stretches, as visit notes can run over several lines.
    TRepObject details = Text(68, 0, 112, 7, QStringLiteral("[d1.\"Details\"]"), 9);
    details.stretch = true;
    // masterField and detailField are left empty. The rule at y 7 lies on the band's bottom edge,
    // under the content cell.
    TRepBand visits =
        Band(TRepBandKind::DetailData, 7,
             {Text(0, 0, 26, 7,
                   QStringLiteral("[FormatDateTime('yyyy-mm-dd', "
                                  "d1.\"VizDate\")]"),
                   9, false, TRepHAlign::Center),
              Text(26, 0, 20, 7, QStringLiteral("[d1.\"VizType\"]"), 9, false, TRepHAlign::Center),
              Text(46, 0, 22, 7, QStringLiteral("[d1.\"Handman\"]"), 9, false, TRepHAlign::Center),
              details, Line(0, 7, 180, 0.2)},
             QStringLiteral("d1"));
    // The visits band must come right after the master band, since it belongs to the current
    // master row.
    t.bands << master << visits << SheetFooter();
    return t;
}

// The same list layout as HouseList, here listing the clients of d0.
TRepTemplate TStarterReports::ClientList() {
    TRepTemplate t = A4(QStringLiteral("客户列表"));
    t.bands << ListTitle(QStringLiteral("客户列表"), QStringLiteral("位客户"));
    // Widths 9+18+17+25+10+18+22+38+23 = 180 mm. The price range gets the widest column.
    Table(t,
          {{"序号", 9, QStringLiteral("[Line#]"), TRepHAlign::Center},
           {"编号", 18, Field("Code")},
           {"客户姓名", 17, Field("Linkman"), TRepHAlign::Center},
           {"联系电话", 25, Field("LinkTel")},
           {"类型", 10, Field("DealType"), TRepHAlign::Center},
           {"户型", 18, Field("RoomCalc"), TRepHAlign::Center},
           {"面积", 22, Field("AreaCalc"), TRepHAlign::Center},
           {"价格", 38, Field("PriceCalc"), TRepHAlign::Center},
           {"经纪人", 23, Field("Broker"), TRepHAlign::Center}},
          QStringLiteral("合计: [COUNT()] 位客户"));
    return t;
}

// Each template is built fresh on every call. The three house templates share the number 0 and the
// two client templates share 2.
QList<TStarterReport> TStarterReports::All() {
    return {{0, QStringLiteral("房源资料单"), QStringLiteral("房源信息单"), HouseSheet()},
            {0, QStringLiteral("房源列表"), QString(), HouseList()},
            {0, QStringLiteral("房源推荐单"), QString(), HouseRecommendation()},
            {2, QStringLiteral("客户资料单"), QStringLiteral("客户信息单"), ClientSheet()},
            {2, QStringLiteral("客户列表"), QString(), ClientList()}};
}

/*
 * Turns a TRepTemplate into an indented JSON document and back. Writing runs ToJson, then
 * BandJson, then ObjectJson, and writes every enum as a name taken from the small name tables.
 * Reading runs ParseRoot, which parses the text, checks the marker and version and, when lenient,
 * rebuilds cut-off JSON; TReader::Read then walks the page, the bands and their objects. Only a
 * null problem list makes reading strict, and every refusal throws EOrbelError with
 * kNotTemplateMsg.
 */
#include "core/reports/RepTemplate.h"

#include "core/app/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>

// The one message of every refusal, in both strict and lenient reading; it is public so callers
// can recognise it.
const QString TRepTemplate::kNotTemplateMsg = QStringLiteral("该文件不是本系统的报表模板");

namespace {

// The document's marker: a JSON file without it is not one of our templates.
const QString kFormat = QStringLiteral("orbel-report");

// One enum value and its JSON name. Writing and reading use the same table, so renaming an entry
// makes stored files that use the old name unreadable.
template <class E> struct TNames {
    E value;
    const char* name;
};

// Lookups are linear in both directions, so the order of entries does not matter.
const TNames<TRepObjectKind> kKinds[] = {{TRepObjectKind::Text, "text"},
                                         {TRepObjectKind::Picture, "picture"},
                                         {TRepObjectKind::Line, "line"},
                                         {TRepObjectKind::Rect, "rect"},
                                         {TRepObjectKind::Barcode, "barcode"}};
const TNames<TRepBandKind> kBandKinds[] = {
    {TRepBandKind::ReportTitle, "reportTitle"}, {TRepBandKind::PageHeader, "pageHeader"},
    {TRepBandKind::GroupHeader, "groupHeader"}, {TRepBandKind::MasterData, "masterData"},
    {TRepBandKind::DetailData, "detailData"},   {TRepBandKind::GroupFooter, "groupFooter"},
    {TRepBandKind::PageFooter, "pageFooter"},   {TRepBandKind::Summary, "summary"}};
const TNames<TRepHAlign> kHAligns[] = {
    {TRepHAlign::Left, "left"}, {TRepHAlign::Center, "center"}, {TRepHAlign::Right, "right"}};
const TNames<TRepVAlign> kVAligns[] = {
    {TRepVAlign::Top, "top"}, {TRepVAlign::Center, "center"}, {TRepVAlign::Bottom, "bottom"}};
const TNames<TRepBarcodeType> kBarcodes[] = {{TRepBarcodeType::Code128, "code128"},
                                             {TRepBarcodeType::QrCode, "qr"}};
const TNames<TRepRange> kRanges[] = {{TRepRange::All, "all"}, {TRepRange::Current, "current"}};

// Marked noreturn so that callers such as Damaged can continue past it in lenient mode without an
// else branch.
[[noreturn]] void NotTemplate() {
    throw EOrbelError(TRepTemplate::kNotTemplateMsg);
}

// A value with no entry is written as an empty string, which Value later rejects as an unknown
// name.
template <class E, size_t N> QString NameOf(const TNames<E> (&names)[N], E value) {
    for (const auto& n : names)
        if (n.value == value)
            return QLatin1String(n.name);
    return QString();
}

// The order is x, y, width, height, the same four-element order that ReadRect reads back.
QJsonArray Rect(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonObject FontJson(const TRepFont& f) {
    return {{QStringLiteral("family"), f.family},
            {QStringLiteral("size"), f.size},
            {QStringLiteral("bold"), f.bold},
            {QStringLiteral("italic"), f.italic},
            {QStringLiteral("underline"), f.underline}};
}

// Written as #AARRGGBB so that alpha survives a round trip. An invalid colour, such as a
// transparent fill, is written as an empty string, and Color reads that back as an invalid colour
// without logging a problem.
QString ColorName(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

// Every field is written, defaults included, so a stored file shows every setting explicitly.
QJsonObject ObjectJson(const TRepObject& o) {
    QJsonObject j{{QStringLiteral("kind"), NameOf(kKinds, o.kind)},
                  {QStringLiteral("rect"), Rect(o.rect)},
                  {QStringLiteral("text"), o.text},
                  {QStringLiteral("font"), FontJson(o.font)},
                  {QStringLiteral("color"), ColorName(o.color)},
                  {QStringLiteral("fill"), ColorName(o.fill)},
                  {QStringLiteral("hAlign"), NameOf(kHAligns, o.hAlign)},
                  {QStringLiteral("vAlign"), NameOf(kVAligns, o.vAlign)},
                  {QStringLiteral("frame"), o.frame},
                  {QStringLiteral("frameWidth"), o.frameWidth},
                  {QStringLiteral("wordWrap"), o.wordWrap},
                  {QStringLiteral("stretch"), o.stretch},
                  {QStringLiteral("barcode"), NameOf(kBarcodes, o.barcode)},
                  {QStringLiteral("keepAspect"), o.keepAspect}};
    // The name and the picture are left out when empty; the reader then finds no key and yields
    // the same empty value.
    if (!o.name.isEmpty())
        j.insert(QStringLiteral("name"), o.name);
    // The picture bytes are stored as base64 text because JSON holds no raw bytes.
    if (!o.picture.isEmpty())
        j.insert(QStringLiteral("picture"), QString::fromLatin1(o.picture.toBase64()));
    return j;
}

// Objects keep their list order, which is the order in which they are drawn and read back.
QJsonObject BandJson(const TRepBand& b) {
    QJsonArray objects;
    for (const TRepObject& o : b.objects)
        objects.append(ObjectJson(o));
    return {{QStringLiteral("kind"), NameOf(kBandKinds, b.kind)},
            {QStringLiteral("name"), b.name},
            {QStringLiteral("height"), b.height},
            {QStringLiteral("dataSet"), b.dataSet},
            {QStringLiteral("range"), NameOf(kRanges, b.range)},
            {QStringLiteral("masterField"), b.masterField},
            {QStringLiteral("detailField"), b.detailField},
            {QStringLiteral("condition"), b.condition},
            {QStringLiteral("keepTogether"), b.keepTogether},
            {QStringLiteral("startNewPage"), b.startNewPage},
            {QStringLiteral("objects"), objects}};
}

// Reads a template document. Strict reading (no problem list) refuses what is
// not a template of this program, as the engine needs. Lenient reading, for a
// damaged template kept in the database, keeps whatever can be read: a value of
// the wrong type keeps its default, a band or object that cannot be read is left
// out, an object outside the page is moved back onto it; each repair is
// described in the problem list.
class TReader {
  public:
    // A null list selects strict reading; the pointer is only borrowed.
    explicit TReader(QStringList* problems) : m_problems(problems) {}

    // m_where is set before each part is read, so every problem message names the part it
    // concerns.
    TRepTemplate Read(const QJsonObject& root) {
        TRepTemplate t;
        m_where = QStringLiteral("模板");
        t.title = Text(root, "title", QStringLiteral("标题"));
        ReadPage(root, t);
        const QJsonValue bands = root.value(QStringLiteral("bands"));
        // A bands value that is not an array becomes an empty array, giving a template with no
        // bands.
        if (!bands.isUndefined() && !bands.isArray())
            WrongType(QStringLiteral("栏目列表"));
        const QJsonArray list = bands.toArray();
        for (int i = 0; i < list.size(); ++i) {
            m_where = QStringLiteral("第 %1 个栏目").arg(i + 1);
            // Strict reading throws inside Damaged; lenient reading skips the entry, so later
            // bands move up one index.
            if (!list[i].isObject()) {
                Damaged(QStringLiteral("%1无法读出, 已略去").arg(m_where));
                continue;
            }
            t.bands << ReadBand(list[i].toObject(), i);
        }
        // Only lenient reading moves objects; strict reading keeps every object exactly where it
        // was stored.
        if (m_problems)
            KeepOnPage(t);
        return t;
    }

  private:
    // A part that cannot be read at all: strict reading refuses the document.
    void Damaged(const QString& problem) {
        // Every caller must therefore be ready to continue when the list is present.
        if (!m_problems)
            NotTemplate();
        *m_problems << problem;
    }

    // A value of the wrong type reads as its default either way; lenient reading
    // says so.
    void WrongType(const QString& what) {
        // Strict reading says nothing about wrong types, so a number stored as text silently
        // becomes the default.
        if (m_problems)
            *m_problems << QStringLiteral("%1的%2类型不对, 已用默认值").arg(m_where, what);
    }

    double Number(const QJsonObject& j, const char* key, double fallback, const QString& what) {
        const QJsonValue v = j.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isDouble())
            WrongType(what);
        return v.toDouble(fallback);
    }

    // No fallback is taken: a missing or wrong-typed key gives an empty string.
    QString Text(const QJsonObject& j, const char* key, const QString& what) {
        const QJsonValue v = j.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isString())
            WrongType(what);
        return v.toString();
    }

    // Like Number: a non-boolean, such as 1, reads as the fallback.
    bool Flag(const QJsonObject& j, const char* key, bool fallback, const QString& what) {
        const QJsonValue v = j.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isBool())
            WrongType(what);
        return v.toBool(fallback);
    }

    // A missing key keeps the default; an unknown name is not our template.
    template <class E, size_t N>
    E Value(const TNames<E> (&names)[N], const QJsonObject& j, const char* key, E fallback,
            const QString& what) {
        // A missing key is not an error, so files written before a field existed still read.
        const QJsonValue v = j.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        // A non-string value turns into an empty string, which matches no name, so "kind": 3 goes
        // to Damaged and is refused when strict.
        for (const auto& n : names)
            if (v.toString() == QLatin1String(n.name))
                return n.value;
        Damaged(QStringLiteral("%1的%2 \"%3\" 无法识别, 已用默认值")
                    .arg(m_where, what, v.toVariant().toString()));
        return fallback;
    }

    // The fallback is a colour name: black for the text colour and empty for the fill. For
    // "color": "nocolor", lenient reading logs a problem and returns black; an empty name returns
    // an invalid colour, meaning transparent, with no problem logged.
    QColor Color(const QJsonObject& j, const char* key, const QString& fallback,
                 const QString& what) {
        const QJsonValue v = j.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isString())
            WrongType(what);
        // A wrong-typed value takes the fallback name here, so it never reaches the validity check
        // below.
        const QString name = v.toString(fallback);
        const QColor c(name);
        if (!name.isEmpty() && !c.isValid() && m_problems) {
            *m_problems
                << QStringLiteral("%1的%2 \"%3\" 无效, 已用默认值").arg(m_where, what, name);
            return QColor(fallback);
        }
        return c;
    }

    // The page object is optional; without it, the paper is 210 by 297 mm portrait with margins of
    // 15 mm.
    void ReadPage(const QJsonObject& root, TRepTemplate& t) {
        const QJsonValue pageValue = root.value(QStringLiteral("page"));
        if (!pageValue.isUndefined() && !pageValue.isObject())
            WrongType(QStringLiteral("页面设置"));
        const QJsonObject page = pageValue.toObject();
        const QSizeF size(Number(page, "width", 210, QStringLiteral("纸宽")),
                          Number(page, "height", 297, QStringLiteral("纸高")));
        // Strict reading accepts any positive size; lenient reading also caps each side at
        // kMaxPaperMm. On rejection the default A4 stays in t, so "width": 0 gives 210 by 297 in
        // lenient mode and a refusal in strict mode.
        if (size.width() > 0 && size.height() > 0 &&
            (!m_problems || (size.width() <= kMaxPaperMm && size.height() <= kMaxPaperMm)))
            t.pageSize = size;
        else
            Damaged(QStringLiteral("纸张大小 %1×%2 毫米无效, 已改为 A4")
                        .arg(size.width())
                        .arg(size.height()));
        // The orientation is read before the margin check because PrintArea swaps width and height
        // when landscape.
        t.landscape = Flag(page, "landscape", false, QStringLiteral("纸张方向"));
        const QJsonValue marginValue = page.value(QStringLiteral("margins"));
        // Margins must be an array of exactly four numbers in the order left, top, right, bottom;
        // any other shape keeps all four defaults, and a non-number element reads as 0.
        const QJsonArray margins = marginValue.toArray();
        if (margins.size() == 4) {
            t.marginLeft = margins[0].toDouble();
            t.marginTop = margins[1].toDouble();
            t.marginRight = margins[2].toDouble();
            t.marginBottom = margins[3].toDouble();
        } else if (!marginValue.isUndefined()) {
            WrongType(QStringLiteral("页边距"));
        }
        // The print area is checked only after the size, the orientation and the margins are all
        // known.
        const QRectF area = t.PrintArea();
        // Example: A4 portrait with left and right margins of 110 leaves 210 − 220 = −10 mm of
        // width, so all four margins are reset to 15.
        if (m_problems &&
            (std::min({t.marginLeft, t.marginTop, t.marginRight, t.marginBottom}) < 0 ||
             area.width() <= 0 || area.height() <= 0)) {
            *m_problems << QStringLiteral("页边距无效, 已改为 15 毫米");
            t.marginLeft = t.marginTop = t.marginRight = t.marginBottom = 15;
        }
    }

    // index is the band's position in the file, used only for messages. Values missing from the
    // file keep the defaults of TRepBand.
    TRepBand ReadBand(const QJsonObject& j, int index) {
        TRepBand b;
        b.kind = Value(kBandKinds, j, "kind", b.kind, QStringLiteral("种类"));
        b.name = Text(j, "name", QStringLiteral("名称"));
        b.height = Number(j, "height", b.height, QStringLiteral("高度"));
        // The negated form also catches NaN, since every comparison with NaN is false; a height of
        // −5 or 6000 becomes 10.
        if (m_problems && !(b.height >= 0 && b.height <= kMaxPaperMm)) {
            *m_problems << QStringLiteral("%1的高度 %2 毫米无效, 已改为 10 毫米")
                               .arg(m_where)
                               .arg(b.height);
            b.height = 10;
        }
        b.dataSet = Text(j, "dataSet", QStringLiteral("数据集"));
        b.range = Value(kRanges, j, "range", b.range, QStringLiteral("范围"));
        b.masterField = Text(j, "masterField", QStringLiteral("主表字段"));
        b.detailField = Text(j, "detailField", QStringLiteral("明细字段"));
        b.condition = Text(j, "condition", QStringLiteral("分组条件"));
        b.keepTogether = Flag(j, "keepTogether", false, QStringLiteral("不拆分"));
        b.startNewPage = Flag(j, "startNewPage", false, QStringLiteral("换页"));
        const QJsonValue objects = j.value(QStringLiteral("objects"));
        if (!objects.isUndefined() && !objects.isArray())
            WrongType(QStringLiteral("对象列表"));
        const QJsonArray list = objects.toArray();
        for (int i = 0; i < list.size(); ++i) {
            // Message positions count from 1 and include objects that were skipped.
            m_where = QStringLiteral("第 %1 个栏目的第 %2 个对象").arg(index + 1).arg(i + 1);
            if (!list[i].isObject()) {
                Damaged(QStringLiteral("%1无法读出, 已略去").arg(m_where));
                continue;
            }
            TRepObject o;
            // ReadObject fails only when the rect is unusable; in lenient mode that object is
            // dropped and the band's other objects are kept.
            if (ReadObject(list[i].toObject(), o))
                b.objects << o;
        }
        // Sets m_where back to the band, so it no longer names the band's last object once this
        // returns.
        m_where = QStringLiteral("第 %1 个栏目").arg(index + 1);
        return b;
    }

    // False when the object has no usable position and size.
    bool ReadRect(const QJsonValue& v, QRectF& rect) {
        // A missing or non-array value becomes an empty array and fails the size test.
        const QJsonArray a = v.toArray();
        bool numbers = a.size() == 4;
        for (const QJsonValue& n : a)
            numbers = numbers && n.isDouble();
        // Strict reading needs only four elements, and any non-number among them reads as 0;
        // lenient reading also requires all four to be numbers.
        if (a.size() != 4 || (m_problems && !numbers)) {
            Damaged(QStringLiteral("%1没有可用的位置和大小, 已略去").arg(m_where));
            return false;
        }
        rect = QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
        return true;
    }

    TRepFont ReadFont(const QJsonValue& v) {
        // A missing font object yields the full default font of TRepFont.
        if (!v.isUndefined() && !v.isObject())
            WrongType(QStringLiteral("字体"));
        const QJsonObject o = v.toObject();
        TRepFont f;
        const QJsonValue family = o.value(QStringLiteral("family"));
        if (!family.isUndefined() && !family.isString())
            WrongType(QStringLiteral("字体名"));
        f.family = family.toString(f.family);
        f.size = Number(o, "size", f.size, QStringLiteral("字号"));
        // The upper limit is 500 points; sizes of 0, negative sizes and NaN also become 10.
        if (m_problems && !(f.size > 0 && f.size <= 500)) {
            *m_problems << QStringLiteral("%1的字号 %2 无效, 已改为 10").arg(m_where).arg(f.size);
            f.size = 10;
        }
        f.bold = Flag(o, "bold", false, QStringLiteral("粗体"));
        f.italic = Flag(o, "italic", false, QStringLiteral("斜体"));
        f.underline = Flag(o, "underline", false, QStringLiteral("下划线"));
        return f;
    }

    bool ReadObject(const QJsonObject& j, TRepObject& o) {
        // The kind is read before the rect, so an unknown kind is reported even for an object
        // dropped for its rect.
        o.kind = Value(kKinds, j, "kind", o.kind, QStringLiteral("种类"));
        // Nothing after the rect is read for an object that will be dropped, so such an object
        // adds no further problems.
        if (!ReadRect(j.value(QStringLiteral("rect")), o.rect))
            return false;
        o.name = Text(j, "name", QStringLiteral("名称"));
        o.text = Text(j, "text", QStringLiteral("内容"));
        o.font = ReadFont(j.value(QStringLiteral("font")));
        o.color = Color(j, "color", QStringLiteral("#ff000000"), QStringLiteral("颜色"));
        o.fill = Color(j, "fill", QString(), QStringLiteral("填充色"));
        o.hAlign = Value(kHAligns, j, "hAlign", o.hAlign, QStringLiteral("水平对齐"));
        o.vAlign = Value(kVAligns, j, "vAlign", o.vAlign, QStringLiteral("垂直对齐"));
        // The mask keeps only the four side bits: 31 becomes 15, and −1 becomes 15 (all sides).
        o.frame = int(Number(j, "frame", o.frame, QStringLiteral("边框"))) & FrameAll;
        o.frameWidth = Number(j, "frameWidth", o.frameWidth, QStringLiteral("线宽"));
        o.wordWrap = Flag(j, "wordWrap", o.wordWrap, QStringLiteral("自动换行"));
        o.stretch = Flag(j, "stretch", o.stretch, QStringLiteral("自动伸展"));
        o.barcode = Value(kBarcodes, j, "barcode", o.barcode, QStringLiteral("条码类型"));
        o.keepAspect = Flag(j, "keepAspect", o.keepAspect, QStringLiteral("保持图片比例"));
        // When the key is missing, the empty text decodes to empty bytes, meaning no embedded
        // picture.
        o.picture = QByteArray::fromBase64(Text(j, "picture", QStringLiteral("图片")).toLatin1());
        return true;
    }

    // Moves objects that lie (partly) outside the paper back into their band's
    // printable width, so the designer shows them where they can be reached.
    void KeepOnPage(TRepTemplate& t) {
        // Band positions are relative to the print area, so the sheet spans from −marginLeft to
        // paper width − marginLeft. For A4 portrait with 15 mm margins that is −15 to 195 across,
        // and the print width is 180.
        const QSizeF paper = t.PaperSize();
        const double width = t.PrintArea().width();
        for (int b = 0; b < t.bands.size(); ++b) {
            TRepBand& band = t.bands[b];
            for (int i = 0; i < band.objects.size(); ++i) {
                QRectF& r = band.objects[i].rect;
                // The page rectangle is rebuilt for each object; it depends only on the template.
                const QRectF page(-t.marginLeft, -t.marginTop, paper.width(), paper.height());
                // A line has no height, so QRectF::contains would not do.
                if (r.width() >= 0 && r.height() >= 0 && r.left() >= page.left() &&
                    r.right() <= page.right() && r.top() >= page.top() &&
                    r.bottom() <= page.bottom())
                    continue;
                *m_problems << QStringLiteral("第 %1 个栏目的第 %2 个对象在页面之外, 已移回页面内")
                                   .arg(b + 1)
                                   .arg(i + 1);
                // A negative size is made positive and capped at the print width and the paper
                // height, so the object always fits.
                const double w = std::min(std::abs(r.width()), width);
                const double h = std::min(std::abs(r.height()), paper.height());
                // Example: A4 portrait, a band 10 mm high, rect (200, 5, 50, 10). Its right edge
                // 250 exceeds 195, so w = 50, x = clamp(200, 0, 130) = 130, and below y = 0,
                // giving (130, 0, 50, 10).
                const double x = std::clamp(r.x(), 0.0, width - w);
                // When the object is taller than its band, max keeps the range non-empty and the
                // object is put at the band's top.
                const double y = std::clamp(r.y(), 0.0, std::max(0.0, band.height - h));
                r = QRectF(x, y, w, h);
            }
        }
    }

    // Upper limit, in mm, for each paper side and each band height in lenient reading.
    static constexpr double kMaxPaperMm = 5000;

    // Null means strict. The reader does not own the list.
    QStringList* m_problems;
    // Names the part being read, for the text of problem messages.
    QString m_where;
};

// Closes JSON that was cut off: the longest prefix ending after a complete
// object or array, with the containers still open closed after it. False when
// no such prefix parses to an object.
bool ReadTruncated(const QByteArray& bytes, QJsonObject& root) {
    // A candidate cut: the length of the prefix, followed by the closing brackets that would
    // complete it.
    struct TCut {
        qsizetype end;
        QByteArray closers;
    };
    // Candidates are collected in text order, so the last one keeps the most data.
    QList<TCut> cuts;
    QByteArray open;
    // Brackets inside strings are ignored, and an escaped quote does not end a string.
    bool inString = false, escaped = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The stack holds the closer each open container needs, innermost last.
            open += c == '{' ? '}' : ']';
        } else if ((c == '}' || c == ']') && !open.isEmpty()) {
            // A stray closer with nothing open is ignored and yields no cut.
            open.chop(1);
            // Reversed, the stack gives the closers innermost first. For {"bands":[{"a":1},{"b the
            // cut after the first } gets "]}", and the repaired text {"bands":[{"a":1}]} parses.
            QByteArray closers(open);
            std::reverse(closers.begin(), closers.end());
            // When nothing is left open, the closers are empty, and the cut is a complete
            // top-level value followed only by trailing bytes.
            cuts << TCut{i + 1, closers};
        }
    }
    // The last cuts are the likely ones; a few tries are enough.
    for (int tries = 0; !cuts.isEmpty() && tries < 64; ++tries) {
        // Cuts are tried from the last one back, at most 64 of them, and the first prefix that
        // parses to an object wins.
        const TCut cut = cuts.takeLast();
        // A prefix can still fail to parse, for example when the bytes before it are already
        // malformed; the next earlier cut is then tried.
        const QJsonDocument doc = QJsonDocument::fromJson(bytes.left(cut.end) + cut.closers);
        if (doc.isObject()) {
            root = doc.object();
            return true;
        }
    }
    return false;
}

// The marker and version of a document. A cut-off document may have lost them
// (keys are written in order, the bands first); it is read when its marker is
// ours or gone with bands present.
void CheckMarker(const QJsonObject& root, QStringList* problems, bool truncated) {
    // QJsonObject writes its keys in sorted order, so "bands" comes before "format", "page",
    // "title" and "version", and a document cut inside its bands has lost all four.
    const QJsonValue format = root.value(QStringLiteral("format"));
    const bool ours =
        format.toString() == kFormat ||
        (truncated && format.isUndefined() && root.value(QStringLiteral("bands")).isArray());
    if (!ours)
        NotTemplate();
    // Versions 1 to kFormatVersion are read silently; anything else needs lenient reading.
    const QJsonValue version = root.value(QStringLiteral("version"));
    // toInt cuts off fractions, so 1.5 counts as version 1.
    if (version.isDouble() && version.toInt() >= 1 &&
        version.toInt() <= TRepTemplate::kFormatVersion)
        return;
    // A number above kFormatVersion is refused in both modes; a missing, zero or text version is
    // refused only in strict mode.
    if (!problems || (version.isDouble() && version.toInt() > TRepTemplate::kFormatVersion))
        NotTemplate();
    // A cut-off document has usually lost its version along with the rest, and it already gets the
    // cut-off message, so no second problem is added.
    if (!truncated)
        *problems
            << QStringLiteral("模板的版本号无效, 按第 %1 版读出").arg(TRepTemplate::kFormatVersion);
}

// Returns the root object, or throws.
QJsonObject ParseRoot(const QByteArray& bytes, QStringList* problems) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Well-formed JSON is never treated as cut off.
    if (error.error == QJsonParseError::NoError) {
        // A valid array or other non-object is refused even in lenient mode.
        if (!doc.isObject())
            NotTemplate();
        CheckMarker(doc.object(), problems, false);
        return doc.object();
    }
    // Rebuilding is tried only when lenient and only when the text starts with an object; other
    // broken text is refused outright.
    QJsonObject root;
    // The order matters: the bytes are scanned only when lenient reading applies.
    if (!problems || !bytes.trimmed().startsWith('{') || !ReadTruncated(bytes, root))
        NotTemplate();
    CheckMarker(root, problems, true);
    *problems << QStringLiteral("模板数据在第 %1 个字节处中断, 只读出了它前面的完整部分")
                     .arg(error.offset);
    return root;
}

} // namespace

// pageSize is always stored in portrait measures, so landscape A4 gives 297 by 210.
QSizeF TRepTemplate::PaperSize() const {
    return landscape ? pageSize.transposed() : pageSize;
}

// Can come out empty or negative when the margins are too wide; lenient reading checks for that.
// A4 portrait with 15 mm margins gives (15, 15, 180, 267).
QRectF TRepTemplate::PrintArea() const {
    const QSizeF paper = PaperSize();
    return QRectF(marginLeft, marginTop, paper.width() - marginLeft - marginRight,
                  paper.height() - marginTop - marginBottom);
}

// The result points into bands and is valid only until that list changes.
const TRepBand* TRepTemplate::Band(TRepBandKind kind) const {
    for (const TRepBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

// Every band and object is written, and the list order is kept.
QByteArray TRepTemplate::ToJson() const {
    QJsonArray bandList;
    for (const TRepBand& b : bands)
        bandList.append(BandJson(b));
    // The portrait measures are written together with the landscape flag, matching how ReadPage
    // reads them back.
    const QJsonObject page{
        {QStringLiteral("width"), pageSize.width()},
        {QStringLiteral("height"), pageSize.height()},
        {QStringLiteral("landscape"), landscape},
        {QStringLiteral("margins"), QJsonArray{marginLeft, marginTop, marginRight, marginBottom}}};
    // The marker and the version that CheckMarker requires; kFormatVersion must rise whenever the
    // reader cannot read older files.
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kFormatVersion},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("bands"), bandList}};
    // Indented output keeps stored templates readable in a text editor.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Blank or whitespace-only input is not refused; it gives an empty template.
TRepTemplate TRepTemplate::FromJson(const QByteArray& bytes) {
    // Tested before parsing, since empty text is not valid JSON.
    if (bytes.trimmed().isEmpty())
        return TRepTemplate();
    return TReader(nullptr).Read(ParseRoot(bytes, nullptr));
}

// When the caller gives no list, repairs go to a local list and are discarded, but reading stays
// lenient.
TRepTemplate TRepTemplate::FromJsonLenient(const QByteArray& bytes, QStringList* problems) {
    QStringList own;
    // The same list is passed to ParseRoot and to TReader, so version and cut-off problems come
    // before the repairs of the parts.
    QStringList* list = problems ? problems : &own;
    if (bytes.trimmed().isEmpty())
        return TRepTemplate();
    return TReader(list).Read(ParseRoot(bytes, list));
}

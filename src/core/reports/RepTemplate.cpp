#include "core/reports/RepTemplate.h"

#include "core/app/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const QString TRepTemplate::kNotTemplateMsg = QStringLiteral("该文件不是本系统的报表模板");

namespace {

// The document's marker: a JSON file without it is not one of our templates.
const QString kFormat = QStringLiteral("orbel-report");

template <class E> struct TNames {
    E value;
    const char* name;
};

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

[[noreturn]] void NotTemplate() {
    throw EOrbelError(TRepTemplate::kNotTemplateMsg);
}

template <class E, size_t N> QString NameOf(const TNames<E> (&names)[N], E value) {
    for (const auto& n : names)
        if (n.value == value)
            return QLatin1String(n.name);
    return QString();
}

// A missing key keeps the default; an unknown name is not our template.
template <class E, size_t N>
E ValueOf(const TNames<E> (&names)[N], const QJsonValue& v, E fallback) {
    if (v.isUndefined())
        return fallback;
    for (const auto& n : names)
        if (v.toString() == QLatin1String(n.name))
            return n.value;
    NotTemplate();
}

QJsonArray Rect(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QRectF RectOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        NotTemplate();
    return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

QJsonObject FontJson(const TRepFont& f) {
    return {{QStringLiteral("family"), f.family},
            {QStringLiteral("size"), f.size},
            {QStringLiteral("bold"), f.bold},
            {QStringLiteral("italic"), f.italic},
            {QStringLiteral("underline"), f.underline}};
}

TRepFont FontOf(const QJsonObject& o) {
    TRepFont f;
    f.family = o.value(QStringLiteral("family")).toString(f.family);
    f.size = o.value(QStringLiteral("size")).toDouble(f.size);
    f.bold = o.value(QStringLiteral("bold")).toBool();
    f.italic = o.value(QStringLiteral("italic")).toBool();
    f.underline = o.value(QStringLiteral("underline")).toBool();
    return f;
}

QString ColorName(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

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
    if (!o.name.isEmpty())
        j.insert(QStringLiteral("name"), o.name);
    if (!o.picture.isEmpty())
        j.insert(QStringLiteral("picture"), QString::fromLatin1(o.picture.toBase64()));
    return j;
}

TRepObject ObjectOf(const QJsonObject& j) {
    TRepObject o;
    o.kind = ValueOf(kKinds, j.value(QStringLiteral("kind")), o.kind);
    o.name = j.value(QStringLiteral("name")).toString();
    o.rect = RectOf(j.value(QStringLiteral("rect")));
    o.text = j.value(QStringLiteral("text")).toString();
    o.font = FontOf(j.value(QStringLiteral("font")).toObject());
    o.color = QColor(j.value(QStringLiteral("color")).toString(QStringLiteral("#ff000000")));
    o.fill = QColor(j.value(QStringLiteral("fill")).toString());
    o.hAlign = ValueOf(kHAligns, j.value(QStringLiteral("hAlign")), o.hAlign);
    o.vAlign = ValueOf(kVAligns, j.value(QStringLiteral("vAlign")), o.vAlign);
    o.frame = j.value(QStringLiteral("frame")).toInt(o.frame);
    o.frameWidth = j.value(QStringLiteral("frameWidth")).toDouble(o.frameWidth);
    o.wordWrap = j.value(QStringLiteral("wordWrap")).toBool(o.wordWrap);
    o.stretch = j.value(QStringLiteral("stretch")).toBool(o.stretch);
    o.barcode = ValueOf(kBarcodes, j.value(QStringLiteral("barcode")), o.barcode);
    o.keepAspect = j.value(QStringLiteral("keepAspect")).toBool(o.keepAspect);
    o.picture = QByteArray::fromBase64(j.value(QStringLiteral("picture")).toString().toLatin1());
    return o;
}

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

TRepBand BandOf(const QJsonObject& j) {
    TRepBand b;
    b.kind = ValueOf(kBandKinds, j.value(QStringLiteral("kind")), b.kind);
    b.name = j.value(QStringLiteral("name")).toString();
    b.height = j.value(QStringLiteral("height")).toDouble(b.height);
    b.dataSet = j.value(QStringLiteral("dataSet")).toString();
    b.range = ValueOf(kRanges, j.value(QStringLiteral("range")), b.range);
    b.masterField = j.value(QStringLiteral("masterField")).toString();
    b.detailField = j.value(QStringLiteral("detailField")).toString();
    b.condition = j.value(QStringLiteral("condition")).toString();
    b.keepTogether = j.value(QStringLiteral("keepTogether")).toBool();
    b.startNewPage = j.value(QStringLiteral("startNewPage")).toBool();
    for (const QJsonValue& o : j.value(QStringLiteral("objects")).toArray()) {
        if (!o.isObject())
            NotTemplate();
        b.objects << ObjectOf(o.toObject());
    }
    return b;
}

} // namespace

QSizeF TRepTemplate::PaperSize() const {
    return landscape ? pageSize.transposed() : pageSize;
}

QRectF TRepTemplate::PrintArea() const {
    const QSizeF paper = PaperSize();
    return QRectF(marginLeft, marginTop, paper.width() - marginLeft - marginRight,
                  paper.height() - marginTop - marginBottom);
}

const TRepBand* TRepTemplate::Band(TRepBandKind kind) const {
    for (const TRepBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QByteArray TRepTemplate::ToJson() const {
    QJsonArray bandList;
    for (const TRepBand& b : bands)
        bandList.append(BandJson(b));
    const QJsonObject page{
        {QStringLiteral("width"), pageSize.width()},
        {QStringLiteral("height"), pageSize.height()},
        {QStringLiteral("landscape"), landscape},
        {QStringLiteral("margins"), QJsonArray{marginLeft, marginTop, marginRight, marginBottom}}};
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kFormatVersion},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("bands"), bandList}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

TRepTemplate TRepTemplate::FromJson(const QByteArray& bytes) {
    TRepTemplate t;
    if (bytes.trimmed().isEmpty())
        return t;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        NotTemplate();
    const QJsonObject root = doc.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (root.value(QStringLiteral("format")).toString() != kFormat || !version.isDouble() ||
        version.toInt() < 1 || version.toInt() > kFormatVersion)
        NotTemplate();
    t.title = root.value(QStringLiteral("title")).toString();
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    t.pageSize = QSizeF(page.value(QStringLiteral("width")).toDouble(210),
                        page.value(QStringLiteral("height")).toDouble(297));
    if (t.pageSize.width() <= 0 || t.pageSize.height() <= 0)
        NotTemplate();
    t.landscape = page.value(QStringLiteral("landscape")).toBool();
    const QJsonArray margins = page.value(QStringLiteral("margins")).toArray();
    if (margins.size() == 4) {
        t.marginLeft = margins[0].toDouble();
        t.marginTop = margins[1].toDouble();
        t.marginRight = margins[2].toDouble();
        t.marginBottom = margins[3].toDouble();
    }
    for (const QJsonValue& b : root.value(QStringLiteral("bands")).toArray()) {
        if (!b.isObject())
            NotTemplate();
        t.bands << BandOf(b.toObject());
    }
    return t;
}

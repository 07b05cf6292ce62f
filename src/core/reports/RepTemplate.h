#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The report template: what a designer edits and what report.Fr3File stores.
// All positions and sizes are in millimetres; an object's position is relative to
// the top-left corner of its band. The template is plain data: the layout
// (RepLayout.h) fills it from data sets, and it is saved and loaded as a
// versioned JSON document (ToJson / FromJson).

enum class TRepObjectKind { Text, Picture, Line, Rect, Barcode };

enum class TRepHAlign { Left, Center, Right };
enum class TRepVAlign { Top, Center, Bottom };

// Sides of an object's frame; any combination.
enum TRepFrameSide {
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

enum class TRepBarcodeType { Code128, QrCode };

struct TRepFont {
    QString family = QStringLiteral("Noto Sans CJK SC");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TRepFont&) const = default;
};

// One object on a band.
struct TRepObject {
    TRepObjectKind kind = TRepObjectKind::Text;
    QString name; // for the designer; not used by the layout
    QRectF rect;  // millimetres, relative to the band
    // Text: literal text with [expressions]. Bar code: the data, as an expression
    // without brackets. Picture: a field expression without brackets such as
    // d1."Photo"; empty when the picture is embedded.
    QString text;
    TRepFont font;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent
    TRepHAlign hAlign = TRepHAlign::Left;
    TRepVAlign vAlign = TRepVAlign::Top;
    int frame = FrameNone;   // TRepFrameSide flags; Rect draws all sides always
    double frameWidth = 0.2; // mm; also the pen of lines
    bool wordWrap = true;
    // The object grows downwards to show all its text; its band grows with it and
    // objects of the band below it move down.
    bool stretch = false;
    TRepBarcodeType barcode = TRepBarcodeType::Code128;
    QByteArray picture;     // embedded picture (PNG or JPEG bytes)
    bool keepAspect = true; // pictures keep their aspect ratio inside the box

    bool operator==(const TRepObject&) const = default;
};

enum class TRepBandKind {
    ReportTitle, // once, at the top of the first page
    PageHeader,  // at the top of every page
    GroupHeader, // before each group of master rows (condition = the group's expression)
    MasterData,  // once per row of its data set
    DetailData,  // once per row of its data set that belongs to the current master row
    GroupFooter, // after each group
    PageFooter,  // at the bottom of every page
    Summary      // once, after all data
};

// Which rows a master band prints.
enum class TRepRange { All, Current };

struct TRepBand {
    TRepBandKind kind = TRepBandKind::MasterData;
    QString name;       // for the designer and for SUM/COUNT of a named band
    double height = 10; // mm
    QString dataSet;    // data bands: "d0", "d1", …
    TRepRange range = TRepRange::All;
    // Detail bands: rows whose detailField equals the master row's masterField;
    // both empty prints every row of the detail data set.
    QString masterField;
    QString detailField;
    QString condition;         // group header: the expression whose change starts a group
    bool keepTogether = false; // never split the band across pages
    bool startNewPage = false; // data bands: each row after the first begins a page
    QList<TRepObject> objects;

    bool operator==(const TRepBand&) const = default;
};

struct TRepTemplate {
    static constexpr int kFormatVersion = 1;

    QString title;
    QSizeF pageSize{210, 297}; // mm, portrait measures
    bool landscape = false;
    double marginLeft = 15, marginTop = 15, marginRight = 15, marginBottom = 15;
    QList<TRepBand> bands;

    // The page as printed: portrait measures swapped when landscape.
    QSizeF PaperSize() const;
    // The printable area: the paper minus the margins.
    QRectF PrintArea() const;
    // The first band of a kind, or nullptr.
    const TRepBand* Band(TRepBandKind kind) const;
    bool IsEmpty() const { return bands.isEmpty(); }

    QByteArray ToJson() const;
    // Reads a template; bytes that are not a template of this program (another
    // engine's file, a newer format version, broken JSON) raise kNotTemplateMsg.
    // Empty bytes give an empty template.
    static TRepTemplate FromJson(const QByteArray& bytes);
    // Reads what can be read of a damaged template of this program: JSON cut off
    // is read up to its last complete part, a value of the wrong type keeps its
    // default, a band or object that cannot be read is left out and an object
    // outside the page is moved onto it. Each repair is added to `problems` in
    // words for the operator. What is no template of this program at all raises
    // kNotTemplateMsg, as FromJson does.
    static TRepTemplate FromJsonLenient(const QByteArray& bytes, QStringList* problems);

    bool operator==(const TRepTemplate&) const = default;

    static const QString kNotTemplateMsg;
};

/*
 * Lays a report template out into pages. TRun parses every object's text once, groups the bands
 * into master sections, then walks the sections row by row: it fills each band, stretches its
 * texts and places it at the running height m_y, starting a new page when the band runs past
 * m_limit. While it prints, m_rowOf points each data set at the row a band shows, and m_scope
 * holds the rows that SUM, COUNT and the like run over; detail bands, group footers and page
 * footers change both while they print. TRepLayout::Run drives one or two passes of Pages.
 */
#include "core/reports/RepLayout.h"

#include "core/reports/RepDataSource.h"
#include "core/reports/RepExpression.h"

#include <QHash>

#include <cmath>

#include <unordered_map>

namespace {

// Tolerance in mm for comparing positions, so rounding in measured heights does not push a band
// that just fits onto the next page.
constexpr double kEps = 0.001;

// An object's text, bar-code data or picture field, parsed once per run.
struct TCompiled {
    // Used by text objects; bar codes and pictures use expression instead, and other kinds leave
    // both empty.
    TRepTextTemplate text;
    TRepExpression expression;
    // The parse failure of the expression: a bar code shows it as "#错误:" text, and a picture falls
    // back to its stored bytes.
    QString error;
};

// A band filled for one row: items relative to the band's top and the print
// area's left edge.
struct TBandImage {
    // Grows past the band's designed height when stretching texts push objects down.
    double height = 0;
    QList<TRepItem> items;
};

// A master band with the bands that belong to it.
struct TSection {
    // Group header is the last group header before this master band, group footer the first one
    // after it, and details every detail band up to the next master.
    const TRepBand* master = nullptr;
    const TRepBand* groupHeader = nullptr;
    const TRepBand* groupFooter = nullptr;
    QList<const TRepBand*> details;
};

// The rows an aggregate runs over.
struct TScope {
    // nullptr when the band's data set is not found; aggregates then give 0.
    TRepDataSource* source = nullptr;
    QList<int> rows;
};

// One layout run: the constructor parses and groups once, and Pages can then be called again, each
// call starting from empty page state with a new page total.
class TRun : public TRepEvalContext {
  public:
    TRun(const TRepTemplate& t, const QList<TRepDataSource*>& sources,
         const TRepLayout::TVariables& variables)
        : m_t(t), m_sources(sources), m_variables(variables) {
        Compile();
        Sections();
        m_area = t.PrintArea();
    }

    bool UsesTotalPages() const { return m_usesTotal; }

    // page is reset to 0 because Start's NewPage raises it to 1.
    QList<TRepPage> Pages(int pageCount) {
        totalPages = pageCount;
        m_pages.clear();
        m_rowOf.clear();
        page = 0;
        Start();
        for (const TSection& s : m_sections)
            Section(s);
        // The summary's aggregates run over the rows of the last section printed, since each
        // Section overwrites m_allRows.
        if (const TRepBand* summary = m_t.Band(TRepBandKind::Summary)) {
            m_scope = m_allRows;
            Print(*summary);
        }
        // NewPage adds a footer only to the page it leaves, so the last page gets its footer here.
        FinishPage();
        return m_pages;
    }

    // ---- TRepEvalContext
    TRepDataSource* Source(const QString& name) const override {
        // Names match without regard to case and the first match wins, so a later data set with
        // the same name is never found.
        for (TRepDataSource* s : m_sources)
            if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
                return s;
        return nullptr;
    }
    // A row set by a printing band wins; otherwise the data set's current row, with a negative
    // current row read as row 0.
    int RowOf(const TRepDataSource* source) const override {
        const auto it = m_rowOf.find(source);
        if (it != m_rowOf.end())
            return it->second;
        return std::max(0, source->CurrentRow());
    }
    bool Variable(const QString& name, QString& text) const override {
        for (const auto& v : m_variables)
            if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
                text = v.second;
                return true;
            }
        return false;
    }
    QVariant Aggregate(const QString& function, const QString& band,
                       const std::function<QVariant()>& value) override {
        const TScope scope = ScopeOf(band);
        // COUNT needs only the number of rows in scope; the other functions give 0 when the scope
        // has no data set. An unknown band name has already thrown in ScopeOf.
        if (function == QLatin1String("COUNT") || !scope.source)
            return function == QLatin1String("COUNT") ? QVariant(int(scope.rows.size()))
                                                      : QVariant(0);
        // The argument reads fields through RowOf, so each row is set in m_rowOf in turn, and the
        // previous entry, or its absence, is put back afterwards so the band being printed keeps
        // reading its own row.
        const auto found = m_rowOf.find(scope.source);
        const bool wasSet = found != m_rowOf.end();
        const int savedRow = wasSet ? found->second : 0;
        double sum = 0, low = 0, high = 0;
        int n = 0;
        for (int row : scope.rows) {
            m_rowOf[scope.source] = row;
            const QVariant v = value();
            bool ok = false;
            double d = v.toDouble(&ok);
            // NULL counts as 0, as the language defines; any other value that is not a number
            // stops the aggregate with an error.
            if (v.isNull() || !v.isValid())
                d = 0, ok = true;
            if (!ok)
                throw TRepExprError{QStringLiteral("\"%1\" 不是数字").arg(v.toString())};
            // n == 0 seeds low and high from the first row. Example: values 3, NULL, 5 give sum 8,
            // low 0, high 5 and AVG 8/3.
            low = n == 0 ? d : std::min(low, d);
            high = n == 0 ? d : std::max(high, d);
            sum += d;
            ++n;
        }
        if (wasSet)
            m_rowOf[scope.source] = savedRow;
        else
            m_rowOf.erase(scope.source);
        // Any function name other than AVG, MIN or MAX gives the sum; an empty scope gives 0 for
        // each.
        double result = sum;
        if (function == QLatin1String("AVG"))
            result = n ? sum / n : 0;
        else if (function == QLatin1String("MIN"))
            result = low;
        else if (function == QLatin1String("MAX"))
            result = high;
        // Whole results within int range come back as int, so SUM of 1.5 and 2.5 gives 4, while
        // 2.5 or 1e10 stay double.
        if (result == std::floor(result) && std::abs(result) < 2e9)
            return int(result);
        return result;
    }

  private:
    // Keyed by the object's address in the template, so the template must not change while the run
    // lives; every object gets an entry, even lines and rectangles, because Fill looks it up with
    // at().
    void Compile() {
        for (const TRepBand& band : m_t.bands) {
            for (const TRepObject& o : band.objects) {
                TCompiled c;
                if (o.kind == TRepObjectKind::Text) {
                    c.text = TRepTextTemplate(o.text);
                    // Only text objects can ask for TotalPages#; when none does, Run lays out
                    // once.
                    m_usesTotal = m_usesTotal || c.text.UsesTotalPages();
                } else if (o.kind == TRepObjectKind::Barcode || o.kind == TRepObjectKind::Picture) {
                    // The error is kept rather than raised so the rest of the report still lays
                    // out.
                    try {
                        c.expression = TRepExpression::Parse(o.text);
                    } catch (const TRepExprError& e) {
                        c.error = e.reason;
                    }
                }
                m_compiled.emplace(&o, std::move(c));
            }
        }
    }

    void Sections() {
        // A group header waits for the next master band; a second group header before it replaces
        // the first, and one with no master after it is dropped.
        const TRepBand* pendingHeader = nullptr;
        for (const TRepBand& b : m_t.bands) {
            switch (b.kind) {
            case TRepBandKind::GroupHeader:
                pendingHeader = &b;
                break;
            case TRepBandKind::MasterData:
                m_sections << TSection{&b, pendingHeader, nullptr, {}};
                pendingHeader = nullptr;
                break;
            case TRepBandKind::DetailData:
                // Detail bands before the first master band belong to no section and never print.
                if (!m_sections.isEmpty())
                    m_sections.last().details << &b;
                break;
            case TRepBandKind::GroupFooter:
                // Only the first group footer after a master band is kept; a footer before any
                // master is dropped.
                if (!m_sections.isEmpty() && !m_sections.last().groupFooter)
                    m_sections.last().groupFooter = &b;
                break;
            default:
                break;
            }
        }
    }

    TScope ScopeOf(const QString& bandName) {
        // A named band gives that band's data set and rows, wherever the band sits; an empty name
        // uses the scope the printing code left in m_scope.
        if (!bandName.isEmpty()) {
            for (const TRepBand& b : m_t.bands)
                if (b.name.compare(bandName, Qt::CaseInsensitive) == 0)
                    return TScope{Source(b.dataSet), RowsOf(b)};
            throw TRepExprError{QStringLiteral("没有名为 %1 的区域").arg(bandName)};
        }
        return m_scope;
    }

    QList<int> RowsOf(const TRepBand& b) const {
        QList<int> rows;
        TRepDataSource* source = Source(b.dataSet);
        if (!source)
            return rows;
        // A band limited to the current row gives that one row, or none when the data set has no
        // current row.
        if (b.range == TRepRange::Current) {
            if (source->CurrentRow() >= 0)
                rows << source->CurrentRow();
            return rows;
        }
        rows.reserve(source->RowCount());
        for (int r = 0; r < source->RowCount(); ++r)
            rows << r;
        return rows;
    }

    // ---- pages

    void Start() {
        // The first page takes no header from NewPage so the title can print above the page
        // header.
        NewPage(false);
        if (const TRepBand* title = m_t.Band(TRepBandKind::ReportTitle))
            Print(*title);
        PrintPageHeader();
    }

    void PrintPageHeader() {
        if (const TRepBand* header = m_t.Band(TRepBandKind::PageHeader)) {
            // The header is placed whole, never split, and m_pageTop marks its bottom so Print can
            // tell a page that holds nothing else.
            const TBandImage image = Build(*header);
            Place(image);
            m_y += image.height;
        }
        m_pageTop = m_y;
    }

    void NewPage(bool header = true) {
        // The footer of the page being left is drawn before the new page is appended, since Place
        // writes to the last page.
        if (!m_pages.isEmpty())
            FinishPage();
        m_pages.append(TRepPage{});
        ++page;
        m_y = 0;
        // Page-footer aggregates count only the master rows that end on this page.
        m_pageRows.rows.clear();
        const TRepBand* footer = m_t.Band(TRepBandKind::PageFooter);
        // Bands stop above the page footer; without a footer the whole print area is used.
        m_limit = m_area.height() - (footer ? footer->height : 0);
        if (header)
            PrintPageHeader();
        else
            m_pageTop = 0;
    }

    void FinishPage() {
        const TRepBand* footer = m_t.Band(TRepBandKind::PageFooter);
        if (!footer || m_pages.isEmpty())
            return;
        // The footer sits at m_limit with this page's rows as its scope; m_y and m_scope are put
        // back afterwards.
        const TScope saved = m_scope;
        m_scope = m_pageRows;
        const double y = m_y;
        m_y = m_limit;
        Place(Build(*footer));
        m_y = y;
        m_scope = saved;
    }

    void Section(const TSection& s) {
        TRepDataSource* source = Source(s.master->dataSet);
        const QList<int> rows = RowsOf(*s.master);
        // Bare aggregates in the master band run over all its rows; m_pageRows collects rows as
        // they print.
        m_allRows = TScope{source, rows};
        m_pageRows = TScope{source, {}};
        TScope group{source, {}};
        QString groupValue;
        for (int i = 0; i < rows.size(); ++i) {
            // The row is set before the group value is read, so the condition sees the new row.
            m_rowOf[source] = rows[i];
            line = i + 1;
            if (s.groupHeader) {
                const QString value = GroupValue(*s.groupHeader);
                // A change of value closes the previous group with its last row and opens a new
                // header. Example: values A, A, B print header A, two rows, footer A, header B.
                if (i == 0 || value != groupValue) {
                    if (i > 0)
                        GroupFooter(s, group, rows[i - 1]);
                    group.rows.clear();
                    groupValue = value;
                    Print(*s.groupHeader);
                }
            }
            // Each row after the first starts on a new page.
            if (s.master->startNewPage && i > 0)
                NewPage();
            group.rows << rows[i];
            // Set before each master band because a group footer leaves the group's rows in
            // m_scope.
            m_scope = m_allRows;
            Print(*s.master);
            m_pageRows.rows << rows[i]; // counts on the page where the row ends
            for (const TRepBand* detail : s.details)
                Details(*s.master, *detail, rows[i]);
            line = i + 1;
        }
        // The last group is closed here; an empty data set prints neither group header nor footer.
        if (s.groupHeader && !rows.isEmpty())
            GroupFooter(s, group, rows.last());
    }

    QString GroupValue(const TRepBand& header) {
        try {
            // The condition is parsed again for every row; a failure yields its reason as the
            // value, so rows that fail alike stay in one group.
            return TRepExpression::ToText(TRepExpression::Parse(header.condition).Evaluate(*this));
        } catch (const TRepExprError& e) {
            return e.reason;
        }
    }

    void GroupFooter(const TSection& s, const TScope& group, int lastRow) {
        if (!s.groupFooter)
            return;
        // The loop has already moved to the next group's first row, so the footer is pointed back
        // at the group's last row and the row is restored after.
        const int current = m_rowOf[group.source];
        m_rowOf[group.source] = lastRow;
        m_scope = group;
        Print(*s.groupFooter);
        m_rowOf[group.source] = current;
    }

    void Details(const TRepBand& master, const TRepBand& detail, int masterRow) {
        TRepDataSource* source = Source(detail.dataSet);
        TRepDataSource* masterSource = Source(master.dataSet);
        if (!source)
            return;
        QList<int> rows;
        const int mf = masterSource ? masterSource->FindField(detail.masterField) : -1;
        const int df = source->FindField(detail.detailField);
        // Linked only when both field names are set; unlinked, the band prints every row of its
        // data set under each master row.
        const bool linked = !detail.masterField.isEmpty() && !detail.detailField.isEmpty();
        if (linked && (mf < 0 || df < 0))
            return; // a link to a missing field matches nothing
        // Rows match when the two fields' texts are equal as strings.
        const QString key = linked ? masterSource->Text(masterRow, mf) : QString();
        for (int r = 0; r < source->RowCount(); ++r)
            if (!linked || source->Text(r, df) == key)
                rows << r;
        const int savedLine = line;
        const TScope savedScope = m_scope;
        m_scope = TScope{source, rows};
        for (int j = 0; j < rows.size(); ++j) {
            m_rowOf[source] = rows[j];
            line = j + 1;
            Print(detail);
        }
        // Erasing the entry sends later reads of this data set back to its current row.
        m_rowOf.erase(source);
        line = savedLine;
        m_scope = savedScope;
    }

    // ---- bands

    void Print(const TRepBand& band) {
        TBandImage image = Build(band);
        // Repeats until the rest of the band fits: each pass places it, moves it whole to a new
        // page, or places the part above the page end and carries the rest on.
        for (;;) {
            const double avail = m_limit - m_y;
            if (image.height <= avail + kEps) {
                Place(image);
                m_y += image.height;
                return;
            }
            // True only when something besides the page header is on the page; only then can
            // moving a band to a new page gain room.
            const bool pageHasData = m_y > m_pageTop + kEps;
            // A kept-together band taller than a page reaches an empty page here and is then cut
            // like any other.
            if (pageHasData && band.keepTogether) {
                NewPage();
                continue;
            }
            auto [first, rest] = Split(image, avail);
            // Nothing fits above the cut on an empty page, so a new page would not help; the band
            // overflows, and m_y at m_limit sends the next band to a new page.
            if (first.items.isEmpty() && !pageHasData) {
                Place(image); // nothing can be cut off: print it as it is
                m_y = m_limit;
                return;
            }
            Place(first);
            NewPage();
            image = rest;
        }
    }

    void Place(const TBandImage& image) {
        QList<TRepItem>& items = m_pages.last().items;
        for (TRepItem item : image.items) {
            // Items are relative to the band; this moves them to page coordinates in mm.
            item.rect.translate(m_area.left(), m_area.top() + m_y);
            items.append(std::move(item));
        }
    }

    TBandImage Build(const TRepBand& band) {
        TBandImage image;
        struct TGrowth {
            double bottom;
            double growth;
        };
        QList<TGrowth> growths;
        for (const TRepObject& o : band.objects) {
            TRepItem item = Fill(o);
            // Only stretching texts grow, and only taller than designed, never shorter.
            if (o.kind == TRepObjectKind::Text && o.stretch) {
                const double need = RepText::Height(item.text, o.font, o.rect.width(), o.wordWrap);
                if (need > o.rect.height() + kEps) {
                    growths << TGrowth{o.rect.bottom(), need - o.rect.height()};
                    item.rect.setHeight(need);
                }
            }
            image.items << item;
        }
        double height = band.height;
        for (int i = 0; i < image.items.size(); ++i) {
            TRepItem& item = image.items[i];
            // One item was appended per object in order, so index i pairs each item with its
            // object.
            const TRepObject& o = band.objects[i];
            // Each object moves down by the growth of every stretched object whose designed bottom
            // is at or above its top, and the band grows by as far as any bottom moved. Example:
            // band 10 mm, a text at 0–5 mm grows to 8 mm; an object at 6–9 mm shifts to 9–12 mm
            // and the band becomes 13 mm.
            double shift = 0;
            for (const TGrowth& g : growths)
                if (g.bottom <= o.rect.top() + kEps)
                    shift += g.growth;
            item.rect.translate(0, shift);
            height = std::max(height, band.height + (item.rect.bottom() - o.rect.bottom()));
        }
        image.height = height;
        return image;
    }

    TRepItem Fill(const TRepObject& o) {
        TRepItem item;
        item.object = &o;
        item.rect = o.rect;
        // Rectangles always draw all four sides; other kinds keep their own frame.
        item.frame = o.kind == TRepObjectKind::Rect ? int(FrameAll) : o.frame;
        const TCompiled& c = m_compiled.at(&o);
        switch (o.kind) {
        case TRepObjectKind::Text:
            item.text = c.text.Evaluate(*this);
            break;
        case TRepObjectKind::Barcode:
            item.text = Evaluate(c);
            break;
        case TRepObjectKind::Picture:
            item.image = Picture(o, c);
            break;
        default:
            break;
        }
        return item;
    }

    QString Evaluate(const TCompiled& c) {
        // A parse error and an evaluation error both show as text in the object.
        if (!c.error.isEmpty())
            return QStringLiteral("#错误:") + c.error;
        try {
            return c.expression.EvaluateText(*this);
        } catch (const TRepExprError& e) {
            return QStringLiteral("#错误:") + e.reason;
        }
    }

    QImage Picture(const TRepObject& o, const TCompiled& c) {
        QByteArray bytes = o.picture;
        // The stored picture is the default; a parsed expression replaces it with its value's
        // bytes, and a failing expression shows no picture.
        if (!c.expression.IsNull() && c.error.isEmpty()) {
            try {
                bytes = c.expression.Evaluate(*this).toByteArray();
            } catch (const TRepExprError&) {
                bytes.clear();
            }
        }
        if (bytes.isEmpty())
            return QImage();
        // Decoded images are cached by their bytes for the whole run, across both passes, so a
        // picture repeated on every row is decoded once; bytes that do not decode cache a null
        // image.
        auto it = m_images.find(bytes);
        if (it == m_images.end())
            it = m_images.insert(bytes, QImage::fromData(bytes));
        return *it;
    }

    // Cuts a band at `at` mm: what lies above goes first, the rest follows.
    std::pair<TBandImage, TBandImage> Split(const TBandImage& image, double at) {
        // Items wholly above the cut stay, items starting at or below it move up by `at`, and
        // items across it are cut when they are texts or else moved whole to the rest's top.
        // Example: cut at 20 mm, an item at 25–30 mm lands at 5–10 mm.
        TBandImage first, rest;
        // The rest is at least what lay below the cut, and grows to hold items moved to its top.
        double restHeight = image.height - at;
        for (const TRepItem& item : image.items) {
            if (item.rect.bottom() <= at + kEps) {
                first.items << item;
                continue;
            }
            if (item.rect.top() >= at - kEps) {
                TRepItem moved = item;
                moved.rect.translate(0, -at);
                rest.items << moved;
                continue;
            }
            TRepItem top = item, bottom = item;
            if (!CutText(item, at, top, bottom)) {
                bottom.rect.moveTop(0);
            } else {
                first.items << top;
            }
            rest.items << bottom;
            restHeight = std::max(restHeight, bottom.rect.bottom());
        }
        first.height = at;
        rest.height = restHeight;
        return {first, rest};
    }

    // Cuts a text between lines; false when not even one line fits above `at`.
    static bool CutText(const TRepItem& item, double at, TRepItem& top, TRepItem& bottom) {
        if (item.object->kind != TRepObjectKind::Text)
            return false;
        double lineHeight = 0;
        const QStringList lines = RepText::Lines(item.text, item.object->font, item.rect.width(),
                                                 item.object->wordWrap, &lineHeight);
        // Example: a text at 2 mm cut at 20 mm with 5 mm lines fits (18 − padding) / 5 lines
        // rounded down, which is 3 for any padding up to 3 mm.
        const int fit =
            lineHeight > 0 ? int((at - item.rect.top() - RepText::kPaddingMm) / lineHeight) : 0;
        // Also false when every line would fit, so a cut never leaves an empty remainder; the
        // caller then moves the whole text.
        if (fit < 1 || fit >= lines.size())
            return false;
        top.text = lines.mid(0, fit).join(QLatin1Char('\n'));
        top.rect.setBottom(at);
        // The cut edges lose their frame lines so the two parts read as one box split across
        // pages.
        top.frame &= ~int(FrameBottom);
        bottom.text = lines.mid(fit).join(QLatin1Char('\n'));
        // The remainder starts at the top of the rest and is sized for its own lines plus padding
        // above and below.
        bottom.rect = QRectF(item.rect.left(), 0, item.rect.width(),
                             (lines.size() - fit) * lineHeight + 2 * RepText::kPaddingMm);
        bottom.frame &= ~int(FrameTop);
        return true;
    }

    // References to the caller's objects; they must outlive the run.
    const TRepTemplate& m_t;
    const QList<TRepDataSource*>& m_sources;
    const TRepLayout::TVariables& m_variables;
    std::unordered_map<const TRepObject*, TCompiled> m_compiled;
    QList<TSection> m_sections;
    bool m_usesTotal = false;
    QRectF m_area;

    QList<TRepPage> m_pages;
    // Each data set's row while a band prints it; RowOf falls back to the current row for sets not
    // listed.
    std::unordered_map<const TRepDataSource*, int> m_rowOf;
    QHash<QByteArray, QImage> m_images;
    double m_y = 0;       // mm below the print area's top
    double m_limit = 0;   // where the page footer begins
    double m_pageTop = 0; // below the page header
    TScope m_scope;       // rows of SUM/COUNT without a band name
    TScope m_allRows;     // rows of the master band being printed
    TScope m_pageRows;    // master rows printed on this page
};

} // namespace

TRepDocument TRepLayout::Run(std::shared_ptr<const TRepTemplate> tmpl,
                             const QList<TRepDataSource*>& sources, const TVariables& variables,
                             const QDateTime& now) {
    TRepDocument document(tmpl);
    TRun run(*tmpl, sources, variables);
    run.now = now;
    int total = 1;
    // With TotalPages# in use, a first pass with a total of 1 counts the pages and the second pass
    // prints that count; otherwise one pass with a total of 1.
    if (run.UsesTotalPages())
        total = int(run.Pages(1).size());
    document.pages = run.Pages(total);
    return document;
}

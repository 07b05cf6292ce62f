/*
 * Opens an .xlsx package and reads its small XML parts once, up front, in the constructor. The
 * constructor opens the file and then the zip archive through it. It then reads the workbook
 * (sheet list and 1904 flag), the shared strings and the cell styles, in that order. ReadWorkbook
 * finds the workbook part through the package relationships and maps each sheet's relationship id
 * to the path of its XML part. ReadRows later hands one sheet's part path, the package source and
 * the shared strings to a TXlsxRowReader, which parses that sheet row by row. Malformed or missing
 * required parts are reported through Damaged.
 */
#include "core/maintenance/XlsxReader.h"

#include "core/app/Error.h"
#include "core/maintenance/XlsxEscapes.h"
#include "core/maintenance/XlsxRowReader.h"
#include "core/maintenance/ZipEntryReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace {

// Resolves a relationship target the way relative paths work. A leading '/' means from the package
// root, with the slash dropped. Otherwise the base's last segment is dropped, each target segment
// is applied in turn, '..' pops one segment and '.' is ignored. Examples: base "xl/workbook.xml"
// with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; "../docProps/app.xml" gives
// "docProps/app.xml".
QString ResolveTarget(const QString& base, const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = base.split(QLatin1Char('/'));
    // An empty base splits into one empty segment, so removing it resolves the target from the
    // root.
    parts.removeLast();
    for (const QString& p : target.split(QLatin1Char('/'))) {
        // A '..' above the root is ignored rather than refused.
        if (p == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

// XML boolean spelling; anything else, an absent attribute included, is false.
bool IsTrue(QStringView v) {
    return v == QLatin1String("1") || v == QLatin1String("true");
}

// The text of the current element up to its end, joining the <t> elements
// inside and leaving out phonetic guides (<rPh>).
QString ReadRichText(QXmlStreamReader& xml) {
    QString text;
    int phonetic = 0;
    const QString endName = xml.name().toString();
    // Depth counts the open elements from the current one, so the loop stops at its own end tag.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) {
                // readElementText consumes the </t> as well, so the end token the counter would
                // have met never comes and depth is lowered here instead.
                text += xml.readElementText();
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    return text;
}

} // namespace

TXlsxReader::TXlsxReader(const QString& path) : TWorkbookReader(path) {
    m_source = path;
    // The file is opened here and kept open for the reader's life (see the header).
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const QString byDescriptor = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    // On a system with /proc, libzip opens the package through this descriptor's path and so
    // reaches the very file opened above; otherwise it uses the name.
    if (m_fd >= 0 && QFile::exists(byDescriptor))
        m_source = byDescriptor;
    int error = 0;
    m_zip = zip_open(QFile::encodeName(m_source).constData(), ZIP_RDONLY, &error);
    if (!m_zip)
        Damaged();
    // Everything the row readers need (sheet parts, shared strings, date styles) is gathered here,
    // so ReadRows reads no further parts of its own.
    ReadWorkbook();
    ReadSharedStrings();
    ReadStyles();
}

TXlsxReader::~TXlsxReader() {
    // The archive is released before the descriptor it was reached through is closed.
    if (m_zip)
        zip_discard(m_zip);
    if (m_fd >= 0)
        ::close(m_fd);
}

// Reads the whole entry into memory, which is meant for the small parts only. A missing required
// part goes to Damaged with a message naming it.
QByteArray TXlsxReader::Part(const QString& name, bool required) {
    TZipEntryReader entry(m_zip, name, Path());
    if (!entry.Found() && required)
        Damaged(QStringLiteral("缺少 %1.").arg(name));
    return entry.ReadAll();
}

void TXlsxReader::ReadWorkbook() {
    // Used when the root relationships are absent or name no officeDocument part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QByteArray rootRels = Part(QStringLiteral("_rels/.rels"), false);
    for (QXmlStreamReader xml(rootRels); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("Relationship") &&
            xml.attributes()
                .value(QLatin1String("Type"))
                .endsWith(QLatin1String("/officeDocument")))
            workbookPart = ResolveTarget(
                QString(), xml.attributes().value(QLatin1String("Target")).toString());
    }
    const QString relsPart = ResolveTarget(workbookPart, QStringLiteral("_rels/")) +
                             workbookPart.mid(workbookPart.lastIndexOf(QLatin1Char('/')) + 1) +
                             QStringLiteral(".rels");
    // Relationship id to resolved part path; a repeated id keeps its last target.
    QHash<QString, QString> targets;
    const QByteArray rels = Part(relsPart, true);
    for (QXmlStreamReader xml(rels); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("Relationship"))
            targets.insert(
                xml.attributes().value(QLatin1String("Id")).toString(),
                ResolveTarget(workbookPart,
                              xml.attributes().value(QLatin1String("Target")).toString()));
    }
    const QByteArray workbook = Part(workbookPart, true);
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            m_date1904 = IsTrue(a.value(QLatin1String("date1904")));
        } else if (xml.name() == QLatin1String("sheet")) {
            TSheetEntry sheet;
            sheet.name = a.value(QLatin1String("name")).toString();
            const QStringView state = a.value(QLatin1String("state"));
            sheet.hidden = state == QLatin1String("hidden") || state == QLatin1String("veryHidden");
            QString rid;
            // The sheet's relationship id is found by local name, whatever prefix its namespace
            // was given.
            for (const QXmlStreamAttribute& attr : a)
                if (attr.name() == QLatin1String("id"))
                    rid = attr.value().toString();
            sheet.part = targets.value(rid);
            // An id with no relationship (or no id at all) leaves the part empty, and the sheet
            // cannot be read.
            if (sheet.part.isEmpty())
                Damaged(QStringLiteral("工作表“%1”没有数据.").arg(sheet.name));
            m_sheets.push_back(sheet);
            // m_sheets and the base class's sheet list are filled in the same order, so a sheet
            // index means the same in both.
            AddSheet(sheet.name, sheet.hidden);
        }
    }
    if (xml.hasError())
        Damaged(xml.errorString());
}

// Optional part. Position in m_strings is the index a cell of type "s" refers to.
void TXlsxReader::ReadSharedStrings() {
    const QByteArray bytes = Part(QStringLiteral("xl/sharedStrings.xml"), false);
    if (bytes.isEmpty())
        return;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            m_strings.push_back(XlsxUnescape(ReadRichText(xml)));
    }
    if (xml.hasError())
        Damaged(xml.errorString());
}

// Each xf inside cellXfs adds one flag to m_styleIsDate, in order, so a cell's style index s
// selects its flag. A custom numFmt with the xf's id takes precedence over the built-in meaning of
// that id. Only numFmt elements met before an xf are consulted for it.
void TXlsxReader::ReadStyles() {
    const QByteArray bytes = Part(QStringLiteral("xl/styles.xml"), false);
    if (bytes.isEmpty())
        return;
    QHash<int, QString> formats;
    // xf elements also appear in cellStyleXfs; only those inside cellXfs describe cell styles.
    bool inCellXfs = false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Checked before the start-element filter below, since an end token would be skipped
        // there.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            formats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                           a.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            m_styleIsDate.push_back(formats.contains(id) ? IsDateFormat(formats.value(id))
                                                         : IsBuiltInDateFormat(id));
        }
    }
    if (xml.hasError())
        Damaged(xml.errorString());
}

std::unique_ptr<TWorkbookRowReader> TXlsxReader::ReadRows(int index) {
    // Checked before indexing m_sheets. The row reader opens m_source itself, so it reaches the
    // same file this reader holds open.
    CheckSheetIndex(index);
    return std::make_unique<TXlsxRowReader>(m_source, m_sheets[size_t(index)].part, *this,
                                            m_strings);
}

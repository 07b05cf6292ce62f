#include "core/maintenance/XlsxReader.h"

#include "core/app/Error.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
// No part of a workbook the program imports comes near this when unpacked.
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t(1) << 30;

// Row and column (from 0) of a reference such as "AB12"; false when it is none.
bool ParseReference(QStringView ref, int* row, int* col) {
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) {
        c = c * 26 + (ref[i].unicode() - 'A' + 1);
        if (c > kMaxCols)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > kMaxRows)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

QString ResolveTarget(const QString& base, const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = base.split(QLatin1Char('/'));
    parts.removeLast();
    for (const QString& p : target.split(QLatin1Char('/'))) {
        if (p == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

bool IsTrue(QStringView v) {
    return v == QLatin1String("1") || v == QLatin1String("true");
}

// The text of the current element up to its end, joining the <t> elements
// inside and leaving out phonetic guides (<rPh>).
QString ReadRichText(QXmlStreamReader& xml) {
    QString text;
    int phonetic = 0;
    const QString endName = xml.name().toString();
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) {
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
    int error = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!m_zip)
        Damaged();
    ReadWorkbook();
    ReadSharedStrings();
    ReadStyles();
}

TXlsxReader::~TXlsxReader() {
    if (m_zip)
        zip_discard(m_zip);
}

void TXlsxReader::Damaged(const QString& detail) const {
    throw EOrbelError(DamagedMessage(Path(), detail));
}

QByteArray TXlsxReader::Part(const QString& name, bool required) {
    const QByteArray zipName = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_zip, zipName.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        if (required)
            Damaged(QStringLiteral("缺少 %1.").arg(name));
        return QByteArray();
    }
    if (st.size > kMaxPartSize)
        Damaged(QStringLiteral("%1 过大.").arg(name));
    zip_file_t* f = zip_fopen(m_zip, zipName.constData(), 0);
    if (!f)
        Damaged(QStringLiteral("无法解压 %1.").arg(name));
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    zip_int64_t done = 0;
    while (done < zip_int64_t(st.size)) {
        const zip_int64_t n = zip_fread(f, bytes.data() + done, st.size - zip_uint64_t(done));
        if (n <= 0)
            break;
        done += n;
    }
    // One more read shows a checksum error of a damaged entry.
    char extra = 0;
    const bool tail = zip_fread(f, &extra, 1) != 0;
    zip_fclose(f);
    if (done != zip_int64_t(st.size) || tail)
        Damaged(QStringLiteral("无法解压 %1.").arg(name));
    return bytes;
}

void TXlsxReader::ReadWorkbook() {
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
            for (const QXmlStreamAttribute& attr : a)
                if (attr.name() == QLatin1String("id"))
                    rid = attr.value().toString();
            sheet.part = targets.value(rid);
            if (sheet.part.isEmpty())
                Damaged(QStringLiteral("工作表“%1”没有数据.").arg(sheet.name));
            m_sheets.push_back(sheet);
        }
    }
    if (xml.hasError())
        Damaged(xml.errorString());
}

void TXlsxReader::ReadSharedStrings() {
    const QByteArray bytes = Part(QStringLiteral("xl/sharedStrings.xml"), false);
    if (bytes.isEmpty())
        return;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            m_strings.push_back(ReadRichText(xml));
    }
    if (xml.hasError())
        Damaged(xml.errorString());
}

void TXlsxReader::ReadStyles() {
    const QByteArray bytes = Part(QStringLiteral("xl/styles.xml"), false);
    if (bytes.isEmpty())
        return;
    QHash<int, QString> formats;
    bool inCellXfs = false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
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

QStringList TXlsxReader::SheetNames() const {
    QStringList names;
    for (const TSheetEntry& s : m_sheets)
        names << s.name;
    return names;
}

bool TXlsxReader::SheetHidden(int index) const {
    return index >= 0 && size_t(index) < m_sheets.size() && m_sheets[size_t(index)].hidden;
}

TWorkbookSheet TXlsxReader::ReadSheet(int index) {
    if (index < 0 || size_t(index) >= m_sheets.size())
        throw EOrbelError(QStringLiteral("文件%1中没有第%2张工作表.").arg(Path()).arg(index + 1));
    const TSheetEntry& entry = m_sheets[size_t(index)];
    TWorkbookSheet sheet;
    sheet.name = entry.name;
    sheet.hidden = entry.hidden;
    ReadSheetXml(Part(entry.part, true), sheet);
    return sheet;
}

TWorkbookCell TXlsxReader::NumberCell(const QString& text, int style) const {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return text.isEmpty() ? TWorkbookCell() : TWorkbookCell::Text(text);
    if (style >= 0 && size_t(style) < m_styleIsDate.size() && m_styleIsDate[size_t(style)]) {
        const QDateTime date = WorkbookSerialToDate(value, m_date1904);
        if (date.isValid())
            return TWorkbookCell::Date(date);
    }
    return TWorkbookCell::Number(value);
}

void TXlsxReader::ReadSheetXml(const QByteArray& bytes, TWorkbookSheet& sheet) const {
    QXmlStreamReader xml(bytes);
    int row = -1;
    int col = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok && r >= 1 && r <= kMaxRows ? r - 1 : row + 1;
            if (row >= kMaxRows)
                Damaged();
            col = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        int r = row < 0 ? 0 : row;
        int c = col + 1;
        const QStringView ref = a.value(QLatin1String("r"));
        if (!ref.isEmpty() && !ParseReference(ref, &r, &c))
            Damaged(QStringLiteral("单元格位置“%1”无效.").arg(ref.toString()));
        if (c >= kMaxCols)
            Damaged();
        row = r;
        col = c;
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = ReadRichText(xml);
                hasInline = true;
            }
        }
        TWorkbookCell cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (!ok || i < 0 || size_t(i) >= m_strings.size())
                Damaged(QStringLiteral("共享字符串编号“%1”无效.").arg(value));
            cell = TWorkbookCell::Text(m_strings[size_t(i)]);
        } else if (type == QLatin1String("inlineStr")) {
            cell = hasInline ? TWorkbookCell::Text(inlineText) : TWorkbookCell();
        } else if (type == QLatin1String("str")) {
            cell = value.isEmpty() ? TWorkbookCell() : TWorkbookCell::Text(value);
        } else if (type == QLatin1String("b")) {
            cell = value.isEmpty() ? TWorkbookCell() : TWorkbookCell::Boolean(IsTrue(value));
        } else if (type == QLatin1String("e")) {
            cell = TWorkbookCell::Error(value);
        } else if (type == QLatin1String("d")) {
            QDateTime d = QDateTime::fromString(value, Qt::ISODateWithMs);
            if (!d.isValid())
                d = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0));
            cell = d.isValid() ? TWorkbookCell::Date(d) : TWorkbookCell::Text(value);
        } else {
            cell = NumberCell(value, style);
        }
        if (cell.IsEmpty())
            continue;
        if (size_t(row) >= sheet.rows.size())
            sheet.rows.resize(size_t(row) + 1);
        TWorkbookRow& cells = sheet.rows[size_t(row)];
        if (size_t(col) >= cells.size())
            cells.resize(size_t(col) + 1);
        cells[size_t(col)] = std::move(cell);
    }
    if (xml.hasError())
        Damaged(xml.errorString());
}

#include "core/maintenance/CsvReader.h"

#include "core/app/Error.h"
#include "core/app/GbkText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

TCsvReader::TCsvReader(const QString& path) : TWorkbookReader(path) {}

QStringList TCsvReader::SheetNames() const {
    return {QFileInfo(Path()).completeBaseName()};
}

QString TCsvReader::DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return TGbkText::Decode(bytes);
}

void TCsvReader::Parse(const QString& text, std::vector<TWorkbookRow>& rows) {
    // The separator is the comma unless the first line has tabs and no comma.
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    const QStringView firstLine = QStringView(text).left(firstBreak < 0 ? text.size() : firstBreak);
    const QChar sep = !firstLine.contains(QLatin1Char(',')) && firstLine.contains(QLatin1Char('\t'))
                          ? QLatin1Char('\t')
                          : QLatin1Char(',');
    TWorkbookRow row;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    auto endField = [&] {
        row.push_back(field.isEmpty() && !wasQuoted ? TWorkbookCell() : TWorkbookCell::Text(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endField();
        while (!row.empty() && row.back().IsEmpty())
            row.pop_back();
        rows.push_back(std::move(row));
        row = TWorkbookRow();
    };
    const qsizetype n = text.size();
    const QChar* p = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && p[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            wasQuoted = true;
        } else if (c == sep) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && p[i + 1] == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || wasQuoted || !row.empty())
        endRow();
}

TWorkbookSheet TCsvReader::ReadSheet(int index) {
    if (index != 0)
        throw EOrbelError(QStringLiteral("文件%1中没有第%2张工作表.").arg(Path()).arg(index + 1));
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly))
        throw EOrbelError(QStringLiteral("无法打开文件%1:%2").arg(Path(), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
        throw EOrbelError(QStringLiteral("文件%1不是文本文件,无法作为 CSV 导入.").arg(Path()));
    TWorkbookSheet sheet;
    sheet.name = SheetNames().front();
    Parse(DecodeText(bytes), sheet.rows);
    return sheet;
}

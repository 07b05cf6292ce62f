#include "core/maintenance/ImportConverter.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

using TKind = TWorkbookCell::TKind;

bool ToNumber(const TWorkbookCell& cell, double* out) {
    if (cell.kind == TKind::Number) {
        *out = cell.number;
        return true;
    }
    if (cell.kind != TKind::Text)
        return false;
    QString t = cell.text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool ToInteger(const TWorkbookCell& cell, qint64* out) {
    double v = 0;
    if (!ToNumber(cell, &v))
        return false;
    if (v != std::floor(v) || v < double(std::numeric_limits<int>::min()) ||
        v > double(std::numeric_limits<int>::max()))
        return false;
    *out = qint64(v);
    return true;
}

bool ToFlag(const TWorkbookCell& cell, bool* out) {
    if (cell.kind == TKind::Boolean) {
        *out = cell.flag;
        return true;
    }
    if (cell.kind == TKind::Number) {
        *out = cell.number != 0;
        return true;
    }
    if (cell.kind != TKind::Text)
        return false;
    const QString t = cell.text.trimmed().toLower();
    static const QStringList yes = {QStringLiteral("是"),  QStringLiteral("true"),
                                    QStringLiteral("1"),   QStringLiteral("y"),
                                    QStringLiteral("yes"), QStringLiteral("-1")};
    static const QStringList no = {QStringLiteral("否"), QStringLiteral("false"),
                                   QStringLiteral("0"), QStringLiteral("n"), QStringLiteral("no")};
    if (yes.contains(t)) {
        *out = true;
        return true;
    }
    if (no.contains(t)) {
        *out = false;
        return true;
    }
    return false;
}

} // namespace

QDateTime TImportConverter::ParseDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?"
                       "(?:[\\sT]+(\\d{1,2})[:：](\\d{1,2})(?:[:：](\\d{1,2}))?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return QDateTime();
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime t(0, 0);
    if (m.hasCaptured(4) && !m.captured(4).isEmpty())
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t);
}

bool TImportConverter::Convert(const TWorkbookCell& cell, TFieldKind kind, QVariant* value) {
    if (cell.kind == TKind::Empty || (cell.kind == TKind::Text && cell.text.trimmed().isEmpty() &&
                                      kind != TFieldKind::WideString &&
                                      kind != TFieldKind::String && kind != TFieldKind::Memo)) {
        *value = QVariant();
        return true;
    }
    switch (kind) {
    case TFieldKind::WideString:
    case TFieldKind::String:
    case TFieldKind::Memo:
        if (cell.kind == TKind::Error)
            return false;
        *value = cell.ToText();
        return true;
    case TFieldKind::Integer: {
        qint64 v = 0;
        if (!ToInteger(cell, &v))
            return false;
        *value = int(v);
        return true;
    }
    case TFieldKind::Float: {
        double v = 0;
        if (!ToNumber(cell, &v))
            return false;
        *value = v;
        return true;
    }
    case TFieldKind::DateTime: {
        QDateTime d;
        if (cell.kind == TKind::Date)
            d = cell.date;
        else if (cell.kind == TKind::Number)
            d = WorkbookSerialToDate(cell.number, false);
        else if (cell.kind == TKind::Text)
            d = ParseDate(cell.text);
        if (!d.isValid())
            return false;
        *value = d;
        return true;
    }
    case TFieldKind::Boolean: {
        bool b = false;
        if (!ToFlag(cell, &b))
            return false;
        *value = b;
        return true;
    }
    case TFieldKind::Blob:
        break;
    }
    return false;
}

QString TImportConverter::KindName(TFieldKind kind) {
    switch (kind) {
    case TFieldKind::Integer:
        return QStringLiteral("整数");
    case TFieldKind::Float:
        return QStringLiteral("数字");
    case TFieldKind::DateTime:
        return QStringLiteral("日期");
    case TFieldKind::Boolean:
        return QStringLiteral("是/否");
    case TFieldKind::Blob:
        return QStringLiteral("图片");
    default:
        return QStringLiteral("文字");
    }
}

QString TImportConverter::ErrorMessage(int sheetRow, const QString& column,
                                       const TWorkbookCell& cell, TFieldKind kind) {
    return QStringLiteral("第%1行“%2”列的值“%3”不能转换为%4.")
        .arg(sheetRow)
        .arg(column, cell.ToText(), KindName(kind));
}
